// The lobby page on a client: a second process of this program hosts on 127.0.0.1, this one
// joins; the pings that measure the host's round trip, "[Leave]", the host's row without a
// button, and the client's "[x]" and "[+]" that only ask the host and show its answer when it
// comes.
#include <chrono>
#include <cmath>
#include <thread>

#include "game/netplay/netplay.h"
#include "tests/game/netplay/peer_process.h"
#include "tests/game/textui/pages_fixture.h"

namespace game_test {
namespace {

constexpr int kSeconds = 120;  // real-time bound of each wait for the other side

using Clock = std::chrono::steady_clock;

// ---- the peer mode: the host, until its client has come and gone ---------------------------

class TextyLobbyHostPeer : public NetplayTest {};

TEST_F(TextyLobbyHostPeer, DISABLED_Hosts) {
    StartMenu();
    ASSERT_EQ(Run(res::script::dp_host, {std::stoi(PeerSetting("PORT"))}).Real(), 1);
    bool joined = false;
    // Each of the client's steps frees or takes its slot or leaves: the host waits for the
    // next one, however long the client's whole visit takes.
    for (CStallDeadline deadline(kSeconds);
         deadline.Alive(Var("s_connections") + 2 * np::AtR(Dp(), "p_active", 1));) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (Var("s_connections") > 0.5)
            joined = true;
        else if (joined)
            break;
    }
}

// ---- this process: the client ---------------------------------------------------------------

class TextyLobbyClient : public TextyPagesTest {
protected:
    template <class Condition>
    bool Until(Condition condition) {
        for (const auto deadline = Clock::now() + std::chrono::seconds(kSeconds);
             Clock::now() < deadline;) {
            if (condition()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    // Safe reads: the slot arrays come with the host's first answer.
    double Safe(const char* name, int slot) { return np::AtR(Dp(), name, slot); }
    bool Holds(int slot) { return Safe("p_active", slot) > 0.5 && Safe("p_local", slot) > 0.5; }
};

TEST_F(TextyLobbyClient, AClientLeavesAndOnlyAsksForSlots) {
    StartPages();
    gm::Set(Dp(), "ui_opt_replay", 0);  // its toggle would be one more "[+]"
    const int port = FreePort();
    CPeerProcess peer(
        {{"PORT", std::to_string(port)}, {"TEST", "TextyLobbyHostPeer.DISABLED_Hosts"}});
    gm::Set(Dp(), "c_mip", "127.0.0.1");
    gm::Set(Dp(), "c_mport", port);
    // Until the peer listens, an attempt is refused at once: try again.
    ASSERT_TRUE(Until([&] {
        if (Var("c_msocket") < 0)
            Run(res::script::dp_join, {gm::Get(Dp(), "c_mip"), gm::Get(Dp(), "c_mport")});
        return Var("mode") > 0.5 && Holds(1);
    }));
    EXPECT_EQ(Var("online"), 1);
    // The host pings at the admission and each side answers the other's ping, so the host's
    // row measures one round trip after another: whole milliseconds since the last, and half
    // of that as the one-way time.
    int measured = 0;
    double at = Safe("p_rtt_at", 0);
    ASSERT_TRUE(Until([&] {
        const double now = Safe("p_rtt_at", 0);
        // A row set anew (the host's slot made remote: delay 0, stamped now) measures no round
        // trip; on a loaded machine it can come after the admission is seen.
        if (now != at && Safe("p_rtt", 0) == 0 && now - at >= 1000) {
            at = now;
        } else if (now != at) {
            EXPECT_EQ(Safe("p_rtt", 0), std::trunc((now - at) / 1000));
            EXPECT_EQ(Safe("p_htt", 0), std::trunc(Safe("p_rtt", 0) / 2));
            at = now;
            ++measured;
        }
        return measured >= 3;
    }));
    EXPECT_EQ(Shows("[Leave]").size(), 1u);
    EXPECT_TRUE(TextCalls("[Stop server]").empty());
    EXPECT_EQ(TextCalls("[x]").size(), 1u);  // only on its own slot
    EXPECT_TRUE(TextCalls("[+]").empty());
    // The host's row has its latency where the button would stand.
    const auto header = TextCalls("Delay / Control scheme");
    ASSERT_EQ(header.size(), 1u);
    const auto own = TextCalls("[x]");
    EXPECT_EQ(own[0].args[0], header[0].args[0]);
    ClickText("[x]");
    EXPECT_TRUE(Holds(1));  // asked, not done
    ASSERT_TRUE(Until([&] { return Safe("p_active", 1) < 0.5; }));
    ClickText("[+]");
    EXPECT_EQ(Safe("p_active", 1), 0);  // asked, not done
    ASSERT_TRUE(Until([&] { return Holds(1); }));
    ClickText("[Leave]");
    EXPECT_EQ(Var("mode"), 0);
    EXPECT_EQ(peer.Wait(kSeconds), 0);
}

}  // namespace
}  // namespace game_test
