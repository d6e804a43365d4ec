// The keyboard stage over the real input state: which key events an object gets per step.
#include <gtest/gtest.h>

#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"
#include "engine/room/event_lists.h"
#include "engine/room/stage_input.h"
#include "engine/variable/builtin_game_hooks.h"
#include "tests/object/object_fixture.h"

namespace {

// Joins the object fixture, which logs handler runs, with the real input state and hooks. A test
// sends window input, calls IO_Update to move it into the step state, runs a stage and compares
// Events() with the expected list.
class InputStage : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        IO_ResetState();
        // The first update after a reset takes the window side from the step side, so it has to be
        // over before a test sends input.
        IO_Update();
        previousInput_ = Stage_SetInput(nullptr);
        // The hooks are kept as a copy, taken before IO_InstallModuleHooks changes them, and
        // TearDown writes that copy back.
        previousHooks_ = Variable_GameHooks();
        IO_InstallModuleHooks();
    }
    void TearDown() override {
        Variable_GameHooks() = previousHooks_;
        Stage_SetInput(previousInput_);
        IO_ResetState();
        ObjectTest::TearDown();
    }
    // Returns the handler runs as type and number pairs and empties the log, so each call reports
    // what happened since the one before. Calling it twice for one step would give an empty second
    // list.
    static std::vector<std::pair<int, int>> Events() {
        std::vector<std::pair<int, int>> events;
        for (const SHandlerRun& run : runs())
            events.emplace_back(run.eventType, run.eventNumber);
        runs().clear();
        return events;
    }

private:
    IStageInput* previousInput_ = nullptr;
    SGameVariableHooks previousHooks_;
};

using EventList = std::vector<std::pair<int, int>>;

TEST_F(InputStage, KeyEventsFollowTheStepState) {
    CObjectType* object = MakeObject(0);
    for (auto [type, subtype] :
         {std::pair{kEventKeyboard, 'D'}, {kEventKeyPress, 'D'}, {kEventKeyRelease, 'D'}})
        GiveHandler(object, type, subtype, 0);
    // The lists are built after the handlers are given, and each test frees them again at its end.
    ObjectLists_Build();
    Make(0);

    struct Case {
        const char* what;
        void (*between)();
        EventList events;
    };
    // The cases run in order on one input state, so each starts from the keys the previous one
    // left: "held" sends nothing and relies on D still being down. A tap between two updates gives
    // all three events in a single step, while a plain release gives no Keyboard event.
    const Case cases[] = {
        {"pressed",
         [] { IO_OnKeyDown('D', false); },
         {{kEventKeyboard, 'D'}, {kEventKeyPress, 'D'}}},
        {"held", [] {}, {{kEventKeyboard, 'D'}}},
        {"released", [] { IO_OnKeyUp('D'); }, {{kEventKeyRelease, 'D'}}},
        {"nothing", [] {}, {}},
        {"tapped",
         [] { IO_OnKeyDown('D', false), IO_OnKeyUp('D'); },
         {{kEventKeyboard, 'D'}, {kEventKeyPress, 'D'}, {kEventKeyRelease, 'D'}}},
    };
    for (const Case& c : cases) {
        c.between();
        IO_Update();
        HandleKeyboard();
        EXPECT_EQ(Events(), c.events) << c.what;
    }
    ObjectLists_Free();
}

// The stage looks only at keys with a state, found eight at a time: keys on each side of an
// eight's boundary and at the range's start have their events, in key order (codes above 128
// have no lists).
TEST_F(InputStage, KeysAnywhereInTheRangeHaveTheirEventsInKeyOrder) {
    // The pairs 15 and 16, and 127 and 128, lie on either side of a multiple of eight, and 8 is
    // the first key the stage reads.
    const int keys[] = {8, 15, 16, 23, 100, 127, 128};
    CObjectType* object = MakeObject(0);
    for (int key : keys)
        GiveHandler(object, kEventKeyboard, key, 0);
    // Key 7 is tapped along with the others further down, and its handler must not show up in the
    // final list.
    GiveHandler(object, kEventKeyRelease, 7, 0);  // below the range the stage reads
    ObjectLists_Build();
    Make(0);
    for (int key : keys) {
        SCOPED_TRACE(key);
        IO_OnKeyDown(key, false);
        IO_Update();
        HandleKeyboard();
        EXPECT_EQ(Events(), (EventList{{kEventKeyboard, key}}));
        IO_OnKeyUp(key);
        IO_Update();
        HandleKeyboard();
        EXPECT_EQ(Events(), EventList{});  // released: no handler
    }
    for (int key : keys)
        IO_OnKeyDown(key, false);
    IO_OnKeyDown(7, false);
    IO_OnKeyUp(7);
    IO_Update();
    HandleKeyboard();
    EventList all;
    for (int key : keys)
        all.emplace_back(kEventKeyboard, key);
    EXPECT_EQ(Events(), all);
    ObjectLists_Free();
}

