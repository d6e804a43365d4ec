// Where a game's frames spend their time, from the engine profiler's call tree: game code,
// engine builtins and the engine's own stages, each by its exclusive time.
#pragma once

#include <string>

namespace benchmark {
class State;
}

namespace bench_game {

struct SProfileShares {
    double frames = 0;
    double frameMs = 0;   // the profiled frames' total, less the profiler's bookkeeping
    double gameCode = 0;  // shares of frameMs, 0 to 1
    double builtins = 0;
    double stages = 0;        // engine sections and the frame outside every marker
    std::string topStages;    // the three costliest sections, "name share" each
    std::string topBuiltins;  // the three costliest builtins
};

// Starts measuring the coming frames.
void Profile_Begin();
// Stops and answers the shares of the frames since Profile_Begin.
SProfileShares Profile_End();
// The shares as counters and the top stages and builtins as the label, `more` after them.
void Profile_Report(benchmark::State& state, const SProfileShares& shares,
                    const std::string& more = "");

}  // namespace bench_game
