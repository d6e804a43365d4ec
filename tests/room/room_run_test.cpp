// A small headless game of two rooms run frame by frame: the order of the start, step and
// room-change events, the persistent carry, and the end of a run whose room never started.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/game_options.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_run.h"
#include "engine/code/code_table.h"
#include "engine/form/chunk_records.h"
#include "engine/graphics/window_state.h"
#include "engine/host/clock.h"
#include "engine/object/object_hooks.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_hooks.h"
#include "engine/room/room_switch.h"
#include "tests/object/object_fixture.h"

namespace {

constexpr int kA = 0;  // a plain object
constexpr int kB = 1;  // a persistent one

class RoomRun : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Room_SetCurrentInstanceLists(nullptr);  // the rooms install their own lists
        previousClock_ = host::SetActiveClock(&clock_);
        SRunnerHooks hooks;
        Object_InstallRunnerHooks(hooks);
        Room_InstallRunnerHooks(hooks);
        previousHooks_ = Runner_SetHooks(std::move(hooks));
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};

        CObjectType* a = MakeObject(kA);
        CObjectType* b = MakeObject(kB);
        a->spriteIndex = b->spriteIndex = 0;
        b->flags |= kObjectFlagPersistent;
        for (auto [type, subtype] : {std::pair{kEventCreate, 0},
                                     {kEventStep, 1},
                                     {kEventAlarm, 0},
                                     {kEventStep, 0},
                                     {kEventCollision, kB},
                                     {kEventStep, 2},
                                     {kEventOther, 4},
                                     {kEventOther, 5}})
            GiveHandler(a, type, subtype, 0);
        for (auto [type, subtype] :
             {std::pair{kEventCreate, 0}, {kEventCollision, kA}, {kEventOther, 4}})
            GiveHandler(b, type, subtype, 1);

        first_.instances = {Placed(0, 0, kA, 100001), Placed(4, 0, kB, 100002)};
        second_.instances = {Placed(40, 40, kA, 100003)};
        definitions_.rooms = {&first_, &second_};
        definitions_.order = {0, 1};
        Room_SetDefinitions(&definitions_);
        onRun() = [this](CObjectInstance* self, CObjectInstance*) {
            log_.push_back(std::string(self->objectIndex == kA ? "A" : "B") + ":" +
                           std::to_string(Event_CurrentType) + "/" +
                           std::to_string(Event_CurrentNumber) + "@" + std::to_string(self->id));
            if (Event_CurrentType == kEventCreate && self->objectIndex == kA) self->SetAlarm(0, 1);
            if (gotoInBeginStep_ && Event_CurrentType == kEventStep && Event_CurrentNumber == 1)
                g_GameLoop.pendingRoom = 1;
        };
    }
    void TearDown() override {
        Game_End();
        FreeCarriedInstances();
        Room_SetDefinitions(nullptr);
        Runner_SetHooks(std::move(previousHooks_));
        host::SetActiveClock(previousClock_);
        g_GameLoop = SGameLoopState{};
        g_Runner.startupFailed = false;
        g_RunGlobals.running = false;
        ObjectTest::TearDown();
    }

    static SRoomInstance Placed(int x, int y, int object, int id) {
        SRoomInstance made;
        made.x = x;
        made.y = y;
        made.object = object;
        made.id = id;
        return made;
    }
    // The runs so far, each as "<object>:<type>/<number>@<id>", and a fresh start.
    std::vector<std::string> Log() { return std::exchange(log_, {}); }
    void Start() {
        Timer_Init();
        g_RunGlobals.running = true;
        ASSERT_TRUE(StartGame());
        Run_EnterMainLoop();
    }

    host::FakeClock clock_{1'000'000};
    SRoomRecord first_, second_;
    SRoomDefinitions definitions_;
    bool gotoInBeginStep_ = false;
    std::vector<std::string> log_;

private:
    host::Clock* previousClock_ = nullptr;
    SRunnerHooks previousHooks_;
};

using Lines = std::vector<std::string>;

TEST_F(RoomRun, StartAndOneStepRunInTheFixedOrder) {
    Start();
    EXPECT_EQ(Log(), (Lines{"A:0/0@100001", "B:0/0@100002", "A:7/4@100001", "B:7/4@100002"}));
    Run_Frame();
    EXPECT_EQ(Log(), (Lines{"A:3/1@100001", "A:2/0@100001", "A:3/0@100001", "A:4/1@100001",
                            "B:4/0@100002", "A:3/2@100001"}));
    Run_Frame();  // the alarm fired once and is off now
    EXPECT_EQ(Log(), (Lines{"A:3/1@100001", "A:3/0@100001", "A:4/1@100001", "B:4/0@100002",
                            "A:3/2@100001"}));
    EXPECT_EQ(g_RunGlobals.stepCounter, 2);
}

