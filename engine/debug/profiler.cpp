// The profiler's call tree, its frame and step totals, the dump file and the debugger's
// samples. Markers allocate nothing in the steady state: children are found on the short
// list of the current node and the tables grow geometrically; the bookkeeping's own time is
// measured and left out of every measured time.
#include "engine/debug/profiler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/base/timer.h"
#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/platform/console_log.h"
#include "engine/platform/ibuffer.h"
#include "engine/support/load_save_paths.h"

const char* const kProfileSectionNames[kProfileSectionCount] = {
    "HandleCollision",
    "Collision_Instance",
    "Compute_BoundingBox",
    "PreciseCollision",
    "HandleStep",
    "HandleInstanceMovement",
    "PhysicsWorldUpdate",
    "UpdateActiveLists",
    "HandleAlarm",
    "HandleMouse",
    "HandleOther",
    "ParticleSystem_UpdateAll",
    "DrawRoom",
    "DrawTheRoom",
    "GraphicsFlush",
    "SpriteDraw",
    "SpriteDrawSimple",
    "SoundTick",
    "ProcessMessages",
    "Mainloop_Process",
    "RoomSpeedSync",
    "DoAStep",
    "RoundTrip",
    "ProfileCode",
    "TickDebugger",
    "Start_Frame",
    "End_Frame",
};

