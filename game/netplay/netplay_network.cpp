// Network events on the controller: queueing incoming connections, finishing the client's
// connect with its join request, matching each packet's sender and choosing its handler, the
// loss of a peer, and the client's lobby and both sides' in-game packet handlers.
#include <algorithm>

#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// A remote slot is active and not local, so an empty slot and a slot played on this machine both
// fail. The loops below test this before IsSender, so the stored socket of such a slot is never
// compared with the sender.
bool RemoteAt(CObjectInstance* dp, int i) {
    return Flag(AtR(dp, "p_active", i)) && !Flag(AtR(dp, "p_local", i));
}

Value MapValue(CObjectInstance* dp, const Value& map, const char* key) {
    return gm::Call(dp, dp, "ds_map_find_value", {map, key});
}

// Looks the sending connection up among the first s_qlength queue entries and gives its index, or
// -1. Only a host, mode 2, keeps a queue, so every other mode answers -1 without a search.
int QueuedEntry(CObjectInstance* dp) {
    if (!Real_CompiledEq(R(dp, "mode"), 2)) return -1;
    for (int k = 0; Real_CompiledLt(k, R(dp, "s_qlength")); ++k)
        if (IsSender(dp, "s_qsocket", k)) return k;
    return -1;
}

// A queued peer's packet is its join request, which carries the password: only its length is
// logged.
void TraceReceived(CObjectInstance* dp) {
    bool seated = false;
    // Seated peers are looked up first, as OnData does, and the search ends at the first match. A
    // packet from a seated peer is therefore dumped in full without the queue being searched.
    for (int i = 0; !seated && Real_CompiledLt(i, R(dp, "players")); ++i)
        seated = RemoteAt(dp, i) && IsSender(dp, "p_socket", i);
    const Value length = gm::Get(dp, "e_length");
    // With 30 bytes from a queued sender this logs "Received join request of 30 bytes". Any other
    // sender's packet is logged as a dump of its contents.
    const Value line = !seated && QueuedEntry(dp) >= 0
                           ? gm::Plus(gm::Plus("Received join request of ", length.Str()), " bytes")
                           : gm::Plus("Received ", Run(dp, res::script::buffer_hex,
                                                       {gm::Get(dp, "e_buffer"), length}));
    gm::Script(dp, dp, res::script::trace, {line});
}

// On a client: the event came through its connection to the server.
bool IsServerConnection(CObjectInstance* dp) {
    const double sender = R(dp, "e_socket");
    // c_msocket is -1 while there is no connection, so the test for a negative sender keeps an
    // event whose socket is -1 from matching it.
    return sender >= 0 && Real_CompiledEq(sender, R(dp, "c_msocket"));
}