TEST_F(RoomRun, AGotoInBeginStepEndsTheStepAndSwitchesAtTheEndOfTheFrame) {
    Start();
    Log();
    gotoInBeginStep_ = true;
    Run_Frame();
    gotoInBeginStep_ = false;
    // No Step, collision or End Step after the goto; Room End of the old room, then the
    // new room's Create for its own instance only (the carried one keeps its state) and
    // Room Start for both.
    EXPECT_EQ(Log(), (Lines{"A:3/1@100001", "A:7/5@100001", "A:0/0@100003", "A:7/4@100003",
                            "B:7/4@100002"}));
    EXPECT_EQ(g_GameLoop.currentRoomIndex, 1);
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomNothingPending);
    EXPECT_EQ(Instance_Lookup(100001), nullptr);  // the first room was not persistent
    ASSERT_NE(Instance_Lookup(100002), nullptr);
    EXPECT_EQ(Instance_Lookup(100002)->x, 4.0f);
    EXPECT_EQ(Room_Current()->lists.active.count, 2);
}

TEST_F(RoomRun, APersistentRoomKeepsItsInstancesAndSkipsCreateOnReturn) {
    first_.persistent = true;
    Start();
    Instance_Lookup(100001)->SetPosition(7, 7);
    ChangeRoom(1);
    EXPECT_EQ(Instance_Lookup(100001), nullptr);  // out of the table while away
    Log();
    ChangeRoom(0);
    // Room Start but no Create on the return; the carried instance is not doubled.
    EXPECT_EQ(Log(), (Lines{"A:7/5@100003", "A:7/4@100001", "B:7/4@100002"}));
    ASSERT_NE(Instance_Lookup(100001), nullptr);
    EXPECT_EQ(Instance_Lookup(100001)->x, 7.0f);
    EXPECT_EQ(Room_Current()->lists.active.count, 2);
}

TEST_F(RoomRun, AFrameWithNoRoomAfterAFailedStartEndsTheRunAsAFailedStart) {
    definitions_.order = {5};  // names no room
    Start();
    EXPECT_EQ(Room_Current(), nullptr);
    Run_Frame();
    EXPECT_FALSE(g_RunGlobals.running);
    EXPECT_TRUE(g_Runner.startupFailed);
}

// The game's start resets the run before the extensions start, so what their start sets stands;
// it puts the window cursor back as the options give it and logs the memory in use. The game's
// end gives the arrow back once the extensions ended well.
TEST_F(RoomRun, TheGameStartResetsBeforeTheExtensionsAndSetsTheCursorFromTheOptions) {
    const uint32_t flags = g_GameOptions.flags;
    RoomSwitch_Services().startExtensions = [] {
        g_RunGlobals.lives = 3;
        return true;
    };
    std::string logged;
    auto previous = RunnerConsole().SetSink([&](std::string_view line) { logged.append(line); });
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        g_GameOptions.flags =
            shown ? flags | option_flag::kShowCursor : flags & ~option_flag::kShowCursor;
        Window_SetCursor(-21);  // a script's choice in the last run
        Start();
        EXPECT_EQ(g_RunGlobals.lives, 3);
        EXPECT_EQ(Window_GetCursor(), shown ? 0 : -1);
        Window_SetCursor(-1);
        Game_End();
        EXPECT_EQ(Window_GetCursor(), 0);
    }
    RunnerConsole().SetSink(std::move(previous));
    EXPECT_NE(logged.find("StartGame() - DONE\nTotal memory used = "), std::string::npos);
    RoomSwitch_Services().startExtensions = nullptr;
    g_GameOptions.flags = flags;
}

// Creation code whose run fails is reported as a non-fatal error and the room's start goes on:
// the instance's code after its Create, the room's after every instance's, then Room Start.
TEST_F(RoomRun, FailedCreationCodeIsReportedAndTheRoomStillStarts) {
    // Code given as text that was never compiled fails when the code-tree interpreter runs it.
    const SCompiledCodeEntry* compiled = Code_CompiledEntry(0);
    const int compiledCount = Code_EntryCount();
    Code_SetCompiledTable(nullptr, 0);
    first_.instances[0].codeObject = Code_AddByIndex(0, false);
    first_.codeObject = Code_AddByIndex(0, false);
    Code_SetCompiledTable(compiled, compiledCount);
    Code_SetBytecodeGeneration(false);
    std::string logged;
    auto previous = DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
    Start();
    DebugConsole().SetSink(std::move(previous));
    const std::string message = "Internal Error: Executing non-compiled code->";
    size_t reports = 0;
    for (size_t at = logged.find("ERROR!!! :: "); at != std::string::npos;
         at = logged.find("ERROR!!! :: ", at + 1)) {
        ++reports;
        EXPECT_NE(logged.find(message, at), std::string::npos);
    }
    EXPECT_EQ(reports, 2u) << logged;
    EXPECT_FALSE(CodeErrorState.aborting);
    EXPECT_EQ(Log(), (Lines{"A:0/0@100001", "B:0/0@100002", "A:7/4@100001", "B:7/4@100002"}));
}

TEST_F(RoomRun, AFreedInstanceLeavesEveryPendingChangeList) {
    Start();
    CObjectInstance* a = Instance_Lookup(100001);
    Run_ObjectChanges().AddUnique(a);
    Run_DepthChanges().AddUnique(a);
    Run_ActivationChanges().AddUnique(a);
    a->markedDestroyed = true;
    Room_Current()->RemoveDestroyed();
    EXPECT_TRUE(Run_ObjectChanges().Empty());
    EXPECT_TRUE(Run_DepthChanges().Empty());
    EXPECT_TRUE(Run_ActivationChanges().Empty());
}

}  // namespace
