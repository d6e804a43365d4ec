// The profiler: nested timed markers around builtins, code and engine sections, kept as a
// call tree of counts and microseconds; dumped to a file every few seconds (-profiledump) or
// sampled per frame for the remote debugger.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/profile_markers.h"

class IBuffer;
struct SRunnerHooks;

// Sample links pack a node index into 16 bits; the tree stops growing below this.
inline constexpr int kProfileMaxNodes = 0xFFFF;

extern const char* const kProfileSectionNames[kProfileSectionCount];

namespace Profiler {

// With a file name: dumps every interval seconds (0 or less: only at shut-down). Without one:
// per-frame samples for the debugger.
void Init(const char* dumpFile, int intervalSeconds);
void Free();
bool Initialised();

void BeginFrame();
void EndFrame();
void BeginStep();
void EndStep();
void BeginMarker(int kind, int index);
void EndMarker();
// The section of that name as a marker (the step section as the step); false for a name
// that is not a section.
bool BeginSection(const char* name);
// Closes the innermost marker, as the step when it is the step's.
void EndSection();

void SetEnabled(bool on);
void SetPaused(bool paused);
// The profiler's own bookkeeping in the previous frame, which the frame wait leaves out.
int64_t FrameOverhead();

void Dump();
void FinalDump();
// The debugger's status reply: totals, the tree and the sample log, then a fresh start.
void WriteSamples(IBuffer* buffer);

void InstallRunnerHooks(SRunnerHooks& hooks);

// For tests: the clock (microseconds) and the dump's file, frame and node counts.
void SetClock(int64_t (*now)());
const std::string& DumpFileName();
int FrameCount();
int NodeCount();

}  // namespace Profiler
