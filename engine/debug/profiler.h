// The profiler: nested timed markers around builtins, code and engine sections, kept as a
// call tree of counts and microseconds; dumped to a file every few seconds (-profiledump) or
// sampled per frame for the remote debugger.
#pragma once

#include <cstdint>
#include <string>

class IBuffer;
struct SRunnerHooks;

// Marker kinds, kept in the top 4 bits of a marker key.
inline constexpr int kProfileBuiltin = 0;  // a builtin's index in the builtin table
inline constexpr int kProfileCode = 1;     // a code object's code index
inline constexpr int kProfileSection = 6;  // an engine section of kProfileSectionNames

inline constexpr int kProfileSectionCount = 27;
extern const char* const kProfileSectionNames[kProfileSectionCount];
// The sections' indices into kProfileSectionNames; 18, 19, 22, 23 and 24 have names only.
enum EProfileSection : int {
    kSectionHandleCollision = 0,
    kSectionCollisionInstance = 1,
    kSectionComputeBoundingBox = 2,
    kSectionPreciseCollision = 3,
    kSectionHandleStep = 4,
    kSectionHandleInstanceMovement = 5,
    kSectionHandleAlarm = 8,
    kSectionHandleMouse = 9,
    kSectionHandleOther = 10,
    kSectionParticleUpdateAll = 11,
    kSectionDrawRoom = 12,
    kSectionDrawTheRoom = 13,
    kSectionGraphicsFlush = 14,
    kSectionSpriteDraw = 15,
    kSectionSpriteDrawSimple = 16,
    kSectionStartFrame = 25,
    kSectionEndFrame = 26,
};
inline constexpr int kProfileSectionStep = 21;  // DoAStep

// Sample links pack a node index into 16 bits; the tree stops growing below this.
inline constexpr int kProfileMaxNodes = 0xFFFF;

// Set for a frame in which markers are measured: the one test every instrumented site makes.
extern bool g_ProfilerActive;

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

// Around one builtin call or one code execution; nothing unless the frame is measured.
struct SProfileScope {
    SProfileScope(int kind, int index) : open(g_ProfilerActive) {
        if (open) [[unlikely]]
            Profiler::BeginMarker(kind, index);
    }
    ~SProfileScope() {
        if (open) [[unlikely]]
            Profiler::EndMarker();
    }
    SProfileScope(const SProfileScope&) = delete;
    SProfileScope& operator=(const SProfileScope&) = delete;
    bool open;
};

// Around one engine function's work, as the section of its name.
struct SProfileSection : SProfileScope {
    explicit SProfileSection(EProfileSection section) : SProfileScope(kProfileSection, section) {}
};
