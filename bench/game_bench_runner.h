// The real game run headless for the game benchmarks, through the game tests' harness: the
// run-state start (the start-up rooms, a run's globals), then a room of the game.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/game/startup/run_state_room.h"

namespace bench_game {

class CGameRun : public game_test::RunStateRoom {
public:
    void TestBody() override {}
    ~CGameRun() override { Stop(); }

    using RunStateRoom::CallReal;
    using RunStateRoom::Create;
    using RunStateRoom::First;
    using RunStateRoom::Frames;
    using RunStateRoom::InstanceCount;
    using RunStateRoom::StartIn;
    using RunStateRoom::StartRun;
    using RunStateRoom::Stop;
};

}  // namespace bench_game
