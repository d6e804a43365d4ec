// The sprite table's run-time additions: strips from files, failed additions, copies,
// deletion, added frames and their entries, saving, and the texture limit.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/run_state.h"
#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/run/module_wiring.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"
#include "tests/loader/loader_fixture.h"
#include "tests/sprite/sprite_fixture.h"
#include "tools/formpack/texture_pages.h"

namespace {

// The value is made undefined first so that setting the string never meets uninitialised fields.
// The caller owns the result; here it is handed to CallValues, which frees it.
VMValue Text(const char* s) {
    VMValue v;
    VMValue_SetUndefined(&v);
    VMValue_SetString(&v, s);
    return v;
}

// Calls a builtin with the values (freed afterwards); its real result, -999 for another kind.
double CallValues(const char* builtin, std::vector<VMValue> values) {
    // The pointers lead into values, which must not grow or shrink until the call is over.
    std::vector<VMValue*> args;
    for (VMValue& v : values)
        args.push_back(&v);
    VMValue result = CallBuiltin(builtin, args);
    // The number is copied out before the result is freed.
    const double r = result.Kind() == KIND_REAL ? result.real : -999;
    VMValue_Free(&result);
    for (VMValue& v : values)
        VMValue_Free(&v);
    return r;
}

// Results pass through CallValues, so -999 stands for a result that is not a real here too; it
// differs from the -1 that several builtins give on failure.
double Call(const char* builtin, std::vector<double> reals) {
    std::vector<VMValue> values;
    for (double r : reals)
        values.push_back(Real(r));
    return CallValues(builtin, std::move(values));
}

// A file name first, reals after it.
double CallNamed(const char* builtin, const char* file, std::vector<double> reals) {
    std::vector<VMValue> values{Text(file)};
    for (double r : reals)
        values.push_back(Real(r));
    return CallValues(builtin, std::move(values));
}

// Gives each test an empty save area in a temporary folder by redirecting the runner's save
// prefix, so that builtins read and write files there by bare names. The old prefix returns and
// the folder is deleted afterwards.
class SpriteTable : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        Runner_InstallDrawingHooks();  // the save area the image writer is given
        folder_ = std::filesystem::temp_directory_path() /
                  ("sprite_table_" + std::to_string(::getpid()));  // one per test process
        std::filesystem::create_directories(folder_);
        previousPrefix_ = g_Runner.savePrefix;
        g_Runner.savePrefix = folder_.string() + "/";
    }
    void TearDown() override {
        g_Runner.savePrefix = previousPrefix_;
        std::filesystem::remove_all(folder_);
        SpriteTest::TearDown();
    }
    // A PNG strip whose pixel (x, y) holds x in its colour, opaque.
    void WriteStrip(const char* name, int w, int h) {
        SPackImage image{w, h, {}};
        // Pixels go in row by row. Tests read x back through the low byte alone, so columns are
        // told apart only in strips up to 256 wide; column 64 is stored as 0xFF000040.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.pixels.push_back(0xFF000000u | static_cast<uint32_t>(x));
        const std::vector<uint8_t> png = Png_Encode(image);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a builtin opens it.
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    std::filesystem::path folder_;
    std::optional<std::string> previousPrefix_;
};

TEST_F(SpriteTable, StripsAreCutIntoEqualFrames) {
    WriteStrip("strip.png", 96, 32);
    struct SCase {
        int frames, width;
    };
    // 96 columns divide evenly into 3 frames of 32, but 5 frames get 19 each and the one column
    // left over is dropped.
    for (const SCase c : {SCase{3, 32}, SCase{5, 19}}) {
        const int index =
            static_cast<int>(CallNamed("sprite_add", "strip.png", {double(c.frames), 0, 0, 2, 3}));
        ASSERT_GE(index, 0) << c.frames;
        EXPECT_EQ(Call("sprite_get_number", {double(index)}), c.frames);
        EXPECT_EQ(Call("sprite_get_width", {double(index)}), c.width);
        EXPECT_EQ(Call("sprite_get_height", {double(index)}), 32);
        EXPECT_EQ(Call("sprite_get_xoffset", {double(index)}), 2);
        const CSprite* s = Sprite_Data(index);
        ASSERT_EQ(s->BitmapCount(), c.frames);
        EXPECT_EQ(s->LocalEntryCount(), c.frames);
        const CBitmap32& last = *s->Bitmap(c.frames - 1);
        // With 5 frames of 19 the last one starts at column 4 * 19 = 76 and ends at 5 * 19 - 1 =
        // 94, so column 95 is in no frame. With 3 frames of 32 it runs from 64 to 95.
        EXPECT_EQ(last.At(0, 0) & 0xFF, static_cast<uint32_t>((c.frames - 1) * c.width));
        EXPECT_EQ(last.At(c.width - 1, 31) & 0xFF, static_cast<uint32_t>(c.frames * c.width - 1));
        EXPECT_STREQ(Sprite_GetName(index), ("__newsprite" + std::to_string(index)).c_str());
    }
}

