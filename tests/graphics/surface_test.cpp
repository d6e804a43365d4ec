// Surfaces on the software device: ids, drawing into and out of them, the target stack and its
// misuse, pixel reads and clipped copies.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/surface.h"
#include "engine/run/module_wiring.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

class SurfaceTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(64, 48);
        Texture_Init();
        Draw_ResetColourState();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        Surface_RegisterFunctions();
        Runner_InstallDrawingHooks();  // the save area, surface resets and run state
    }
    void TearDown() override {
        Surface_FreeAll();
        Texture_Shutdown();
        Code_Function_FreeAll();
        Code_Error_Reset();
        GraphicsTest::TearDown();
    }

    static bool Reported(const std::string& text) {
        return CodeErrorState.lastError.find(text) != std::string::npos;
    }
    static int Make(int w, int h) {
        return static_cast<int>(CallBuiltinReal("surface_create", {double(w), double(h)}));
    }
    // Fills the surface with an opaque script colour (0xBBGGRR).
    static void Fill(int id, uint32_t colour) {
        ASSERT_EQ(CallBuiltinReal("surface_set_target", {double(id)}), 1);
        Draw_ClearAlpha(colour, 1);
        ASSERT_EQ(CallBuiltinReal("surface_reset_target", {}), 1);
    }
    static double Pixel(int id, int x, int y) {
        return CallBuiltinReal("surface_getpixel_ext", {double(id), double(x), double(y)});
    }
    static uint32_t BackBufferPixel(int x, int y) { return RenderTargetPixel(x, y); }
};

TEST_F(SurfaceTest, CreateDrawIntoDrawOutAndFree) {
    const int a = Make(8, 6);
    const int b = Make(4, 4);
    ASSERT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(CallBuiltinReal("surface_get_width", {double(a)}), 8);
    EXPECT_EQ(CallBuiltinReal("surface_get_height", {double(a)}), 6);

    Fill(a, 0x0000FF);  // red
    EXPECT_EQ(Pixel(a, 7, 5), 0xFF0000FFu);
    EXPECT_EQ(CallBuiltinReal("surface_getpixel", {double(a), 0, 0}), 255);
    // The back buffer's viewport came back with the reset.
    EXPECT_EQ(GR_D3D_GetViewport().width, 64);

    CallBuiltin("draw_surface", {double(a), 10, 20});
    EXPECT_EQ(BackBufferPixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(BackBufferPixel(17, 25), 0xFFFF0000u);
    EXPECT_NE(BackBufferPixel(18, 25), 0xFFFF0000u);
    CallBuiltin("draw_surface_stretched", {double(a), 30, 0, 16, 12});
    EXPECT_EQ(BackBufferPixel(45, 11), 0xFFFF0000u);

    CallBuiltin("surface_free", {double(a)});
    EXPECT_EQ(CallBuiltinReal("surface_exists", {double(a)}), 0);
    EXPECT_EQ(CallBuiltinReal("surface_get_width", {double(a)}), -1);
    EXPECT_FALSE(Reported("non-existing"));
    CallBuiltin("draw_surface", {double(a), 0, 0});
    EXPECT_TRUE(Reported("Trying to use non-existing surface."));
    EXPECT_GT(Make(8, 6), b);  // a freed id is never handed out again
}

TEST_F(SurfaceTest, SizesAreChecked) {
    const int a = Make(4, 4);
    VMValue none = CallBuiltin("surface_create", {0, 4});
    EXPECT_EQ(none.Kind(), KIND_UNDEFINED);
    VMValue_Free(&none);
    EXPECT_TRUE(Reported("Invalid surface dimensions"));
    // A side the device cannot make is no error: the surface is just not made, its id spent.
    for (double w : {9000.0, 1e9, 4294967301.0}) {
        Code_Error_Reset();
        EXPECT_EQ(CallBuiltinReal("surface_create", {w, 10}), -1) << w;
        EXPECT_FALSE(Reported("Invalid surface dimensions")) << w;
    }
    EXPECT_EQ(Make(2, 2), a + 4);
    for (double w : {0.0, 9000.0, 4294967301.0}) {
        Code_Error_Reset();
        CallBuiltin("surface_resize", {double(a), w, 100});
        EXPECT_TRUE(Reported("Invalid surface dimensions")) << w;
    }
    EXPECT_EQ(CallBuiltinReal("surface_resize", {double(a), 12, 10}), 1);
    EXPECT_EQ(CallBuiltinReal("surface_get_width", {double(a)}), 12);
    EXPECT_EQ(CallBuiltinReal("surface_get_height", {double(a)}), 10);
}

TEST_F(SurfaceTest, TargetStackHoldsEightAndRefusesTheNinth) {
    int ids[9];
    for (int& id : ids)
        id = Make(2, 2);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(CallBuiltinReal("surface_set_target", {double(ids[i])}), 1) << i;
    // Already the target: nothing is pushed.
    EXPECT_EQ(CallBuiltinReal("surface_set_target", {double(ids[7])}), 1);
    EXPECT_EQ(Surface_StateStackDepth(), 8);

    EXPECT_EQ(CallBuiltinReal("surface_set_target", {double(ids[8])}), 0);
    EXPECT_TRUE(
        Reported("surface stack is full - ensure surface_reset_target() is called for "
                 "each surface_set_target()."));
    EXPECT_EQ(Surface_CurrentTarget(0), ids[7]);

    EXPECT_EQ(CallBuiltinReal("surface_reset_target", {}), 1);
    EXPECT_EQ(Surface_CurrentTarget(0), ids[6]);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CallBuiltinReal("surface_reset_target", {}), 1);
    EXPECT_EQ(Surface_CurrentTarget(0), -1);
    EXPECT_EQ(CallBuiltinReal("surface_reset_target", {}), 0);
}

