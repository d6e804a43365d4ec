// A laid level's step as the level fills with bricks that rest out of sight: rLevel's border,
// the player on its floor, and the rest of the bricks laid beyond the room's own cells in rows
// of 100 from x 704, at 148 (the border alone), 600, 3,000, 15,000 and 30,000 bricks. Prints
// each size's time per step (the median of several stretches) and the cost of each brick added
// between neighbouring sizes, and each size's world digest after a fixed count of steps (equal
// in every build that steps the game the same way). DELVANIX_LAID_BRICKS=30000 steps one size
// alone, for a profiler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game_bench_runner.h"
#include "game/resource_index.h"
#include "tests/game/netplay/laid_level.h"

namespace {

constexpr int kBorder = game_test::kLaidBorderBricks;
constexpr int kSizes[] = {kBorder, 600, 3000, 15000, 30000};
constexpr int kWarmSteps = 50;
constexpr int kStretches = 7;

// Fewer steps per stretch where a step costs more, so that each size takes seconds.
int StretchSteps(int bricks) {
    return bricks <= 3000 ? 400 : 100;
}

struct SSize {
    int bricks = 0;
    double stepMs = 0;
    uint64_t digest = 0;
    bool started = false;
};

SSize Measure(int bricks) {
    SSize size{bricks};
    bench_game::CGameRun run;
    run.StartIn(res::room::rLevel, game_test::LaidLevel(bricks - kBorder));
    if (run.InstanceCount(res::object::oBrick) != bricks || !run.First(res::object::oPlayer1))
        return size;
    size.started = true;
    run.Pace(false);
    run.Frames(kWarmSteps);
    const int steps = StretchSteps(bricks);
    std::vector<double> ms;
    for (int k = 0; k < kStretches; ++k) {
        const auto start = std::chrono::steady_clock::now();
        run.Frames(steps);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() /
            steps);
    }
    std::sort(ms.begin(), ms.end());
    size.stepMs = ms[ms.size() / 2];
    size.digest = bench_game::WorldDigest();
    return size;
}

void BM_LaidLevelCostPerBrick(benchmark::State& state) {
    std::vector<SSize> sizes;
    for (auto _ : state) {
        sizes.clear();
        const char* only = std::getenv("DELVANIX_LAID_BRICKS");
        for (int bricks : kSizes)
            if (!only || std::atoi(only) == bricks) sizes.push_back(Measure(bricks));
    }
    std::printf("\n%8s %12s %12s %18s %10s %18s\n", "bricks", "ms per step", "steps/s",
                "ns per added brick", "vs before", "world digest");
    double lastCost = 0;
    for (size_t k = 0; k < sizes.size(); ++k) {
        const SSize& s = sizes[k];
        if (!s.started) {
            state.SkipWithError("a laid level did not start as laid");
            return;
        }
        std::printf("%8d %12.4f %12.1f", s.bricks, s.stepMs, 1000.0 / s.stepMs);
        if (k > 0) {
            const SSize& p = sizes[k - 1];
            const double cost = (s.stepMs - p.stepMs) * 1e6 / double(s.bricks - p.bricks);
            std::printf(" %18.2f", cost);
            if (k > 1 && lastCost != 0)
                std::printf(" %9.2fx", cost / lastCost);
            else
                std::printf(" %10s", "");
            lastCost = cost;
        } else {
            std::printf(" %18s %10s", "", "");
        }
        std::printf("   %016llx\n", static_cast<unsigned long long>(s.digest));
        state.counters["steps_per_s_" + std::to_string(s.bricks)] = 1000.0 / s.stepMs;
    }
}
BENCHMARK(BM_LaidLevelCostPerBrick)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
