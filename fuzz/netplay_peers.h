// The sessions the netplay targets put the controller in before each packet, and the packet
// handed over as the engine's network poll hands it: a data event through the controller's
// network event, from the connection named. No socket is opened; whatever the controller
// sends to these connection numbers finds no socket and is dropped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/networking/networking_manager.h"
#include "fuzz/support.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"

namespace fuzz_netplay {

// The connection of the host's seated remote player, one still queued with its join request,
// and, on a client, the connection to its host.
inline constexpr int kSeated = 7, kQueued = 8, kHost = 9;
inline constexpr int kPort = 40000;

// A host's lobby without sockets: slot 0 local, slot 1 seated through kSeated, and kQueued
// connected and waiting to ask to join, as the server's connect event queues it.
inline void HostLobby(CObjectInstance* dp) {
    np::Run(dp, res::script::dp_hostlocal);
    // A lobby without a server keeps its connection tables: each input starts them empty, as
    // hosting does.
    for (const char* table : {"s_connections", "s_qlength"})
        gm::Set(dp, table, 0);
    np::Run(dp, res::script::dp_player_set_remote, {1, kSeated, "127.0.0.1", kPort});
    Network_PostConnectEvent(1, 0, kQueued, kPort + 1, "127.0.0.2");
}

inline void Deliver(CObjectInstance* dp, int socket, const uint8_t* data, size_t size);

// A client's lobby: its connect to the host reported done, which sends the join request and
// opens the lobby; the host's packet of two slots, as a client learns its slot count (only a
// host sets its own); the host's slot 0 seated through the connection.
inline void ClientLobby(CObjectInstance* dp) {
    np::Run(dp, res::script::dp_reset);
    gm::Set(dp, "c_mip", "127.0.0.1");
    gm::Set(dp, "c_mport", kPort);
    gm::Set(dp, "c_msocket", kHost);
    Network_PostNonBlockingEvent(kHost, true);
    const uint8_t twoSlots[] = {np::kSlotCount, 2};
    Deliver(dp, kHost, twoSlots, sizeof twoSlots);
    Fuzz_Check(np::R(dp, "players") == 2, "the client holds the host's two slots");
    np::Run(dp, res::script::dp_player_set_remote, {0, kHost, "127.0.0.1", kPort});
    np::Run(dp, res::script::dp_player_set_local, {1, 0});
}

// The packet's bytes in a buffer of their own size, delivered from the connection; the
// buffer goes afterwards, as the poll frees its own.
inline void Deliver(CObjectInstance* dp, int socket, const uint8_t* data, size_t size) {
    if (size == 0) return;
    const gm::Value buffer = gm::Call(dp, dp, "buffer_create", {double(size), 0, 1});
    for (size_t k = 0; k < size; ++k)
        gm::Call(dp, dp, "buffer_write", {buffer, np::kU8, double(data[k])});
    gm::Call(dp, dp, "buffer_seek", {buffer, 0, 0});
    Network_PostDataEvent(socket, buffer.Int(), int(size),
                          socket == kQueued ? "127.0.0.2" : "127.0.0.1",
                          socket == kQueued ? kPort + 1 : kPort);
    gm::Call(dp, dp, "buffer_delete", {buffer});
}

}  // namespace fuzz_netplay