// Leaves the packet in e_socket, e_buffer and e_length, where the handlers read it, then takes the
// first match: a seated remote slot, on a host a queued and then an admitted connection, on a
// client the server connection. e_player is the slot index for a seated sender and -1 for an
// admitted or server connection without one.
void OnData(CObjectInstance* dp, const Value& map) {
    // Data events carry the sender under "id", while the connect and disconnect events in
    // OnNetwork carry it under "socket".
    gm::Set(dp, "e_socket", MapValue(dp, map, "id"));
    gm::Set(dp, "e_buffer", MapValue(dp, map, "buffer"));
    gm::Set(dp, "e_length", MapValue(dp, map, "size"));
    if (F(dp, "debug_packets")) TraceReceived(dp);
    for (int i = 0; Real_CompiledLt(i, R(dp, "players")); ++i) {
        // On a client the slots played by the host hold c_msocket as their socket, so the server's
        // packets already match here once such a slot has been granted. Before that they reach the
        // mode 1 branch below.
        if (RemoteAt(dp, i) && IsSender(dp, "p_socket", i)) {
            gm::Set(dp, "e_player", i);
            gm::Set(dp, "e_socket", At(dp, "p_socket", i));
            Run(dp, res::script::dp_ondata);
            return;
        }
    }
    const double mode = R(dp, "mode");
    if (Real_CompiledEq(mode, 2)) {
        // A queued peer has not passed the join check yet, so its packet goes to that check and
        // not to the lobby handler.
        if (const int k = QueuedEntry(dp); k >= 0) {
            Run(dp, res::script::dp_sv_queue_data,
                {k, gm::Get(dp, "e_buffer"), gm::Get(dp, "e_length")});
            return;
        }
        // A client that has released all its slots is still listed in s_consocket. This search
        // keeps its lobby packets, such as a new slot request, working without a slot.
        for (int k = 0; Real_CompiledLt(k, R(dp, "s_connections")); ++k) {
            if (IsSender(dp, "s_consocket", k)) {
                gm::Set(dp, "e_player", -1);
                Run(dp, res::script::dp_ondata);
                return;
            }
        }
        // A host drops a packet whose sender is neither seated, queued nor admitted.
        return;
    }
    if (Real_CompiledEq(mode, 1)) {
        if (IsServerConnection(dp)) {
            gm::Set(dp, "e_player", -1);
            Run(dp, res::script::dp_ondata);
        }
        return;
    }
    Run(dp, res::script::dp_ondata);
}

// Finishes what dp_join started. On failure the socket is closed and mode stays as it was; on
// success the join request goes out first and the lobby opens after it, before the host has given
// its verdict. A refusal arrives later as a packet and is handled in ClLobbyData.
void OnConnectResult(CObjectInstance* dp, const Value& map) {
    if (!MapValue(dp, map, "succeeded").Truth()) {
        gm::Set(dp, "ui_error", "Failed to connect.");
        gm::Call(dp, dp, "network_destroy", {gm::Get(dp, "c_msocket")});
        // -1 marks the connection as gone, so a later dp_reset neither sends a goodbye on this
        // socket nor destroys it again.
        gm::Set(dp, "c_msocket", -1);
        return;
    }
    gm::Set(dp, "e_socket", MapValue(dp, map, "socket"));
    Run(dp, res::script::buffer_rewind, {gm::Get(dp, "data")});
    // Both numbers travel as unsigned 32-bit fields, so only their low 32 bits are kept:
    // 4294967297 becomes 1 and -1 becomes 4294967295. The host folds its own values the same way
    // before comparing.
    const auto low32 = [](double v) { return double(uint32_t(Real_ToInt64(v))); };
    // SvQueueData reads the fields in exactly this order: game, version, password. Changing it
    // here means changing it there too.
    Write(dp, kU32, low32(gm::GetReal(dp, "game_id")));
    Write(dp, kU32, low32(R(dp, "game_version")));
    Write(dp, kString, gm::Get(dp, "c_password"));
    // Sent directly: the packet trace would show the password.
    const Value data = gm::Get(dp, "data");
    // The buffer was rewound before the first write, so the write position is now the size of the
    // request.
    const Value size = gm::Call(dp, dp, "buffer_tell", {data});
    gm::Call(dp, dp, "network_send_packet", {gm::Get(dp, "c_msocket"), data, size});
    if (F(dp, "debug_packets"))
        gm::Script(dp, dp, res::script::trace,
                   {gm::Plus(gm::Plus("Sent join request of ", size.Str()), " bytes")});
    // Until this point mode is still 0 after dp_reset, and OnDataScript ignores all packets in
    // that mode. From here on the server's replies are handled.
    gm::Set(dp, "mode", 1);
    gm::Set(dp, "ingame", 0);
    gm::Set(dp, "online", 1);
    Run(dp, res::script::dp_lobby_show,
        {gm::Plus(gm::Plus("Connected to ", gm::Get(dp, "c_mip")), ".")});
    Run(dp, res::script::dp_onlobbystart);
}

