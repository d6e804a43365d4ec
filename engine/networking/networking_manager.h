// The 64 socket slots, the process-wide network settings, the per-step poll and the network
// events (Other 68) that it delivers at once, with one reused map in async_load.
#pragma once

#include <cstddef>
#include <cstdint>

class zqSocket;
class zqServer;
struct SRunnerHooks;

inline constexpr int kNetworkSlotCount = 64;

struct SNetworkSlot {
    bool inUse = false;
    bool clientOfServer = false;  // read by its server's poll, not by the slot loop
    zqSocket* socket = nullptr;
    zqServer* server = nullptr;
};

struct SNetworkSettings {
    int connectTimeoutMs = 5000;
    bool nonBlockingConnect = false;
    int lastError = 0;
    bool debug = false;  // every sent and received unit as a hex dump
    // The longest packet a peer may announce; a longer one drops its connection.
    uint64_t maxPacketLength = 4u << 20;
};
SNetworkSettings& Network_Settings();

SNetworkSlot* Network_Slot(int id);  // null outside 0..63
// The lowest free slot, marked in use, or -1.
int Network_AllocSlot();
// Clears the slot holding the socket, closes and frees it; its id, or -1.
int Network_FreeSlotOf(zqSocket* socket);
// The socket a sending builtin uses: the slot's socket or the server's own; null for a free
// slot or an id outside the table.
zqSocket* Network_SendingSocket(int id);

// Once per step after Begin Step: pending connects, servers, and every other socket.
void Network_Poll();
void Network_PollServers();
void Network_DestroySocket(int id);
void Network_DestroyAll();

// The events: the map is emptied and filled, then Other 68 runs for every instance.
void Network_PostConnectEvent(int type, int server, int socket, int port, const char* ip);
void Network_PostDataEvent(int id, int buffer, int size, const char* ip, int port);
void Network_PostNonBlockingEvent(int socket, bool succeeded);

// Data events posted and their payload bytes since the start (benchmarks, diagnostics).
struct SNetworkStats {
    uint64_t dataEvents = 0;
    uint64_t payloadBytes = 0;
};
SNetworkStats& Network_Stats();

// Microseconds of the steady clock.
int64_t Network_NowMicros();

// The socket poll of the step and the shut-down; the HTTP workers' poll before each Async
// stage.
void Network_InstallRunnerHooks(SRunnerHooks& hooks);