TEST_F(SpriteTable, AFailedAdditionGivesItsIndexToTheNext) {
    WriteStrip("one.png", 8, 8);
    // The empty sprite marks where the table ends. Each of the three failures must give its index
    // back, or the addition that succeeds would land beyond first + 1.
    const int first = Sprite_AddEmpty();
    EXPECT_EQ(CallNamed("sprite_add", "missing.png", {1, 0, 0, 0, 0}), -1);
    EXPECT_EQ(CallNamed("sprite_add", "HTTP://one.png", {1, 0, 0, 0, 0}), -1);  // a file name
    EXPECT_EQ(CallNamed("sprite_add", "../one.png", {1, 0, 0, 0, 0}), -1);      // outside the area
    EXPECT_EQ(CallNamed("sprite_add", "one.png", {1, 0, 0, 0, 0}), first + 1);
    EXPECT_EQ(Sprite_Find(("__newsprite" + std::to_string(first + 1)).c_str()), first + 1);
}

// A name is found as the file layer finds every script's file: a name that differs from the
// file only in case, or that spells its folder with a backslash, reads that file.
TEST_F(SpriteTable, NamesFindTheirFilesAsEveryScriptFileIsFound) {
    std::filesystem::create_directories(folder_ / "Art");
    WriteStrip("Art/Hero.png", 8, 8);
    WriteStrip("Art/Wide.png", 16, 8);
    for (const char* name : {"Art/Hero.png", "art/hero.PNG", "Art\\Hero.png"}) {
        const int index = static_cast<int>(CallNamed("sprite_add", name, {1, 0, 0, 0, 0}));
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(Call("sprite_get_width", {double(index)}), 8) << name;
        // The width going from 8 to 16 proves that the replacement read the other file, again
        // through a name that differs in case.
        EXPECT_EQ(CallValues("sprite_replace", {Real(index), Text("ART/wide.png"), Real(1), Real(0),
                                                Real(0), Real(0), Real(0)}),
                  1);
        EXPECT_EQ(Call("sprite_get_width", {double(index)}), 16) << name;
    }
}

TEST_F(SpriteTable, ImagesBeyondTheTextureLimitAreRefused) {
    WriteStrip("wide.png", 5000, 1);
    loader_test::CLogCapture log;
    EXPECT_EQ(CallNamed("sprite_add", "wide.png", {1, 0, 0, 0, 0}), -1);
    EXPECT_TRUE(log.Has("5000x1 image exceeds the 4096x4096 texture limit"));
    // The same 5000 columns cut into two frames of 2500 are accepted, so the limit applies to a
    // frame and not to the whole strip.
    const int index = static_cast<int>(CallNamed("sprite_add", "wide.png", {2, 0, 0, 0, 0}));
    ASSERT_GE(index, 0);
    EXPECT_EQ(Sprite_Data(index)->width, 2500);
}

