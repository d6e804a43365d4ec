// Silence on the fake clock: a remote slot that sends nothing shows its silence from 5 s on
// while the world waits frozen, and is dropped at 30 s; and leaving an online host's session
// tells its one client and closes every socket.
#include "engine/networking/networking_manager.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"

namespace game_test {
namespace {

using NetplaySilence = NetplayTest;

TEST_F(NetplaySilence, ASilentPeerShowsItsLagThenIsDropped) {
    StartMenu();
    ASSERT_EQ(Run(res::script::dp_host, {FreePort()}).Real(), 1);
    const double socket = CallReal("network_create_socket", {0});
    Run(res::script::dp_player_set_remote, {1, socket, "127.0.0.1", 40000});
    const double seatedAt = At("p_rtt_at", 1);
    Run(res::script::dp_hoststart);  // no client admitted: the game starts at once
    ASSERT_EQ(Var("ingame"), 1);
    Frames(40);
    // Frames 1 .. delay had their inputs from the start; then the game waits for slot 1.
    EXPECT_EQ(Var("frame"), Var("delay"));
    EXPECT_EQ(InstanceCount(res::object::oScreen), 0);  // frozen
    clock.Advance(int64_t(seatedAt + 5'000'000 - CallReal("get_timer")));
    Run(res::script::dp_onbeginstep);
    EXPECT_EQ(At("p_rtt", 1), 5000);
    EXPECT_EQ(At("p_htt", 1), 5000);
    EXPECT_EQ(At("p_active", 1), 1);
    Frames(5);
    EXPECT_EQ(Var("frame"), Var("delay"));
    EXPECT_EQ(InstanceCount(res::object::oScreen), 0);

    clock.Advance(int64_t(seatedAt + 30'000'000 - CallReal("get_timer")));
    testing::internal::CaptureStdout();
    Frames(1);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("Connection lost."), std::string::npos);
    EXPECT_EQ(At("p_active", 1), 0);
    EXPECT_FALSE(Network_Slot(int(socket))->inUse);
    // Nothing is waited for any more: the game goes on.
    Frames(20);
    EXPECT_GT(Var("frame"), Var("delay"));
}

TEST_F(NetplaySilence, AConnectionThatNeverAsksToJoinIsClosedAfterTenSeconds) {
    StartMenu();
    ASSERT_EQ(Run(res::script::dp_host, {FreePort()}).Real(), 1);
    const double queued = CallReal("network_create_socket", {0});
    gm::Set(Dp(), "s_qlength", 1);
    gm::Set(Dp(), "s_qsocket", queued, 0);
    gm::Set(Dp(), "s_qsince", CallReal("get_timer"), 0);
    gm::Set(Dp(), "s_qip", "127.0.0.1", 0);
    gm::Set(Dp(), "s_qport", 40001, 0);
    clock.Advance(9'000'000);
    Frames(1);
    EXPECT_EQ(Var("s_qlength"), 1);
    clock.Advance(1'000'000);
    Frames(1);
    EXPECT_EQ(Var("s_qlength"), 0);
    EXPECT_FALSE(Network_Slot(int(queued))->inUse);
}

std::vector<std::pair<double, int>> g_sent;  // socket, first byte

TEST_F(NetplaySilence, ResetAsHostTellsItsClientAndClosesFourSockets) {
    StubScript("buffer_send", [](const SStubCall& call) {
        const gm::Value first =
            gm::Call(nullptr, nullptr, "buffer_peek", {call.arguments[0], 0, 1});
        g_sent.push_back({call.arguments[1], first.Int()});
        return 0.0;
    });
    g_sent.clear();
    StartMenu();
    ASSERT_EQ(Run(res::script::dp_host, {FreePort()}).Real(), 1);
    const double listening = Var("s_asocket");
    double sockets[3];
    for (double& s : sockets)
        s = CallReal("network_create_socket", {0});
    gm::Set(Dp(), "s_qlength", 2);
    gm::Set(Dp(), "s_qsocket", sockets[0], 0);
    gm::Set(Dp(), "s_qsocket", sockets[1], 1);
    gm::Set(Dp(), "s_connections", 1);
    gm::Set(Dp(), "s_consocket", sockets[2], 0);
    Run(res::script::dp_reset);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].first, sockets[2]);
    EXPECT_EQ(g_sent[0].second, 0xF4);
    for (double s : {listening, sockets[0], sockets[1], sockets[2]})
        EXPECT_FALSE(Network_Slot(int(s))->inUse) << s;
    EXPECT_EQ(Var("s_asocket"), -1);
    EXPECT_EQ(Var("mode"), 0);
    EXPECT_EQ(Var("s_connections"), 0);
    EXPECT_EQ(Var("s_qlength"), 0);
}

}  // namespace
}  // namespace game_test