namespace {

struct SNode {
    uint32_t key = 0;
    uint64_t calls = 0;
    uint64_t time = 0;
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    uint32_t frameTime = 0;
};

struct SMarker {
    uint32_t key;
    int32_t node;  // -1: past the node limit, measured nowhere
    uint64_t start;
};

struct SProfiler {
    uint64_t overhead = 0;
    uint64_t previousOverhead = 0;
    std::vector<SMarker> markers;
    std::vector<SNode> nodes;
    bool initialised = false;
    bool enabled = false;
    bool paused = false;
    bool inFrame = false;
    bool sampleLogOn = false;
    bool dumpOn = false;
    bool limitReported = false;
    std::string dumpFile;
    uint64_t dumpTimer = 0;
    std::vector<std::string> codeNames;
    bool codeNamesMade = false;
    int interval = 0;
    int frameCount = 0;
    uint64_t frameStart = 0;
    uint64_t frameTotal = 0;
    uint64_t wallTotal = 0;
    uint64_t stepStart = 0;
    uint64_t stepTotal = 0;
    uint64_t lastStepTime = 0;
    int32_t current = 0;
    std::vector<uint32_t> samples;
};

SProfiler g_p;

int64_t DefaultClock() {
    return Timer_GetMicroseconds();
}
int64_t (*g_now)() = DefaultClock;

uint64_t Now() {
    return static_cast<uint64_t>(g_now());
}

uint32_t MakeKey(int kind, int index) {
    return (static_cast<uint32_t>(kind) << 28) | (static_cast<uint32_t>(index) & 0x0FFFFFFFu);
}
int KeyKind(uint32_t key) {
    return static_cast<int>(key >> 28);
}
int KeyIndex(uint32_t key) {
    return static_cast<int>(key & 0x0FFFFFFFu);
}

void ResetTree() {
    g_p.markers.clear();
    g_p.nodes.clear();
    g_p.nodes.push_back(SNode{});
    g_p.current = 0;
}

// The child of the current node with that key, made when missing; -1 once the tree is full.
int32_t FindOrAddChild(uint32_t key) {
    SNode& parent = g_p.nodes[static_cast<size_t>(g_p.current)];
    int32_t last = -1;
    for (int32_t child = parent.firstChild; child >= 0;
         child = g_p.nodes[static_cast<size_t>(child)].nextSibling) {
        if (g_p.nodes[static_cast<size_t>(child)].key == key) return child;
        last = child;
    }
    if (g_p.nodes.size() >= static_cast<size_t>(kProfileMaxNodes)) {
        if (!g_p.limitReported) {
            RunnerConsole().Output(
                "Profiler: the call tree is full at %d nodes; deeper markers "
                "are not measured\n",
                kProfileMaxNodes);
            g_p.limitReported = true;
        }
        return -1;
    }
    const auto index = static_cast<int32_t>(g_p.nodes.size());
    SNode node;
    node.key = key;
    if (g_p.nodes.size() + 1 >= g_p.nodes.capacity()) g_p.nodes.reserve(g_p.nodes.capacity() * 2);
    g_p.nodes.push_back(node);
    if (last < 0)
        g_p.nodes[static_cast<size_t>(g_p.current)].firstChild = index;
    else
        g_p.nodes[static_cast<size_t>(last)].nextSibling = index;
    return index;
}

void Print(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Print(FILE* file, const char* format, ...) {
    char line[1022];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(file, "%s\n", line);
}

void MakeCodeNames() {
    if (g_p.codeNamesMade) return;
    g_p.codeNamesMade = true;
    g_p.codeNames.assign(static_cast<size_t>(std::max(0, Code_IndexedCount())), std::string());
    for (CCode* code = Code_IndexedList(); code; code = code->next) {
        if (code->codeIndex >= 0 && static_cast<size_t>(code->codeIndex) < g_p.codeNames.size() &&
            code->name)
            g_p.codeNames[static_cast<size_t>(code->codeIndex)] = code->name;
    }
}

std::string EntryName(uint32_t key) {
    const int index = KeyIndex(key);
    switch (KeyKind(key)) {
        case kProfileSection:
            if (index < kProfileSectionCount)
                return std::string("[") + kProfileSectionNames[index] + "]";
            return "<?>";
        case kProfileCode:
            if (static_cast<size_t>(index) < g_p.codeNames.size() &&
                !g_p.codeNames[static_cast<size_t>(index)].empty())
                return g_p.codeNames[static_cast<size_t>(index)];
            return "<?>";
        case kProfileBuiltin:
            if (index < BuiltinFunctionCount) return BuiltinFunctions[index].name;
            return "<?>";
        default:
            return "<?>";
    }
}

struct SMerged {
    uint32_t key;
    uint64_t calls;
    uint64_t time;
};

// The nodes below the root merged by key, in order of first appearance, then by time.
std::vector<SMerged> MergedEntries() {
    std::vector<SMerged> merged;
    for (size_t i = 1; i < g_p.nodes.size(); ++i) {
        const SNode& node = g_p.nodes[i];
        auto found = std::find_if(merged.begin(), merged.end(),
                                  [&](const SMerged& m) { return m.key == node.key; });
        if (found == merged.end())
            merged.push_back({node.key, node.calls, node.time});
        else
            found->calls += node.calls, found->time += node.time;
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const SMerged& a, const SMerged& b) { return a.time > b.time; });
    return merged;
}

void AppendSample(uint64_t frameTime) {
    const size_t n = g_p.nodes.size();
    auto& log = g_p.samples;
    log.push_back(static_cast<uint32_t>(frameTime));
    log.push_back(static_cast<uint32_t>(g_p.lastStepTime));
    log.push_back(static_cast<uint32_t>(n));
    if (n <= 1) return;
    for (SNode& node : g_p.nodes) {
        log.push_back(static_cast<uint32_t>(KeyKind(node.key) * 100000 + KeyIndex(node.key)));
        log.push_back(node.frameTime);
        node.frameTime = 0;
        log.push_back((static_cast<uint32_t>(node.nextSibling) << 16) |
                      (static_cast<uint32_t>(node.firstChild) & 0xFFFFu));
    }
}

}  // namespace

