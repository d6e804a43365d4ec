// Packets the host's lobby must not trust: a slot request or release cut after its kind byte,
// a slot number past the session's slots, and a start echo of a start never sent.
#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

using NetplayWireFaults = NetplayTest;

// The connection the remote slot's holder speaks through; nothing is sent on it here.
constexpr double kHolder = 7;

// Hands the bytes to the host's lobby handler as a packet from the holder's connection.
double Deliver(CObjectInstance* dp, std::vector<int> bytes) {
    const gm::Value buffer = gm::Call(dp, dp, "buffer_create", {double(bytes.size()), 0, 1});
    for (int b : bytes)
        gm::Call(dp, dp, "buffer_write", {buffer, 1, b});
    gm::Call(dp, dp, "buffer_seek", {buffer, 0, 0});
    gm::Set(dp, "e_buffer", buffer);
    gm::Set(dp, "e_length", double(bytes.size()));
    gm::Set(dp, "e_ip", "127.0.0.1");
    gm::Set(dp, "e_port", 40000);
    gm::Set(dp, "e_socket", kHolder);
    const double answer = gm::Script(dp, dp, res::script::dp_sv_lobby_data).Real();
    gm::Call(dp, dp, "buffer_delete", {buffer});
    return answer;
}

TEST_F(NetplayWireFaults, CutSlotPacketsAndStrayStartEchoesChangeNothing) {
    StartMenu();
    Run(res::script::dp_hostlocal);  // a host's lobby without sockets: nothing goes out
    Run(res::script::dp_player_set_remote, {1, kHolder, "127.0.0.1", 40000});
    const std::vector<std::vector<int>> refused = {{10}, {19}, {10, 2}, {19, 255}, {250}};
    for (const std::vector<int>& packet : refused) {
        EXPECT_EQ(Deliver(Dp(), packet), 0) << packet[0] << " of " << packet.size();
        EXPECT_EQ(At("p_active", 0), 1);
        EXPECT_EQ(At("p_active", 1), 1);
        EXPECT_EQ(Var("ingame"), 0);
    }
    // A whole release from the slot's holder is carried out.
    EXPECT_EQ(Deliver(Dp(), {19, 1}), 1);
    EXPECT_EQ(At("p_active", 1), 0);
}

}  // namespace
}  // namespace game_test