TEST_F(SpriteTable, AddedFramesKeepOneEntryAndTextureEach) {
    CSprite* s = AddPicture({"#.", ".#"});
    std::vector<int> ids;
    // The grabbed picture is 4 x 4, twice the sprite's size in each direction, so that adding it
    // has to scale it down to 2 x 2.
    const uint32_t big[16] = {0xFFFFFFFFu, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu};
    auto grab = TBitmap_FromPixels(big, 4, 4);
    for (int k = 0; k < 3; ++k) {
        // The sprite starts with one frame, so after pass k it has k + 2 and the new frame is
        // number k + 1. The entry count must keep pace with the frames.
        ASSERT_TRUE(s->AddFrameFromBitmap(*grab, false, false, true));
        EXPECT_EQ(s->frameCount, k + 2);
        EXPECT_EQ(s->LocalEntryCount(), s->frameCount);
        EXPECT_EQ(s->Bitmap(k + 1)->GetWidth(), 2);  // scaled to the sprite's size
    }
    for (int f = 0; f < s->frameCount; ++f) {
        // The ids are collected while the frames exist; after Clear the sprite could no longer
        // tell which textures were its own.
        ids.push_back(s->TextureId(f));
        EXPECT_EQ(s->Entry(f)->texture, s->TextureId(f));
        EXPECT_TRUE(Texture_Exists(s->TextureId(f)));
    }
    CSprite* other = AddPicture({"##", "##"});
    other->Merge(*s);
    // One frame of its own and the four of s.
    EXPECT_EQ(other->frameCount, 5);
    EXPECT_EQ(other->LocalEntryCount(), 5);
    // Merged into itself, a sprite takes its own frames once more after them.
    CallValues("sprite_merge", {Real(other->index), Real(other->index)});
    // The merge has to stop at the five frames present when it began, although the list it reads
    // from is the one it extends.
    ASSERT_EQ(other->frameCount, 10);
    EXPECT_EQ(other->LocalEntryCount(), 10);
    // Frame 0 is solid at (1, 0) and frame 1 is clear there, so copies of those two in the wrong
    // order would show.
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(other->Bitmap(f + 5)->At(1, 0), other->Bitmap(f)->At(1, 0)) << f;
    s->Clear();
    for (int id : ids)
        EXPECT_FALSE(Texture_Exists(id));  // each texture released exactly once with its entry
    EXPECT_EQ(s->LocalEntryCount(), 0);
}

TEST_F(SpriteTable, DuplicatesOutliveTheirSourceAndDeletionHappensOnce) {
    CSprite* s = AddPicture({"#.", ".#"}, 1, 1, 1);
    const int copy = static_cast<int>(Call("sprite_duplicate", {double(s->index)}));
    const int source = s->index;
    EXPECT_EQ(Call("sprite_delete", {double(source)}), 1);
    // Clearing the error state makes sure that the message checked next comes from the second
    // deletion.
    Code_Error_Reset();
    Call("sprite_delete", {double(source)});
    EXPECT_TRUE(Reported("Trying to delete non-existing sprite."));
    const CSprite* c = Sprite_Data(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BitmapCount(), 1);
    EXPECT_EQ(c->xorigin, 1);
    // The source is already deleted, so this texture must belong to the copy and not be shared
    // with it.
    EXPECT_TRUE(Texture_Exists(c->TextureId(0)));
    EXPECT_EQ(Call("sprite_get_width", {double(source)}), -1);
    const int target = Sprite_AddEmpty();
    EXPECT_EQ(Call("sprite_assign", {double(target), double(copy)}), 0);  // 0 even when copied
    // As the return value does not tell success from failure, the target's frame is what shows
    // that the assignment took place.
    EXPECT_EQ(Sprite_Data(target)->BitmapCount(), 1);
    EXPECT_EQ(Call("sprite_exists", {double(source)}), 0);
}

TEST_F(SpriteTable, BoxModesAndManualBoxes) {
    // The solid pixels are (1, 1) and (2, 1), so the automatic box is 1..2 by 1..1; its edges are
    // inclusive.
    CSprite* s = AddPicture({"....", ".##.", "....", "...."});
    const double i = s->index;
    EXPECT_EQ(Call("sprite_get_bbox_left", {i}), 1);  // automatic: the opaque pixels
    EXPECT_EQ(Call("sprite_get_bbox_bottom", {i}), 1);
    Call("sprite_set_bbox", {i, 0, 0, 3, 3});  // ignored outside the manual mode
    EXPECT_EQ(Call("sprite_get_bbox_right", {i}), 2);
    // Mode 1 covers the whole picture, whose last column is 4 - 1 = 3.
    Call("sprite_set_bbox_mode", {i, 1});
    EXPECT_EQ(Call("sprite_get_bbox_right", {i}), 3);
    Call("sprite_set_bbox_mode", {i, 2});
    EXPECT_EQ(Call("sprite_get_bbox_right", {i}), 3);  // manual keeps the box it had
    // In manual mode the same builtin that was ignored above now takes effect.
    Call("sprite_set_bbox", {i, 1, 1, 2, 2});
    EXPECT_EQ(Call("sprite_get_bbox_top", {i}), 1);
    // An unknown mode is ignored and the manual mode stays.
    Call("sprite_set_bbox_mode", {i, 7});
    EXPECT_EQ(Call("sprite_get_bbox_mode", {i}), 2);
}

