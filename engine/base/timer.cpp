// The timer over the host clock.
#include "engine/base/timer.h"

#include <algorithm>

#include "engine/base/message_pump.h"
#include "engine/host/clock.h"

namespace {
int64_t g_start = 0;
}  // namespace

void Timer_Init() {
    g_start = host::ActiveClock().NowMicroseconds();
}

int64_t Timer_GetMicroseconds() {
    return host::ActiveClock().NowMicroseconds() - g_start;
}

// One nap for the whole wait, then one read of the window's messages. The system's sleep ends
// within a tenth of a millisecond of the time asked, which the frame's pacing absorbs; a polled
// last millisecond woke the program twice a frame, and each wake-up and each read of the
// messages (a round of socket calls to the window system) cost more than the precision is worth.
void Timer_Sleep(int64_t microseconds) {
    if (microseconds <= 0) return;
    microseconds = std::min<int64_t>(microseconds, 3'000'000);
    host::ActiveClock().SleepMicroseconds(microseconds);
    ProcessMessages();
}
