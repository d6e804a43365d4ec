// A small headless game for save and load tests: two objects, two rooms started through
// the real room switch, the save area in a temporary folder, and the runner console's
// lines captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/form/chunk_records.h"
#include "engine/host/clock.h"
#include "engine/object/object_hooks.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_hooks.h"
#include "engine/room/room_switch.h"
#include "engine/save/game_save.h"
#include "engine/save/save_buffer.h"
#include "engine/save/save_services.h"
#include "tests/object/object_fixture.h"

// SetUp swaps in a fake clock, runner hooks, room definitions, a save folder and a console sink,
// all process-wide, and TearDown restores or clears them so that the next test starts clean. No
// room runs until a test calls Start, so first_, second_ or the slot count can still be changed
// before it. After Start, Snapshot gives the run state as bytes, and the variable helpers set and
// read script variables by name. The definitions point at first_ and second_ themselves, so
// TearDown unregisters them while both records still exist.
class SaveTest : public ObjectTest {
protected:
    static constexpr int kA = 0;  // a plain object with an alarm handler
    static constexpr int kB = 1;  // a persistent one

    void SetUp() override {
        ObjectTest::SetUp();
        Room_SetCurrentInstanceLists(nullptr);  // the rooms install their own lists
        Variable_InitGlobals();
        previousClock_ = host::SetActiveClock(&clock_);
        // Three modules fill one hook set, which is then installed in a single swap.
        SRunnerHooks hooks;
        Object_InstallRunnerHooks(hooks);
        Room_InstallRunnerHooks(hooks);
        Save_InstallRunnerHooks(hooks);
        previousHooks_ = Runner_SetHooks(std::move(hooks));
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        CObjectType* a = MakeObject(kA);
        CObjectType* b = MakeObject(kB);
        a->spriteIndex = b->spriteIndex = 0;
        b->flags |= kObjectFlagPersistent;
        GiveHandler(a, kEventAlarm, 0, 0);

        first_.instances = {Placed(0, 0, kA, 100001), Placed(32, 0, kA, 100002),
                            Placed(64, 8, kB, 100003)};
        first_.views[0].visible = true;
        // The fraction lets a test see that a save drops it: the view reads back as 10.
        first_.views[0].viewX = 10.75f;
        first_.viewsEnabled = true;
        first_.layers[1].visible = true;
        first_.layers[1].index = 3;
        SRoomTile tile;
        tile.x = 16;
        tile.id = 10000001;
        // The top byte is not part of the blend, which a tile made from this room reports as
        // 0xff0000.
        tile.colour = 0x80ff0000u;
        first_.tiles = {tile};
        second_.instances = {Placed(40, 40, kA, 100004)};
        second_.persistent = true;
        definitions_.rooms = {&first_, &second_};
        definitions_.order = {0, 1};
        Room_SetDefinitions(&definitions_);

        // A parameterised test's name holds a slash, as in Name/0, so the path can be two levels
        // deep and needs create_directories.
        area_ = std::filesystem::temp_directory_path() /
                ("save_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left its files here.
        std::filesystem::remove_all(area_);
        std::filesystem::create_directories(area_);
        // The closing slash makes a file name appended to the prefix land inside the folder.
        previousPrefix_ = std::exchange(g_Runner.savePrefix, area_.string() + "/");
        // The sink captures this and appends lines without a separator, so it must be taken out
        // before the fixture goes.
        previousSink_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
    }
    void TearDown() override {
        RunnerConsole().SetSink(previousSink_);
        GameLoad_ClearQueue();
        Save_Services() = SSaveServices{};
        // The game ends while its definitions, hooks and fake clock are still installed; they are
        // taken away only afterwards.
        Game_End();
        FreeCarriedInstances();
        Room_SetDefinitions(nullptr);
        Runner_SetHooks(std::move(previousHooks_));
        host::SetActiveClock(previousClock_);
        g_Runner.savePrefix = previousPrefix_;
        g_GameLoop = SGameLoopState{};
        g_RunGlobals = SRunGlobals{};
        Instance_SetSlotCount(0);
        std::filesystem::remove_all(area_);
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
    // A failed StartGame marks the test failed and skips the main loop, but control still returns
    // to the calling test.
    void Start() {
        Instance_SetLastId(100010);  // as the game header gives it: past every placed id
        Timer_Init();
        g_RunGlobals.running = true;
        ASSERT_TRUE(StartGame());
        Run_EnterMainLoop();
    }
    // The whole run state as a save writes it.
    static std::vector<uint8_t> Snapshot() {
        CSaveBuffer buffer;
        GameSave_Write(&buffer);
        return buffer.Bytes();
    }
    static void SetGlobal(const char* name, double value) {
        VMValue v;
        VMValue_SetReal(&v, value);
        Variable_SetGlobalVar(Code_Variable_FindOrAdd(name), 0, &v);
    }
    // The lookup adds a missing name, so even a read can change the name table.
    static double Global(const char* name) {
        ReadValue v;
        Variable_GetGlobalVar(Code_Variable_FindOrAdd(name), 0, &v);
        return v.Real();
    }
    // Frees the value it is given once it is stored, so callers pass a fresh Real or Str and do
    // not free it themselves.
    static void SetVar(CObjectInstance* instance, const char* name, VMValue value) {
        Variable_SetInstanceVar(instance, Code_Variable_FindOrAdd(name), 0, &value);
        VMValue_Free(&value);
    }
    static double Var(CObjectInstance* instance, const char* name) {
        ReadValue v;
        Variable_GetInstanceVar(instance, Code_Variable_FindOrAdd(name), 0, &v);
        return v.Real();
    }
    // Empties the log as well, so a call just before an action limits the next one to that
    // action's lines.
    std::string TakeLog() { return std::exchange(log_, {}); }

    host::FakeClock clock_{1'000'000};
    SRoomRecord first_, second_;
    SRoomDefinitions definitions_;
    std::filesystem::path area_;
    std::string log_;

private:
    host::Clock* previousClock_ = nullptr;
    SRunnerHooks previousHooks_;
    std::optional<std::string> previousPrefix_;
    TConsole::Sink previousSink_;
};
