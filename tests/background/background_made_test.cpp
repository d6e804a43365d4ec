// Backgrounds made at run time on the software device: gradients drawn as their golden image,
// solid colours, grabs from a surface, copies and assignments, saving, and refused sizes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/background/background.h"
#include "engine/background/background_functions.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/bitmap/png_write.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/surface.h"
#include "engine/run/module_wiring.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/support/file_area_fixture.h"

namespace {

namespace fs = std::filesystem;

// The 96 by 64 device matches the golden image: three columns and two rows of 32-pixel tiles.
// Tests reach the engine mainly through the registered builtins, as game code would.
class BackgroundMade : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(96, 64);
        // Textures come before backgrounds because backgrounds own entries in the texture table;
        // TearDown goes the other way round.
        Texture_Init();
        Background_Init();
        Draw_ResetColourState();
        Code_Function_FreeAll();
        Code_Error_Reset();
        // With the display off, a reported error just stays in CodeErrorState, where Reported
        // looks for it.
        Code_Error_SetDisplay(false);
        Background_RegisterFunctions();
        Background_RegisterTextureFunctions();
        Surface_RegisterFunctions();
        Runner_InstallDrawingHooks();  // the save area, surface resets and run state
    }
    void TearDown() override {
        Surface_FreeAll();
        // Has to precede Texture_Shutdown, since deleting the background table gives its textures
        // back to the texture table.
        Background_Shutdown();
        Texture_Shutdown();
        Code_Function_FreeAll();
        Code_Error_Reset();
        GraphicsTest::TearDown();
    }
    // Looks for the text in the last error and then clears it, found or not. Each call therefore
    // covers only what was reported since the previous one, and asking twice about the same error
    // fails the second time.
    static bool Reported(const std::string& text) {
        const bool found = CodeErrorState.lastError.find(text) != std::string::npos;
        Code_Error_Reset();
        return found;
    }
    // Reads the background's own bitmap, not the device, as 0xAARRGGBB. The index must name a
    // background that has a bitmap; nothing is checked here.
    static uint32_t BitmapAt(int index, int x, int y) {
        return Background_Data(index)->Bitmap()->At(x, y);
    }
};

TEST_F(BackgroundMade, GradientsDrawTheirGoldenImage) {
    // Every kind side by side: horizontal, vertical, rectangle, ellipse, double ways.
    Draw_Clear(0);
    for (int kind = 0; kind < 6; ++kind) {
        // Colour arguments are 0xBBGGRR, so 0x0000FF is red, while bitmap pixels read back as
        // 0xAARRGGBB.
        const double index = CallBuiltinReal("background_create_gradient",
                                             {32, 32, 0x0000FF, 0xFF8000, double(kind)});
        // A background made at run time gets its name from its index, for example
        // "__newbackground3".
        EXPECT_EQ(Background_GetName(int(index)), "__newbackground" + std::to_string(int(index)));
        EXPECT_TRUE(Background_Data(int(index))->GetPreload());
        // Kind 4 lands at x = 4 % 3 * 32 = 32 and y = 4 / 3 * 32 = 32. The division must stay in
        // integers, before the cast, or the rows would come out fractional.
        CallBuiltin("draw_background", {index, double(kind % 3) * 32, double(kind / 3) * 32});
    }
    CheckGolden("background_gradients", 96, 64);
}

