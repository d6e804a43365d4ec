// Lobby slots: the three slot states, the host's slot count, taking and releasing a slot, and
// the builders of the slot packets.
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// The callers fill this by position, so the order of the fields matters. -1 stands for no scheme,
// no socket or no port.
struct SSlotState {
    double active, local, scheme, socket;
    Value ip;
    double port, rttAt, follow;
};

// Written in the order the slot's variables are listed.
void SetSlot(CObjectInstance* dp, int slot, const SSlotState& s) {
    Put(dp, "p_active", s.active, slot);
    Put(dp, "p_local", s.local, slot);
    Put(dp, "p_scheme", s.scheme, slot);
    Put(dp, "p_socket", s.socket, slot);
    Put(dp, "p_ip", s.ip, slot);
    Put(dp, "p_port", s.port, slot);
    // The timing values start again at 0, so a new occupant does not inherit those of the one
    // before.
    Put(dp, "p_rtt", 0, slot);
    Put(dp, "p_htt", 0, slot);
    Put(dp, "p_rtt_at", s.rttAt, slot);
    Put(dp, "p_follow", s.follow, slot);
}

// Argument 0 is the slot. Everything that tied it to a player is dropped, including the socket, so
// packets from the former owner no longer match it.
VMValue* SetEmpty(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    SetSlot(self, gm::Arg(argc, args, 0).Int(), {0, 0, -1, -1, "", -1, 0, 0});
    return result;
}

// Arguments are the slot and its scheme. A local slot has no socket or address, and it is the only
// kind that sets p_follow.
VMValue* SetLocal(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    SetSlot(self, gm::Arg(argc, args, 0).Int(),
            {1, 1, gm::ArgReal(argc, args, 1), -1, "", -1, 0, 1});
    return result;
}

// Arguments are the slot, socket, address and port. The socket may be -1, as on a client for a
// slot played by another client. p_rtt_at starts at the current time, where the other two states
// store 0.
VMValue* SetRemote(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    const double now = gm::Call(self, self, "get_timer").Real();
    SetSlot(self, gm::Arg(argc, args, 0).Int(),
            {1, 0, -1, gm::ArgReal(argc, args, 1), gm::Arg(argc, args, 2),
             gm::ArgReal(argc, args, 3), now, 0});
    return result;
}

// Sets the number of slots and tells the clients when online. Returns 1 when the number changed
// and 0 when it was already right.
VMValue* Slots(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    if (!Real_CompiledEq(R(self, "mode"), 2) || F(self, "ingame")) {
        Fatal(self, "dp_slots can only be executed by server in lobby.");
        return result;
    }
    double n = gm::ArgReal(argc, args, 0);
    // With minplayers 2 and maxplayers 8, a request for 1 becomes 2 and a request for 12 becomes
    // 8. A maxplayers of 0 sets no upper limit.
    if (n < R(self, "minplayers")) n = R(self, "minplayers");
    if (R(self, "maxplayers") > 0 && n > R(self, "maxplayers")) n = R(self, "maxplayers");
    const double players = R(self, "players");
    if (Real_CompiledEq(n, players)) return gm::Return(result, 0);
    // New slots are emptied before players grows, so no loop over players meets old contents. When
    // the number shrinks, this loop does not run.
    for (int i = Real_ToInt32(players); Real_CompiledLt(i, n); ++i)
        Run(self, res::script::dp_player_set_empty, {i});
    gm::Set(self, "players", n);
    if (F(self, "online")) {
        Run(self, res::script::dp_packet_slot_count, {gm::Get(self, "data"), n});
        SendToClients(self);
    }
    return gm::Return(result, 1);
}

// Takes a slot for a player on this machine. A host seats the player at once, while a client only
// sends a request, so there a result of 1 does not mean that the slot was granted.
VMValue* SlotOccupy(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    if (Real_CompiledEq(R(self, "mode"), 0)) {
        Fatal(self, "Slots cannot be occupied in main menu.");
        return result;
    }
    const int slot = gm::Arg(argc, args, 0).Int();
    const Value scheme = gm::Arg(argc, args, 1);
    // This case stands before the in-game test, so a local player's scheme can still be changed
    // during a game. A slot held by a remote player is refused with 0.
    if (Flag(AtR(self, "p_active", slot))) {
        if (!Flag(AtR(self, "p_local", slot))) return gm::Return(result, 0);
        Put(self, "p_scheme", scheme, slot);
        return gm::Return(result, 1);
    }
    if (F(self, "ingame")) {
        Fatal(self, "Slots cannot be occupied mid-game.");
        return result;
    }
    if (Real_CompiledEq(R(self, "mode"), 2)) {
        Run(self, res::script::dp_player_set_local, {slot, scheme});
        if (F(self, "online")) {
            // The empty address with port -2 tells a client that the host plays this slot.
            Run(self, res::script::dp_packet_slot_granted, {gm::Get(self, "data"), slot, "", -2});
            SendToClients(self);
        }
    } else if (Real_CompiledEq(R(self, "mode"), 1)) {
        // Nothing changes locally yet. The slot becomes local when the host's kSlotGranted arrives
        // with an empty address and port -1.
        Begin(self, kSlotRequest);
        Write(self, kU8, slot);
        SendTo(self, R(self, "c_msocket"));
    }
    return gm::Return(result, 1);
}

