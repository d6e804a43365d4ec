// Sessions: hosting, joining, a local lobby, quick play and leaving whatever session runs.
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// Opens a network session as host and returns 1, or 0 when the server socket cannot be created. In
// that case the earlier session is already gone, since dp_reset runs first.
VMValue* Host(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    Run(self, res::script::dp_reset);
    const Value port = gm::Arg(argc, args, 0);
    // The arguments are the TCP socket type, the port and a limit of 8 connections. SvQueueData
    // sets a tighter limit and refuses a new client while one is admitted.
    const double socket = gm::Call(self, self, "network_create_server", {0, port, 8}).Real();
    if (socket < 0) return gm::Return(result, 0);
    gm::Set(self, "s_port", port);
    gm::Set(self, "s_asocket", socket);
    gm::Set(self, "mode", 2);
    gm::Set(self, "online", 1);
    gm::Set(self, "players", gm::Get(self, "defplayers"));
    gm::Set(self, "s_password", argc >= 2 ? gm::Arg(argc, args, 1) : Value(""));
    gm::Set(self, "s_startsent", 0);
    Run(self, res::script::dp_player_set_local, {0, 0});
    for (int i = 1; Real_CompiledLt(i, R(self, "players")); ++i)
        Run(self, res::script::dp_player_set_empty, {i});
    // Both lists start out empty. With s_connections and s_qlength at 0, no loop can reach an
    // entry left from an earlier session.
    for (const char* table : {"s_connections", "s_conip", "s_conport", "s_qlength", "s_qsocket",
                              "s_qsince", "s_qip", "s_qport"})
        gm::Set(self, table, 0);
    Run(self, res::script::dp_lobby_show, {"Server created."});
    Run(self, res::script::dp_onlobbystart);
    return gm::Return(result, 1);
}

// Only starts the attempt: a result of 1 means it is under way, not that the client is connected.
// Mode stays 0 until OnConnectResult handles the outcome.
VMValue* Join(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    Run(self, res::script::dp_reset);
    const Value password = argc >= 3 ? gm::Arg(argc, args, 2) : Value("");
    // Switches to non-blocking sockets before the socket is created, so network_connect returns at
    // once and the outcome arrives later as event type 4.
    gm::Call(self, self, "network_set_config", {1, 1});
    const Value socket = gm::Call(self, self, "network_create_socket", {0});
    // Kept for OnConnectResult, which writes it into the join request once the connection stands.
    gm::Set(self, "c_password", password);
    gm::Set(self, "c_msocket", socket);
    const double started = gm::Call(self, self, "network_connect",
                                    {socket, gm::Arg(argc, args, 0), gm::Arg(argc, args, 1)})
                               .Real();
    if (started < 0) {
        gm::Call(self, self, "network_destroy", {socket});
        gm::Set(self, "c_msocket", -1);
        return gm::Return(result, 0);
    }
    return gm::Return(result, 1);
}

// A local lobby is a host, mode 2, with online at 0. The slot functions then work as they do for a
// network host but send no packets.
VMValue* HostLocal(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Run(self, res::script::dp_reset);
    gm::Set(self, "online", 0);
    gm::Set(self, "delay", 0);
    // This must come before dp_slots, which raises a fatal error in any other mode.
    gm::Set(self, "mode", 2);
    Run(self, res::script::dp_slots, {gm::Get(self, "defplayers")});
    Run(self, res::script::dp_player_set_local, {0, 0});
    Run(self, res::script::dp_onlobbystart);
    return result;
}

// dp_quickplay(scheme ...): one local player per argument, in the game at once.
VMValue* QuickPlay(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    Run(self, res::script::dp_hostlocal);
    Run(self, res::script::dp_slots, {argc});
    // dp_slots may raise or lower the requested number to the allowed range, so the loop follows
    // players and not argc.
    for (int i = 0; Real_CompiledLt(i, R(self, "players")); ++i)
        Run(self, res::script::dp_player_set_local, {i, gm::Arg(argc, args, i)});
    Run(self, res::script::dp_onlobbystart);
    Run(self, res::script::dp_hoststart);
    return result;
}

void Destroy(CObjectInstance* self, const Value& socket) {
    gm::Call(self, self, "network_destroy", {socket});
}

// Ends whatever session runs and returns the controller to mode 0. Host, Join and HostLocal all
// run it first, so it must also work when there is nothing to close; the tests on the sockets,
// mode and online see to that.
VMValue* Reset(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (R(self, "c_msocket") >= 0) {
        // The goodbye goes out while the socket is still open. The host answers it by dropping
        // this client's connection and slots.
        SendKind(self, kLeave, R(self, "c_msocket"));
        Destroy(self, gm::Get(self, "c_msocket"));
        gm::Set(self, "c_msocket", -1);
    }
    if (Real_CompiledEq(R(self, "mode"), 2) && F(self, "online")) {
        // Listening stops before the clients are dismissed, so no new connection comes in
        // meanwhile.
        if (R(self, "s_asocket") >= 0) {
            Destroy(self, gm::Get(self, "s_asocket"));
            gm::Set(self, "s_asocket", -1);
        }
        // The packet is the same for each client, so it is built once and sent in the loop. Queued
        // peers, which are not admitted yet, are closed without it.
        Begin(self, kLeave);
        for (int i = 0; Real_CompiledLt(i, R(self, "s_connections")); ++i) {
            SendTo(self, AtR(self, "s_consocket", i));
            Destroy(self, At(self, "s_consocket", i));
        }
        gm::Set(self, "s_connections", 0);
        for (int i = 0; Real_CompiledLt(i, R(self, "s_qlength")); ++i)
            Destroy(self, At(self, "s_qsocket", i));
        gm::Set(self, "s_qlength", 0);
    }
    if (F(self, "replay_in")) {
        if (R(self, "replay_in_file") >= 1)
            gm::Call(self, self, "file_bin_close", {gm::Get(self, "replay_in_file")});
        gm::Set(self, "replay_in", 0);
    }
    gm::Set(self, "s_startsent", 0);
    gm::Set(self, "ui_active", 1);
    // Mode and online are cleared only here because the host branch above depends on them. With
    // players at 0, the loops over slots find nothing.
    for (const char* name : {"ingame", "online", "mode", "players", "lobby_chat_lines"})
        gm::Set(self, name, 0);
    return result;
}

}  // namespace

void Netplay_RegisterSessions(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_host", Host);
    table.AddScript("qvs_Script_dp_join", Join);
    table.AddScript("qvs_Script_dp_hostlocal", HostLocal);
    table.AddScript("qvs_Script_dp_quickplay", QuickPlay);
    table.AddScript("qvs_Script_dp_reset", Reset);
}
