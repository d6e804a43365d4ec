// The engine's socket framing as a connection's reader meets it: a peer's bytes arrive over a
// stream in pieces of varying length and the socket reassembles its 12-byte-header packets.
// The first input byte chooses the piece lengths; the rest is the stream. Promise: no unit
// delivers more payload than the peer sent, and a connection is only dropped, never overread.
#include <sys/socket.h>
#include <unistd.h>

#include "engine/buffer/buffer_table.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_socket.h"
#include "engine/support/ds_tables.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 16384;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    Fuzz_Init();
    // A small limit reaches the over-long refusal with short inputs.
    Network_Settings().maxPacketLength = 4096;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    ++data, --size;

    const SNetworkStats before = Network_Stats();
    {
        zqSocket socket(kSocketTcp, 64);
        socket.fd = pair[0];
        socket.state = kSocketStateConnected;
        socket.established = true;
        size_t sent = 0;
        for (size_t at = 0; at < size && socket.fd >= 0;) {
            const size_t n = std::min(piece + (at % 7), size - at);
            const ssize_t wrote = write(pair[1], data + at, n);
            if (wrote <= 0) break;
            at += static_cast<size_t>(wrote);
            sent = at;
            while (socket.fd >= 0 && socket.ReadPackets(nullptr) == EReadResult::kRead) {
            }
        }
        const SNetworkStats& after = Network_Stats();
        Fuzz_Check(after.payloadBytes - before.payloadBytes <= sent, "payload beyond the stream");
        Fuzz_Check(after.dataEvents - before.dataEvents <= sent, "more units than bytes");
    }
    close(pair[1]);
    // The events' map lives until the game ends; here each input is a game.
    DS_DestroyAll();
    Buffer_FreeAll();
    return 0;
}
