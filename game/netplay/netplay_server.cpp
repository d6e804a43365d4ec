// The host's side of the lobby: the join check of a queued connection and the handler of
// packets from admitted connections.
#include "engine/host/clock.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// The start wait never holds the game longer than this.
constexpr double kStartWaitCap = 1'000'000;

// Must fold exactly as the client does when it writes its join request. A game number above 32
// bits would otherwise never equal the value that was sent.
double Low32(double v) {
    return double(uint32_t(Real_ToInt64(v)));
}

void Destroy(CObjectInstance* self, const Value& socket) {
    gm::Call(self, self, "network_destroy", {socket});
}

// Only builds the packet in the shared data buffer. The caller has to send it before anything else
// is written there.
void Granted(CObjectInstance* self, double slot, const Value& ip, double port) {
    Run(self, res::script::dp_packet_slot_granted, {gm::Get(self, "data"), slot, ip, port});
}

// Gives the lowest inactive slot below players, or -1 when all of them are taken.
int FreeSlot(CObjectInstance* self) {
    for (int i = 0; Real_CompiledLt(i, R(self, "players")); ++i)
        if (!Flag(AtR(self, "p_active", i))) return i;
    return -1;
}

// Seats the client and brings it up to date, in this order: slot count, one grant for each active
// slot, input delay, ping. s_qstep records the progress, and the connection is added to
// s_connections last.
void Admit(CObjectInstance* self, int index, int slot, const Value& ip, const Value& port,
           const Value& socket) {
    Put(self, "s_qstep", 1, index);
    // A loss the lobby still reports is over once a client is in again.
    gm::Set(self, "ui_error", "");
    Run(self, res::script::dp_lobby_show, {gm::Plus(ip, " connected.")});
    Granted(self, slot, ip, port.Real());
    SendToClients(self);
    // The slot must be active before the loop below, which skips inactive slots and would leave
    // out the newcomer's own grant.
    Run(self, res::script::dp_player_set_remote, {slot, socket, ip, port});
    // The count has to go ahead of the grants. A joining client starts with 0 players and empties
    // each slot the count adds, which would wipe out grants received earlier.
    Run(self, res::script::dp_packet_slot_count, {gm::Get(self, "data"), gm::Get(self, "players")});
    SendTo(self, socket.Real());
    Put(self, "s_qstep", 2, index);
    for (int j = 0; Real_CompiledLt(j, R(self, "players")); ++j) {
        if (!Flag(AtR(self, "p_active", j))) continue;
        // The same slot is described differently depending on who receives it. With the host in
        // slot 0 and the newcomer in slot 1, the newcomer gets an empty address with -2 for slot 0
        // and with -1 for slot 1.
        if (j == slot)
            Granted(self, j, "", -1);
        else if (Flag(AtR(self, "p_local", j)))
            Granted(self, j, "", -2);
        else
            Granted(self, j, At(self, "p_ip", j), AtR(self, "p_port", j));
        SendTo(self, socket.Real());
    }
    Begin(self, kInputDelay);
    Write(self, kU8, gm::Get(self, "delay"));
    SendTo(self, socket.Real());
    SendKind(self, kPing, socket.Real());
    Put(self, "s_qstep", 3, index);
    const int k = I(self, "s_connections");
    Put(self, "s_consocket", socket, k);
    Put(self, "s_conip", ip, k);
    Put(self, "s_conport", port, k);
    gm::Set(self, "s_connections", k + 1);
}

// Checks a queued peer's join request and either admits the peer or sends the reason and closes
// the connection. A verdict of -1 means that no check has failed.
VMValue* SvQueueData(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const int index = gm::Arg(argc, args, 0).Int();
    const Value buffer = gm::Arg(argc, args, 1);
    // These are fetched up front because RemoveQueued takes the entry out of the queue at the end.
    const Value ip = At(self, "s_qip", index), port = At(self, "s_qport", index);
    const Value socket = At(self, "s_qsocket", index);
    // Two 32-bit numbers and the end of an empty string make 9 bytes, the smallest possible
    // request. Anything shorter is ignored and the entry stays in the queue.
    if (gm::ArgReal(argc, args, 2) < 9) return gm::Return(result, 0);
    const auto read = [&](int type) { return gm::Call(self, self, "buffer_read", {buffer, type}); };
    int verdict = -1;
    // Each test reads the next field of the request, so the first three must stay in the order in
    // which the client writes them. A failed test leaves the remaining fields unread.
    if (!Real_CompiledEq(read(kU32).Real(), Low32(gm::GetReal(self, "game_id"))))
        verdict = kRefuseGame;
    else if (!Real_CompiledEq(read(kU32).Real(), Low32(R(self, "game_version"))))
        verdict = kRefuseVersion;
    else if (PeerText_Bound(read(kString), kPeerTypedLimit, "password").Str() !=
             gm::Get(self, "s_password").Str())
        verdict = kRefusePassword;
    else if (R(self, "s_connections") >= 1)
        verdict = kRefusePhysicallyFull;
    else if (FreeSlot(self) < 0)
        verdict = kRefuseFull;
    if (verdict < 0) {
        Admit(self, index, FreeSlot(self), ip, port, socket);
    } else {
        // The reason has to be sent before the socket is destroyed.
        SendKind(self, verdict, socket.Real());
        Destroy(self, socket);
    }
    // Both outcomes leave the queue. An admitted peer is already in s_consocket and in a slot by
    // now, so OnData finds it there from the next packet on.
    RemoveQueued(self, index);
    return result;
}

