// The profiler's call tree read back through its sample writer and split by marker kind.
#include "bench/game_profile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/debug/profiler.h"
#include "engine/platform/ibuffer.h"

namespace bench_game {
namespace {

// Keeps every value written, in order; the sample writer only writes.
class CValueList : public IBuffer {
public:
    // Ignores the type asked for and keeps every value as a double, so Profile_End can index one
    // flat list.
    bool Write(int, double value) override {
        values.push_back(value);
        return true;
    }
    bool Read(int, double*) override { return false; }
    bool WriteString(const char*) override { return false; }
    bool ReadString(char**) override { return false; }
    std::vector<double> values;
};

// The links are indexes into the node list; a negative one ends the chain.
struct SNode {
    int kind, index;
    double us;
    int firstChild, nextSibling;
};

// Names up to three entries with their share of total: 500 of 2000 gives "name 25%". An empty map
// gives empty text.
std::string Top(const std::map<std::string, double>& us, double total) {
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [name, time] : us)
        order.push_back({time, name});
    // Time comes first in each pair, so the reversed sort puts the costliest at the front.
    std::sort(order.rbegin(), order.rend());
    std::string out;
    for (size_t k = 0; k < order.size() && k < 3; ++k) {
        char share[32];
        std::snprintf(share, sizeof share, " %.0f%%", 100 * order[k].first / total);
        out += (out.empty() ? "" : ", ") + order[k].second + share;
    }
    return out;
}

// The harness runs the game on a fake clock; the profiler measures on the real one.
int64_t RealMicroseconds() {
    // A steady clock never steps back, so no measured span comes out negative.
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Profile_Begin() {
    Profiler::SetClock(RealMicroseconds);
    // A dump file keeps the per-frame sample log off; nothing is dumped before Free.
    Profiler::Init("/tmp/delvanix_bench_game_profile.txt", 0);
}

// The samples must be copied out before Free ends the profiler, and the clock is restored only
// after that.
SProfileShares Profile_End() {
    CValueList list;
    Profiler::WriteSamples(&list);
    Profiler::Free();
    Profiler::SetClock(nullptr);
    SProfileShares shares;
    const std::vector<double>& v = list.values;
    // With no frames there is nothing to divide by; the default zero shares and empty names are
    // returned.
    if (v.size() < 5 || v[0] == 0) return shares;
    shares.frames = v[0];
    shares.frameMs = v[1];
    const size_t n = size_t(v[4]);
    std::vector<SNode> nodes;
    // The header fills v[0] to v[4], then five values follow per node: node 2 is v[15] to v[19].
    // The bound drops a node whose five values aren't all there.
    for (size_t k = 0; k < n && 5 + 5 * k + 4 < v.size(); ++k) {
        const double* f = &v[5 + 5 * k];
        // The first value packs kind and index: 200017 is kind 2, index 17.
        nodes.push_back({int(f[0]) / 100000, int(f[0]) % 100000, f[2], int(f[3]), int(f[4])});
    }
    // Exclusive time: a node's own less its children's; the root's is the frame's rest.
    double code = 0, builtins = 0, stages = 0, top = 0;
    std::map<std::string, double> stageUs, builtinUs;
    for (size_t k = 0; k < nodes.size(); ++k) {
        double own = nodes[k].us;
        // A node of 50 us with children of 30 and 5 keeps 15 as its own. Only direct children are
        // subtracted, since their times already include what lies beneath them.
        for (int c = nodes[k].firstChild; c >= 0; c = nodes[size_t(c)].nextSibling) {
            own -= nodes[size_t(c)].us;
            if (k == 0) top += nodes[size_t(c)].us;
        }
        // The root only supplies top; its own remainder is added to the stages after the loop.
        if (k == 0) continue;
        if (nodes[k].kind == kProfileCode) {
            code += own;
        } else if (nodes[k].kind == kProfileBuiltin) {
            builtins += own;
            builtinUs[BuiltinFunctions[nodes[k].index].name] += own;
        } else {
            stages += own;
            // A section index beyond the name table still counts in stages, but gets no named
            // entry.
            if (nodes[k].index < kProfileSectionCount)
                stageUs[kProfileSectionNames[nodes[k].index]] += own;
        }
    }
    const double total = shares.frameMs * 1000;
    // A frameMs of 2 is 2000 us; if the root's children cover 1800, the other 200 go to the
    // stages. The clamp keeps the rest from going negative when the children sum to more than the
    // total.
    stages += std::max(0.0, total - top);
    stageUs["outside the sections"] += std::max(0.0, total - top);
    shares.gameCode = code / total;
    shares.builtins = builtins / total;
    shares.stages = stages / total;
    shares.topStages = Top(stageUs, total);
    shares.topBuiltins = Top(builtinUs, total);
    return shares;
}

// The counters carry the fractions and the label the rounded percentages; `more` follows directly,
// so it brings its own separator.
void Profile_Report(benchmark::State& state, const SProfileShares& shares,
                    const std::string& more) {
    state.counters["game_code_share"] = shares.gameCode;
    state.counters["builtins_share"] = shares.builtins;
    state.counters["stages_share"] = shares.stages;
    state.SetLabel("stages: " + shares.topStages + "; builtins: " + shares.topBuiltins + more);
}

}  // namespace bench_game