// Entry point for network events. The type is 1 for an incoming connection, 2 for a disconnect, 3
// for data and 4 for the result of a connect attempt. The address is stored before the switch
// because the queue, the slot handlers and the "left" message read it from e_ip and e_port.
VMValue* OnNetwork(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const Value map = gm::Get(self, "async_load");
    gm::Set(self, "e_ip", MapValue(self, map, "ip"));
    gm::Set(self, "e_port", MapValue(self, map, "port"));
    switch (MapValue(self, map, "type").Int()) {
        case 1: {
            gm::Set(self, "e_socket", MapValue(self, map, "socket"));
            // Connections are taken only by a host that is still in its lobby. Any other one is
            // closed at once and never enters the queue.
            if (F(self, "ingame") || !Real_CompiledEq(R(self, "mode"), 2)) {
                gm::Call(self, self, "network_destroy", {gm::Get(self, "e_socket")});
                break;
            }
            // The queue is a set of parallel arrays, so index k must mean the same connection in
            // each of them. With two entries waiting, the new one gets index 2 and s_qlength
            // becomes 3.
            const int k = I(self, "s_qlength");
            gm::Set(self, "s_qlength", k + 1);
            Put(self, "s_qsocket", gm::Get(self, "e_socket"), k);
            Put(self, "s_qsince", gm::Call(self, self, "get_timer"), k);
            Put(self, "s_qip", gm::Get(self, "e_ip"), k);
            Put(self, "s_qport", gm::Get(self, "e_port"), k);
            // Step 0 means the join request is still awaited; Admit moves the entry on through 1,
            // 2 and 3.
            Put(self, "s_qstep", 0, k);
            break;
        }
        case 2:
            gm::Set(self, "e_socket", MapValue(self, map, "socket"));
            // A client's connection to its server has ended: the socket is of no more use.
            if (Real_CompiledEq(R(self, "mode"), 1) && IsServerConnection(self)) {
                gm::Call(self, self, "network_destroy", {gm::Get(self, "c_msocket")});
                // e_socket keeps its value, and dp_ondisconnect uses that one, not c_msocket, to
                // find the slots to empty.
                gm::Set(self, "c_msocket", -1);
            }
            Run(self, res::script::dp_ondisconnect);
            break;
        case 3:
            OnData(self, map);
            break;
        case 4:
            OnConnectResult(self, map);
            gm::Set(self, "e_ip", "");
            gm::Set(self, "e_port", -1);
            break;
        default:
            gm::Set(self, "e_ip", "");
            gm::Set(self, "e_port", -1);
            break;
    }
    return result;
}

// Chooses the handler by phase first and role second: in a game both sides share one handler,
// while the lobby has one for each side. In mode 0 no session runs and the packet is ignored.
VMValue* OnDataScript(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const double mode = R(self, "mode");
    if (Real_CompiledEq(mode, 0)) return gm::Return(result, 0);
    if (F(self, "ingame"))
        Run(self, res::script::dp_ingamedata);
    else if (Real_CompiledEq(mode, 2))
        Run(self, res::script::dp_sv_lobby_data);
    else if (Real_CompiledEq(mode, 1))
        Run(self, res::script::dp_cl_lobby_data);
    return gm::Return(result, 0);
}

