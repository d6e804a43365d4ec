// Loopback throughput of framed packets: through the engine's sockets (framing, reassembly
// and one data event with its buffer per packet) against a plain POSIX TCP pair that sends
// and receives the same framed bytes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "engine/networking/network_protocol.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_server.h"
#include "engine/networking/zq_socket.h"

namespace {

// Packets sent before the receiver reads: at most 64 and about 128 KB, so that a single
// thread never fills both sides' socket buffers.
int Batch(int size) {
    // For any header of 1 to 1024 bytes, payloads of 64 and 1024 both reach the cap of 64 packets,
    // while 16384 gives 131072 / (16384 + header) = 7. A packet larger than the whole allowance
    // still goes out, one at a time.
    const int fit = 131072 / (size + kPacketHeaderSize);
    return fit < 1 ? 1 : fit > 64 ? 64 : fit;
}

void BM_EngineFramedPackets(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int serverSlot = Network_AllocSlot();
    auto* server = new zqServer();
    Network_Slot(serverSlot)->server = server;
    server->SetId(serverSlot);
    if (server->Start(kSocketTcp, 0, 2, false) != 0) {
        state.SkipWithError("no server");
        return;
    }
    zqSocket client(kSocketTcp, 65536);
    if (client.ConnectWithHandshake("127.0.0.1", server->Port()) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    const std::vector<uint8_t> payload(static_cast<size_t>(size), 0x5a);
    const int kBatch = Batch(size);
    for (auto _ : state) {
        // The event counter runs on across iterations, so the goal is set from its present value
        // before anything is sent: at 128 events with a batch of 64, the wait is for 192.
        const uint64_t target = Network_Stats().dataEvents + kBatch;
        for (int i = 0; i < kBatch; ++i)
            client.SendPacket(payload.data(), size);
        // Sending and polling share this thread, so an iteration ends only when its whole batch
        // has come out as data events and none is left for the next.
        while (Network_Stats().dataEvents < target)
            Network_Poll();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Headers count as bytes here, as they do in the plain pair's figure, so the two rates compare
    // directly.
    state.SetBytesProcessed(state.iterations() * kBatch * (size + kPacketHeaderSize));
    client.Close();
    Network_DestroyAll();
}
BENCHMARK(BM_EngineFramedPackets)->Arg(64)->Arg(1024)->Arg(16384);

// A connected TCP pair over 127.0.0.1 without the engine.
bool PlainPair(int* sender, int* receiver) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // The port was left at zero, so bind picks a free one and getsockname writes it back into the
    // address that connect uses below.
    if (bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return false;
    *sender = socket(AF_INET, SOCK_STREAM, 0);
    // Without this, Nagle's algorithm could hold back small packets until earlier ones are
    // acknowledged.
    const int on = 1;
    setsockopt(*sender, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The kernel completes the connection into the listener's backlog, so one thread can connect
    // first and accept afterwards.
    if (connect(*sender, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
    *receiver = accept(listener, nullptr, nullptr);
    close(listener);
    return *receiver >= 0;
}

void BM_PlainSocketFramedBytes(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    int sender = -1, receiver = -1;
    if (!PlainPair(&sender, &receiver)) {
        state.SkipWithError("no pair");
        return;
    }
    std::vector<uint8_t> packet(static_cast<size_t>(size) + kPacketHeaderSize, 0x5a);
    // The header overwrites the first bytes of the filled buffer. It is written once, since every
    // packet sent is the same.
    Net_WriteHeader(packet.data(), static_cast<uint32_t>(size));
    std::vector<uint8_t> in(65536);
    const int kBatch = Batch(size);
    const size_t batchBytes = packet.size() * kBatch;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            send(sender, packet.data(), packet.size(), 0);
        size_t got = 0;
        // TCP keeps no packet borders: one recv may return part of a packet or several, so only
        // the byte total tells when the batch is in.
        while (got < batchBytes) {
            const ssize_t n = recv(receiver, in.data(), in.size(), 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * batchBytes));
    close(sender);
    close(receiver);
}
BENCHMARK(BM_PlainSocketFramedBytes)->Arg(64)->Arg(1024)->Arg(16384);

}  // namespace
