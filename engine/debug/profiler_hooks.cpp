// The profiler's places in the runner: start with the game, the frame and step markers, the
// engine sections, the final dump and the release at shut-down.
#include "engine/base/runner_hooks.h"
#include "engine/debug/profiler.h"

namespace Profiler {

void InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.profilerInit = [](const std::string& file, int seconds) { Init(file.c_str(), seconds); };
    hooks.profilerBeginFrame = BeginFrame;
    hooks.profilerEndFrame = EndFrame;
    hooks.profilerFrameOverhead = FrameOverhead;
    hooks.profilerBeginMarker = [](const char* section) {
        if (g_ProfilerActive) BeginSection(section);
    };
    hooks.profilerEndMarker = [] {
        if (g_ProfilerActive) EndSection();
    };
    hooks.profilerFinalDump = FinalDump;
    hooks.freeProfiler = Free;
}

}  // namespace Profiler
