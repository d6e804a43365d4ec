// The slot table, the per-step poll, destroying sockets and servers, and the network events.
#include "engine/networking/networking_manager.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/base/runner_hooks.h"
#include "engine/networking/zq_server.h"
#include "engine/networking/zq_socket.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"

namespace {

SNetworkSlot g_slots[kNetworkSlotCount];
SNetworkSettings g_settings;
SNetworkStats g_stats;
int g_eventMap = -1;
// Sockets and servers let go while something may still be using them (an event inside a
// poll): closed at once, freed at the start of the next poll.
std::vector<zqSocket*> g_deadSockets;
std::vector<zqServer*> g_deadServers;

void Bury(zqSocket* socket) {
    socket->Close();
    socket->dead = true;
    g_deadSockets.push_back(socket);
}

void Bury(zqServer* server) {
    server->Own().Close();
    server->dead = true;
    g_deadServers.push_back(server);
}

void FreeTheDead() {
    for (zqSocket* socket : g_deadSockets)
        delete socket;
    for (zqServer* server : g_deadServers)
        delete server;
    g_deadSockets.clear();
    g_deadServers.clear();
}

// The keys the last event put in its map. Clearing the whole map walks all of its buckets,
// which a flood of small packets would pay once a packet; taking out these few is enough
// unless a handler left more.
std::vector<const char*> g_eventKeys;

void AddReal(int map, const char* key, double real) {
    DS_MapAddReal(map, key, real);
    g_eventKeys.push_back(key);
}

void AddString(int map, const char* key, const char* text) {
    DS_MapAddString(map, key, text);
    g_eventKeys.push_back(key);
}

// The last event's keys taken out where their values own nothing (as a clear would leave
// them), then a clear of whatever a handler left.
void EmptyEventMap(CDS_KeyMap* map) {
    for (const char* name : g_eventKeys) {
        VMValue key;
        VMValue_SetString(&key, name);
        const SMapEntry* entry = map->Find(&key);
        if (entry && (entry->value.kind & (KIND_MARK_LIST | KIND_MARK_MAP)) == 0) map->Delete(&key);
        VMValue_Free(&key);
    }
    g_eventKeys.clear();
    if (!map->IsEmpty()) map->Clear();
}

// The map emptied (made again when a script destroyed it) and in async_load for the event.
int ResetEventMap() {
    if (CDS_KeyMap* map = DS_GetMap(g_eventMap)) {
        EmptyEventMap(map);
    } else {
        g_eventKeys.clear();
        g_eventMap = DS_CreateMapFromPairs(0, nullptr);
    }
    return g_eventMap;
}

void Perform(bool gated) {
    // A network event inside an asynchronous one (a connect in its handler) gives the outer
    // event its map back afterwards.
    const int outer = Async_CurrentMap();
    Async_SetCurrentMap(g_eventMap);
    PerformNetworkEvent(gated);
    Async_SetCurrentMap(outer);
}

void RemoveFromServers(zqSocket* socket) {
    for (SNetworkSlot& slot : g_slots)
        if (slot.server) slot.server->RemoveClient(socket);
}

}  // namespace

SNetworkSettings& Network_Settings() {
    return g_settings;
}

SNetworkStats& Network_Stats() {
    return g_stats;
}

SNetworkSlot* Network_Slot(int id) {
    return id >= 0 && id < kNetworkSlotCount ? &g_slots[id] : nullptr;
}

int Network_AllocSlot() {
    for (int id = 0; id < kNetworkSlotCount; ++id) {
        if (!g_slots[id].inUse) {
            g_slots[id] = SNetworkSlot{};
            g_slots[id].inUse = true;
            return id;
        }
    }
    return -1;
}

int Network_FreeSlotOf(zqSocket* socket) {
    for (int id = 0; id < kNetworkSlotCount; ++id) {
        if (g_slots[id].socket == socket) {
            g_slots[id] = SNetworkSlot{};
            Bury(socket);
            return id;
        }
    }
    return -1;
}

