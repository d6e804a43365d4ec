// The window-input handlers and the step copy: which step sees which edge.
#include <string>

#include "engine/graphics/device/main_window.h"
#include "tests/io/io_fixture.h"

namespace {

struct SKeySeen {
    int held, pressed, released;
};
SKeySeen Seen(int key) {
    return {IO_KeyDown(key), IO_KeyPressed(key), IO_KeyReleased(key)};
}
bool operator==(const SKeySeen& a, const SKeySeen& b) {
    return a.held == b.held && a.pressed == b.pressed && a.released == b.released;
}
std::ostream& operator<<(std::ostream& os, const SKeySeen& s) {
    return os << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released
              << "}";
}

using WindowInput = IOTest;

TEST_F(WindowInput, KeyEdgesBelongToExactlyOneStep) {
    struct Case {
        const char* what;
        void (*between)();  // the messages that arrive before the step
        SKeySeen seen;
    };
    const Case cases[] = {
        {"goes down", [] { IO_OnKeyDown('A', false); }, {1, 1, 0}},
        {"stays down", [] {}, {1, 0, 0}},
        {"repeats", [] { IO_OnKeyDown('A', true); }, {1, 0, 0}},
        {"a fresh down while held", [] { IO_OnKeyDown('A', false); }, {1, 0, 0}},
        {"goes up", [] { IO_OnKeyUp('A'); }, {0, 0, 1}},
        {"stays up", [] {}, {0, 0, 0}},
        {"tapped within one frame", [] { Tap('A'); }, {0, 1, 1}},
        {"after the tap", [] {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        c.between();
        Step();
        EXPECT_EQ(Seen('A'), c.seen) << c.what;
        EXPECT_EQ(IO_GetLastKey(), 'A') << c.what;
    }
}

TEST_F(WindowInput, TheFirstStepStartsTheWindowSideFromTheStepSide) {
    IO_ResetState();
    IO_State().step.keyHeld[int('P')] = 1;
    IO_OnKeyDown('X', false);  // before the first step: replaced by the step side
    Step();
    EXPECT_EQ(IO_KeyDown('P'), 1);
    EXPECT_EQ(IO_KeyDown('X'), 0);
    IO_OnKeyDown('X', false);
    Step();
    EXPECT_EQ(IO_KeyDown('X') + IO_KeyDown('P'), 2);
}

TEST_F(WindowInput, CurrentKeyFollowsTheLastPressAndOutOfRangeCodesAreIgnored) {
    IO_OnKeyDown('A', false);
    IO_OnKeyDown('B', false);
    Step();
    EXPECT_EQ(IO_GetCurrentKey(), 'B');
    IO_OnKeyUp('B');
    Step();
    EXPECT_EQ(IO_GetCurrentKey(), 0);  // although A is still down
    EXPECT_EQ(IO_KeyDown('A'), 1);
    EXPECT_EQ(IO_GetLastKey(), 'B');

    IO_OnKeyDown(300, false);
    IO_OnKeyDown(-5, false);
    Step();
    EXPECT_EQ(IO_KeyDown(300), 0);
    EXPECT_EQ(IO_GetLastKey(), 'B');
    EXPECT_EQ(IO_MapKey(300), 300);
}

TEST_F(WindowInput, KeyMapRedirectsEveryMessage) {
    IO_SetKeyMap(65, 66);
    IO_OnKeyDown(65, false);
    Step();
    EXPECT_EQ(Seen(66), (SKeySeen{1, 1, 0}));
    EXPECT_EQ(Seen(65), (SKeySeen{0, 0, 0}));
    EXPECT_EQ(IO_GetLastKey(), 66);
    IO_UnsetKeyMap();
    IO_OnKeyUp(65);  // now unmapped: 66 stays down
    Step();
    EXPECT_EQ(IO_KeyDown(66), 1);
    EXPECT_EQ(IO_KeyReleased(65), 1);
}

TEST_F(WindowInput, ShiftThroughTheWindowProcedureHoldsTheGenericAndTheSidedKey) {
    IO_InstallWindowHandlers();
    SWindowMessage down;
    down.message = EWindowMessage::kKeyDown;
    down.key = 0x10;
    down.sideKey = 0xA1;
    Window_Proc(down);
    Step();
    EXPECT_EQ(IO_KeyDown(0x10), 1);
    EXPECT_EQ(IO_KeyDown(0xA1), 1);
    EXPECT_EQ(IO_KeyDown(0xA0), 0);
    down.message = EWindowMessage::kKeyUp;
    Window_Proc(down);
    Step();
    EXPECT_EQ(IO_KeyReleased(0x10) + IO_KeyReleased(0xA1), 2);
    Window_SetHandlers({});
}

TEST_F(WindowInput, MouseButtonsAndWheel) {
    IO_OnMouseMove(40, 30);
    IO_OnMouseDown(1, 40, 30);
    Step();
    EXPECT_EQ(IO_ButtonDown(1, 0) + IO_ButtonPressed(1, 0), 2);
    EXPECT_EQ(IO_GetCurrentButton(0), 1);
    EXPECT_EQ(IO_State().step.deviceX[0], 40);
    Step();
    EXPECT_EQ(IO_ButtonPressed(1, 0), 0);
    EXPECT_EQ(IO_ButtonDown(1, 0), 1);
    IO_OnMouseUp(1, 40, 30);
    Step();
    EXPECT_EQ(IO_ButtonDown(1, 0), 0);
    EXPECT_EQ(IO_ButtonReleased(1, 0), 1);
    EXPECT_EQ(IO_GetCurrentButton(0), 0);
    EXPECT_EQ(IO_GetLastButton(0), 1);

    // A click within one frame leaves only released, unlike a key.
    IO_OnMouseDown(2, 0, 0);
    IO_OnMouseUp(2, 0, 0);
    bool handled = false;
    IO_OnWheelUp(0, 0, 0, handled);
    EXPECT_TRUE(handled);
    Step();
    EXPECT_EQ(IO_ButtonPressed(2, 0), 0);
    EXPECT_EQ(IO_ButtonReleased(2, 0), 1);
    EXPECT_EQ(IO_WheelUp(0), 1);
    EXPECT_EQ(IO_WheelDown(0), 0);
    Step();
    EXPECT_EQ(IO_WheelUp(0) + IO_ButtonReleased(2, 0), 0);

    // Out-of-range buttons and devices.
    IO_OnMouseDown(4, 0, 0);
    Step();
    EXPECT_EQ(IO_GetLastButton(0), 2);
    EXPECT_EQ(IO_ButtonDown(1, 10), 0);
    IO_SetLastButton(0, 0);
    EXPECT_EQ(IO_GetLastButton(0), 2);
}

TEST_F(WindowInput, TypedTextGrowsToItsLimitAndBackspaceRemovesOneUnit) {
    Type("ab");
    IO_OnChar(8);
    IO_OnChar(13);  // control characters are recorded but not typed
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "a");
    EXPECT_EQ(IO_GetLastChar(), 13);
    IO_OnChar(8);
    IO_OnChar(8);  // backspace on an empty text changes nothing
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(IO_State().typedLength, 0);

    const std::string full(1023, 'x');
    Type(full.c_str());
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), full);
    IO_OnChar('y');  // the text starts again from its last unit
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "xy");

    IO_SetKeyboardString(std::string(1500, 'z').c_str());
    EXPECT_EQ(IO_GetKeyboardString().size(), 1024u);
    IO_OnChar('w');  // typing goes on from the set text, still within the buffer
    Step();
    EXPECT_EQ(IO_GetKeyboardString(), "zw");
    IO_SetKeyboardString("d\xC3\xA9j\xC3\xA0");  // two-byte characters are one unit each
    EXPECT_EQ(IO_State().typedLength, 4);
    EXPECT_EQ(IO_GetKeyboardString(), "d\xC3\xA9j\xC3\xA0");
    IO_SetKeyboardString(nullptr);
    EXPECT_EQ(IO_GetKeyboardString(), "");
}

TEST_F(WindowInput, ClearEmptiesBothSidesAndSettersFollowTheirRules) {
    IO_OnKeyDown('Q', false);
    IO_OnMouseDown(3, 0, 0);
    Type("hi");
    Step();
    IO_OnKeyDown('R', false);  // still on the window side
    IO_Clear();
    Step();
    EXPECT_EQ(Seen('Q'), (SKeySeen{0, 0, 0}));
    EXPECT_EQ(Seen('R'), (SKeySeen{0, 0, 0}));
    EXPECT_EQ(IO_ButtonDown(3, 0), 0);
    EXPECT_EQ(IO_GetKeyboardString(), "");

    IO_SetCurrentKey(300);
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    IO_SetLastChar(0xE9);  // the low byte, sign-extended
    EXPECT_EQ(IO_GetLastChar(), 0xFFE9);
    IO_SetLastKey(77);
    Step();
    EXPECT_EQ(IO_GetLastKey(), 77);  // the window side took it too
}

}  // namespace
