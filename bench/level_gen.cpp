// Level generation: 200 descents, each from its own seed through levels 1 to 16 as a player
// takes them, timing the generator (scrInitLevel inside oGame's Create) and the whole entry
// into the level's room (the previous level cleared, the room's instances made, one frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/game_bench_runner.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

constexpr int kSeeds = 200;
constexpr int kLevels = 16;

TScriptFunction g_initLevel = nullptr;
double g_generatorMs = 0;

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

VMValue* TimedInitLevel(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    const auto start = std::chrono::steady_clock::now();
    VMValue* answer = g_initLevel(self, other, result, argc, args);
    g_generatorMs += MsSince(start);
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
    void Add(double ms, double entryMs, double count) {
        ++levels;
        generator += ms;
        generatorMax = std::max(generatorMax, ms);
        entry += entryMs;
        instances += count;
    }
};

const char* const kAreas[] = {"mines", "lush", "ice", "temple", "boss"};
const char* const kFeatures[] = {"snakePit", "sacrificePit", "blackMarket", "lake",     "cemetary",
                                 "yetiLair", "alienCraft",   "cityOfGold",  "darkLevel"};

void BM_LevelGeneration(benchmark::State& state) {
    g_initLevel = GameScript("qvs_Script_scrInitLevel");
    if (!g_initLevel) {
        state.SkipWithError("no scrInitLevel in the code table");
        return;
    }
    std::map<std::string, STimes> byArea, byFeature;
    std::map<int, STimes> byLevel;
    for (auto _ : state) {
        bench_game::CGameRun run;
        run.ReplaceScript("scrInitLevel", TimedInitLevel);
        run.StartRun();
        run.Pace(false);
        for (int seed = 1; seed <= kSeeds; ++seed) {
            run.NewRun(seed);
            for (int level = 1; level <= kLevels; ++level) {
                const double madeMoai = run.GetGlobalReal("madeMoai");
                g_generatorMs = 0;
                const auto start = std::chrono::steady_clock::now();
                run.EnterLevel(level);
                const double entryMs = MsSince(start);
                const double count = run.CallReal("instance_number", {-3});
                const int area = int(run.GetGlobalReal("levelType"));
                byArea[kAreas[std::clamp(area, 0, 4)]].Add(g_generatorMs, entryMs, count);
                byLevel[level].Add(g_generatorMs, entryMs, count);
                for (const char* feature : kFeatures)
                    if (run.GetGlobalReal(feature) == 1)
                        byFeature[feature].Add(g_generatorMs, entryMs, count);
                if (madeMoai == 0 && run.GetGlobalReal("madeMoai") == 1)
                    byFeature["moai"].Add(g_generatorMs, entryMs, count);
            }
        }
    }
    std::printf("\n%-14s %7s %12s %12s %14s %10s\n", "levels of", "count", "gen ms avg",
                "gen ms max", "entry ms avg", "instances");
    const auto print = [&](const std::string& name, const STimes& t) {
        std::printf("%-14s %7d %12.3f %12.3f %14.3f %10.0f\n", name.c_str(), t.levels,
                    t.generator / t.levels, t.generatorMax, t.entry / t.levels,
                    t.instances / t.levels);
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
    std::fflush(stdout);
}
BENCHMARK(BM_LevelGeneration)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
