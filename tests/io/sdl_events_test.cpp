// Input from SDL's own queue, on the offscreen driver: pushed events reach the step state
// through the host pump, the window procedure and the window-input handlers.
#include <SDL2/SDL.h>

#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"
#include "tests/io/io_fixture.h"

namespace {

using SdlInput = IOTest;

TEST_F(SdlInput, PushedEventsReachTheStep) {
    std::string error;
    auto window = host::Window::Create({160, 120, "input", false, true}, &error);
    ASSERT_TRUE(window) << error;
    host::PumpEvents();  // what SDL says about the new window
    host::SetEventHandler(Window_HandleHostEvent);
    IO_InstallWindowHandlers();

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

    Window_SetHandlers({});
    host::SetEventHandler(nullptr);
}

// SDL's text events carry printable text only: Backspace, Enter and the other editing keys
// type their characters from the key event, as a Windows window is sent them, and with Ctrl
// held nothing is typed.
TEST_F(SdlInput, BackspaceFromTheKeyEventTakesBackATypedCharacter) {
    std::string error;
    auto window = host::Window::Create({160, 120, "input", false, true}, &error);
    ASSERT_TRUE(window) << error;
    host::PumpEvents();
    host::SetEventHandler(Window_HandleHostEvent);
    IO_InstallWindowHandlers();
    const auto push = [&](Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_SetModState(static_cast<SDL_Keymod>(mod));
        SDL_Event key{};
        key.type = type;
        key.key.windowID = window->Id();
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        SDL_PushEvent(&key);
        EXPECT_TRUE(host::PumpEvents());
    };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window->Id();
    SDL_strlcpy(text.text.text, "5394", sizeof text.text.text);
    SDL_PushEvent(&text);
    EXPECT_TRUE(host::PumpEvents());
    for (int k = 0; k < 2; ++k) {
        push(SDL_KEYDOWN, SDLK_BACKSPACE);
        push(SDL_KEYUP, SDLK_BACKSPACE);
    }
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "53");
    push(SDL_KEYDOWN, SDLK_RETURN);
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "53");
    EXPECT_EQ(IO_GetLastChar(), 13);
    push(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_LCTRL);
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "53");
    SDL_SetModState(KMOD_NONE);

    Window_SetHandlers({});
    host::SetEventHandler(nullptr);
}

}  // namespace
