// Event display names and short names, with the key, mouse, other and asynchronous names.
#include "engine/debug/event_names.h"

#include <gtest/gtest.h>

namespace {

// Runs one table of event type and subtype pairs through the two name functions and compares both
// texts with the expected row. The long text usually wraps the short one in a phrase for the event
// type, but the rows also pin exceptions, such as the trailing digit of the Step texts and the
// placeholders for unknown subtypes and types.
struct SNameCase {
    int type, subtype;
    const char* display;
    const char* shortName;
};

TEST(EventNames, DisplayAndShortNamesOfEachEventType) {
    // Under type 7 the subtype also picks the prefix: 59 is unknown but still "Other Event", while
    // 64 is unknown under "Async Event". Both key ranges are offset codes, so 98 is 96 + 2,
    // Keypad-2.
    const SNameCase cases[] = {
        {0, 0, "Create Event", "Create"},
        {1, 0, "Destroy Event", "Destroy"},
        {2, 3, "Alarm Event for alarm 3", "Alarm 3"},
        {3, 0, " Step Event0", "Step"},
        {3, 1, " Step Event1", "BeginStep"},
        {3, 2, " Step Event2", "EndStep"},
        {4, 9999, " Step Event<undefined>", "<undefined>"},
        {5, 65, "Keyboard Event for A-key Key", "A-key"},
        {5, 98, "Keyboard Event for Keypad-2 Key", "Keypad-2"},
        {5, 37, "Keyboard Event for <Left> Key", "<Left>"},
        {5, 200, "Keyboard Event for <unknown> Key", "<unknown>"},
        {6, 4, "Mouse Event for Left Pressed", "Left Pressed"},
        {6, 21, "Mouse Event for Joystick 1 Button 1", "Joystick 1 Button 1"},
        {6, 34, "Mouse Event for Joystick 2 Down", "Joystick 2 Down"},
        {6, 20, "Mouse Event for <unknown>", "<unknown>"},
        {6, 61, "Mouse Event for Mouse Wheel Down", "Mouse Wheel Down"},
        {7, 12, "Other Event: User Defined 2", "User Defined 2"},
        {7, 47, "Other Event: Outside View 7", "Outside View 7"},
        {7, 59, "Other Event: <unknown>", "<unknown>"},
        {7, 63, "Async Event: Dialog", "Dialog"},
        {7, 64, "Async Event: <unknown>", "<unknown>"},
        {7, 72, "Async Event: Save-Load", "Save-Load"},
        {8, 64, "Draw Event", "Draw"},
        {9, 112, "Key Press Event for F1 Key", "press F1"},
        {10, 48, "Key Release Event for 0-key Key", "release 0-key"},
        {11, 0, "<Unknown Event>", "<Unknown Event>"},
        {-1, 0, "<Unknown Event>", "<Unknown Event>"},
    };
    for (const SNameCase& c : cases) {
        // A failed EXPECT doesn't stop the loop, so the trace names the row, for example "7,64".
        SCOPED_TRACE(std::to_string(c.type) + "," + std::to_string(c.subtype));
        EXPECT_EQ(Event_GetDisplayName(c.type, c.subtype), c.display);
        EXPECT_EQ(Event_GetShortName(c.type, c.subtype), c.shortName);
    }
}

}  // namespace
