// Input from SDL's own queue, on the offscreen driver: pushed events reach the step state
// through the host pump, the window procedure and the window-input handlers.
#include <SDL2/SDL.h>

#include "engine/base/command_line.h"
#include "engine/base/game_loop_state.h"
#include "engine/base/game_options.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/window_state.h"
#include "engine/host/window.h"
#include "tests/io/io_fixture.h"

namespace {

// A window on the offscreen driver whose events reach the real window-input handlers.
class SdlInput : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        std::string error;
        window = host::Window::Create({160, 120, "input", false, true}, &error);
        ASSERT_TRUE(window) << error;
        host::PumpEvents();  // what SDL says about the new window
        host::SetEventHandler(Window_HandleHostEvent);
        IO_InstallWindowHandlers();
    }
    void TearDown() override {
        Window_SetHandlers({});
        host::SetEventHandler(nullptr);
        window.reset();
        IOTest::TearDown();
    }
    // One key event with its modifiers, as SDL's queue delivers it, through the host pump.
    void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_SetModState(static_cast<SDL_Keymod>(mod));
        SDL_Event key{};
        key.type = type;
        key.key.windowID = window->Id();
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        SDL_PushEvent(&key);
        EXPECT_TRUE(host::PumpEvents());
    }
    std::unique_ptr<host::Window> window;
};

TEST_F(SdlInput, PushedEventsReachTheStep) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window->Id();
    key.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window->Id();
    SDL_strlcpy(text.text.text, "ok", sizeof text.text.text);
    SDL_PushEvent(&text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window->Id();
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    EXPECT_TRUE(host::PumpEvents());
    Step();
    EXPECT_EQ(IO_KeyDown(0x25) + IO_KeyPressed(0x25), 2);
    EXPECT_EQ(IO_GetKeyboardString(), "ok");
    EXPECT_EQ(IO_WheelUp(0), 1);

    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    EXPECT_TRUE(host::PumpEvents());
    Step();
    EXPECT_EQ(IO_KeyReleased(0x25), 1);
    EXPECT_EQ(IO_KeyDown(0x25), 0);
}

// SDL's text events carry printable text only: Backspace, Enter and the other editing keys
// type their characters from the key event, as a Windows window is sent them, and with Ctrl
// held nothing is typed.
TEST_F(SdlInput, BackspaceFromTheKeyEventTakesBackATypedCharacter) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window->Id();
    SDL_strlcpy(text.text.text, "5394", sizeof text.text.text);
    SDL_PushEvent(&text);
    EXPECT_TRUE(host::PumpEvents());
    for (int k = 0; k < 2; ++k) {
        PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
        PushKey(SDL_KEYUP, SDLK_BACKSPACE);
    }
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "53");
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "53");
    EXPECT_EQ(IO_GetLastChar(), 13);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_LCTRL);
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "53");
    SDL_SetModState(KMOD_NONE);
}

// Alt+Enter and Alt+F4 pressed on the real window reach the options and the command line
// through the handlers the input module installs, not through handlers of the test's own.
TEST_F(SdlInput, AltEnterFollowsTheOptionsAndAltF4EndsOnlyAGameStartedWithExit) {
    const auto press = [&](SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
            PushKey(type, sym, KMOD_LALT);
        SDL_SetModState(KMOD_NONE);
    };
    const uint32_t savedFlags = g_GameOptions.flags;
    GR_D3D_State() = SD3DDisplayState{};

    g_GameOptions.flags = option_flag::kDefaults & ~option_flag::kAltEnterFullScreen;
    press(SDLK_RETURN);
    EXPECT_FALSE(Window_GetFullscreen()) << "the options forbid it";
    g_GameOptions.flags = option_flag::kDefaults;
    press(SDLK_RETURN);
    EXPECT_TRUE(Window_GetFullscreen());
    EXPECT_EQ(Window_State().resizeCountdown, 1) << "applied by the next frame's reset";
    press(SDLK_RETURN);
    EXPECT_FALSE(Window_GetFullscreen()) << "and back";

    g_GameLoop.pendingRoom = kRoomNothingPending;
    press(SDLK_F4);
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomNothingPending) << "no game to return to";
    CommandLine_Options().exitPath = "first.win";
    press(SDLK_F4);
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndGame);

    CommandLine_Options().exitPath.clear();
    g_GameLoop.pendingRoom = kRoomNothingPending;
    g_GameOptions.flags = savedFlags;
    GR_D3D_State() = SD3DDisplayState{};
}

}  // namespace