// Follows a few indices through creation, copying, assignment and deletion. The order matters:
// copy is overwritten by grab, and the index of red is deleted and then filled again.
TEST_F(BackgroundMade, ColoursGrabsCopiesAndAssignments) {
    const int red = int(CallBuiltinReal("background_create_colour", {8, 4, 0x0000FF}));
    EXPECT_EQ(CallBuiltinReal("background_get_width", {double(red)}), 8);
    EXPECT_EQ(BitmapAt(red, 7, 3), 0xFFFF0000u);
    const int flat = int(CallBuiltinReal("background_create_color", {8, 4, 0, 0}));
    EXPECT_FALSE(Background_Data(flat)->GetPreload()) << "the longer form's preload of 0";

    const int surface = int(CallBuiltinReal("surface_create", {16, 16}));
    // The clear only reaches the surface while it is the target, and the target is reset before
    // the grab reads from it.
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    Draw_ClearAlpha(0x00FF00, 1);
    ASSERT_TRUE(Surface_ResetTarget());
    // Takes 8 by 8 pixels from (4, 4), well inside the 16 by 16 surface, so each grabbed pixel is
    // the green of the clear.
    const int grab =
        int(CallBuiltinReal("background_create_from_surface", {double(surface), 4, 4, 8, 8, 0, 0}));
    EXPECT_EQ(Background_Data(grab)->GetWidth(), 8);
    EXPECT_EQ(BitmapAt(grab, 0, 0), 0xFF00FF00u);
    // 99 is not a surface. The builtin still returns a usable index, so callers cannot tell a
    // failed grab from the result alone; the width of 0 shows it.
    const int none = int(CallBuiltinReal("background_create_from_surface", {99, 0, 0, 8, 8, 0, 0}));
    EXPECT_TRUE(Background_Exists(none)) << "a failed grab leaves an empty background";
    EXPECT_EQ(Background_Data(none)->GetWidth(), 0);

    const int copy = int(CallBuiltinReal("background_duplicate", {double(red)}));
    EXPECT_EQ(BitmapAt(copy, 0, 0), 0xFFFF0000u);
    // Assignment replaces the contents behind an existing index. Checking red afterwards shows
    // that the duplicate had pixels of its own.
    CallBuiltin("background_assign", {double(copy), double(grab)});
    EXPECT_EQ(BitmapAt(copy, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(BitmapAt(red, 0, 0), 0xFFFF0000u) << "the source of the first copy is untouched";
    // A missing source is reported as an error.
    CallBuiltin("background_assign", {double(copy), 1234});
    EXPECT_TRUE(Reported("Error assigning a background."));
    CallBuiltinReal("background_duplicate", {1234});
    EXPECT_TRUE(Reported("Trying to duplicate non-existing background."));

    EXPECT_EQ(CallBuiltinReal("background_delete", {double(red)}), 1);
    // The index stays in the table after deletion but is empty, so queries answer -1.
    EXPECT_EQ(CallBuiltinReal("background_get_width", {double(red)}), -1);
    // An emptied index is still a valid destination: it takes the 8-pixel width of grab but
    // receives no name.
    CallBuiltin("background_assign", {double(red), double(grab)});
    EXPECT_EQ(Background_GetName(red), "") << "assigned onto an emptied index: no name";
    EXPECT_EQ(Background_Find(""), -1) << "a background without a name is never found";
    EXPECT_EQ(CallBuiltinReal("background_get_width", {double(red)}), 8);
}

TEST_F(BackgroundMade, SavingWritesTheBitmapAndHugeSizesAreRefused) {
    const auto folder = fs::temp_directory_path() / ("background_save_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const auto previous = g_Runner.savePrefix;
    // Sends the save into a temporary folder. The "made" subfolder is not created here, so the
    // save has to make it.
    g_Runner.savePrefix = folder.string() + "/";
    const double index = CallBuiltinReal("background_create_colour", {3, 2, 0xFF0000});
    VMValue args[2];
    VMValue_SetReal(&args[0], index);
    // The value owns its string, so it has to be freed once the call is done.
    VMValue_SetString(&args[1], "made/blue.png");
    CallBuiltin("background_save", {&args[0], &args[1]});
    VMValue_Free(&args[1]);
    std::ifstream in(folder / "made" / "blue.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // The prefix is restored and the folder removed before the assertions, so a failing
    // ASSERT_TRUE cannot leave either behind; the file is already in memory.
    g_Runner.savePrefix = previous;
    fs::remove_all(folder);
    SDecodedImage image;
    ASSERT_TRUE(Image_LoadPNG(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, 3);
    // Pixel 5 is the last of the 3 by 2 image: row 1, column 2.
    EXPECT_EQ(image.pixels[5], 0xFF0000FFu) << "blue, as the decoder gives 0xAARRGGBB";

    // One side too large for a texture, one beyond the range of a 32-bit integer and one negative:
    // all three must be refused with -1 and the same error.
    for (double side : {100000.0, 1e12, -5.0}) {
        EXPECT_EQ(CallBuiltinReal("background_create_colour", {side, 4, 0}), -1) << side;
        EXPECT_TRUE(Reported("Illegal background size.")) << side;
    }
    EXPECT_EQ(CallBuiltinReal("background_create_gradient", {4, 1e9, 0, 0, 0}), -1);
    // 0 and 0.2 are both below 1 but not refused, unlike the negative size above.
    const double small = CallBuiltinReal("background_create_colour", {0, 0.2, 0});
    EXPECT_EQ(Background_Data(int(small))->Bitmap()->GetWidth(), 1) << "sizes below 1 become 1";
    EXPECT_EQ(CallBuiltinReal("surface_create", {1e9, 10}), -1) << "an enormous surface";
    // The refused surface answers -1 without reporting this error.
    EXPECT_FALSE(Reported("Invalid surface dimensions"));
}

// The same two-pixel PNG is decoded with the last flag on and off: on, the red pixel keeps its
// alpha of 0x80; off, it becomes opaque. The green pixel is opaque already and comes out the same
// both times.
TEST_F(BackgroundMade, DecodedImagesKeepTheirAlphaOnlyAsTheyAre) {
    CFileAreas areas;
    const std::string file = areas.Save("decode.png");
    // The bytes are in the order red, green, blue, alpha, so the first pixel reads back as
    // 0x80FF0000.
    const uint8_t rgba[] = {255, 0, 0, 0x80, 0, 255, 0, 255};  // half-clear red, green
    ASSERT_TRUE(write_png_file(file, rgba, 2, 1));
    const std::string bytes = CFileAreas::Read(file);
    const std::vector<uint8_t> png(bytes.begin(), bytes.end());
    struct SCase {
        bool asIs;
        uint32_t red;
    };
    for (const SCase c : {SCase{true, 0x80FF0000u}, SCase{false, 0xFFFF0000u}}) {
        CBackground made;
        ASSERT_TRUE(made.Decode("made.png", png.data(), png.size(), false, false, false, c.asIs));
        ASSERT_NE(made.Bitmap(), nullptr);
        EXPECT_EQ(made.GetWidth(), 2);
        EXPECT_EQ(made.Bitmap()->At(0, 0), c.red) << c.asIs;
        EXPECT_EQ(made.Bitmap()->At(1, 0), 0xFF00FF00u) << c.asIs;
        EXPECT_GE(made.TextureId(), 0);
        // Decoding junk into a background that already holds an image must fail and leave that
        // image in place.
        const uint8_t junk[] = {1, 2, 3, 4};
        EXPECT_FALSE(made.Decode("junk.bin", junk, sizeof junk, false, false, false, c.asIs));
        EXPECT_EQ(made.Bitmap()->At(0, 0), c.red) << "what does not decode changes nothing";
    }
}

// The two files lie in different areas, one in the save area and one in the program area, so the
// logged message shows the path where each was really found.
TEST_F(BackgroundMade, AFileThatDoesNotDecodeIsNamedByItsPathAndLeavesAnEmptyBackground) {
    CFileAreas areas;
    CFileAreas::Write(areas.Save("junk.png"), "not an image");
    CFileAreas::Write(areas.Program("junk2.png"), "nor this");
    // Both calls share this array: background_add uses the first three values, background_replace
    // all four, with slot 2 keeping its 0 from the first call.
    VMValue args[4];
    VMValue_SetString(&args[0], "junk.png");
    VMValue_SetReal(&args[1], 0);
    VMValue_SetReal(&args[2], 0);
    VMValue added = CallBuiltin("background_add", {&args[0], &args[1], &args[2]});
    const int index = static_cast<int>(added.real);
    ASSERT_GE(index, 0) << "the index is made although its image does not decode";
    EXPECT_EQ(Background_Data(index)->GetWidth(), 0);
    // The newline is part of the search text, so the path must match to its end and not just as
    // the start of a longer one.
    const auto logged = [&](const std::string& path) {
        return areas.Log().find("Failed to decode background data in " + path + "\n") !=
               std::string::npos;
    };
    EXPECT_TRUE(logged(areas.Save("junk.png"))) << areas.Log();

    // Slot 0 holds a string and is about to become a number, so the string is freed first.
    VMValue_Free(&args[0]);
    VMValue_SetReal(&args[0], index);
    VMValue_SetString(&args[1], "junk2.png");
    VMValue_SetReal(&args[3], 0);
    CallBuiltin("background_replace", {&args[0], &args[1], &args[2], &args[3]});
    EXPECT_TRUE(logged(areas.Program("junk2.png"))) << areas.Log();
    VMValue_Free(&args[1]);
}

TEST_F(BackgroundMade, AnOversizedImageBecomesABlueImageMadeWithTheImagesOptions) {
    CFileAreas areas;  // the console
    // One pixel wider than the limit of 4096. The source is all green, so a blue result can only
    // come from the replacement image.
    const std::vector<uint32_t> pixels(4097 * 2, 0xFF00FF00u);
    const std::unique_ptr<TBitmap> wide = TBitmap_FromPixels(pixels.data(), 4097, 2);
    struct SCase {
        bool removeBack;
        uint32_t pixel;
    };
    // Removing the background of a one-colour image clears it all.
    for (const SCase c : {SCase{false, 0xFF0000FFu}, SCase{true, 0x000000FFu}}) {
        CBackground made;
        made.CreateFromBitmap(*wide, c.removeBack, false, false, !c.removeBack);
        ASSERT_NE(made.Bitmap(), nullptr);
        // The replacement's width is the limit, and (4095, 1) is its bottom right pixel. With the
        // background removed, the same blue has an alpha of 0: 0x000000FF.
        EXPECT_EQ(made.GetWidth(), 4096);
        EXPECT_EQ(made.Bitmap()->GetWidth(), 4096);
        EXPECT_EQ(made.Bitmap()->At(4095, 1), c.pixel) << c.removeBack;
        made.FreeTexture();
    }
    EXPECT_NE(areas.Log().find("Error creating background: image width or height exceeds "
                               "maximum texture size of 4096\n"),
              std::string::npos)
        << areas.Log();
}

// Background indices outlive the device's textures: after the texture table is emptied, the
// background still exists but its texture id names nothing until the textures are made again.
TEST_F(BackgroundMade, RunTimeTexturesAreMadeAgainAndGivenBackWithTheTable) {
    const int made = int(CallBuiltinReal("background_create_colour", {4, 4, 0x00FF00}));
    const int64_t first = Background_Data(made)->TextureId();
    ASSERT_TRUE(Texture_Exists(first));
    // A new device starts with an empty texture table.
    Texture_Init();
    ASSERT_FALSE(Texture_Exists(first));
    // Makes the textures anew for backgrounds in the table. The id has to be read again
    // afterwards; the new one is not compared with the old, only checked to exist with the width
    // of 4.
    Background_InitTextures();
    const int64_t again = Background_Data(made)->TextureId();
    ASSERT_TRUE(Texture_Exists(again));
    EXPECT_EQ(Texture_Entry(again)->width, 4);
    Background_Init();
    EXPECT_FALSE(Texture_Exists(again)) << "the table's deletion gives the texture back";
}

}  // namespace