// Removes whatever belongs to e_socket: its queue entry, or else its connection entry and its
// slots. It closes no socket itself, so callers that still hold an open one destroy it first.
VMValue* OnDisconnect(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (F(self, "debug_packets")) gm::Script(self, self, res::script::trace, {"Disconnected."});
    const bool server = Real_CompiledEq(R(self, "mode"), 2);
    const bool ingame = F(self, "ingame");
    // A connection that is still queued owns no slot and was never announced in the lobby, so its
    // loss ends here without the "Connection lost." message.
    if (server && !ingame) {
        for (int k = 0; Real_CompiledLt(k, R(self, "s_qlength")); ++k) {
            if (IsSender(self, "s_qsocket", k)) {
                RemoveQueued(self, k);
                return result;
            }
        }
    }
    if (server) {
        for (int k = 0; Real_CompiledLt(k, R(self, "s_connections")); ++k) {
            if (IsSender(self, "s_consocket", k)) {
                if (!ingame)
                    Run(self, res::script::dp_lobby_show,
                        {gm::Plus(gm::Get(self, "e_ip"), " left.")});
                // The three arrays must lose the same index together to stay parallel. The loop
                // ends here because the entries may have moved.
                RemoveEntry(self, "s_connections", {"s_consocket", "s_conip", "s_conport"}, k);
                break;
            }
        }
    }
    // There is no early exit because one peer can hold several slots. On a client this empties
    // every slot the host plays, as they all share the server's socket.
    for (int i = 0; Real_CompiledLt(i, R(self, "players")); ++i)
        if (RemoteAt(self, i) && IsSender(self, "p_socket", i))
            Run(self, res::script::dp_player_set_empty, {i});
    if (ingame)
        gm::Call(self, self, "show_message", {"Connection lost."});
    else
        gm::Set(self, "ui_error", "Connection lost.");
    return result;
}

// Reading the kind moves the buffer's read position past it, so a later read starts at the byte
// that follows.
VMValue* OnSvLobby(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (R(self, "e_length") < 1) return gm::Return(result, false);
    const int kind = Read(self, kU8).Int();
    return gm::Return(result, kind == 1 || kind == 2 || kind == 10 || kind == 20);
}

// The null result doubles as a test: ClLobbyData ends the connection for every kind that has a
// text here. A new refusal kind needs an entry, or the client would treat it as an ordinary
// packet.
const char* RefusalText(int kind) {
    switch (kind) {
        case kRefusePassword:
            return "Password mismatch.";
        case kRefuseGame:
            return "Game mismatch.";
        case kRefuseVersion:
            return "Version mismatch.";
        case kLeave:
            return "Server shutting down.";
        case kRefusePhysicallyFull:
            return "Server is physically full.";
        case kRefuseFull:
            return "Server is full.";
        default:
            return nullptr;
    }
}