zqSocket* Network_SendingSocket(int id) {
    SNetworkSlot* slot = Network_Slot(id);
    if (!slot || !slot->inUse) return nullptr;
    if (slot->server) return &slot->server->Own();
    return slot->socket;
}

int64_t Network_NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void Network_PollServers() {
    for (SNetworkSlot& slot : g_slots)
        if (slot.inUse && slot.server && !slot.server->dead) slot.server->Poll();
}

void Network_Poll() {
    FreeTheDead();
    for (int id = 0; id < kNetworkSlotCount; ++id) {
        SNetworkSlot& slot = g_slots[id];
        if (!slot.inUse) continue;
        if (zqSocket* socket = slot.socket) {
            bool succeeded = false;
            if (socket->CheckPendingConnect(&succeeded)) {
                Network_PostNonBlockingEvent(id, succeeded);
                if (slot.socket != socket) continue;  // destroyed by the event
            }
        }
        if (slot.server) {
            slot.server->Poll();
        } else if (slot.socket && !slot.clientOfServer) {
            zqSocket* socket = slot.socket;
            if (socket->kind == kSocketUdp) {
                socket->ReceiveDatagrams();
            } else {
                const EReadResult read = socket->ReadPackets(nullptr);
                if (slot.socket != socket || socket->dead) continue;  // destroyed by an event
                if (read != EReadResult::kDropped && !socket->PeerClosed()) continue;
                // The script's own connection has ended: it is told as a server is of a
                // client, so a peer that closes or crashes is noticed at once, not at the
                // next failing send. The socket stays in its slot for the script to destroy.
                const std::string peer = socket->peer;
                const int port = socket->port;
                socket->Close();
                Network_PostConnectEvent(2, id, id, port, peer.c_str());
            }
        }
    }
}

void Network_DestroySocket(int id) {
    SNetworkSlot* slot = Network_Slot(id);
    if (!slot || !slot->inUse) return;
    const SNetworkSlot taken = *slot;
    *slot = SNetworkSlot{};
    if (zqServer* server = taken.server) {
        // Its clients stay connected in their slots, read by the slot loop from now on.
        for (SNetworkSlot& other : g_slots) {
            if (other.clientOfServer && other.socket && server->RemoveClient(other.socket))
                other.clientOfServer = false;
        }
        Bury(server);
    }
    if (zqSocket* socket = taken.socket) {
        RemoveFromServers(socket);
        Bury(socket);
    }
}

void Network_DestroyAll() {
    for (int id = 0; id < kNetworkSlotCount; ++id)
        Network_DestroySocket(id);
    FreeTheDead();
    // The events' one map goes with the sockets; the next run makes its own.
    if (DS_GetMap(g_eventMap)) DS_DestroyMap(g_eventMap);
    g_eventMap = -1;
}

void Network_PostConnectEvent(int type, int server, int socket, int port, const char* ip) {
    const int map = ResetEventMap();
    AddReal(map, "type", type);
    AddReal(map, "id", server);
    AddReal(map, "socket", socket);
    AddReal(map, "port", port);
    AddString(map, "ip", ip);
    Perform(true);
}

void Network_PostDataEvent(int id, int buffer, int size, const char* ip, int port) {
    ++g_stats.dataEvents;
    g_stats.payloadBytes += static_cast<uint64_t>(size);
    const int map = ResetEventMap();
    AddReal(map, "type", 3);
    AddReal(map, "id", id);
    AddReal(map, "buffer", buffer);
    AddReal(map, "size", size);
    AddString(map, "ip", ip);
    AddReal(map, "port", port);
    Perform(false);
}

void Network_PostNonBlockingEvent(int socket, bool succeeded) {
    const int map = ResetEventMap();
    AddReal(map, "type", 4);
    AddReal(map, "socket", socket);
    AddReal(map, "succeeded", succeeded ? 1 : 0);
    Perform(true);
}

void Network_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.networkPoll = Network_Poll;
    hooks.networkDestroyAll = Network_DestroyAll;
}
