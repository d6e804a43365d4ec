// The keyboard and mouse stages: which listed events run for the input state given.
#include "engine/room/stage_input.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/room/event_lists.h"
#include "tests/object/object_fixture.h"

namespace {

// Answers the stages from sets of codes that a test fills in. The sets are independent: a code put
// in pressed is not also held, and nothing clears them between two runs of a stage. Button
// releases and the wheel never happen, and the window is always visible.
class FakeInput : public IStageInput {
public:
    std::set<int> held, pressed, released, buttonsHeld, buttonsPressed;
    double x = 0, y = 0;
    bool KeyHeld(int key) override { return held.count(key) != 0; }
    bool KeyPressed(int key) override { return pressed.count(key) != 0; }
    bool KeyReleased(int key) override { return released.count(key) != 0; }
    bool ButtonHeld(int button) override { return buttonsHeld.count(button) != 0; }
    bool ButtonPressed(int button) override { return buttonsPressed.count(button) != 0; }
    bool ButtonReleased(int) override { return false; }
    bool MainWindowVisible() override { return true; }
    void MouseRoomPosition(double* outX, double* outY) override {
        *outX = x;
        *outY = y;
    }
    bool WheelUp() override { return false; }
    bool WheelDown() override { return false; }
};

class InputStages : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The earlier input is kept and put back in TearDown, because the stages would otherwise
        // hold a pointer to a member of a fixture that is gone.
        previous_ = Stage_SetInput(&input);
    }
    void TearDown() override {
        Stage_SetInput(previous_);
        ObjectTest::TearDown();
    }
    // Empties the log as it reads it, so each call gives just the events run since the last one,
    // in the order they ran.
    static std::vector<std::pair<int, int>> Events() {
        std::vector<std::pair<int, int>> events;
        for (const SHandlerRun& run : runs())
            events.emplace_back(run.eventType, run.eventNumber);
        runs().clear();
        return events;
    }
    FakeInput input;

private:
    IStageInput* previous_ = nullptr;
};

using EventList = std::vector<std::pair<int, int>>;

TEST_F(InputStages, KeysRunTheirOwnEventsThenTheAnyAndNoKeyEvents) {
    CObjectType* object = MakeObject(0);
    for (auto [type, subtype] : {std::pair{kEventKeyboard, 65},
                                 {kEventKeyPress, 65},
                                 {kEventKeyboard, 0},
                                 {kEventKeyboard, 1},
                                 {kEventKeyPress, 0},
                                 {kEventKeyRelease, 0},
                                 {kEventKeyRelease, 200}})
        GiveHandler(object, type, subtype, 0);
    // Built once the handlers are given and before the stage runs, since the stage finds its
    // events through these lists.
    ObjectLists_Build();
    Make(0);
    HandleKeyboard();
    EXPECT_EQ(Events(),
              (EventList{{kEventKeyboard, 0}, {kEventKeyPress, 0}, {kEventKeyRelease, 0}}));
    // Only pressed is set, not held, and yet the keyboard event of key 65 is expected along with
    // its press event.
    input.pressed = {65};
    // Although key 200's own handler does not run, its release still counts as one, so the "no
    // key" release event stays silent.
    input.released = {200};  // codes above 128 have no lists
    HandleKeyboard();
    // A key pressed and one released: the "any key" subtypes (1) replace the "no key" ones,
    // and only the keyboard one has a handler here.
    EXPECT_EQ(Events(),
              (EventList{{kEventKeyboard, 65}, {kEventKeyPress, 65}, {kEventKeyboard, 1}}));
    ObjectLists_Free();
}

TEST_F(InputStages, MouseOverEventsNeedTheMouseOnTheInstance) {
    sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    CObjectType* object = MakeObject(0);
    object->spriteIndex = 0;
    GiveHandler(object, kEventMouse, 0, 0);   // left button over the instance
    GiveHandler(object, kEventMouse, 50, 0);  // global left button
    GiveHandler(object, kEventMouse, 10, 0);  // enter
    ObjectLists_Build();
    Make(0, 100, 100);
    // Button 1 is the left one, behind both subtype 0 and subtype 50. The mouse is still at 0, 0,
    // outside the box 100..115, so only the global event runs.
    input.buttonsHeld = {1};
    HandleMouse();
    EXPECT_EQ(Events(), (EventList{{kEventMouse, 50}}));
    // Now inside the box. The enter event runs because the mouse was outside at the previous call,
    // and it comes after both button events.
    input.x = input.y = 110;
    HandleMouse();
    EXPECT_EQ(Events(), (EventList{{kEventMouse, 0}, {kEventMouse, 50}, {kEventMouse, 10}}));
    ObjectLists_Free();
}

}  // namespace
