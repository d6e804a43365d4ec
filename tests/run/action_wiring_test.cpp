// The action builtins through the wired hooks: fonts found by name, the text actions drawing
// as the text module does, the mouse action reading the input state, backgrounds and sprite
// replacement reaching their tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/action/action_functions.h"
#include "engine/action/action_hooks.h"
#include "engine/background/background.h"
#include "engine/code/code_error.h"
#include "engine/code/constants.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/png_io.h"
#include "engine/graphics/window_state.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"
#include "engine/motion/motion_functions.h"
#include "engine/motion/motion_grid.h"
#include "engine/object/instance_resources.h"
#include "engine/run/module_wiring.h"
#include "engine/sound/legacy_sound.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_services.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"
#include "tests/font/font_fixture.h"
#include "tests/path/builtin_test_support.h"
#include "tests/sound/audio_fixture.h"
#include "tests/support/file_area_fixture.h"

namespace {

// Runs the action builtins with the hooks that Runner_InstallModuleHooks sets, and checks the
// outcome in the module each action should reach: pixels of the render target, input state, window
// state or a resource table. The hooks are global, so the previous set is kept and put back
// afterwards.
class ActionWiring : public font_test::FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFonts();
        InitActionFunctions();
        // Empties the hooks before the wiring runs, so what the tests reach was set by the wiring
        // and not left by an earlier suite. The old set has to be saved before the install
        // replaces it.
        previousHooks_ = Action_SetHooks({});
        Runner_InstallModuleHooks();
        IO_ResetState();
        IO_Update();  // the first copy takes the window state from the step
        // An opaque black target and white drawing colour, so that any text drawn changes pixels.
        GR_D3D_Clear(0xFF000000u, 1.0f, 7);
        Draw_SetColour(0xFFFFFF);
    }
    void TearDown() override {
        IO_SetWindowToRoom(nullptr);
        IO_ResetState();
        Action_SetHooks(previousHooks_);
        FontTest::TearDown();
    }
    static std::vector<uint32_t> Pixels() {
        // Drawing is batched; without the flush the copy could miss what was just drawn. The
        // pixels come back row by row, so (x, y) is at y * kWidth + x.
        GR_D3D_FlushBatch();
        std::vector<uint32_t> got(static_cast<size_t>(kWidth) * kHeight);
        gfx::GfxDevice* d = GR_D3D_Device();
        EXPECT_EQ(d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, kWidth, kHeight},
                                         got.data(), kWidth),
                  gfx::Result::kOk);
        return got;
    }
    // What the drawing left, and the target cleared again.
    static std::vector<uint32_t> Drawn(const std::function<void()>& draw) {
        draw();
        std::vector<uint32_t> pixels = Pixels();
        // The next drawing starts from the same black target, which lets two results be compared
        // pixel for pixel.
        GR_D3D_Clear(0xFF000000u, 1.0f, 7);
        return pixels;
    }
    // An action whose first argument is the text "HI".
    static void TextAction(const char* name, std::vector<double> reals) {
        // The last argument is the place of the text among the arguments: 0 puts it first, with
        // the reals after it.
        VMValue v = CallWithText(name, "HI", std::move(reals), 0);
        VMValue_Free(&v);
    }
    // The condition an action answers; -1 when it answers nothing.
    static double Action(const char* name, std::initializer_list<double> args) {
        VMValue v = CallBuiltin(name, args);
        const double answer = v.Kind() == KIND_REAL ? v.real : -1;
        VMValue_Free(&v);
        return answer;
    }

    SActionHooks previousHooks_;
};

// Names are matched with their case, so the capitals find nothing. The second half goes through
// the general constant lookup, which must give the font's index as a real.
TEST_F(ActionWiring, FontsAreAssetsByName) {
    EXPECT_EQ(Code_Constant_FindAsset(EConstantAssetKind::kFont, "fnt_tiny"), 1);
    EXPECT_EQ(Code_Constant_FindAsset(EConstantAssetKind::kFont, "FNT_TINY"), -1);
    VMValue found{};
    ASSERT_TRUE(Code_Constant_ResolveName("fnt_dp", &found));
    EXPECT_EQ(found.real, 0);
}

TEST_F(ActionWiring, TextActionsSelectTheFontAndDrawAsTheTextModule) {
    Action("action_font", {1, 2});
    EXPECT_EQ(Text_GetFont(), 1);
    EXPECT_EQ(Text_GetHAlign(), 2);

    // The action above left alignment 2 behind. It is set to 0 so that both ways of drawing start
    // alike.
    Text_SetHAlign(0);
    // Taken before any text is drawn. Comparing against it rules out a false match in which the
    // action and the direct call both drew nothing.
    const std::vector<uint32_t> blank = Pixels();
    const auto action = Drawn([] { TextAction("action_draw_text", {4, 5}); });
    const auto direct = Drawn([] { Text_Draw(4, 5, "HI", -1, -1); });
    EXPECT_NE(action, blank);
    EXPECT_EQ(action, direct);

    // Position (40, 20), scale 2 both ways, angle 90; the direct call below gets the same values.
    const auto turned = Drawn([] {
        TextAction("action_draw_text_transformed", {40, 20, 2, 2, 90});
    });
    const auto turnedDirect = Drawn([] { Text_DrawTransformed(40, 20, "HI", -1, -1, 2, 2, 90); });
    EXPECT_NE(turned, blank);
    EXPECT_EQ(turned, turnedDirect);
}

