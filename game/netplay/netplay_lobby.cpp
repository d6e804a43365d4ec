// Lobby controls and the game start: the input delay, the lobby log and chat, the host's
// start, the start of the game on one machine, and the follow queries.
#include <algorithm>

#include "engine/code/vm_array.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// These scripts carry a session from the lobby into its first frame. DelaySet and LobbySay change
// the controller's lobby state and, when online, tell the peers through the shared packet buffer.
// HostStart draws the random seed, then runs dp_onstart itself when offline or without
// connections; otherwise it sends the start packet and leaves dp_onstart for later. OnStart builds
// the input rings that the lockstep reads, sets ingame and leaves the room. Follow and FollowNext
// only query p_follow.
VMValue* DelaySet(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    if (!Real_CompiledEq(R(self, "mode"), 2)) {
        Fatal(self, "Delay can only be changed by host.");
        return result;
    }
    if (F(self, "ingame")) {
        Fatal(self, "Delay can only currenly be changed in lobby.");
        return result;
    }
    const double old = R(self, "delay");
    const bool online = F(self, "online");
    double delay = Real_RoundHalfEven(gm::ArgReal(argc, args, 0));
    if (online && delay < 1) delay = 1;
    if (!online && delay < 0) delay = 0;
    // The upper bound is half the framerate in whole frames, and at most 63: at 60 a request for
    // 40 becomes 30. The value therefore fits the single byte written below.
    const double half = double(Real_ToInt64(R(self, "framerate")) / 2);
    delay = std::min({delay, half, 63.0});
    gm::Set(self, "delay", delay);
    if (Real_CompiledEq(delay, old) || !online) return gm::Return(result, 0);
    Begin(self, kInputDelay);
    Write(self, kU8, delay);
    SendToClients(self);
    return result;
}

// The newest line first; the log keeps 20.
VMValue* LobbyShow(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    const int lines = I(self, "lobby_chat_lines");
    for (int i = lines; i >= 1; --i)
        Put(self, "lobby_chat_line", At(self, "lobby_chat_line", i - 1), i);
    gm::Set(self, "lobby_chat_lines", std::min(lines + 1, 20));
    // GameMaker strings treat # as a line break, so it is escaped to keep each entry on one line.
    Put(self, "lobby_chat_line",
        gm::Call(self, self, "string_replace_all", {gm::Arg(argc, args, 0), "#", "\\#"}), 0);
    return result;
}

VMValue* LobbySay(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    const Value text = gm::Arg(argc, args, 0);
    // Empty text is neither logged nor sent, and the caller gets 0 instead of 1.
    if (text.Str().empty()) return gm::Return(result, 0);
    Run(self, res::script::dp_lobby_show, {gm::Plus("> ", text)});
    const double mode = R(self, "mode");
    if (!Real_CompiledEq(mode, 0) && F(self, "online")) {
        Begin(self, kLobbyChat);
        // Peers get the bare text; the "> " mark belongs to the local log only.
        Write(self, kString, text);
        // A host (mode 2) sends to its clients, a client (mode 1) to its server's socket.
        if (Real_CompiledEq(mode, 2))
            SendToClients(self);
        else if (Real_CompiledEq(mode, 1))
            SendTo(self, R(self, "c_msocket"));
    }
    return gm::Return(result, 1);
}

VMValue* HostStart(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (F(self, "ingame")) {
        Fatal(self, "You can only start the game while in the lobby.");
        return result;
    }
    if (F(self, "online") && !Real_CompiledEq(R(self, "mode"), 2)) {
        Fatal(self, "You need to be the host to start the game.");
        return result;
    }
    gm::Set(self, "ui_active", 0);
    // The order matters: randomize makes the draw differ between runs, and setting the drawn seed
    // puts this machine's generator in the state that the seed in the start packet describes.
    gm::Call(self, self, "randomize");
    gm::Set(self, "seed", gm::Call(self, self, "irandom", {2147483647.0}));
    gm::Call(self, self, "random_set_seed", {gm::Get(self, "seed")});
    if (!F(self, "online")) {
        Run(self, res::script::dp_onstart);
        return result;
    }
    Begin(self, kStart);
    Write(self, kU32, gm::Get(self, "seed"));
    SendToClients(self);
    gm::Set(self, "s_starttime", gm::Call(self, self, "get_timer"));
    // Only this session's start is answered by the start handshake.
    gm::Set(self, "s_startsent", 1);
    if (R(self, "s_qlength") > 0) {
        // The sockets are closed before the length is zeroed, because the length is the loop's
        // bound.
        for (int i = 0; Real_CompiledLt(i, R(self, "s_qlength")); ++i)
            gm::Call(self, self, "network_destroy", {At(self, "s_qsocket", i)});
        gm::Set(self, "s_qlength", 0);
    }
    // Without connections there is nobody to wait for, so the host starts at once.
    if (Real_CompiledEq(R(self, "s_connections"), 0)) Run(self, res::script::dp_onstart);
    return result;
}

Value Grid(CObjectInstance* self, double rows, double columns) {
    return gm::Script(self, self, res::script::array_alloc_2d, {rows, columns});
}