TEST_F(SurfaceTest, FreeingTheTargetResetsItFirst) {
    const int a = Make(4, 4);
    ASSERT_EQ(CallBuiltinReal("surface_set_target", {double(a)}), 1);
    CallBuiltin("surface_free", {double(a)});
    EXPECT_EQ(Surface_CurrentTarget(0), -1);
    EXPECT_EQ(Surface_StateStackDepth(), 0);
    EXPECT_EQ(GR_D3D_GetViewport().width, 64);
}

TEST_F(SurfaceTest, CopyPartClipsANegativeSourceStart) {
    const int source = Make(10, 4), destination = Make(20, 4);
    Fill(source, 0x0000FF);
    Fill(destination, 0x00FF00);
    // sx = -5: source column 0 lands at x + 5 and the copy is 5 narrower.
    CallBuiltin("surface_copy_part", {double(destination), 2, 0, double(source), -5, 0, 8, 4});
    EXPECT_EQ(Pixel(destination, 6, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(destination, 7, 1), 0xFF0000FFu);
    EXPECT_EQ(Pixel(destination, 9, 1), 0xFF0000FFu);
    EXPECT_EQ(Pixel(destination, 10, 1), 0xFF00FF00u);

    Code_Error_Reset();
    CallBuiltin("surface_copy", {double(destination), 0, 0, 99});
    EXPECT_TRUE(Reported("Trying to use non-existing surface."));
}

// surface_save_part of (x, y, w, h) into a save area of its own, and the image it wrote
// (width 0 when none was written).
SDecodedImage SavePart(int surface, const char* name, const double (&rect)[4]) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("surface_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = g_Runner.savePrefix;
    g_Runner.savePrefix = folder.string() + "/";
    std::vector<VMValue> values(6);
    VMValue_SetReal(&values[0], surface);
    VMValue_SetUndefined(&values[1]);
    VMValue_SetString(&values[1], name);
    for (int i = 0; i < 4; ++i)
        VMValue_SetReal(&values[2 + i], rect[i]);
    std::vector<VMValue*> pointers;
    for (VMValue& v : values)
        pointers.push_back(&v);
    VMValue done = CallBuiltin("surface_save_part", pointers);
    VMValue_Free(&done);
    for (VMValue& v : values)
        VMValue_Free(&v);

    std::vector<uint8_t> bytes;
    if (std::filesystem::is_regular_file(folder / name)) {
        std::ifstream in(folder / name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    g_Runner.savePrefix = previous;
    std::filesystem::remove_all(folder);
    SDecodedImage image;
    if (bytes.empty() || !Image_LoadPNG(bytes.data(), bytes.size(), image)) image = {};
    return image;
}

// The image has the requested size: the part beyond the surface's edges is clear, a negative
// corner reads from 0 without narrowing the image, and a side past the largest a surface can
// have keeps only the part read, so a huge request allocates no more than the surface holds.
TEST_F(SurfaceTest, ASavedPartHasTheRequestedSizeWithinTheLargestSurface) {
    struct SCase {
        const char* what;
        double rect[4];
        int width, height;
        uint32_t first, last;  // the top-left and the bottom-right pixel, 0xAARRGGBB
    } const cases[] = {
        {"two columns past the right edge", {2, 0, 4, 2}, 4, 2, 0xFFFF0000u, 0},
        {"a negative corner", {-3, -1, 6, 3}, 6, 3, 0xFFFF0000u, 0},
        {"wholly inside", {1, 1, 2, 1}, 2, 1, 0xFFFF0000u, 0xFFFF0000u},
        {"200000 x 200000", {1, 0, 200000, 200000}, 3, 2, 0xFFFF0000u, 0xFFFF0000u},
    };
    const int a = Make(4, 2);
    Fill(a, 0x0000FF);
    for (const SCase& c : cases) {
        const SDecodedImage image = SavePart(a, "part.png", c.rect);
        ASSERT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        EXPECT_EQ(image.pixels.front(), c.first) << c.what;
        EXPECT_EQ(image.pixels.back(), c.last) << c.what;
    }
    EXPECT_EQ(SavePart(a, "none.png", {4, 0, 4, 2}).width, 0) << "nothing of the surface in it";
    SavePart(a, "", {2, 0, 4, 2});
    EXPECT_TRUE(Reported("Trying to save surface to empty image file name."));
}

// Every way a surface can come to hold other pixels moves its write stamp; reading it, drawing it
// elsewhere or drawing into another surface leaves the stamp. While it is a target any draw may
// change it, so it has none then.
TEST_F(SurfaceTest, TheWriteStampMovesWithEveryWayASurfaceCanChange) {
    const int a = Make(8, 8), other = Make(8, 8);
    struct SCase {
        const char* what;
        std::function<void()> act;
        bool moves;
    } cases[] = {
        {"set as target and reset", [&] { Fill(a, 0x0000FF); }, true},
        {"set as a second target",
         [&] {
             // This device draws into one target only, but the slot is taken all the same.
             CallBuiltinReal("surface_set_target", {double(other)});
             CallBuiltinReal("surface_set_target_ext", {1, double(a)});
             CallBuiltin("surface_reset_target", {});  // both slots as they were
         },
         true},
        {"copied into",
         [&] {
             CallBuiltin("surface_copy", {double(a), 0, 0, double(other)});
         },
         true},
        {"a part copied into",
         [&] {
             CallBuiltin("surface_copy_part", {double(a), 1, 1, double(other), 0, 0, 2, 2});
         },
         true},
        {"resized",
         [&] {
             CallBuiltin("surface_resize", {double(a), 8, 8});
         },
         true},
        {"read", [&] { Pixel(a, 1, 1); }, false},
        {"drawn onto the back buffer",
         [&] {
             CallBuiltin("draw_surface", {double(a), 0, 0});
         },
         false},
        {"copied from",
         [&] {
             CallBuiltin("surface_copy", {double(other), 0, 0, double(a)});
         },
         false},
        {"another surface drawn into", [&] { Fill(other, 0x00FF00); }, false},
    };
    for (const SCase& c : cases) {
        const uint64_t before = Surface_WriteStamp(a);
        ASSERT_NE(before, 0u) << c.what;
        c.act();
        EXPECT_EQ(Surface_WriteStamp(a) != before, c.moves) << c.what;
    }

    ASSERT_EQ(CallBuiltinReal("surface_set_target", {double(a)}), 1);
    EXPECT_EQ(Surface_WriteStamp(a), 0u);
    CallBuiltin("surface_reset_target", {});
    const uint64_t last = Surface_WriteStamp(a);
    CallBuiltin("surface_free", {double(a)});
    EXPECT_EQ(Surface_WriteStamp(a), 0u);
    EXPECT_GT(Surface_WriteStamp(Make(8, 8)), last);  // a new surface never takes an old stamp
}

TEST_F(SurfaceTest, FreeAllForgetsEverySurface) {
    const int a = Make(4, 4);
    Surface_FreeAll();
    EXPECT_EQ(CallBuiltinReal("surface_exists", {double(a)}), 0);
}

// The runner's shut-down forgets the surfaces with the textures, so none of them outlives its
// texture into the next game started in the same process.
TEST_F(SurfaceTest, TheRunnersShutDownForgetsEverySurface) {
    const int a = Make(4, 4);
    Runner_DefaultHooks().freeTextures();
    Texture_Init();
    EXPECT_EQ(CallBuiltinReal("surface_exists", {double(a)}), 0);
}

}  // namespace