// Button 0 asks whether no button is held, so it answers 1 at first and 0 once button 2 is down.
// Window events count only after IO_Update, so each one is followed by an update before the action
// is asked.
TEST_F(ActionWiring, IfMouseReadsDeviceZerosButtons) {
    EXPECT_EQ(Action("action_if_mouse", {0}), 1) << "no button held";
    IO_OnMouseDown(2, 0, 0);
    IO_Update();
    EXPECT_EQ(Action("action_if_mouse", {2}), 1);
    EXPECT_EQ(Action("action_if_mouse", {1}), 0);
    EXPECT_EQ(Action("action_if_mouse", {0}), 0);
    IO_OnMouseUp(2, 0, 0);
    IO_Update();
    EXPECT_EQ(Action("action_if_mouse", {2}), 1) << "released this step";
    // A further step with no event ends the release, so the button now reads as up.
    IO_Update();
    EXPECT_EQ(Action("action_if_mouse", {2}), 0);
}

// Background 0 is loaded and 1 is not, so the same action is tried with an index the table knows
// and one it does not.
TEST_F(ActionWiring, DrawBackgroundKnowsTheBackgroundTable) {
    uint8_t image[64] = {};
    TexturePageEntry entry{};
    entry.sourceWidth = entry.targetWidth = entry.originalWidth = 32;
    entry.sourceHeight = entry.targetHeight = entry.originalHeight = 16;
    std::memcpy(image + 8, &entry, sizeof entry);
    RecordList<SBackgroundRecord> records(1);
    records[0].present = true;
    records[0].record.name = "bgWall";
    records[0].record.entryOffset = 8;
    Background_LoadRecords(records, image, sizeof image);
    CQuietErrors quiet;
    VMValue drawn = CallBuiltin("action_draw_background", {0, 0, 0, 1});
    // Must be checked before the second call, whose error would otherwise be found here.
    EXPECT_FALSE(LastErrorHas("non-existing background"));
    EXPECT_EQ(Code_Constant_FindAsset(EConstantAssetKind::kBackground, "bgWall"), 0);
    VMValue missing = CallBuiltin("action_draw_background", {1, 0, 0, 1});
    EXPECT_TRUE(LastErrorHas("Trying to draw a non-existing background."));
    VMValue_Free(&drawn);
    VMValue_Free(&missing);
    Background_Shutdown();
}

// Replacing the image may change the size and frame count, but precise, smooth and the origin have
// to stay as set on the sprite beforehand.
TEST_F(ActionWiring, ReplaceSpriteKeepsTheSpritesOwnFlagsAndOrigin) {
    CFileAreas areas;
    // Eight by four pixels, loaded below as two frames, so each frame is 4 by 4.
    const std::vector<uint32_t> strip(8 * 4, 0xFF00FF00u);
    ASSERT_TRUE(gfx::EncodePngFile(areas.Program("strip.png"), strip.data(), 8, 4));
    // Makes the sprite table the one instances use; the earlier one is put back at the end because
    // the setting is global.
    IInstanceSprites* previous = Instance_SetSprites(&Sprite_InstanceSprites());
    Sprite_Init();
    const int index = Sprite_AddEmpty();
    CSprite* sprite = Sprite_Data(index);
    ASSERT_NE(sprite, nullptr);
    sprite->precise = false;
    sprite->smooth = true;
    sprite->preload = false;
    sprite->xorigin = 3;
    sprite->yorigin = 1;
    EXPECT_EQ(Code_Constant_FindAsset(EConstantAssetKind::kSprite, Sprite_GetName(index)), index);

    // The file name goes in at place 1, so the action receives the sprite index, the name and then
    // the frame count 2.
    VMValue v = CallWithText("action_replace_sprite", "strip.png", {double(index), 2}, 1);
    VMValue_Free(&v);
    // Looked up again by index, so the checks read what the table holds now and not the pointer
    // taken before the replacement.
    sprite = Sprite_Data(index);
    EXPECT_EQ(sprite->frameCount, 2);
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 4);
    EXPECT_EQ(sprite->xorigin, 3);
    EXPECT_EQ(sprite->yorigin, 1);
    EXPECT_FALSE(sprite->precise);
    EXPECT_TRUE(sprite->smooth);

    Sprite_Shutdown();
    Instance_SetSprites(previous);
}

