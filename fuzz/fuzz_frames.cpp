// Lockstep frame packets in a running game, as the host and as a client handle them through
// the controller's network event: the first byte picks the side (the host hearing its seated
// remote player, or a client hearing its host) and the rest is a run of packets, each a length
// byte and its bytes. Promise: no record is read past its packet, and no packet fills a frame
// for a slot its connection does not hold.
#include <algorithm>

#include "fuzz/netplay_peers.h"

namespace {
constexpr size_t kMaxInput = 2048;

using namespace fuzz_netplay;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    CObjectInstance* dp = Fuzz_BootGame();
    const FuzzInstanceMark made;
    const bool client = data[0] & 1;
    if (client)
        ClientLobby(dp);
    else
        HostLobby(dp);
    // The session's game under way, as its start leaves it (the room it asks for is not
    // taken): the in-game handler takes the packets from here on.
    np::Run(dp, res::script::dp_onstart);
    const int local = client ? 1 : 0;
    bool readyBefore[np::kRing];
    for (int frame = 0; frame < np::kRing; ++frame)
        readyBefore[frame] = np::Flag(np::CellR(dp, "f_ready", local, frame));
    for (size_t at = 1; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        Deliver(dp, client ? kHost : kSeated, data + at + 1, length);
        at += 1 + length;
    }
    for (int frame = 0; frame < np::kRing; ++frame)
        Fuzz_Check(readyBefore[frame] || !np::Flag(np::CellR(dp, "f_ready", local, frame)),
                   "a remote packet fills no frame of a local slot");
    np::Run(dp, res::script::dp_reset);
    return 0;
}