// Each refused call reports its own words; a grab of a rectangle off the screen gives nothing
// and still makes a new, empty sprite; an offset moves the origin and leaves the box.
TEST_F(SpriteTable, RefusedCallsReportTheirWordsAndAFailedGrabStillMakesASprite) {
    // 999 counts as missing only while the table holds fewer sprites than that.
    const double s = AddPicture({"#.", ".#"})->index, missing = 999;
    struct SCase {
        const char* builtin;
        std::vector<double> reals;
        int textAt;  // the argument given as a text in place of its real; -1 none
        const char* text;
        const char* message;
    };
    // Where a builtin takes two sprites, the position of the missing one matters: sprite_merge is
    // given it as the target, sprite_assign as the source. The second sprite_replace case passes a
    // real where the file name belongs and so reaches the type check instead.
    const SCase cases[] = {
        {"sprite_collision_mask",
         {missing, 0, 0, 0, 0, 0, 0, 0, 0},
         -1,
         "",
         "Trying to save non-existing sprite bitmap."},
        {"sprite_replace",
         {missing, 0, 1, 0, 0, 0, 0},
         1,
         "a.png",
         "Trying to replace non-existing sprite."},
        {"sprite_replace", {s, 0, 1, 0, 0, 0, 0}, -1, "", "sprite_replace: illegal argument type"},
        {"sprite_add_from_screen",
         {missing, 0, 0, 1, 1, 0, 0},
         -1,
         "",
         "Trying to add to non-existing sprite."},
        {"sprite_add_from_surface",
         {missing, 0, 0, 0, 1, 1, 0, 0},
         -1,
         "",
         "Trying to add to non-existing sprite."},
        {"sprite_duplicate", {missing}, -1, "", "Trying to duplicate non-existing sprite."},
        {"sprite_merge", {missing, s}, -1, "", "Trying to merge to non-existing sprite."},
        {"sprite_assign", {s, missing}, -1, "", "Cannot assign from non-existing sprite"},
        {"sprite_save", {s, 0, 0}, 2, "", "Trying to save sprite bitmap to empty image file name."},
    };
    for (const SCase& c : cases) {
        std::vector<VMValue> values;
        // Fresh values are built for each case because CallValues frees those it is given.
        for (size_t i = 0; i < c.reals.size(); ++i)
            values.push_back(int(i) == c.textAt ? Text(c.text) : Real(c.reals[i]));
        // Without the reset, a call that reported nothing could pass on the message of the case
        // before it.
        Code_Error_Reset();
        CallValues(c.builtin, std::move(values));
        EXPECT_TRUE(Reported(c.message)) << c.builtin << ": " << CodeErrorState.lastError;
    }
    // A new sprite is appended, so the count before the call is the index it must get.
    const int count = Sprite_Count();
    const double made = Call("sprite_create_from_screen", {100000, 100000, 8, 8, 0, 0, 0, 0});
    EXPECT_EQ(made, count);
    EXPECT_EQ(Call("sprite_get_number", {made}), 0);
    // The origin may lie outside the picture: (2, -2) is beyond a 2 x 2 sprite, and the box still
    // ends at column 1.
    Call("sprite_set_offset", {s, 1.5, -2});
    EXPECT_EQ(Call("sprite_get_xoffset", {s}), 2);  // rounded, halves to even
    EXPECT_EQ(Call("sprite_get_yoffset", {s}), -2);
    EXPECT_EQ(Call("sprite_get_bbox_right", {s}), 1);
}

// The PNG file a save builtin wrote, decoded; empty when there is none.
SDecodedImage SavedImage(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    SDecodedImage image;
    // A missing file yields no bytes and fails here with its path. EXPECT is used because ASSERT
    // cannot return from a function that has a result, so callers assert the size before they
    // index the pixels.
    EXPECT_TRUE(Image_LoadPNG(bytes.data(), bytes.size(), image)) << path;
    return image;
}

