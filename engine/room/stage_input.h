// What the keyboard and mouse stages read of the input state, which the input module owns
// and installs. Without one installed the stages do nothing.
#pragma once

class IStageInput {
public:
    virtual ~IStageInput() = default;
    virtual bool KeyHeld(int key) = 0;
    virtual bool KeyPressed(int key) = 0;
    virtual bool KeyReleased(int key) = 0;
    // The first key from `from` to `last` held, pressed or released; last + 1 when none is.
    virtual int NextActiveKey(int from, int last) {
        for (int key = from; key <= last; ++key)
            if (KeyHeld(key) || KeyPressed(key) || KeyReleased(key)) return key;
        return last + 1;
    }
    // Buttons 1 left, 2 right, 3 middle.
    virtual bool ButtonHeld(int button) = 0;
    virtual bool ButtonPressed(int button) = 0;
    virtual bool ButtonReleased(int button) = 0;
    virtual bool MainWindowVisible() = 0;
    // The mouse in room coordinates.
    virtual void MouseRoomPosition(double* x, double* y) = 0;
    virtual bool WheelUp() = 0;
    virtual bool WheelDown() = 0;
};
IStageInput* Stage_SetInput(IStageInput* input);  // returns the previous one

void HandleKeyboard();
void HandleMouse();
