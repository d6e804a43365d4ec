// The font table from a FONT chunk, the font builtins and their errors, the texture value and
// coordinates of a page font, sprite fonts through a fake sprite module, and refused chunks.
#include <map>
#include <string>

#include "engine/code/vm_array.h"
#include "engine/font/font_sprites.h"
#include "engine/graphics/device/device_texture.h"
#include "tests/font/font_fixture.h"

namespace {

using font_test::FontTest;

// Runs each test on a table freshly loaded with two page fonts, and reads it both through the
// script builtins and through the direct Font_ calls, so the two views must agree. The fixture's
// base set-up has to finish before the fonts load. A derived fixture then swaps in a fake sprite
// provider, and the sprite fonts made from it join the same table beside the page fonts. Tests
// that expect an error clear the shared error state before the call and search its last message
// afterwards.
class FontTableTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFonts();
    }
};

TEST_F(FontTableTest, RecordsGiveNamesAndFacts) {
    EXPECT_EQ(Font_Count(), 2);
    EXPECT_EQ(Font_Find("fnt_tiny"), 1);
    EXPECT_EQ(Font_Find("FNT_TINY"), -1) << "names are case-sensitive";
    EXPECT_EQ(TextResult("font_get_name", 0), "fnt_dp");
    // A missing font gives a placeholder as its name but an empty string as its font name.
    EXPECT_EQ(TextResult("font_name", 5), "<undefined>");
    EXPECT_EQ(TextResult("font_get_fontname", 0), "Ogipix");
    EXPECT_EQ(TextResult("font_get_fontname", 9), "");
    struct SCase {
        const char* name;
        double index, expected;
    };
    // These builtins round a fractional index to the nearest whole number, with halves going to
    // the even one: 0.5 reads font 0 and 1.5 becomes 2, which does not exist. Getters answer -1
    // for a missing font, while font_exists answers 0.
    const SCase cases[] = {
        {"font_exists", 1, 1},     {"font_exists", 2, 0},      {"font_exists", -1, 0},
        {"font_get_size", 0, 12},  {"font_get_size", 0.5, 12}, {"font_get_size", 2, -1},
        {"font_get_bold", 0, 0},   {"font_get_italic", 3, -1}, {"font_get_first", 0, 32},
        {"font_get_last", 0, 127}, {"font_get_last", 1.5, -1}, {"font_set_cache_size", 0, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Real(c.name, {c.index, 0}), c.expected) << c.name << " " << c.index;
    // The range 32 to 127 is inclusive: 127 - 32 + 1 = 96.
    EXPECT_EQ(Font_Data(0)->GetGlyphCount(), 96);
    EXPECT_EQ(Font_Data(0)->GetLineHeight(), 13);
}

TEST_F(FontTableTest, PageFontTextureAndCoordinatesFollowItsEntry) {
    // Here the index is floored, not rounded, so 0.9 still means font 0.
    VMValue texture = CallBuiltin("font_get_texture", {0.9});
    ASSERT_EQ(texture.Kind(), KIND_PTR);
    // Through a 32-bit float before the floor: 0.99999999 is 1 there, the second font.
    VMValue nearOne = CallBuiltin("font_get_texture", {0.99999999});
    VMValue one = CallBuiltin("font_get_texture", {1});
    EXPECT_EQ(nearOne.ptr, one.ptr);
    EXPECT_NE(one.ptr, texture.ptr);
    const TexturePageEntry* e = Font_Data(0)->GetEntry();
    ASSERT_NE(e, nullptr);
    // The pointer value carries a texture page handle, which has to be turned back into an integer
    // to look up the entry.
    EXPECT_EQ(TexturePage_FromHandle(reinterpret_cast<intptr_t>(texture.ptr)), e);

    const SDeviceTexture* page = Texture_GetDeviceTexture(e->texture);
    ASSERT_NE(page, nullptr);
    const float W = static_cast<float>(page->Width()), H = static_cast<float>(page->Height());
    // Order is left, top, right, bottom, as fractions of the page. The sums stay in float because
    // the results are compared exactly below, and double arithmetic could differ in the last bits.
    const float want[4] = {e->sourceX / W, e->sourceY / H, (e->sourceX + e->targetWidth) / W,
                           (e->sourceY + e->targetHeight) / H};
    VMValue uvs = CallBuiltin("font_get_uvs", {0.9, 0});
    ASSERT_EQ(uvs.Kind(), KIND_ARRAY);
    for (int i = 0; i < 4; ++i) {
        VMValue* item = Code_ArrayElementForWrite(&uvs, i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->real, static_cast<double>(want[i])) << i;
    }
    // An entry of zero width would satisfy the loop above, so this shows that the rectangle has an
    // extent.
    EXPECT_GT(want[2], want[0]);
    VMValue_Free(&uvs);

    Code_Error_Reset();
    VMValue missing = CallBuiltin("font_get_uvs", {4, 0});
    EXPECT_EQ(CodeErrorState.lastError.find("trying to get texture from non-existing font") !=
                  std::string::npos,
              true)
        << CodeErrorState.lastError;
    VMValue_Free(&missing);
}

TEST_F(FontTableTest, ReplacingAndDeletingReportMissingFonts) {
    struct SCase {
        const char* name;
        std::vector<double> args;
        const char* error;
    };
    const SCase cases[] = {
        {"font_delete", {7}, "Trying to delete non-existing font."},
        {"font_replace_sprite", {7, 0, 32, 0, 0}, "Trying to replace non-existing font."},
        {"font_replace_sprite",
         {0, 99, 32, 0, 0},
         "Trying to replace font from non-existing sprite."},
        {"font_add_sprite", {99, 32, 0, 0}, "Trying to create font from non-existing sprite."},
    };
    for (const SCase& c : cases) {
        Code_Error_Reset();
        // Sized up front because the pointers below refer to its elements; growing it in the loop
        // could move them.
        std::vector<VMValue> values(c.args.size());
        std::vector<VMValue*> pointers;
        for (size_t i = 0; i < c.args.size(); ++i) {
            VMValue_SetReal(&values[i], c.args[i]);
            pointers.push_back(&values[i]);
        }
        VMValue v = CallBuiltin(c.name, pointers);
        EXPECT_NE(CodeErrorState.lastError.find(c.error), std::string::npos)
            << c.name << ": " << CodeErrorState.lastError;
        EXPECT_TRUE(v.Kind() == KIND_REAL && v.real == 0) << c.name << ": the result is 0";
        VMValue_Free(&v);
    }
    EXPECT_EQ(Font_Count(), 2) << "nothing was added";
    EXPECT_EQ(Real("font_delete", {0}), 1);
    // Slot 0 stays vacant. If the table closed the gap, fnt_tiny would move down and index 0 would
    // still exist.
    EXPECT_FALSE(Font_Exists(0));
    EXPECT_STREQ(Font_GetName(0), "<undefined>");
    EXPECT_EQ(Font_Find("fnt_dp"), -1);
}

TEST_F(FontTableTest, ChunksReachingOutsideTheDataAreRefused) {
    font_test::CConsoleCapture log;
    const font_test::SChunkAt font = font_test::FindChunk(image_, form_layout::kFont);
    struct SCase {
        const char* what;
        uint32_t patchAt, value;  // offset from the chunk body
        uint32_t bodySize;
    };
    // The chunk body starts with the record count, followed by the record offsets. An offset
    // counts from the start of the whole image, so the cases subtract font.at to make it relative
    // to the body.
    const uint32_t firstRecord = [&] {
        uint32_t v;
        std::memcpy(&v, image_.data() + font.at + 4, 4);
        return v;
    }();
    // The first case writes the count that is already there and only shortens the stated size. The
    // values near the top of the 32-bit range would wrap if added to: 0xFFFFFFF0 + 16 is 0, which
    // would look like a valid offset.
    const SCase cases[] = {
        {"chunk too small for its character table", 0, 2, 100},
        {"record count past the chunk", 0, 0x10000000, font.size},
        {"record outside the data", 4, 0xFFFFFF00u, font.size},
        {"glyph count past the data", firstRecord - font.at + 40, 0x0FFFFFFF, font.size},
        {"page entry outside the data", firstRecord - font.at + 28, 0xFFFFFFF0u, font.size},
    };
    for (const SCase& c : cases) {
        // A new copy for each case, so that one patch does not carry over into the next.
        std::vector<uint8_t> bad = image_;
        std::memcpy(bad.data() + font.at + c.patchAt, &c.value, 4);
        EXPECT_FALSE(Font_LoadChunk(bad.data(), bad.size(), font.at, c.bodySize)) << c.what;
        // Set-up had loaded two fonts, so a refused chunk leaves the table empty instead of
        // keeping the earlier ones.
        EXPECT_EQ(Font_Count(), 0) << c.what;
    }
    EXPECT_NE(log.Text().find("Fonts: "), std::string::npos);
}

// Sprites of a fake module: sprite 3 has 4 frames of 8 x 10, frame k spanning columns k..7.
class CFakeSprites : public IFontSprites {
public:
    bool Facts(int sprite, SFontSpriteFacts* out) override {
        if (sprite != 3) return false;
        *out = {8, 10, 4};
        return true;
    }
    // The right edge is one past the last column, so the widths of frames 0 to 3 are 8, 7, 6 and
    // 5.
    void FrameExtent(int, int frame, int* left, int* right) override {
        *left = frame;
        *right = 8;
    }
    void Draw(int, int frame, float x, float, float, float, float, uint32_t, float) override {
        drawn[frame] = x;
    }
    // Records nothing, so text drawn by this route would fail the check on the number of drawn
    // frames.
    void DrawGeneral(int, int, float, float, float, float, float, float, float, float, float,
                     uint32_t, uint32_t, uint32_t, uint32_t, float) override {}
    std::map<int, float> drawn;  // frame -> x
};

class SpriteFontTest : public FontTableTest {
protected:
    void SetUp() override {
        FontTableTest::SetUp();
        // The provider outlives a single test, so the previous one is kept and put back in
        // TearDown, before sprites_ is destroyed.
        previous_ = Font_SetSprites(&sprites_);
    }
    void TearDown() override {
        Font_SetSprites(previous_);
        FontTableTest::TearDown();
    }
    CFakeSprites sprites_;
    IFontSprites* previous_ = nullptr;
};

TEST_F(SpriteFontTest, MapsSpacesAndProportionalAdvances) {
    struct SCase {
        const char* map;
        bool proportional;
        int separation;
        std::map<char16_t, int> advances;  // -1: no glyph
    };
    // A fixed advance is the sprite width plus the separation, 8 + 1 = 9. A proportional one
    // starts from the frame's own width: D is frame 3, so 8 - 3 = 5.
    const SCase cases[] = {
        // No space in the map: one is added with the widest advance.
        {"ABCD", false, 1, {{u'A', 9}, {u'D', 9}, {u' ', 9}}},
        {"ABCD", true, 0, {{u'A', 8}, {u'B', 7}, {u'D', 5}, {u' ', 8}}},
        // A space of the map keeps its frame's metrics.
        {"A BC", true, 0, {{u' ', 7}, {u'C', 5}}},
        // Longer than the frames: the rest is dropped, with the only space in it.
        {"ABCD E", false, 0, {{u'D', 8}, {u'E', -1}, {u' ', -1}}},
    };
    for (const SCase& c : cases) {
        VMValue map;
        VMValue_SetString(&map, c.map);
        VMValue args[4];
        VMValue_SetReal(&args[0], 3);
        args[1] = map;
        VMValue_SetReal(&args[2], c.proportional ? 1 : 0);
        VMValue_SetReal(&args[3], c.separation);
        VMValue index =
            CallBuiltin("font_add_sprite_ext", {&args[0], &args[1], &args[2], &args[3]});
        // Each pass adds another font, so the font is found by the returned index.
        CFontQV* font = Font_Data(static_cast<int>(index.real));
        ASSERT_NE(font, nullptr) << c.map;
        for (const auto& [ch, advance] : c.advances) {
            const SGlyph* g = font->FindGlyph(ch);
            EXPECT_EQ(g ? g->advance : -1, advance) << c.map << " '" << char(ch) << "'";
        }
        EXPECT_EQ(font->GetLineHeight(), 10);
        VMValue_Free(&map);
    }
}

TEST_F(SpriteFontTest, CharacterTableAndSequenceGiveTheCharacters) {
    // The table maps 128 and up to '?': from 126 the frames are ~, DEL, ?, ?.
    const int added = static_cast<int>(Real("font_add_sprite", {3, 126, 0, 0}));
    CFontQV* font = Font_Data(added);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyph(u'~'), nullptr);
    EXPECT_NE(font->FindGlyph(u'?'), nullptr);
    EXPECT_EQ(font->FindGlyph(128), nullptr);
    EXPECT_STREQ(Font_GetName(added), ("__newfont" + std::to_string(added)).c_str());
    // Replacing takes first + i itself.
    EXPECT_EQ(Real("font_replace_sprite", {double(added), 3, 126, 0, 0}), 1);
    // Frame 3 now stands for 126 + 3 = 129, where the character table had given '?' before.
    EXPECT_NE(Font_Data(added)->FindGlyph(129), nullptr);
    EXPECT_EQ(TextResult("font_get_fontname", added), "");

    // Drawing walks the pen by the advances; a space draws no frame.
    Font_Data(added)->Draw(10, 0, u"~ \u007F", 0xFFFFFF, 1);
    // Counted before the lookups below, because indexing a map inserts missing keys and would hide
    // a frame that was not drawn.
    EXPECT_EQ(sprites_.drawn.size(), 2u);
    EXPECT_EQ(sprites_.drawn[0], 10);
    // The pen starts at 10, '~' moves it to 18 and the space to 26, where DEL draws frame 1.
    EXPECT_EQ(sprites_.drawn[1], 26) << "after two advances of 8";
}

}  // namespace