// The search itself, each of the three states at each place, and bounds that cut it short.
TEST_F(InputStage, TheNextActiveKeyIsTheFirstWithAnyStateWithinTheBounds) {
    // The flags are written straight into the step state, with no IO_Update between, so the search
    // is tested by itself.
    SIOStepState& step = IO_State().step;
    for (uint8_t* flags : {step.keyHeld, step.keyPressed, step.keyReleased}) {
        for (int key : {0, 7, 8, 9, 16, 130, 255}) {
            SCOPED_TRACE(key);
            IO_ClearKeys();
            flags[key] = 1;
            // Both bounds are inclusive, and a search that finds nothing returns the upper bound
            // plus one. With key 8 set, 0 to 255 and 8 to 8 give 8, 9 to 255 gives 256, and 0 to 7
            // gives 8 because 7 + 1 is 8. For key 255 the third search starts at 256, an empty
            // range, and still gives 256.
            EXPECT_EQ(IO_NextActiveKey(0, 255), key);
            EXPECT_EQ(IO_NextActiveKey(key, key), key);
            EXPECT_EQ(IO_NextActiveKey(key + 1, 255), 256);
            if (key > 0) EXPECT_EQ(IO_NextActiveKey(0, key - 1), key);
        }
    }
    IO_ClearKeys();
}

TEST_F(InputStage, MouseEventsNeedTheShownMainWindow) {
    CObjectType* object = MakeObject(0);
    for (int subtype : {53, 56, 60, 61})
        GiveHandler(object, kEventMouse, subtype, 0);
    ObjectLists_Build();
    Make(0);
    // The update takes this press into the step state although no event comes of it, so the button
    // is already held when the window appears and the first case below sees no new press.
    IO_OnMouseDown(1, 0, 0);
    IO_Update();
    HandleMouse();
    EXPECT_EQ(Events(), EventList{}) << "no main window";

    SWindowConfig config;
    config.gameWidth = 64, config.gameHeight = 48;
    ASSERT_TRUE(Window_Create(64, 48, config));
    Window_Get()->Show();
    struct Case {
        const char* what;
        void (*between)();
        EventList events;
    };
    // These cases also build on each other. Unlike a tapped key, a button pressed and released
    // within one step gives just its release, 56, and no press, 53. Both wheel directions in one
    // step each give their event, 60 before 61.
    const Case cases[] = {
        {"left pressed", [] { IO_OnMouseDown(1, 0, 0); }, {}},  // still held from above
        {"left released", [] { IO_OnMouseUp(1, 0, 0); }, {{kEventMouse, 56}}},
        {"left clicked",
         [] { IO_OnMouseDown(1, 0, 0), IO_OnMouseUp(1, 0, 0); },
         {{kEventMouse, 56}}},
        {"left pressed again", [] { IO_OnMouseDown(1, 0, 0); }, {{kEventMouse, 53}}},
        {"wheel",
         [] {
             bool handled = false;
             IO_OnWheelUp(0, 0, 0, handled);
             IO_OnWheelDown(0, 0, 0, handled);
         },
         {{kEventMouse, 60}, {kEventMouse, 61}}},
    };
    for (const Case& c : cases) {
        c.between();
        IO_Update();
        HandleMouse();
        EXPECT_EQ(Events(), c.events) << c.what;
    }
    Window_Destroy();
    ObjectLists_Free();
}

TEST_F(InputStage, InputVariablesReadTheStepState) {
    IO_OnKeyDown('K', false);
    IO_OnMouseMove(30, 40);
    IO_OnMouseDown(2, 30, 40);
    // The mapping turns the window position 30, 40 into the room position 60.5, 30, with a
    // different formula per axis so that swapped coordinates would be noticed.
    IO_SetWindowToRoom([](int x, int y, double* rx, double* ry) {
        *rx = x * 2 + 0.5;
        *ry = y - 10;
        return true;
    });
    IO_Update();
    const auto& value = Variable_GameHooks().inputValue;
    EXPECT_EQ(value(EInputVariable::kKeyboardKey), 'K');
    EXPECT_EQ(value(EInputVariable::kMouseButton), 2);
    EXPECT_EQ(value(EInputVariable::kMouseX), 60.5);
    EXPECT_EQ(value(EInputVariable::kMouseY), 30);
    // With no update in between, the same variable now gives the raw 30, so the mapping is applied
    // when the variable is read and not when the step is taken.
    IO_SetWindowToRoom(nullptr);
    EXPECT_EQ(value(EInputVariable::kMouseX), 30);
    Variable_GameHooks().setInputValue(EInputVariable::kKeyboardLastKey, 90);
    EXPECT_EQ(value(EInputVariable::kKeyboardLastKey), 90);
    Variable_GameHooks().setKeyboardString("abc");
    EXPECT_EQ(Variable_GameHooks().keyboardString(), "abc");
}

}  // namespace
