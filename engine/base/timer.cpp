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

void Timer_Sleep(int64_t microseconds) {
    if (microseconds <= 0) return;
    if (microseconds >= 3'000'000) microseconds = 3'000'000;
    host::Clock& clock = host::ActiveClock();
    const int64_t start = Timer_GetMicroseconds();
    if (microseconds >= 2'000) clock.SleepMicroseconds((microseconds - 1'000) / 1'000 * 1'000);
    // The window's messages are read once a millisecond: each read is a round of socket calls
    // to the window system, which at every 100 µs turn came to a tenth of a standing level's
    // cost.
    constexpr int64_t kPumpEvery = 1'000;
    int64_t pumped = 0;
    bool pumpedOnce = false;
    for (;;) {
        const int64_t now = Timer_GetMicroseconds();
        if (now < start || now - start >= microseconds) return;
        if (!pumpedOnce || now - pumped >= kPumpEvery) {
            ProcessMessages();
            pumped = now;
            pumpedOnce = true;
        }
        // Nothing to do until the wait's end or the next read of the messages, whichever
        // comes first: one nap to it, not a wake-up every turn.
        clock.SpinFor(std::min(microseconds - (now - start), kPumpEvery - (now - pumped)));
    }
}
