// The keyboard, mouse and joystick builtins over the step state and a fake joystick.
#include "engine/io/interaction_functions.h"

#include <map>

#include "engine/code/code_function.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"
#include "engine/io/joystick.h"
#include "tests/code/builtin_call.h"
#include "tests/io/io_fixture.h"

namespace {

// Answers for the slots a test has put into present and fails for the rest, which is how a missing
// joystick looks to the builtins. Slots count from 0 and script ids from 1, so slot 0 is joystick
// 1.
class FakeJoysticks : public IJoystickSource {
public:
    std::map<int, SJoystickPosition> present;
    bool Position(int slot, SJoystickPosition* out) override {
        auto found = present.find(slot);
        if (found == present.end()) return false;
        *out = found->second;
        return true;
    }
    bool Caps(int slot, SJoystickCaps* out) override {
        if (!present.count(slot)) return false;
        *out = SJoystickCaps{"pad", 4, 12, 16};
        return true;
    }
};

class InteractionFunctions : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        // Clearing the function table before registering leaves just the interaction builtins in
        // it. TearDown clears it again so later tests do not find them.
        Code_Function_FreeAll();
        InitInteractionFunctions();
        // The source is a member of the fixture, so TearDown must put the previous one back before
        // the fixture goes away.
        previous_ = Joystick_SetSource(&joysticks);
    }
    void TearDown() override {
        Joystick_SetSource(previous_);
        Code_Function_FreeAll();
        IOTest::TearDown();
    }
    // A call with real arguments; the result as a real, or -999 when it is no number.
    static double Call(const char* name, std::vector<double> reals = {}) {
        // The vector gets its full size first and does not grow afterwards, so the pointers
        // collected in args stay valid during the call.
        std::vector<VMValue> values(reals.size());
        std::vector<VMValue*> args;
        for (size_t i = 0; i < reals.size(); ++i) {
            VMValue_SetReal(&values[i], reals[i]);
            args.push_back(&values[i]);
        }
        VMValue result = CallBuiltin(name, args);
        const double real = VMValue_AsNumber(&result, -999);
        VMValue_Free(&result);
        return real;
    }
    FakeJoysticks joysticks;

private:
    IJoystickSource* previous_ = nullptr;
};

TEST_F(InteractionFunctions, KeyChecksWithTheAnyAndNoKeyCodes) {
    struct Case {
        const char* name;
        double key;
        double expected;
    };
    // With nothing held, code 0 (no key) answers 1 and code 1 (any key) answers 0. Codes outside
    // the key range, such as 256 and -1, answer 0.
    const Case nothing[] = {
        {"keyboard_check", 0, 1},         {"keyboard_check", 1, 0},
        {"keyboard_check_pressed", 0, 1}, {"keyboard_check_released", 1, 0},
        {"keyboard_check", 256, 0},       {"keyboard_check", -1, 0},
    };
    for (const Case& c : nothing)
        EXPECT_EQ(Call(c.name, {c.key}), c.expected) << c.name << c.key;

    IO_OnKeyDown(0x10, false);
    Step();
    // Now one key is held, so the answers for 0 and 1 swap. The fraction in 16.4 is dropped, and
    // "no key released" is still 1 because the step brought a press and no release.
    const Case shift[] = {
        {"keyboard_check", 0, 0},          {"keyboard_check", 1, 1},
        {"keyboard_check", 16, 1},         {"keyboard_check", 16.4, 1},
        {"keyboard_check_pressed", 1, 1},  {"keyboard_check_pressed", 0, 0},
        {"keyboard_check_released", 0, 1}, {"keyboard_check", 17, 0},
    };
    for (const Case& c : shift)
        EXPECT_EQ(Call(c.name, {c.key}), c.expected) << c.name << c.key;
    Step();
    EXPECT_EQ(Call("keyboard_check_pressed", {16}), 0);  // pressed for one step only
    EXPECT_TRUE(F_KeyboardCheck_Direct(16));

    // The clear acts on the step side at once, as the next check shows without a step. No key-up
    // was sent, so the step after it would bring the key back if the window side still held it.
    Call("keyboard_clear", {16});
    EXPECT_EQ(Call("keyboard_check", {0}), 1);
    Step();
    EXPECT_EQ(Call("keyboard_check", {16}), 0);  // the window side forgot it too
}

TEST_F(InteractionFunctions, KeyMapBuiltins) {
    Call("keyboard_set_map", {65, 66});
    Call("keyboard_set_map", {300, 1});  // ignored
    EXPECT_EQ(Call("keyboard_get_map", {65}), 66);
    EXPECT_EQ(Call("keyboard_get_map", {300}), 300);
    // With 65 mapped to 66, the pressed key counts as 66 and its own code stays up.
    IO_OnKeyDown(65, false);
    Step();
    EXPECT_EQ(Call("keyboard_check", {66}), 1);
    EXPECT_EQ(Call("keyboard_check", {65}), 0);
    Call("keyboard_unset_map");
    EXPECT_EQ(Call("keyboard_get_map", {65}), 65);
}

TEST_F(InteractionFunctions, SynthesisedKeysArriveAsWindowMessages) {
    // A synthesised key goes through the host's event queue, so both the host's event handler and
    // the window's input handlers must be in place for it to reach the input state.
    host::SetEventHandler(Window_HandleHostEvent);
    IO_InstallWindowHandlers();
    Call("keyboard_key_press", {'J'});
    Step();
    EXPECT_EQ(Call("keyboard_check", {'J'}), 0);  // not before the messages are pumped
    // The key needs two things in order: a pump to bring it to the window side, then a step to
    // copy it to the step side.
    Call("io_handle");
    Step();
    EXPECT_EQ(Call("keyboard_check_pressed", {'J'}), 1);
    Call("keyboard_key_release", {'J'});
    // Clearing another key shows that the pump inside keyboard_clear delivers the waiting release
    // of J.
    Call("keyboard_clear", {'K'});  // pumps too
    Step();
    EXPECT_EQ(Call("keyboard_check_released", {'J'}), 1);
    Window_SetHandlers({});
    host::SetEventHandler(nullptr);
}

