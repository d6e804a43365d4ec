// Level generation: 200 descents, each from its own seed through levels 1 to 16 as a player
// takes them, timing the generator (scrInitLevel inside oGame's Create) and the whole entry
// into the level's room (the previous level cleared, the room's instances made, one frame);
// the generator on its thread's processor clock, so that a shared machine's load does not count.
// The levels' digest (every instance and tile of every level) must stay as it is when the
// generator is only made faster: the same seed makes the same level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include <valgrind/callgrind.h>

#include "bench/game_bench_runner.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr int kSeeds = 200;
constexpr int kLevels = 16;

// Fewer descents for a run under callgrind: DELVANIX_LEVEL_GEN_SEEDS=20.
int SeedCount() {
    const char* text = std::getenv("DELVANIX_LEVEL_GEN_SEEDS");
    const int seeds = text ? std::atoi(text) : 0;
    return seeds > 0 ? std::min(seeds, kSeeds) : kSeeds;
}

TScriptFunction g_initLevel = nullptr;
double g_generatorMs = 0;

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The thread's own processor time: on a shared machine, what other work takes does not count.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

VMValue* TimedInitLevel(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    const double start = ThreadMs();
    VMValue* answer = g_initLevel(self, other, result, argc, args);
    g_generatorMs += ThreadMs() - start;
    return answer;
}

TScriptFunction GameScript(const char* function) {
    for (const SCompiledCodeEntry& entry : GameCode_Table())
        if (std::strcmp(entry.name, function) == 0) return entry.script;
    return nullptr;
}

struct STimes {
    int levels = 0;
    double generator = 0, generatorMax = 0, entry = 0, instances = 0;
    int slowestSeed = 0, slowestLevel = 0;
    void Add(double ms, double entryMs, double count, int seed, int level) {
        ++levels;
        generator += ms;
        if (ms > generatorMax) generatorMax = ms, slowestSeed = seed, slowestLevel = level;
        entry += entryMs;
        instances += count;
    }
};

uint64_t Mix(uint64_t hash, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

// Every instance and every tile of the room as it stands.
uint64_t LevelDigest(bench_game::CGameRun& run, uint64_t hash) {
    constexpr int kAll = -3;
    gm::With(kAll, run.Dp(), run.Dp(), [&](CObjectInstance* instance, CObjectInstance*) {
        for (const char* name : {"id", "object_index", "x", "y", "sprite_index", "depth",
                                 "image_xscale", "visible", "solid"})
            hash = Mix(hash, run.GetReal(instance, name));
    });
    const int tiles = int(run.CallReal("tile_get_count"));
    for (int k = 0; k < tiles; ++k) {
        const double id = run.CallReal("tile_get_id", {double(k)});
        for (const char* name :
             {"tile_get_x", "tile_get_y", "tile_get_left", "tile_get_top", "tile_get_width",
              "tile_get_height", "tile_get_depth", "tile_get_background"})
            hash = Mix(hash, run.CallReal(name, {id}));
    }
    return hash;
}

const char* const kAreas[] = {"mines", "lush", "ice", "temple", "boss"};
const char* const kFeatures[] = {"snakePit", "sacrificePit", "blackMarket", "lake",     "cemetary",
                                 "yetiLair", "alienCraft",   "cityOfGold",  "darkLevel"};

// Under callgrind (collecting only in the generator: --toggle-collect='*TimedInitLevel*'),
// each level's counts are dumped apart, named by area, features, seed and level, so that an
// area or a feature can be summed alone.
void DumpLevelProfile(bench_game::CGameRun& run, int area, int seed, int level) {
    if (!RUNNING_ON_VALGRIND) return;
    std::string name = kAreas[std::clamp(area, 0, 4)];
    for (const char* feature : kFeatures)
        if (run.GetGlobalReal(feature) == 1) name += std::string("-") + feature;
    name += "-s" + std::to_string(seed) + "-l" + std::to_string(level);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
}

// Each level's time on a line of its own with DELVANIX_LEVEL_GEN_EACH=1, so that runs can be
// matched level by level: the slowest level of one run is often only one the machine stalled.
bool PrintEachLevel() {
    const char* text = std::getenv("DELVANIX_LEVEL_GEN_EACH");
    return text && std::atoi(text) != 0;
}

void BM_LevelGeneration(benchmark::State& state) {
    g_initLevel = GameScript("qvs_Script_scrInitLevel");
    if (!g_initLevel) {
        state.SkipWithError("no scrInitLevel in the code table");
        return;
    }
    std::map<std::string, STimes> byArea, byFeature;
    std::map<int, STimes> byLevel;
    uint64_t digest = 14695981039346656037ull;
    for (auto _ : state) {
        bench_game::CGameRun run;
        run.ReplaceScript("scrInitLevel", TimedInitLevel);
        run.StartRun();
        run.Pace(false);
        const int seeds = SeedCount();
        for (int seed = 1; seed <= seeds; ++seed) {
            run.NewRun(seed);
            for (int level = 1; level <= kLevels; ++level) {
                const double madeMoai = run.GetGlobalReal("madeMoai");
                g_generatorMs = 0;
                const auto start = std::chrono::steady_clock::now();
                CALLGRIND_ZERO_STATS;
                run.EnterLevel(level);
                const double entryMs = MsSince(start);
                digest = LevelDigest(run, digest);
                const double count = run.CallReal("instance_number", {-3});
                const int area = int(run.GetGlobalReal("levelType"));
                byArea[kAreas[std::clamp(area, 0, 4)]].Add(g_generatorMs, entryMs, count, seed,
                                                           level);
                byLevel[level].Add(g_generatorMs, entryMs, count, seed, level);
                for (const char* feature : kFeatures)
                    if (run.GetGlobalReal(feature) == 1)
                        byFeature[feature].Add(g_generatorMs, entryMs, count, seed, level);
                if (madeMoai == 0 && run.GetGlobalReal("madeMoai") == 1)
                    byFeature["moai"].Add(g_generatorMs, entryMs, count, seed, level);
                DumpLevelProfile(run, area, seed, level);
                if (PrintEachLevel())
                    std::printf("level-gen %s %d %d %.3f\n", kAreas[std::clamp(area, 0, 4)], seed,
                                level, g_generatorMs);
            }
        }
    }
    std::printf("\n%-14s %7s %12s %12s %14s %10s %14s\n", "levels of", "count", "gen ms avg",
                "gen ms max", "entry ms avg", "instances", "slowest");
    const auto print = [&](const std::string& name, const STimes& t) {
        std::printf("%-14s %7d %12.3f %12.3f %14.3f %10.0f   seed %3d, %2d\n", name.c_str(),
                    t.levels, t.generator / t.levels, t.generatorMax, t.entry / t.levels,
                    t.instances / t.levels, t.slowestSeed, t.slowestLevel);
    };
    for (const auto& [level, t] : byLevel)
        print("level " + std::to_string(level), t);
    for (const char* area : kAreas) {
        print(area, byArea[area]);
        state.counters[std::string(area) + "_ms"] = byArea[area].generator / byArea[area].levels;
        state.counters[std::string(area) + "_max_ms"] = byArea[area].generatorMax;
    }
    for (const auto& [feature, t] : byFeature)
        print(feature, t);
    std::printf("levels' digest %016llx\n", static_cast<unsigned long long>(digest));
    std::fflush(stdout);
}
BENCHMARK(BM_LevelGeneration)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