TEST_F(SpriteTable, FramesAndStripsSaveAsPng) {
    CSprite* s = AddPicture({"#.", ".#", "#.", ".#"}, 1);
    // The folder "out" does not exist yet; the save has to create it.
    CallValues("sprite_save", {Real(s->index), Real(0), Text("out/frame.png")});
    const SDecodedImage image = SavedImage(folder_ / "out" / "frame.png");
    ASSERT_EQ(image.width, 2);
    EXPECT_EQ(image.pixels[0], 0xFFFFFFFFu);
    // A clear pixel is saved as zero in all four channels, not merely with zero alpha.
    EXPECT_EQ(image.pixels[1], 0u);

    // The strip lays the frames side by side.
    const CSprite* two = AddPicture({"#..#", ".##."}, 2);
    CallValues("sprite_save_strip", {Real(two->index), Text("out/strip.png")});
    const SDecodedImage strip = SavedImage(folder_ / "out" / "strip.png");
    ASSERT_EQ(strip.width, 4);
    ASSERT_EQ(strip.height, 2);
    // Pixels are indexed as y * 4 + x: 3 is the top right corner, from the second frame; 5 is (1,
    // 1), from the first; 7 is (3, 1), a clear pixel of the second.
    EXPECT_EQ(strip.pixels[3], 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixels[5], 0xFFFFFFFFu);
    EXPECT_EQ(strip.pixels[7], 0u);

    // Frames wider together than any image may be: refused, no file and no stray write.
    CSprite* wide = AddPicture({std::string(16000, '#')}, 4);
    // The wide sprite is 16000 columns cut into four frames of 4000; with this fifth frame its
    // strip would have to be 20000 wide.
    const CSprite* more = AddPicture({std::string(4000, '#')});
    CallValues("sprite_merge", {Real(wide->index), Real(more->index)});
    ASSERT_EQ(wide->frameCount, 5);
    CallValues("sprite_save_strip", {Real(wide->index), Text("out/wide.png")});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / "wide.png"));
}

}  // namespace

namespace {

// The starter lambda captures nothing and reaches its list through this function. The list
// outlives a test, so it is cleared before use.
std::vector<std::pair<std::string, SSpriteAsyncLoad>>& Started() {
    static std::vector<std::pair<std::string, SSpriteAsyncLoad>> list;
    return list;
}

TEST_F(SpriteTable, DownloadsFillTheirSpriteWhenTheyComplete) {
    Started().clear();
    // This starter only records the request. The test then plays the part of the download itself
    // by calling Sprite_CompleteDownload with statuses and bytes of its choice.
    Sprite_SetDownloadStarter(
        [](const char* url, const SSpriteAsyncLoad& load) { Started().emplace_back(url, load); });
    const int index = static_cast<int>(
        CallNamed("sprite_add", "https://example.invalid/strip.png", {2, 1, 0, 3, 4}));
    // The starter is removed before the first assertion that can leave the test, so it never stays
    // installed for later tests.
    Sprite_SetDownloadStarter(nullptr);
    ASSERT_GE(index, 0);
    EXPECT_EQ(Call("sprite_get_number", {double(index)}), 0);  // empty until it completes
    ASSERT_EQ(Started().size(), 1u);
    // The record carries all that the completion needs to find and fill the sprite: its index,
    // frame count, flags and origin.
    const SSpriteAsyncLoad load = Started()[0].second;
    EXPECT_EQ(load.index, index);
    EXPECT_EQ(load.frames, 2);
    EXPECT_EQ(load.flags, 2);  // transparent only
    EXPECT_EQ(load.yorigin, 4);

    // An 8 x 4 picture cut into the two frames asked for gives frames 4 wide.
    const std::vector<uint8_t> png = Png_Encode(loader_test::Solid(8, 4));
    // The bytes are a valid picture, so only the 404 status can cause the refusal, and the sprite
    // stays empty.
    EXPECT_FALSE(Sprite_CompleteDownload(load, 404, png.data(), png.size(), "u"));
    EXPECT_EQ(Sprite_Data(index)->frameCount, 0);
    loader_test::CLogCapture log;
    // A status of 200 is not enough: data that does not decode is refused as well, and the log
    // names the download by the last argument.
    const std::vector<uint8_t> notJpeg = {0xFF, 0xD8, 0xFF, 0, 0x89, 'P', 'N', 'G'};
    EXPECT_FALSE(Sprite_CompleteDownload(load, 200, notJpeg.data(), notJpeg.size(), "u"));
    EXPECT_TRUE(log.Has("Failed to decode data in Sprite_Add u\n"));
    // The same record still works after two failed completions; they neither use it up nor remove
    // the sprite waiting for it.
    ASSERT_TRUE(Sprite_CompleteDownload(load, 200, png.data(), png.size(), "u"));
    EXPECT_EQ(Sprite_Data(index)->frameCount, 2);
    EXPECT_EQ(Sprite_Data(index)->width, 4);
    EXPECT_STREQ(Sprite_Data(index)->name, ("__newsprite" + std::to_string(index)).c_str());
    // A script may delete the sprite while its download runs. The record then names an index
    // without a sprite, and a late completion must report false instead of filling it.
    Sprite_Delete(index);
    EXPECT_FALSE(Sprite_CompleteDownload(load, 200, png.data(), png.size(), "u"));  // left alone
}

}  // namespace
