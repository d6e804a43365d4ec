// The real game run headless for the game benchmarks, through the game tests' harness: the
// run-state start (the start-up rooms, a run's globals), then a room of the game; runs of
// generated levels as a player descends through them.
#pragma once

#include <cstdint>

#include "tests/game/startup/run_state_room.h"

namespace bench_game {

// What the running game holds, folded into one number: the room, every instance of both room
// lists in their order (id, object, activation, position, depth, sprite and frame, and every
// variable slot), the global slots and the generator's seed. Two builds that step the same
// game the same way end with the same digest.
uint64_t WorldDigest();

class CGameRun : public game_test::RunStateRoom {
public:
    void TestBody() override {}
    ~CGameRun() override {
        Stop();
        Pace(true);
    }

    // The wait that holds a frame to the room speed; off, a frame takes only its own time.
    static void Pace(bool on);

    // A new descent from level 1: the run's globals reset as the game resets them, then the
    // generator seeded.
    void NewRun(double seed);
    // Enters the level's room as the transition does (levels 5-8 may roll the lake room) with
    // a level generated on entry; answers the room.
    int EnterLevel(int level);

    using RunStateRoom::Call;
    using RunStateRoom::CallReal;
    using RunStateRoom::CallScript;
    using RunStateRoom::Create;
    using RunStateRoom::Dp;
    using RunStateRoom::First;
    using RunStateRoom::Frames;
    using RunStateRoom::GetGlobalReal;
    using RunStateRoom::GetReal;
    using RunStateRoom::GoTo;
    using RunStateRoom::InstanceCount;
    using RunStateRoom::ReplaceScript;
    using RunStateRoom::SetGlobal;
    using RunStateRoom::StartIn;
    using RunStateRoom::StartRun;
    using RunStateRoom::Stop;
};

}  // namespace bench_game
