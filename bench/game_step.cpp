// The real game stepping headless with the player standing, 1,000 steps a run: in rLevel with
// oGame, oLevel and 600 oBrick laid as the level rooms lay them (a border and floors of 16 x 16
// blocks), and in a generated level of each area. A second, profiled stretch of steps gives the
// shares of game code, engine builtins and the engine's stages (the profiler's markers slow
// the builtins most, so the shares lean towards them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/game_bench_runner.h"
#include "bench/game_profile.h"
#include "game/resource_index.h"

namespace {

constexpr int kSteps = 1000;

std::vector<SPackInstance> LevelLayout() {
    std::vector<SPackInstance> placed;
    int id = 300000;
    const auto brick = [&](int cx, int cy) {
        placed.push_back({cx * 16, cy * 16, res::object::oBrick, id++});
    };
    // rLevel is 42 x 34 blocks: its border first, then floors every fourth row from the bottom.
    for (int cx = 0; cx < 42; ++cx) {
        brick(cx, 0);
        brick(cx, 33);
    }
    for (int cy = 1; cy < 33; ++cy) {
        brick(0, cy);
        brick(41, cy);
    }
    for (int cy = 29; placed.size() < 600; cy -= 4)
        for (int cx = 1; cx < 41 && placed.size() < 600; ++cx)
            if (cx % 10 != 5) brick(cx, cy);  // a gap to drop through in each stretch
    placed.push_back({32, 29 * 16 - 8, res::object::oPlayer1, id++});
    placed.push_back({0, 0, res::object::oGame, id++});
    placed.push_back({0, 0, res::object::oLevel, id++});
    return placed;
}

// The timed steps; the same count with the draw events off, which leaves out the room's drawing
// (here the software device's, as the headless run has no other); then the profiled steps.
// All run without the wait for the room speed. The player's presence at the end is a counter.
void StepAndReport(benchmark::State& state, bench_game::CGameRun& run) {
    run.Pace(false);
    for (auto _ : state)
        run.Frames(kSteps);
    state.counters["steps_per_s"] = benchmark::Counter(double(kSteps) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    const auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        run.Frames(kSteps);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double drawn = timed();
    run.Call("draw_enable_drawevent", {0});
    const double undrawn = timed();
    run.Call("draw_enable_drawevent", {1});
    state.counters["steps_per_s_undrawn"] = double(kSteps) / undrawn;
    state.counters["draw_share"] = drawn > 0 ? (drawn - undrawn) / drawn : 0;
    state.counters["instances"] = run.CallReal("instance_number", {-3});
    state.counters["player_there"] = run.First(res::object::oPlayer1) ? 1 : 0;
    bench_game::Profile_Begin();
    run.Frames(kSteps);
    const bench_game::SProfileShares shares = bench_game::Profile_End();
    // What the 3,000 steps left: the same in every build that plays the game the same way.
    char world[32];
    std::snprintf(world, sizeof world, "; world %016llx",
                  static_cast<unsigned long long>(bench_game::WorldDigest()));
    bench_game::Profile_Report(state, shares, world);
}

void BM_GameStepInLaidLevel(benchmark::State& state) {
    bench_game::CGameRun run;
    run.StartIn(res::room::rLevel, LevelLayout());
    if (run.InstanceCount(res::object::oBrick) != 600 || !run.First(res::object::oPlayer1)) {
        state.SkipWithError("the level did not start as laid");
        return;
    }
    StepAndReport(state, run);
}
BENCHMARK(BM_GameStepInLaidLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// A descent from seed 7 down to the area's level (2, 6, 10, 14, 16), that level then stepped.
void BM_GameStepInGeneratedLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    bench_game::CGameRun run;
    run.StartRun();
    run.NewRun(7);
    for (int k = 1; k <= level; ++k)
        run.EnterLevel(k);
    if (!run.First(res::object::oPlayer1) || !run.First(res::object::oGame)) {
        state.SkipWithError("the level did not start");
        return;
    }
    StepAndReport(state, run);
}
BENCHMARK(BM_GameStepInGeneratedLevel)
    ->ArgName("level")
    ->Arg(2)
    ->Arg(6)
    ->Arg(10)
    ->Arg(14)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
