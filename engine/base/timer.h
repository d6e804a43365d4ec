// The runner's microsecond timer and the frame wait.
#pragma once

#include <cstdint>

// Takes the clock's start; later readings count from it.
void Timer_Init();
int64_t Timer_GetMicroseconds();
// Waits that long (at most 3 seconds): asleep but for the last millisecond, which is polled,
// reading the window's messages each turn.
void Timer_Sleep(int64_t microseconds);
// The common helpers' wait, which the sleep builtin takes: the timer's wait.
inline void Common_Sleep(int64_t microseconds) {
    Timer_Sleep(microseconds);
}
