// The runner's microsecond timer and the frame wait that sleeps, then spins.
#pragma once

#include <cstdint>

// Takes the clock's start; later readings count from it.
void Timer_Init();
int64_t Timer_GetMicroseconds();
// Waits that long: all but the last millisecond asleep, the rest polling the clock and
// pumping window messages. At most 3 seconds; stops early if the clock goes backwards.
void Timer_Sleep(int64_t microseconds);
