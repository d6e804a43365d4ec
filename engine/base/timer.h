// The runner's microsecond timer and the frame wait.
#pragma once

#include <cstdint>

// Takes the clock's start; later readings count from it.
void Timer_Init();
int64_t Timer_GetMicroseconds();
// Sleeps that long (at most 3 seconds), then reads the window's messages once.
void Timer_Sleep(int64_t microseconds);
