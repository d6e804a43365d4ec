// The real game stepping headless in rLevel: the player standing on the floor, oGame, oLevel
// and 600 oBrick laid as the level rooms lay them (a border and floors of 16 x 16 blocks).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_bench_runner.h"
#include "game/resource_index.h"

namespace {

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

void BM_GameStepInLevel(benchmark::State& state) {
    bench_game::CGameRun run;
    run.StartIn(res::room::rLevel, LevelLayout());
    if (run.InstanceCount(res::object::oBrick) != 600 || !run.First(res::object::oPlayer1)) {
        state.SkipWithError("the level did not start as laid");
        return;
    }
    for (auto _ : state)
        run.Frames(1000);
    state.counters["steps_per_s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameStepInLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
