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

// All but the wait's last millisecond asleep, in whole milliseconds; the rest polled, reading
// the window's messages each turn, so the wait ends close to its mark and the messages that
// come meanwhile are read before it ends. A clock that goes back ends the wait.
void Timer_Sleep(int64_t microseconds) {
    if (microseconds <= 0) return;
    microseconds = std::min<int64_t>(microseconds, 3'000'000);
    host::Clock& clock = host::ActiveClock();
    const int64_t start = Timer_GetMicroseconds();
    if (microseconds >= 2'000) clock.SleepMicroseconds((microseconds - 1'000) / 1'000 * 1'000);
    for (int64_t last = start;;) {
        const int64_t now = Timer_GetMicroseconds();
        if (now < last || now - start >= microseconds) return;
        last = now;
        ProcessMessages();
        clock.SpinFor(microseconds - (now - start));
    }
}
