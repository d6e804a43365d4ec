// The joystick stage: the first stage detects the first two joysticks, and each stage turns
// their stick directions and first eight buttons into Mouse events of the listed objects.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/io/joystick.h"
#include "engine/object/event.h"
#include "engine/room/event_lists.h"
#include "tests/object/object_fixture.h"

namespace {

class PluggedJoysticks : public IJoystickSource {
public:
    std::map<int, SJoystickPosition> plugged;
    bool Position(int slot, SJoystickPosition* out) override {
        const auto found = plugged.find(slot);
        if (found == plugged.end()) return false;
        *out = found->second;
        return true;
    }
    bool Caps(int, SJoystickCaps*) override { return false; }
};

class JoystickStage : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        previous_ = Joystick_SetSource(&joysticks);
        IO_RequestJoystickDetection();  // as at process start
        // One object handles every joystick event (Mouse 16..43).
        CObjectType* object = MakeObject(0);
        for (int subtype = 16; subtype <= 43; ++subtype)
            GiveHandler(object, kEventMouse, subtype, 0);
        ObjectLists_Build();
        Make(0);
    }
    void TearDown() override {
        ObjectLists_Free();
        Joystick_SetSource(previous_);
        IO_RequestJoystickDetection();
        ObjectTest::TearDown();
    }
    // The Mouse events one stage performs, in order.
    static std::vector<int> Stage() {
        runs().clear();
        HandleJoysticks();
        std::vector<int> events;
        for (const SHandlerRun& run : runs())
            events.push_back(run.eventNumber);
        return events;
    }
    static SJoystickPosition At(uint32_t x, uint32_t y, uint32_t buttons) {
        SJoystickPosition position;
        position.axes[0] = x;
        position.axes[1] = y;
        position.buttons = buttons;
        return position;
    }
    PluggedJoysticks joysticks;

private:
    IJoystickSource* previous_ = nullptr;
};

TEST_F(JoystickStage, SticksAndButtonsOfTheDetectedJoysticksBecomeMouseEvents) {
    // Joystick 1 left and down with buttons 1 and 8; joystick 2 right and up with button 2.
    joysticks.plugged[0] = At(19999, 44001, 0x81);
    joysticks.plugged[1] = At(44001, 19999, 0x2);
    EXPECT_EQ(Stage(), (std::vector<int>{16, 19, 21, 28, 32, 33, 37}));
    // Centred sticks (the limits themselves included) and no buttons: nothing.
    joysticks.plugged[0] = At(20000, 44000, 0);
    joysticks.plugged[1] = At(32767, 32767, 0);
    EXPECT_TRUE(Stage().empty());
}

TEST_F(JoystickStage, OnlyTheFirstStageDetectsAndAJoystickThatStopsAnsweringIsLeftOut) {
    joysticks.plugged[1] = At(0, 32767, 0);
    EXPECT_EQ(Stage(), (std::vector<int>{31})) << "joystick 2 alone";
    // A joystick plugged in later is not seen until it is detected again.
    joysticks.plugged[0] = At(0, 32767, 0);
    EXPECT_EQ(Stage(), (std::vector<int>{31}));
    IO_DetectJoysticks();
    EXPECT_EQ(Stage(), (std::vector<int>{16, 31}));
    // Unplugged: its position fails, so its events are left out for the step.
    joysticks.plugged.erase(1);
    EXPECT_EQ(Stage(), (std::vector<int>{16}));
}

}  // namespace