// A host may release any active slot, including one held by a client. A client may release only
// its own local slots, and it keeps them until the host's kSlotReleased comes back.
VMValue* SlotRelease(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    if (F(self, "ingame")) {
        Fatal(self, "Slots cannot be released mid-game.");
        return result;
    }
    const double mode = R(self, "mode");
    if (Real_CompiledEq(mode, 0)) {
        Fatal(self, "Slots cannot be released in main menu.");
        return result;
    }
    const double slot = gm::ArgReal(argc, args, 0);
    // The range test has to come first, because the slot is then used as an index.
    if (!SlotInRange(self, slot) || !Flag(AtR(self, "p_active", Real_ToInt32(slot))))
        return gm::Return(result, 0);
    if (Real_CompiledEq(mode, 2)) {
        Run(self, res::script::dp_player_set_empty, {slot});
        if (F(self, "online")) {
            Run(self, res::script::dp_packet_slot_released, {gm::Get(self, "data"), slot});
            SendToClients(self);
        }
        return gm::Return(result, 1);
    }
    if (Real_CompiledEq(mode, 1)) {
        if (!Flag(AtR(self, "p_local", Real_ToInt32(slot)))) return gm::Return(result, 0);
        Run(self, res::script::dp_packet_slot_released, {gm::Get(self, "data"), slot});
        SendTo(self, R(self, "c_msocket"));
    }
    return gm::Return(result, 1);
}

// Each builder starts here, so the new packet overwrites the previous one from the beginning of
// the buffer.
void Rewind(CObjectInstance* self, const Value& buffer) {
    Run(self, res::script::buffer_rewind, {buffer});
}

// Writes the kind and the count as one byte each, as ClLobbyData reads them. Like the other two
// builders it sends nothing; the caller does that.
VMValue* PacketSlotCount(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                         VMValue** args) {
    const Value buffer = gm::Arg(argc, args, 0);
    Rewind(self, buffer);
    gm::Call(self, self, "buffer_write", {buffer, kU8, kSlotCount});
    gm::Call(self, self, "buffer_write", {buffer, kU8, gm::Arg(argc, args, 1)});
    return result;
}

VMValue* PacketSlotGranted(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                           VMValue** args) {
    const Value buffer = gm::Arg(argc, args, 0);
    Rewind(self, buffer);
    gm::Call(self, self, "buffer_write", {buffer, kU8, kSlotGranted});
    gm::Call(self, self, "buffer_write", {buffer, kU8, gm::Arg(argc, args, 1)});
    gm::Call(self, self, "buffer_write", {buffer, kString, gm::Arg(argc, args, 2)});
    // The port is written as a signed number because -1 and -2 are markers for who plays the slot.
    // ClLobbyData reads slot, address and port in this same order.
    gm::Call(self, self, "buffer_write", {buffer, kS32, gm::Arg(argc, args, 3)});
    return result;
}

// Used in both directions with the same layout: from a client it asks for the release, from the
// host it announces it.
VMValue* PacketSlotReleased(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                            VMValue** args) {
    const Value buffer = gm::Arg(argc, args, 0);
    Rewind(self, buffer);
    gm::Call(self, self, "buffer_write", {buffer, kU8, kSlotReleased});
    gm::Call(self, self, "buffer_write", {buffer, kU8, gm::Arg(argc, args, 1)});
    return result;
}

}  // namespace

void Netplay_RegisterSlots(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_player_set_empty", SetEmpty);
    table.AddScript("qvs_Script_dp_player_set_local", SetLocal);
    table.AddScript("qvs_Script_dp_player_set_remote", SetRemote);
    table.AddScript("qvs_Script_dp_slots", Slots);
    table.AddScript("qvs_Script_dp_slot_occupy", SlotOccupy);
    table.AddScript("qvs_Script_dp_slot_release", SlotRelease);
    table.AddScript("qvs_Script_dp_packet_slot_count", PacketSlotCount);
    table.AddScript("qvs_Script_dp_packet_slot_granted", PacketSlotGranted);
    table.AddScript("qvs_Script_dp_packet_slot_released", PacketSlotReleased);
}