// The start echo: start_go back, half the measured round trip of waiting, then the game.
void StartEcho(CObjectInstance* self) {
    SendKind(self, kStartGo, R(self, "e_socket"));
    const auto now = [&] { return gm::Call(self, self, "get_timer").Real(); };
    // The timer counts microseconds. An echo that arrives 80000 after s_starttime gives a wait of
    // 40000, about the time kStartGo needs to reach the client, so both sides start close
    // together. The cap limits the wait to one second.
    const double d = std::min((now() - R(self, "s_starttime")) / 2, kStartWaitCap);
    const double target = now() + std::max(d, 0.0);
    while (now() < target)
        host::ActiveClock().Spin();
    // Once this is cleared, a repeated echo fails the s_startsent test in SvLobbyData and cannot
    // start the game twice.
    gm::Set(self, "s_startsent", 0);
    Run(self, res::script::dp_onstart);
}

// Returns 1 for a packet it dealt with, which includes a refused slot request, and 0 for an empty
// packet, an unknown kind, a slot out of range or an unexpected start echo.
VMValue* SvLobbyData(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (R(self, "e_length") < 1) return gm::Return(result, 0);
    const int kind = Read(self, kU8).Int();
    switch (kind) {
        case kSlotRequest: {
            const double slot = Read(self, kU8).Real();
            if (!SlotInRange(self, slot)) return gm::Return(result, 0);
            // A slot that is already taken is left alone, and only the asking client is told.
            if (Flag(AtR(self, "p_active", Real_ToInt32(slot)))) {
                Begin(self, kSlotRefused);
                Write(self, kU8, slot);
                SendTo(self, R(self, "e_socket"));
                return gm::Return(result, 1);
            }
            Run(self, res::script::dp_player_set_remote,
                {slot, gm::Get(self, "e_socket"), gm::Get(self, "e_ip"), gm::Get(self, "e_port")});
            // The grant is rebuilt for each connection because its content differs: the new owner
            // gets an empty address with -1, the others get the owner's address and port.
            for (int i = 0; Real_CompiledLt(i, R(self, "s_connections")); ++i) {
                if (IsSender(self, "s_consocket", i))
                    Granted(self, slot, "", -1);
                else
                    Granted(self, slot, gm::Get(self, "e_ip"), R(self, "e_port"));
                SendTo(self, AtR(self, "s_consocket", i));
            }
            return gm::Return(result, 1);
        }
        case kSlotReleased: {
            const double slot = Read(self, kU8).Real();
            if (!SlotInRange(self, slot)) return gm::Return(result, 0);
            const int s = Real_ToInt32(slot);
            // A client can release only slots that carry its own socket. A request for someone
            // else's slot changes nothing and still counts as handled.
            if (Flag(AtR(self, "p_active", s)) && IsSender(self, "p_socket", s)) {
                Run(self, res::script::dp_player_set_empty, {s});
                Run(self, res::script::dp_packet_slot_released, {gm::Get(self, "data"), s});
                SendToClients(self);
            }
            return gm::Return(result, 1);
        }
        case kLobbyNoop:
            return gm::Return(result, 1);
        case kPing:
            AnswerPing(self);
            return gm::Return(result, 1);
        case kLeave:
            // dp_ondisconnect does not close the socket, so that happens here. It still finds the
            // peer's entries by the value left in e_socket.
            Destroy(self, gm::Get(self, "e_socket"));
            Run(self, res::script::dp_ondisconnect);
            return gm::Return(result, 1);
        case kStart:
            // An echo of a start this session never sent is not a start.
            if (!F(self, "s_startsent")) return gm::Return(result, 0);
            StartEcho(self);
            return gm::Return(result, 1);
        case kLobbyChat:
            Run(self, res::script::dp_lobby_show, {gm::Plus("< ", PeerLobbyLine(self))});
            return gm::Return(result, 1);
        default:
            return gm::Return(result, 0);
    }
}

}  // namespace

void Netplay_RegisterServer(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_sv_queue_data", SvQueueData);
    table.AddScript("qvs_Script_dp_sv_lobby_data", SvLobbyData);
}