namespace Profiler {

void Init(const char* dumpFile, int intervalSeconds) {
    const bool named = dumpFile && *dumpFile;
    g_p = SProfiler{};
    g_p.dumpOn = named;
    g_p.initialised = true;
    g_p.sampleLogOn = !named;
    g_p.interval = intervalSeconds;
    g_p.markers.reserve(10);
    g_p.nodes.reserve(128);
    ResetTree();
    if (g_p.sampleLogOn) g_p.samples.reserve(32768);
    g_ProfilerActive = false;
    if (!named) return;
    g_p.enabled = true;
    const std::string name = dumpFile;
    if (name.find_last_of("\\/") != std::string::npos)
        g_p.dumpFile = name;
    else
        g_p.dumpFile = LoadSave_MakeSavePath(dumpFile);
}

void Free() {
    if (!g_p.initialised) return;
    g_p = SProfiler{};
    g_ProfilerActive = false;
}

bool Initialised() {
    return g_p.initialised;
}

void BeginFrame() {
    if (!g_p.enabled || g_p.paused) {
        g_ProfilerActive = false;
        g_p.frameStart = 0;
        return;
    }
    g_ProfileMarkerBegin = BeginMarker;
    g_ProfileMarkerEnd = EndMarker;
    g_ProfilerActive = true;
    g_p.inFrame = true;
    g_p.previousOverhead = g_p.overhead;
    g_p.overhead = 0;
    g_p.markers.clear();
    g_p.current = 0;
    const uint64_t t = Now();
    if (g_p.frameStart != 0) g_p.wallTotal += t - g_p.frameStart;
    g_p.frameStart = t;
}

void EndFrame() {
    g_p.inFrame = false;
    if (!g_ProfilerActive) return;
    g_ProfilerActive = false;
    ++g_p.frameCount;
    const uint64_t t = Now();
    const uint64_t frameTime = t - g_p.overhead - g_p.frameStart;
    g_p.frameTotal += frameTime;
    if (g_p.sampleLogOn) AppendSample(frameTime);
    if (g_p.dumpOn && g_p.interval > 0) {
        if (g_p.dumpTimer == 0) g_p.dumpTimer = t;
        if (t - g_p.dumpTimer > static_cast<uint64_t>(g_p.interval) * 1000000u) {
            Dump();
            g_p.dumpTimer = t;
        }
    }
}

void BeginStep() {
    if (!g_ProfilerActive) return;
    g_p.stepStart = Now() - g_p.overhead;
    g_p.lastStepTime = 0;
    BeginMarker(kProfileSection, kProfileSectionStep);
}

void EndStep() {
    if (!g_ProfilerActive) return;
    EndMarker();
    const uint64_t stepTime = Now() - g_p.overhead - g_p.stepStart;
    g_p.stepTotal += stepTime;
    g_p.lastStepTime = stepTime;
}

void BeginMarker(int kind, int index) {
    const uint64_t t0 = Now();
    const uint32_t key = MakeKey(kind, index);
    const int32_t node = FindOrAddChild(key);
    if (node >= 0) g_p.current = node;
    g_p.markers.push_back({key, node, 0});
    const uint64_t t1 = Now();
    g_p.overhead += t1 - t0;
    g_p.markers.back().start = t1 - g_p.overhead;
}

void EndMarker() {
    const uint64_t t = Now();
    if (g_p.markers.empty()) return;
    const SMarker marker = g_p.markers.back();
    g_p.markers.pop_back();
    if (marker.node >= 0) {
        SNode& node = g_p.nodes[static_cast<size_t>(marker.node)];
        const uint64_t elapsed = t - (g_p.overhead + marker.start);
        ++node.calls;
        node.time += elapsed;
        node.frameTime += static_cast<uint32_t>(elapsed);
    }
    g_p.current = 0;
    for (auto it = g_p.markers.rbegin(); it != g_p.markers.rend(); ++it) {
        if (it->node >= 0) {
            g_p.current = it->node;
            break;
        }
    }
}

bool BeginSection(const char* name) {
    for (int i = 0; i < kProfileSectionCount; ++i) {
        if (std::string_view(kProfileSectionNames[i]) != name) continue;
        if (i == kProfileSectionStep)
            BeginStep();
        else
            BeginMarker(kProfileSection, i);
        return true;
    }
    return false;
}

void EndSection() {
    if (!g_p.markers.empty() &&
        g_p.markers.back().key == MakeKey(kProfileSection, kProfileSectionStep))
        EndStep();
    else
        EndMarker();
}

void SetEnabled(bool on) {
    if (!g_p.initialised) return;
    // The dump file's counting runs for the whole run, whatever a debugger asks.
    g_p.enabled = on || g_p.dumpOn;
    on = g_p.enabled;
    if (!on) g_ProfilerActive = false;
}

void SetPaused(bool paused) {
    g_p.paused = paused;
    if (paused) g_ProfilerActive = false;
}

int64_t FrameOverhead() {
    return static_cast<int64_t>(g_p.previousOverhead);
}

void Dump() {
    RunnerConsole().Output("Dumping profile data to %s\n", g_p.dumpFile.c_str());
    FILE* file = g_p.dumpFile.empty() ? nullptr : std::fopen(g_p.dumpFile.c_str(), "w");
    if (!file) {
        RunnerConsole().Output("...FAILED to open file\n");
        return;
    }
    MakeCodeNames();
    const double frames = g_p.frameCount;
    const double frameMs = static_cast<double>(g_p.frameTotal) / 1000.0;
    const double stepMs = static_cast<double>(g_p.stepTotal) / 1000.0;
    // The platform type of this runner is always 0.
    Print(file, "%s (%s)\n", g_Runner.gamePath.c_str(), "Win32");
    Print(file, "%-30s %d", "Frame Count:", g_p.frameCount);
    Print(file, "%-30s %d", "Frame total ms:", static_cast<int>(frameMs));
    Print(file, "%-30s %.2f", "Average frame time(ms):", frameMs / frames);
    Print(file, "%-30s %.2f", "Average step time(ms):", stepMs / frames);
    Print(file, "%s", "");
    Print(file, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const SMerged& entry : MergedEntries()) {
        const double time = static_cast<double>(entry.time);
        const double calls = static_cast<double>(entry.calls);
        Print(file, "%-50s %-12.3f %-12.3f %.3f", EntryName(entry.key).c_str(),
              time / frames * 0.001, time / calls * 0.001, calls / frames);
    }
    std::fclose(file);
}

void FinalDump() {
    if (g_p.initialised && g_p.dumpOn && !g_p.dumpFile.empty()) Dump();
}

void WriteSamples(IBuffer* buffer) {
    if (g_p.inFrame || g_p.frameCount == 0) {
        buffer->Write(eBuffer_S32, 0);
        return;
    }
    const size_t n = g_p.nodes.size();
    buffer->Write(eBuffer_S32, g_p.frameCount);
    buffer->Write(eBuffer_F32, static_cast<double>(g_p.frameTotal) / 1000.0);
    buffer->Write(eBuffer_F32, static_cast<double>(g_p.stepTotal) / 1000.0);
    buffer->Write(eBuffer_F32, static_cast<double>(g_p.wallTotal) / 1000.0);
    buffer->Write(eBuffer_S32, static_cast<double>(n));
    if (n > 1) {
        for (const SNode& node : g_p.nodes) {
            buffer->Write(eBuffer_U32, KeyKind(node.key) * 100000 + KeyIndex(node.key));
            buffer->Write(eBuffer_U32, static_cast<double>(static_cast<uint32_t>(node.calls)));
            buffer->Write(eBuffer_U32, static_cast<double>(static_cast<uint32_t>(node.time)));
            buffer->Write(eBuffer_S32, node.firstChild);
            buffer->Write(eBuffer_S32, node.nextSibling);
        }
    }
    if (g_p.sampleLogOn) {
        buffer->Write(eBuffer_U32, 1);
        for (uint32_t word : g_p.samples)
            buffer->Write(eBuffer_U32, word);
        g_p.samples.clear();
    } else {
        buffer->Write(eBuffer_U32, 0);
    }
    // The dump's totals are the dump's: a debugger reads them but does not start them afresh.
    if (g_p.dumpOn) return;
    g_p.frameCount = 0;
    g_p.frameTotal = g_p.stepTotal = g_p.wallTotal = g_p.frameStart = 0;
    ResetTree();
}

void SetClock(int64_t (*now)()) {
    g_now = now ? now : DefaultClock;
}
const std::string& DumpFileName() {
    return g_p.dumpFile;
}
int FrameCount() {
    return g_p.frameCount;
}
int NodeCount() {
    return static_cast<int>(g_p.nodes.size());
}

}  // namespace Profiler
