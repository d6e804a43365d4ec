// A host's frame rate while one admitted client floods it with one-byte packets over
// 127.0.0.1. Each frame polls the sockets as the runner does (the data events run an object's
// networking handler, which checks the order) and then does a fixed amount of work. The frames
// are counted first without the flood, then during it; afterwards the backlog is drained and
// every packet the client sent must have arrived, in order.
//
// Arg 1: frames paced at 60 a second (the frame rate a game sees); Arg 0: unpaced, so the
// figure is the frame's own cost and shows what a flood adds to it.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/networking/network_protocol.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_server.h"
#include "engine/networking/zq_socket.h"
#include "engine/object/event.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOtherNetworking = 68;
constexpr int kPacketsPerSend = 4096;
constexpr int kPayloadModulus = 251;  // packet n carries the byte n % 251

struct SDeliveries {
    uint64_t count = 0;
    bool inOrder = true;
};
SDeliveries g_deliveries;

// A field of the event's map, looked up as a handler's ds_map_find_value would.
double MapReal(const CDS_KeyMap* map, const char* name) {
    VMValue key;
    VMValue_SetString(&key, name);
    const SMapEntry* entry = map->Find(&key);
    VMValue_Free(&key);
    return entry ? entry->value.real : -1;
}

// The object's networking handler: data events must carry the bytes in the order sent.
void OnNetworkEvent(CObjectInstance*, CObjectInstance*) {
    const CDS_KeyMap* map = DS_GetMap(Async_CurrentMap());
    if (!map || MapReal(map, "type") != 3) return;
    const CBuffer* buffer = Buffer_Get(static_cast<int32_t>(MapReal(map, "buffer")));
    const bool expected = buffer && MapReal(map, "size") == 1 &&
                          buffer->GetData()[0] == g_deliveries.count % kPayloadModulus;
    g_deliveries.inOrder = g_deliveries.inOrder && expected;
    ++g_deliveries.count;
}
const SCompiledCodeEntry kHandlers[] = {{"OnNetworkEvent", &OnNetworkEvent, nullptr}};

// A fixed frame of work: the same arithmetic every frame.
void FrameWork() {
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 400000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
    }
    benchmark::DoNotOptimize(x);
}

// A raw client past the engine's handshake, or -1.
int AdmittedClient(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return -1;
    for (int i = 0; i < 1000; ++i)
        Network_Poll();  // accepts and greets
    char greeting[kGreetingSize];
    if (recv(fd, greeting, sizeof greeting, MSG_WAITALL) != kGreetingSize) return -1;
    uint8_t answer[kClientAnswerSize] = {};
    Net_WriteWord(answer, kClientWord1);
    Net_WriteWord(answer + 4, kClientWord2);
    Net_WriteWord(answer + 8, kClientAnswerSize);
    if (send(fd, answer, sizeof answer, 0) != kClientAnswerSize) return -1;
    for (int i = 0; i < 1000; ++i)
        Network_Poll();  // the answer and the connect event
    return fd;
}

// Sends framed one-byte packets as fast as the connection takes them until told to stop,
// always whole batches; the number sent is left in sent.
void Flood(int fd, const std::atomic<bool>& stop, std::atomic<uint64_t>& sent) {
    std::vector<uint8_t> batch(static_cast<size_t>(kPacketsPerSend) * (kPacketHeaderSize + 1));
    uint64_t n = 0;
    while (!stop.load()) {
        for (int i = 0; i < kPacketsPerSend; ++i, ++n) {
            uint8_t* packet = batch.data() + static_cast<size_t>(i) * (kPacketHeaderSize + 1);
            Net_WriteHeader(packet, 1);
            packet[kPacketHeaderSize] = static_cast<uint8_t>(n % kPayloadModulus);
        }
        for (size_t at = 0; at < batch.size();) {
            const ssize_t got = send(fd, batch.data() + at, batch.size() - at, MSG_NOSIGNAL);
            if (got <= 0) return;
            at += static_cast<size_t>(got);
        }
        sent.store(n);
    }
}

// Frames a second over the span: poll, the fixed work, and (paced) a wait for the next tick.
double FramesPerSecond(double seconds, bool paced) {
    const auto frame = std::chrono::microseconds(16667);
    const auto start = Clock::now();
    auto next = start + frame;
    int frames = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        Network_Poll();
        FrameWork();
        ++frames;
        if (paced) {
            std::this_thread::sleep_until(next);
            next += frame;
        }
    }
    return frames / std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_HostFramesUnderAPacketFlood(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    Code_SetCompiledTable(kHandlers, 1);
    auto* object = new CObjectType(0);
    object->SetName("objListener");
    Object_Insert(object);
    Object_LinkParents();
    object->EventSlot(kEventOther, kOtherNetworking)->SetCode(new CCode(0, false), "");
    ObjectLists_Build();
    SRoomInstanceLists room;
    SRoomInstanceLists* previousRoom = Room_SetCurrentInstanceLists(&room);
    Room_AddInstance(&room, 0, 0, 0);

    const int serverSlot = Network_AllocSlot();
    auto* server = new zqServer();
    Network_Slot(serverSlot)->server = server;
    server->SetId(serverSlot);
    const int fd =
        server->Start(kSocketTcp, 0, 2, false) == 0 ? AdmittedClient(server->Port()) : -1;
    if (fd < 0) {
        state.SkipWithError("no admitted client");
    } else {
        for (auto _ : state) {
            g_deliveries = {};
            const double quiet = FramesPerSecond(3, paced);
            std::atomic<bool> stop{false};
            std::atomic<uint64_t> sent{0};
            std::atomic<bool> done{false};
            std::thread sender([&] {
                Flood(fd, stop, sent);
                done = true;
            });
            const double flooded = FramesPerSecond(5, paced);
            const uint64_t readDuringFlood = g_deliveries.count;
            stop = true;
            // The backlog: everything sent must still arrive, and in order.
            const auto drainStart = Clock::now();
            while ((!done || g_deliveries.count < sent) &&
                   Clock::now() - drainStart < std::chrono::seconds(60))
                Network_Poll();
            sender.join();
            state.counters["fps_quiet"] = quiet;
            state.counters["fps_flood"] = flooded;
            state.counters["flood_share"] = flooded / quiet;
            state.counters["sent"] = static_cast<double>(sent);
            state.counters["read_in_flood"] = static_cast<double>(readDuringFlood);
            state.counters["delivered"] = static_cast<double>(g_deliveries.count);
            state.counters["in_order"] = g_deliveries.inOrder ? 1 : 0;
            std::printf(
                "%s: %.1f fps without the flood, %.1f with it (%.0f%%); %llu packets "
                "sent, %llu read during the flood, %llu delivered, %s\n",
                paced ? "paced at 60" : "unpaced", quiet, flooded, 100 * flooded / quiet,
                static_cast<unsigned long long>(sent.load()),
                static_cast<unsigned long long>(readDuringFlood),
                static_cast<unsigned long long>(g_deliveries.count),
                g_deliveries.inOrder && g_deliveries.count == sent ? "all in order"
                                                                   : "NOT ALL IN ORDER");
        }
        close(fd);
    }
    Network_DestroyAll();
    Room_ClearInstances(&room);
    Room_SetCurrentInstanceLists(previousRoom);
    ObjectLists_Free();
    Object_FreeAll();
    Code_SetCompiledTable(nullptr, 0);
}
BENCHMARK(BM_HostFramesUnderAPacketFlood)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