// The window actions and the sound and background replacements act through the wiring: full
// screen set, cleared and toggled, the system cursor shown and hidden, the snapshot written to
// the save area, and a replaced background and legacy sound loaded from their new files.
TEST_F(ActionWiring, WindowActionsAndReplacementsReachTheirModules) {
    CFileAreas areas;
    // The expected modes depend on starting in a window, because mode 0 toggles.
    Window_SetFullscreen(false);
    // Mode 2 sets full screen, 1 leaves it and 0 flips it. The rows run in order: on, off, on,
    // off, and a second 1 to show that leaving twice does not toggle.
    const struct {
        double mode;
        bool fullscreen;
    } modes[] = {{2, true}, {0, false}, {0, true}, {1, false}, {1, false}};
    for (const auto& m : modes) {
        Action("action_fullscreen", {m.mode});
        EXPECT_EQ(Window_GetFullscreen(), m.fullscreen) << m.mode;
    }
    // Window state is shared, so no countdown that the mode changes may have started is carried
    // into later steps.
    Window_State().resizeCountdown = 0;

    // The second argument decides: 0 hides the system cursor, which reads back as -1, and 1 brings
    // back cursor 0.
    Action("action_set_cursor", {-1, 0});
    EXPECT_EQ(Window_GetCursor(), -1);
    Action("action_set_cursor", {-1, 1});
    EXPECT_EQ(Window_GetCursor(), 0);

    VMValue shot = CallWithText("action_snapshot", "shot.png", {}, 0);
    VMValue_Free(&shot);
    EXPECT_TRUE(std::filesystem::is_regular_file(areas.Save("shot.png")));
    // An empty name reaches the screen save, which reports it.
    Code_Error_Reset();
    VMValue unnamed = CallWithText("action_snapshot", "", {}, 0);
    VMValue_Free(&unnamed);
    EXPECT_NE(CodeErrorState.lastError.find("Trying to save screen to empty image file name."),
              std::string::npos)
        << CodeErrorState.lastError;
    Code_Error_Reset();

    // The two images differ in size, so a width of 16 after the replacement can only come from the
    // new file.
    const std::vector<uint32_t> small(8 * 4, 0xFF0000FFu), large(16 * 8, 0xFF00FF00u);
    ASSERT_TRUE(gfx::EncodePngFile(areas.Program("small.png"), small.data(), 8, 4));
    ASSERT_TRUE(gfx::EncodePngFile(areas.Program("large.png"), large.data(), 16, 8));
    Background_Init();
    const int background = Background_Add("small.png", false, false, true);
    ASSERT_GE(background, 0);
    VMValue replaced =
        CallWithText("action_replace_background", "large.png", {double(background)}, 1);
    VMValue_Free(&replaced);
    EXPECT_EQ(Background_Data(background)->GetWidth(), 16);
    Background_Shutdown();

    const std::vector<uint8_t> wave = audio_test::SineWave(0.05);
    // Both files hold the same wave, so the stored file name, not the sound data, shows that the
    // replacement took place.
    for (const char* name : {"a.wav", "b.wav"})
        std::ofstream(areas.Program(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    Sound_Clear();
    const int32_t sound = Sound_Add("a.wav", 0, false);
    ASSERT_GE(sound, 0);
    VMValue sounded = CallWithText("action_replace_sound", "b.wav", {double(sound)}, 1);
    VMValue_Free(&sounded);
    EXPECT_EQ(Sound_Data(sound)->fileName, "b.wav");
    Sound_Clear();
}

}  // namespace

// The grid has two cells of 8 by 8 in one row, starting at (0, 0), and cell (1, 0) is blocked. The
// samples are on row 4 at x = 4, 12 and 20: the middle of the free cell, the middle of the blocked
// one, and a point past the grid's right edge at 16.
TEST_F(ActionWiring, GridDrawingFillsBlockedCellsRedAndFreeOnesGreen) {
    // Registers mp_grid_draw, which is called by name below.
    MP_RegisterFunctions();
    const int id = MPGrid_Create(0, 0, 2, 1, 8, 8);
    MPGrid_Data(id)->AddCell(1, 0);
    const std::vector<uint32_t> pixels = Drawn([&] {
        VMValue v = CallBuiltin("mp_grid_draw", {double(id)});
        VMValue_Free(&v);
    });
    EXPECT_EQ(pixels[4 * kWidth + 4], 0xFF008000u);   // free: green
    EXPECT_EQ(pixels[4 * kWidth + 12], 0xFFFF0000u);  // blocked: red
    EXPECT_EQ(pixels[4 * kWidth + 20], 0xFF000000u);  // outside the grid
    // Grids live in a global table, so this one is freed before the next test.
    MPGrid_FreeAll();
}