VMValue* ClLobbyData(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (R(self, "e_length") < 1) return result;
    const int kind = Read(self, kU8).Int();
    if (const char* refusal = RefusalText(kind)) {
        gm::Call(self, self, "network_destroy", {gm::Get(self, "e_socket")});
        gm::Set(self, "c_msocket", -1);
        Run(self, res::script::dp_ondisconnect);
        gm::Set(self, "mode", 0);
        // The text is set after dp_ondisconnect, which writes "Connection lost." to the same
        // field. In the other order a version refusal would lose its "Version mismatch." message.
        gm::Set(self, "ui_error", refusal);
        return result;
    }
    switch (kind) {
        case kSlotGranted: {
            const double slot = Read(self, kU8).Real();
            const Value ip = PeerText_Bound(Read(self, kString), kPeerTypedLimit, "address");
            const double port = Read(self, kS32).Real();
            if (!SlotInRange(self, slot)) break;
            // Address and port together tell who plays the slot. A filled address means another
            // client, stored with socket -1 as there is no direct connection to it; an empty one
            // with port -2 means the host, reached through c_msocket; an empty one with -1 means
            // this client itself.
            if (!ip.Str().empty() && ip.IsString()) {
                Run(self, res::script::dp_player_set_remote, {slot, -1, ip, port});
            } else if (Real_ToInt64(port) == -2) {
                Run(self, res::script::dp_player_set_remote,
                    {slot, gm::Get(self, "c_msocket"), gm::Get(self, "c_mip"),
                     gm::Get(self, "c_mport")});
            } else if (Real_ToInt64(port) == -1) {
                Run(self, res::script::dp_player_set_local,
                    {slot, Run(self, res::script::dp_scheme_next, {0})});
            }
            break;
        }
        case kSlotCount: {
            const double n = R(self, "players");
            const double count = Read(self, kU8).Real();
            if (count < 0) break;  // a packet cut after its kind
            gm::Set(self, "players", count);
            // Only the added slots are emptied. Going from 2 to 4 clears slots 2 and 3, while
            // going from 4 to 2 clears nothing and merely takes the last two out of the loops over
            // players.
            for (int i = Real_ToInt32(n); Real_CompiledLt(i, count); ++i)
                Run(self, res::script::dp_player_set_empty, {i});
            break;
        }
        case kSlotReleased: {
            const double slot = Read(self, kU8).Real();
            if (SlotInRange(self, slot)) Run(self, res::script::dp_player_set_empty, {slot});
            break;
        }
        case kPing:
            gm::Set(self, "q", AnswerPing(self));
            break;
        // The seed is set before the echo, so the random generator is ready when the game begins.
        // The client does not start yet: the host answers the echo with kStartGo, and that runs
        // dp_onstart.
        case kStart:
            gm::Set(self, "ui_active", 0);
            gm::Set(self, "seed", Read(self, kU32));
            gm::Call(self, self, "random_set_seed", {gm::Get(self, "seed")});
            SendKind(self, kStart, R(self, "e_socket"));
            break;
        case kStartGo:
            Run(self, res::script::dp_onstart);
            break;
        case kInputDelay: {
            const double delay = Read(self, kU8).Real();
            // The delay is held to at most 63, so a received 200 becomes 63. A negative result
            // leaves the current delay unchanged.
            if (delay >= 0) gm::Set(self, "delay", std::min(delay, 63.0));
            break;
        }
        case kLobbyChat:
            Run(self, res::script::dp_lobby_show, {gm::Plus("< ", PeerLobbyLine(self))});
            break;
        default:
            break;
    }
    return result;
}

VMValue* InGameData(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (R(self, "e_length") < 1) return result;
    const int kind = Read(self, kU8).Int();
    // In a game the values from 0 up to kRing - 1 are not message kinds but positions in the input
    // ring. kLeave and kPing can only be reached below if they lie outside that range.
    if (kind >= 0 && kind < kRing) {
        const double slot = Read(self, kU8).Real();
        if (!SlotInRange(self, slot)) return result;
        const int s = Real_ToInt32(slot);
        // A peer may deliver input only for remote slots that carry its own socket. Input for a
        // local slot or for another peer's slot is dropped.
        if (!RemoteAt(self, s) || !IsSender(self, "p_socket", s)) return result;
        Run(self, res::script::dp_input_read, {s, kind, gm::Get(self, "e_buffer")});
        // The ready flag for this slot and ring position goes up only after the input has been
        // read, so it does not announce input that is not there yet.
        Put2(self, "f_ready", 1, s, kind);
    } else if (kind == kLeave) {
        gm::Call(self, self, "network_destroy", {gm::Get(self, "e_socket")});
        // On a host e_socket is the client's connection and c_msocket plays no part, so only a
        // client clears it.
        if (Real_CompiledEq(R(self, "mode"), 1)) gm::Set(self, "c_msocket", -1);
        Run(self, res::script::dp_ondisconnect);
    } else if (kind == kPing) {
        AnswerPing(self);
    }
    return result;
}

}  // namespace

// The handlers reach one another through these script entries: OnNetwork, for example, runs
// dp_ondisconnect and dp_ondata by script and does not call the functions directly.
void Netplay_RegisterNetwork(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_onnetwork", OnNetwork);
    table.AddScript("qvs_Script_dp_ondata", OnDataScript);
    table.AddScript("qvs_Script_dp_ondisconnect", OnDisconnect);
    table.AddScript("qvs_Script_dp_onsv_lobby", OnSvLobby);
    table.AddScript("qvs_Script_dp_cl_lobby_data", ClLobbyData);
    table.AddScript("qvs_Script_dp_ingamedata", InGameData);
}
