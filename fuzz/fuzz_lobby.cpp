// Lobby packets as the host and as a client handle them, through the controller's network
// event: the first byte picks who speaks (the host's seated remote player, a connection still
// waiting to join, or a client's host) and the rest is a run of packets, each a length byte
// and its bytes. Promise: no packet reads past its bytes, a host's own slot stays its own, and
// a connection that has not joined speaks for no slot.
#include <algorithm>

#include "fuzz/netplay_peers.h"

namespace {
constexpr size_t kMaxInput = 2048;

using namespace fuzz_netplay;

bool HostStillHolds(CObjectInstance* dp) {
    return np::Flag(np::AtR(dp, "p_active", 0)) && np::Flag(np::AtR(dp, "p_local", 0));
}

// Slot 1 empty or still held by its own connection: no other one has taken it.
bool SeatKept(CObjectInstance* dp) {
    return !np::Flag(np::AtR(dp, "p_active", 1)) || np::AtR(dp, "p_socket", 1) == kSeated;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    CObjectInstance* dp = Fuzz_BootGame();
    const FuzzInstanceMark made;
    const int role = data[0] % 3;
    const int from = role == 0 ? kSeated : role == 1 ? kQueued : kHost;
    if (role == 2)
        ClientLobby(dp);
    else
        HostLobby(dp);
    for (size_t at = 1; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        Deliver(dp, from, data + at + 1, length);
        at += 1 + length;
        if (role == 2 || np::F(dp, "ingame")) continue;
        Fuzz_Check(HostStillHolds(dp), "the host's own slot stays its own");
        Fuzz_Check(SeatKept(dp), "a seat stays with its connection");
    }
    np::Run(dp, res::script::dp_reset);
    return 0;
}