TEST_F(InteractionFunctions, MouseButtonChecksAndClears) {
    // Button 0 means no button, so it answers 1 while nothing is held; -1 means any button.
    EXPECT_EQ(Call("mouse_check_button", {0}), 1);
    EXPECT_EQ(Call("mouse_check_button", {-1}), 0);
    EXPECT_EQ(Call("mouse_check_button", {4}), 0);

    struct Case {
        double argument;
        int remaining;  // buttons still held of the three afterwards
    };
    // The results fit an argument cut toward zero. -1.5 becomes -1 and clears all three buttons,
    // -0.6 becomes 0 and clears none, and 2.5 becomes 2 and clears one, leaving two held.
    const Case clears[] = {{-1, 0}, {-1.5, 0}, {-0.6, 3}, {2, 2}, {2.5, 2}};
    for (const Case& c : clears) {
        for (int b = 1; b <= 3; ++b)
            IO_OnMouseDown(b, 0, 0);
        Step();
        EXPECT_EQ(Call("mouse_check_button_pressed", {-1}), 1);
        Call("mouse_clear", {c.argument});
        int remaining = 0;
        for (int b = 1; b <= 3; ++b)
            remaining += static_cast<int>(Call("mouse_check_button", {static_cast<double>(b)}));
        EXPECT_EQ(remaining, c.remaining) << c.argument;
        // Releasing the buttons makes the next round's downs count as new presses, and the second
        // step clears the release edges the first one sets.
        for (int b = 1; b <= 3; ++b)
            IO_OnMouseUp(b, 0, 0);
        Step();
        Step();
    }

    bool handled = false;
    IO_OnWheelDown(0, 0, 0, handled);
    IO_OnMouseDown(3, 0, 0);
    IO_OnMouseUp(3, 0, 0);
    Step();
    EXPECT_EQ(Call("mouse_wheel_down"), 1);
    EXPECT_EQ(Call("mouse_wheel_up"), 0);
    EXPECT_EQ(Call("mouse_check_button_released", {3}), 1);
    // Button 3 was released in this step, so "no button released" is false.
    EXPECT_EQ(Call("mouse_check_button_released", {0}), 0);
    // The wheel flag is gone right after the call, with no step between.
    Call("io_clear");
    EXPECT_EQ(Call("mouse_wheel_down"), 0);
}

TEST_F(InteractionFunctions, JoysticksAnswerFromTheirSource) {
    // No joystick at all.
    EXPECT_EQ(Call("joystick_exists", {1}), 0);
    // Without a joystick each query has its own neutral answer: 0 for an axis, -1 for the pov and
    // 101 for the direction.
    EXPECT_EQ(Call("joystick_xpos", {1}), 0);
    EXPECT_EQ(Call("joystick_pov", {1}), -1);
    EXPECT_EQ(Call("joystick_direction", {1}), 101);
    EXPECT_EQ(Call("joystick_axes", {1}), 0);
    VMValue id;
    VMValue_SetReal(&id, 1);
    // The name is a string, which Call would turn into -999, so the builtin is called directly. An
    // empty name may come back as a null pointer, and the check accepts both forms.
    VMValue name = CallBuiltin("joystick_name", {&id});
    ASSERT_EQ(name.kind & KIND_MASK, static_cast<uint32_t>(KIND_STRING));
    EXPECT_STREQ(name.str ? name.str : "", "");
    VMValue_Free(&name);

    // An axis value v is reported as v / 32767 - 1, so 0 gives -1 and 65535 gives slightly more
    // than 1. The pov is in hundredths of a degree: 9000 gives 90, while 36001 lies above 360
    // degrees and gives -1.
    SJoystickPosition first;
    first.axes[0] = 0;
    first.axes[1] = 0;
    first.axes[2] = 65535;
    first.buttons = 0x1;
    first.pov = 9000;
    joysticks.present[0] = first;
    SJoystickPosition second;
    second.axes[0] = second.axes[1] = 65535;
    second.pov = 36001;
    joysticks.present[1] = second;
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    };
    // Two low axes give direction 103 and two high ones 99. Of the buttons just bit 0 is set, so
    // button 1 is down and 2 is not, and 33, beyond the 32 bits of the mask, answers 0.
    const Case cases[] = {
        {"joystick_exists", {1}, 1},
        {"joystick_xpos", {1}, -1},
        {"joystick_xpos", {2}, 65535.0 / 32767.0 - 1.0},
        {"joystick_xpos", {2.7}, -1},  // only exactly 2 is the second joystick
        {"joystick_ypos", {7}, -1},    // every id but 2 is the first joystick
        {"joystick_zpos", {1}, 65535.0 / 32767.0 - 1.0},
        {"joystick_pov", {1}, 90},
        {"joystick_pov", {2}, -1},  // above 360
        {"joystick_direction", {1}, 103},
        {"joystick_direction", {2}, 99},
        {"joystick_direction", {2.7}, 99},  // here the id is truncated first
        {"joystick_check_button", {1, 1}, 1},
        {"joystick_check_button", {1, 2}, 0},
        {"joystick_check_button", {1, 33}, 0},
        {"joystick_buttons", {1}, 12},
        {"joystick_has_pov", {1}, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Call(c.name, c.args), c.expected) << c.name;
}

}  // namespace
