// The frame's bar records and their drawing.
#include "engine/debug/timing_bars.h"

#include "engine/base/timer.h"
#include "engine/graphics/device/vertex_batcher.h"

namespace {

struct SBars {
    STimingBar bars[kTimingBarMax];
    int count = 0;
    STimingBar* open[kTimingBarMax] = {};
    int depth = 0;
    uint64_t frameStart = 0;
    bool started = false;
};
SBars g_bars;

int64_t DefaultClock() {
    return Timer_GetMicroseconds();
}
int64_t (*g_now)() = DefaultClock;

}  // namespace

int64_t TimingBar_Now() {
    return g_now();
}
void TimingBar_SetClock(int64_t (*now)()) {
    g_now = now ? now : DefaultClock;
}

void TimingBar_Reset() {
    g_bars.depth = 0;
    g_bars.started = true;
    g_bars.frameStart = static_cast<uint64_t>(TimingBar_Now());
    g_bars.count = 0;
    TimingBar_Begin(0xff000080, "Total");
}

void TimingBar_Begin(uint32_t colour, const char* name) {
    if (!g_bars.started) TimingBar_Reset();
    if (g_bars.count >= kTimingBarMax) return;
    STimingBar& bar = g_bars.bars[g_bars.count++];
    g_bars.open[g_bars.depth++] = &bar;
    bar.start = bar.end = static_cast<uint64_t>(TimingBar_Now());
    bar.colour = colour;
    bar.name = name;
}

void TimingBar_End() {
    if (g_bars.depth == 0) return;
    g_bars.open[--g_bars.depth]->end = static_cast<uint64_t>(TimingBar_Now());
}

void TimingBar_CloseOpen() {
    TimingBar_End();
    g_bars.depth = 0;
}

bool TimingBar_Started() {
    return g_bars.started;
}
void TimingBar_SetStarted(bool started) {
    g_bars.started = started;
}
int TimingBar_Count() {
    return g_bars.count;
}
const STimingBar& TimingBar_Get(int index) {
    return g_bars.bars[index];
}
uint64_t TimingBar_FrameStart() {
    return g_bars.frameStart;
}

void TimingBar_DrawAll(int windowedWidth) {
    const double scale = windowedWidth / kTimingBarScale;
    for (int i = 0; i < g_bars.count; ++i) {
        const STimingBar& bar = g_bars.bars[i];
        const auto x0 =
            static_cast<float>(static_cast<double>(bar.start - g_bars.frameStart) * scale);
        const auto x1 =
            static_cast<float>(static_cast<double>(bar.end - g_bars.frameStart) * scale);
        const uint32_t c = Debug_DeviceColour(bar.colour);
        auto* v = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColourUV, 6));
        if (!v) return;
        const SVertexPCT quad[6] = {{x0, 10, 0.5f, c, 0, 0}, {x1, 10, 0.5f, c, 0, 0},
                                    {x1, 20, 0.5f, c, 0, 0}, {x1, 20, 0.5f, c, 0, 0},
                                    {x0, 20, 0.5f, c, 0, 0}, {x0, 10, 0.5f, c, 0, 0}};
        for (int k = 0; k < 6; ++k)
            v[k] = quad[k];
    }
    auto* line = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimLineList, nullptr, kVertexPosColourUV, 10));
    if (!line) return;
    const int quarter = windowedWidth / 4;
    for (int k = 0; k < 5; ++k) {
        const auto x = static_cast<float>(k * quarter);
        line[2 * k] = {x, 8, 0.4f, 0xffffffffu, 0, 0};
        line[2 * k + 1] = {x, 20, 0.4f, 0xffffffffu, 0, 0};
    }
}
