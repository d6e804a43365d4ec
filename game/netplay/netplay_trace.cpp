// The shared world's digest and the per-frame lockstep trace behind DELVANIX_NETPLAY_TRACE.
#include "game/netplay/netplay_trace.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/timer.h"
#include "game/netplay/netplay.h"

namespace {

constexpr int kAll = -3;  // `with (all)`

uint64_t Mix(uint64_t hash, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int k = 0; k < 8; ++k) {
        hash ^= (bits >> (8 * k)) & 0xff;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The trace file, opened at the first frame; null without the switch. Line-buffered so that a
// killed process leaves whole lines.
FILE* TraceFile() {
    static FILE* file = [] {
        const char* path = std::getenv("DELVANIX_NETPLAY_TRACE");
        FILE* opened = path && *path ? std::fopen(path, "w") : nullptr;
        if (opened) std::setvbuf(opened, nullptr, _IOLBF, 0);
        return opened;
    }();
    return file;
}

// The round trip the game shows for the first active slot of another machine, or -1.
double OtherRoundTrip(CObjectInstance* dp) {
    for (int i = 0; Real_CompiledLt(i, np::R(dp, "players")); ++i)
        if (np::Flag(np::AtR(dp, "p_active", i)) && !np::Flag(np::AtR(dp, "p_local", i)))
            return np::AtR(dp, "p_rtt", i);
    return -1;
}

int g_waitingSteps = 0;  // since the last frame

}  // namespace

uint64_t Netplay_WorldDigest(CObjectInstance* dp) {
    uint64_t hash = Mix(14695981039346656037ull, gm::GetReal(dp, "room"));
    gm::With(kAll, dp, dp, [&](CObjectInstance* instance, CObjectInstance*) {
        for (const char* name : {"object_index", "x", "y", "sprite_index"})
            hash = Mix(hash, gm::GetReal(instance, name));
        // Without a sprite the frame counter shows nothing: it counts engine steps, which the
        // machines took apart before the game (the menus, the lobby) in numbers of their own.
        if (gm::GetReal(instance, "sprite_index") >= 0)
            hash = Mix(hash, gm::GetReal(instance, "image_index"));
    });
    return hash;
}

void Netplay_TraceWaiting() {
    ++g_waitingSteps;
}

void Netplay_TraceFrame(CObjectInstance* dp) {
    const int waited = g_waitingSteps;
    g_waitingSteps = 0;
    FILE* file = TraceFile();
    if (!file) return;
    const double seed = gm::Call(dp, dp, "random_get_seed").Real();
    std::fprintf(file,
                 "frame %.0f us %" PRId64
                 " waited %d rtt %.0f delay %.0f seed %.0f world "
                 "%016" PRIx64 "\n",
                 np::R(dp, "frame"), int64_t(Timer_GetMicroseconds()), waited, OtherRoundTrip(dp),
                 np::R(dp, "delay"), seed, Netplay_WorldDigest(dp));
}