// Allocates the per-player state and resets the frame counters. A ring array packs all its cells
// into one row per player: entry e of cell c lies at c * kRing + e, the layout Publish reads.
VMValue* OnStart(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Run(self, res::script::dp_replay_onstart);
    const double players = R(self, "players");
    const double cells = R(self, "button_cells"), axes = R(self, "axes"), posc = R(self, "posc");
    if (cells > 0) {
        for (const char* name :
             {"p_buttons_down", "p_buttons_last", "p_buttons_pressed", "p_buttons_released"})
            gm::Set(self, name, Grid(self, players, cells));
        gm::Set(self, "f_buttons_down", Grid(self, players, cells * kRing));
    }
    if (axes > 0) {
        for (const char* name : {"p_axis_value", "p_axis_last"})
            gm::Set(self, name, Grid(self, players, axes));
        gm::Set(self, "f_axis_value", Grid(self, players, axes * kRing));
    }
    if (posc > 0) {
        for (const char* name : {"p_pos_value", "p_pos_last", "p_pos_async"})
            gm::Set(self, name, Grid(self, players, posc));
        gm::Set(self, "f_pos_value", Grid(self, players, posc * kRing));
    }
    for (const char* name : {"f_text", "f_buffer", "f_ready"})
        gm::Set(self, name, Grid(self, players, kRing));
    const int delay = I(self, "delay");
    for (int i = 0; Real_CompiledLt(i, players); ++i) {
        for (int j = 0; Real_CompiledLt(j, posc); ++j)
            Put2(self, "p_pos_real", At(self, "pos_start", j), i, j);
        for (int j = 0; j < kRing; ++j) {
            Put2(self, "f_text", "", i, j);
            // -1 stands for no data block; OnFrame frees only handles of 0 or more.
            Put2(self, "f_buffer", -1, i, j);
            Put2(self, "f_buffer_size", -1, i, j);
        }
        Put(self, "p_text", "", i);
        Put(self, "p_buffer", -1, i);
        Put(self, "p_buffer_size", -1, i);
        // Frames 0 .. delay of every player count as received from the start.
        for (int j = 0; j <= delay && j < kRing; ++j)
            Put2(self, "f_ready", 1, i, j);
        Put(self, "buffer_queue_length", 0, i);
        Put2(self, "buffer_queue_node", -1, i, 0);
        Put2(self, "buffer_queue_size", -1, i, 0);
    }
    gm::Set(self, "f_index", 0);
    // CatchUp counts elapsed time from here, so it must be the start of the game and not a value
    // from an earlier one.
    gm::Set(self, "f_wait_time", gm::Call(self, self, "get_timer"));
    for (const char* name : {"f_wait_deficit", "frame", "chat_qlength", "chat_qpos", "chat_qtext",
                             "buffer_cache_length"})
        gm::Set(self, name, 0);
    Put(self, "buffer_cache_node", -1, 0);
    // From here on OnBeginStep takes the lockstep path when mode is not 0. It is set before the
    // hook runs, so dp_start already sees a running game.
    gm::Set(self, "ingame", 1);
    gm::Set(self, "ui_cursor", 0);
    gm::Call(self, self, "window_set_cursor", {0});
    // The hook is optional: asset_get_index gives -1 when the game has no dp_start.
    const double hook = gm::Call(self, self, "asset_get_index", {"dp_start"}).Real();
    if (hook >= 0) gm::Script(self, self, Real_ToInt32(hook));
    gm::Call(self, self, "room_goto_next");
    return result;
}

VMValue* Follow(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    CObjectInstance* dp = Bindings_Dp();
    const double slot = gm::ArgReal(argc, args, 0);
    if (!dp || !SlotInRange(dp, slot)) return gm::Return(result, 0);
    return gm::Return(result, At(dp, "p_follow", Real_ToInt32(slot)));
}

}  // namespace

// Looks upwards from slot + 1 without wrapping round, and gives -1 at the end or without a
// controller. Feeding each result back in visits all followed slots: with 0 and 2 followed, -1
// leads to 0, then 2, then -1.
double np::FollowedAfter(CObjectInstance* dp, double slot) {
    if (!dp) return -1;
    for (double i = slot + 1;; i += 1) {
        if (!Real_CompiledLt(i, R(dp, "players"))) return -1;
        if (Flag(AtR(dp, "p_follow", Real_ToInt32(i)))) return i;
    }
}

namespace {

VMValue* FollowNext(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    CObjectInstance* dp = Bindings_Dp();
    // Without an argument the search starts from -1, so slot 0 is included.
    return gm::Return(result, FollowedAfter(dp, argc > 0 ? gm::ArgReal(argc, args, 0) : -1));
}

}  // namespace

void Netplay_RegisterLobby(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_delay_set", DelaySet);
    table.AddScript("qvs_Script_dp_lobby_show", LobbyShow);
    table.AddScript("qvs_Script_dp_lobby_say", LobbySay);
    table.AddScript("qvs_Script_dp_hoststart", HostStart);
    table.AddScript("qvs_Script_dp_onstart", OnStart);
    table.AddScript("qvs_Script_dp_follow", Follow);
    table.AddScript("qvs_Script_dp_follow_next", FollowNext);
}
