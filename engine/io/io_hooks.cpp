// The input module's connections: the keyboard and mouse stages' input, the built-in input
// variables, and the runner's input entries.
#include <cstring>

#include "engine/base/runner_hooks.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/joystick.h"
#include "engine/io/virtual_buttons.h"
#include "engine/io/window_input.h"
#include "engine/loader/game_loader.h"
#include "engine/room/stage_input.h"
#include "engine/support/ini_file.h"
#include "engine/variable/builtin_game_hooks.h"

namespace {

// The stages read mouse device 0 and the step's key arrays.
class CStageInput : public IStageInput {
public:
    bool KeyHeld(int key) override { return IO_KeyDown(key) != 0; }
    bool KeyPressed(int key) override { return IO_KeyPressed(key) != 0; }
    bool KeyReleased(int key) override { return IO_KeyReleased(key) != 0; }
    // Gives last + 1 when no key in the range is active, so a loop bounded by last ends by itself.
    int NextActiveKey(int from, int last) override { return IO_NextActiveKey(from, last); }
    bool ButtonHeld(int button) override { return IO_ButtonDown(button, 0) != 0; }
    bool ButtonPressed(int button) override { return IO_ButtonPressed(button, 0) != 0; }
    bool ButtonReleased(int button) override { return IO_ButtonReleased(button, 0) != 0; }
    bool MainWindowVisible() override {
        const host::Window* window = Window_Get();
        // With no main window the answer is false, and the null test has to come before the call.
        return window && window->IsVisible();
    }
    void MouseRoomPosition(double* x, double* y) override { IO_MouseToRoom(x, y, 0); }
    bool WheelUp() override { return IO_WheelUp(0) != 0; }
    bool WheelDown() override { return IO_WheelDown(0) != 0; }
};

// Static storage keeps the address given to Stage_SetInput valid for the whole run.
CStageInput g_stageInput;

// The mouse position is mapped to the room afresh on each read, so it follows a change of the
// mapping within a step.
double InputValue(EInputVariable field) {
    switch (field) {
        case EInputVariable::kMouseX:
            return IO_MouseRoomX(0);
        case EInputVariable::kMouseY:
            return IO_MouseRoomY(0);
        case EInputVariable::kMouseButton:
            return IO_GetCurrentButton(0);
        case EInputVariable::kMouseLastButton:
            return IO_GetLastButton(0);
        case EInputVariable::kKeyboardKey:
            return IO_GetCurrentKey();
        case EInputVariable::kKeyboardLastKey:
            return IO_GetLastKey();
        case EInputVariable::kKeyboardLastChar:
            return IO_GetLastChar();
    }
    // Reached only by a value that names none of the cases above.
    return 0;
}

void SetInputValue(EInputVariable field, int value) {
    switch (field) {
        // The two button setters ignore values outside 1 to 3, so writing 0 does not reset the
        // variable.
        case EInputVariable::kMouseButton:
            IO_SetCurrentButton(value, 0);
            break;
        case EInputVariable::kMouseLastButton:
            IO_SetLastButton(value, 0);
            break;
        case EInputVariable::kKeyboardKey:
            IO_SetCurrentKey(value);
            break;
        // Unlike the current key, the last key is stored without a range check, so 0 can be
        // written to reset it.
        case EInputVariable::kKeyboardLastKey:
            IO_SetLastKey(value);
            break;
        case EInputVariable::kKeyboardLastChar:
            IO_SetLastChar(value);
            break;
        case EInputVariable::kMouseX:
        case EInputVariable::kMouseY:
            break;  // read-only
    }
}

}  // namespace

void IO_InstallModuleHooks() {
    Stage_SetInput(&g_stageInput);
    SGameVariableHooks& game = Variable_GameHooks();
    game.inputValue = InputValue;
    game.setInputValue = SetInputValue;
    game.keyboardString = IO_GetKeyboardString;
    game.setKeyboardString = IO_SetKeyboardString;
}

void IO_InstallRunnerHooks(SRunnerHooks& hooks) {
    IO_InstallModuleHooks();
    // Only the touch points are reset here; keys, mouse buttons and typed text are emptied by
    // IO_Clear through the clearInput hook.
    hooks.clearInputState = [] {
        SIOState& io = IO_State();
        for (auto& point : io.touch)
            point = STouchPoint{};
        // The window side has to be reset as well, or the next IO_CopyTouchPoints would bring the
        // old points back into touch.
        for (auto& point : io.windowTouch)
            point = STouchPoint{};
    };
    // The options file was read before the table existed; its buttons are taken now.
    hooks.ioInit = [] {
        // This has to run before the buttons are loaded, because it makes the virtual-button table
        // empty.
        IO_Init();
        // Without an options file the table simply stays empty.
        if (const IniFile* options = Loader_State().options.get()) IO_LoadVirtualButtons(*options);
        // The handlers are attached after the reset, so what they deliver is not wiped by
        // start-up.
        IO_InstallWindowHandlers();
    };
    hooks.ioUpdate = IO_Update;
    hooks.clearInput = IO_Clear;
    // Despite the hook's name, this copies the window's touch points over the step's; no earlier
    // state is saved.
    hooks.copyInputToPrevious = IO_CopyTouchPoints;
    hooks.handleJoysticks = HandleJoysticks;
    hooks.ioShutdown = IO_Shutdown;
    hooks.drawVirtualButtons = IO_DrawVirtualButtons;
}
