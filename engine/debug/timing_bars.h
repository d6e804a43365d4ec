// Timing bars: coloured spans of the frame's phases, opened and closed in nesting order and
// drawn by the debug overlay at the frame end. A fixed table, reused from its start each frame.
#pragma once

#include <cstdint>

inline constexpr int kTimingBarMax = 1024;
// The full windowed width stands for four frames at 60 per second.
inline constexpr double kTimingBarScale = 66666.664;

struct STimingBar {
    uint64_t start = 0, end = 0;
    uint32_t colour = 0;  // 0xAABBGGRR
    const char* name = "";
};

// The engine's colour word 0xAABBGGRR in the device's 0xAARRGGBB order.
inline uint32_t Debug_DeviceColour(uint32_t colour) {
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

void TimingBar_Reset();
void TimingBar_Begin(uint32_t colour, const char* name);
void TimingBar_End();
// Closes the innermost open bar ("Total" when the others are closed) and empties the stack.
void TimingBar_CloseOpen();
bool TimingBar_Started();
void TimingBar_SetStarted(bool started);

int TimingBar_Count();
const STimingBar& TimingBar_Get(int index);
uint64_t TimingBar_FrameStart();
// The clock the bars read (microseconds); tests give their own.
void TimingBar_SetClock(int64_t (*now)());
int64_t TimingBar_Now();

// The bars as quads from y 10 to 20 and five quarter ticks, in window pixels.
void TimingBar_DrawAll(int windowedWidth);
