// The timer over the host clock.
#include "engine/base/timer.h"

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

void Timer_Sleep(int64_t microseconds) {
    if (microseconds <= 0) return;
    if (microseconds >= 3'000'000) microseconds = 3'000'000;
    host::Clock& clock = host::ActiveClock();
    const int64_t start = Timer_GetMicroseconds();
    if (microseconds >= 2'000) clock.SleepMicroseconds((microseconds - 1'000) / 1'000 * 1'000);
    for (;;) {
        const int64_t now = Timer_GetMicroseconds();
        if (now < start || now - start >= microseconds) return;
        ProcessMessages();
        clock.Spin();
    }
}
