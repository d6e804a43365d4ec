// Peers that go away and connections that never joined, with real processes on 127.0.0.1
// set up through the pages: a killed client is removed from the host's lobby and a new one
// takes its slot; a client learns at once that its host is gone; a connection beside a
// joined client cannot speak for the client's slot, not even while it floods the host.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/networking/network_protocol.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"

namespace game_test {
namespace {

constexpr int kLossSeconds = 120;  // bound of every wait without progress
constexpr double kPlayedFrames = 30;

// A peer's output line by line, for the report of a failure.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "peer: " + line + "\n";
    return text;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line == text) return true;
    return false;
}

// The client's report: once seated in slot 1, it stayed so with no error to the end.
bool KeptItsSlot(const std::vector<std::string>& lines) {
    const std::string seated = "SLOT 1 1 MODE 1 ERROR ";
    bool seen = false;
    for (const std::string& line : lines) {
        if (line.rfind("SLOT", 0) != 0) continue;
        if (seen && line != seated) return false;
        seen = seen || line == seated;
    }
    return seen;
}

class NetplayLossTest : public NetplayTest {
protected:
    bool Shows(const std::string& text) {
        for (const std::string& line : LobbyLines())
            if (line == text) return true;
        return false;
    }
    std::string Error() { return gm::Get(Dp(), "ui_error").Str(); }
    // Hosts from the pages on a free port; the port.
    int Host() {
        StartMenu();
        const int port = FreePort();
        HostThroughPages(port);
        EXPECT_EQ(Var("mode"), 2);
        return port;
    }
    // A client's machine joining from its pages; true once it holds slot 1 here.
    bool Seat(std::unique_ptr<CPeerProcess>& client, int port) {
        client = std::make_unique<CPeerProcess>(std::map<std::string, std::string>{
            {"PORT", std::to_string(port)}, {"TEST", "NetplayLossPeer.DISABLED_Client"}});
        return StepUntil(client.get(), [&] { return At("p_active", 1) > 0.5; });
    }
    // A host's machine that hosts from its pages, joined from this one's; true once this side
    // is seated beside the host's player.
    bool JoinAHost(std::unique_ptr<CPeerProcess>& host) {
        StartMenu();
        const int port = FreePort();
        host = std::make_unique<CPeerProcess>(std::map<std::string, std::string>{
            {"PORT", std::to_string(port)}, {"TEST", "NetplayLossPeer.DISABLED_Host"}});
        // The host listens once its page has started the server.
        for (CStallDeadline deadline(kLossSeconds);
             deadline.Alive(0) && !Has(host->OutputLines(), "HOSTING 2");)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        JoinThroughPages(port);
        return StepUntil(host.get(),
                         [&] { return At("p_active", 0) > 0.5 && At("p_local", 1) > 0.5; });
    }
    // The client's view once its host is gone: the message, the host's slot empty, its own
    // kept, the dead connection let go, and still a client.
    void ExpectTheHostGone() {
        EXPECT_EQ(Error(), "Connection lost.");
        EXPECT_EQ(At("p_active", 0), 0);
        EXPECT_EQ(At("p_active", 1), 1);
        EXPECT_EQ(Var("c_msocket"), -1);
        EXPECT_EQ(Var("mode"), 1);
    }
    // The host starts from its lobby and serves until the client has played its frames and
    // ended; the client held its slot without an error all along.
    void PlaysToTheEnd(CPeerProcess& client) {
        StartFromLobby();
        StepUntil(&client, [] { return false; });
        EXPECT_EQ(client.Wait(kLossSeconds), 0);
        const std::vector<std::string> lines = client.OutputLines();
        EXPECT_TRUE(KeptItsSlot(lines)) << Joined(lines);
        EXPECT_TRUE(Has(lines, "PLAYED " + gm::Value(kPlayedFrames).Str())) << Joined(lines);
    }
};

using NetplayLossPeer = NetplayLossTest;

// The client's machine: joins through the pages, reports each change of its slot and of its
// error line, and once the host starts plays some frames and ends.
TEST_F(NetplayLossPeer, DISABLED_Client) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    StartMenu();
    JoinThroughPages(std::stoi(PeerSetting("PORT")));
    std::string shown;
    StepUntil(nullptr, [&] {
        const std::string now = "SLOT " + gm::Value(At("p_active", 1)).Str() + " " +
                                gm::Value(At("p_local", 1)).Str() + " MODE " +
                                gm::Value(Var("mode")).Str() + " ERROR " + Error();
        if (now != shown) std::printf("%s\n", (shown = now).c_str());
        return Var("ingame") > 0.5 && Var("frame") >= kPlayedFrames;
    });
    std::printf("PLAYED %.0f\n", Var("frame"));
    for (const std::string& line : LobbyLines())
        std::printf("LOBBY %s\n", line.c_str());
}

// The host's machine: hosts through the pages and serves until it is killed.
TEST_F(NetplayLossPeer, DISABLED_Host) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    StartMenu();
    HostThroughPages(std::stoi(PeerSetting("PORT")));
    std::printf("HOSTING %.0f\n", Var("mode"));
    bool seated = false;
    StepUntil(nullptr, [&] {
        if (!seated && At("p_active", 1) > 0.5) std::printf("SEATED\n");
        seated = seated || At("p_active", 1) > 0.5;
        return false;
    });
}

using NetplayLoss = NetplayLossTest;

TEST_F(NetplayLoss, AKilledClientIsRemovedOnBothSidesAndCanRejoin) {
    const int port = Host();
    std::unique_ptr<CPeerProcess> first;
    ASSERT_TRUE(Seat(first, port)) << Joined(first->OutputLines());
    first->Kill();
    // The host sees the crash as the connection's close: the slot is free, the lobby says who
    // left, and the header shows the loss.
    ASSERT_TRUE(StepUntil(nullptr, [&] { return At("p_active", 1) < 0.5; }));
    EXPECT_EQ(Var("s_connections"), 0);
    EXPECT_TRUE(Shows("127.0.0.1 left."));
    EXPECT_EQ(Error(), "Connection lost.");

    // A new client joins as anyone would, takes the slot, and plays once the host starts.
    std::unique_ptr<CPeerProcess> second;
    ASSERT_TRUE(Seat(second, port)) << Joined(second->OutputLines());
    EXPECT_EQ(Var("s_connections"), 1);
    EXPECT_EQ(Error(), "") << "the loss is over once a client has joined";
    PlaysToTheEnd(*second);
}

TEST_F(NetplayLoss, AClientLearnsItsHostIsGone) {
    std::unique_ptr<CPeerProcess> host;
    ASSERT_TRUE(JoinAHost(host)) << Joined(host->OutputLines());
    host->Kill();
    const auto killed = std::chrono::steady_clock::now();
    const bool told = StepUntil(nullptr, [&] { return Error() == "Connection lost."; });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    ASSERT_TRUE(told) << Error();
    EXPECT_LT(seconds, 2.0);
    std::printf("the client heard of the loss after %.3f s\n", seconds);
    ExpectTheHostGone();
}

// A host that hangs with its connection open sends nothing: the client shows the silence and
// drops it after thirty seconds (on its own clock) as if the connection had closed.
TEST_F(NetplayLoss, AClientDropsAHostSilentForThirtySeconds) {
    std::unique_ptr<CPeerProcess> host;
    ASSERT_TRUE(JoinAHost(host)) << Joined(host->OutputLines());
    host->Freeze();
    // What the host sent before it hung is taken first: its last ping starts the silence.
    for (int k = 0; k < 20; ++k) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double since = At("p_rtt_at", 0);
    clock.Advance(int64_t(since + 29'000'000 - CallReal("get_timer")));
    Frames(2);
    EXPECT_GE(At("p_rtt", 0), 29000);
    EXPECT_EQ(At("p_htt", 0), At("p_rtt", 0));
    EXPECT_EQ(At("p_active", 0), 1);
    EXPECT_EQ(Error(), "");
    clock.Advance(1'000'000);
    Frames(2);
    ExpectTheHostGone();
    host->Thaw();
}

// ---- a connection that never joined --------------------------------------------------------

// A plain socket beside the game's: the engine's handshake done by hand, then whatever the
// test sends. The host is stepped while it waits, as only its steps serve its sockets.
class CIntruder {
public:
    bool Open(int port, const std::function<void()>& step) {
        Close();
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
        if (!Await(kGreetingSize, step)) return false;
        uint8_t answer[kClientAnswerSize] = {};
        Net_WriteWord(answer, kClientWord1);
        Net_WriteWord(answer + 4, kClientWord2);
        Net_WriteWord(answer + 8, kClientAnswerSize);
        return SendRaw(std::vector<uint8_t>(answer, answer + sizeof answer)) &&
               Await(kServerReplySize, step);
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    ~CIntruder() { Close(); }
    bool SendRaw(const std::vector<uint8_t>& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                               ssize_t(bytes.size());
    }
    bool SendFramed(std::vector<uint8_t> payload) {
        std::vector<uint8_t> unit(kPacketHeaderSize);
        Net_WriteHeader(unit.data(), uint32_t(payload.size()));
        unit.insert(unit.end(), payload.begin(), payload.end());
        return SendRaw(unit);
    }
    bool Open() const { return fd_ >= 0; }

private:
    bool Await(size_t count, const std::function<void()>& step) {
        size_t got = 0;
        for (int k = 0; k < 2000 && got < count; ++k) {
            uint8_t buffer[64];
            const ssize_t n =
                ::recv(fd_, buffer, std::min(sizeof buffer, count - got), MSG_DONTWAIT);
            if (n == 0) return false;
            if (n > 0) got += size_t(n);
            if (got < count) step();
        }
        return got == count;
    }
    int fd_ = -1;
};

// A lobby chat line, a release of slot 1 and an input frame for slot 1, as the joined client
// would send them.
std::vector<std::vector<uint8_t>> InTheClientsName() {
    std::vector<uint8_t> chat = {253};
    for (char c : std::string("I am player 2"))
        chat.push_back(uint8_t(c));
    chat.push_back(0);
    return {chat, {19, 1}, {5, 1, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}};
}

using NetplayIdentity = NetplayLossTest;

TEST_F(NetplayIdentity, AConnectionThatDidNotJoinCannotSpeakForASlot) {
    const int port = Host();
    std::unique_ptr<CPeerProcess> client;
    ASSERT_TRUE(Seat(client, port)) << Joined(client->OutputLines());
    const double lines = Var("lobby_chat_lines");
    const auto step = [&] {
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    };
    // Each on a connection of its own: the host closes one whose first packet fails the join
    // check.
    CIntruder intruder;
    for (const std::vector<uint8_t>& packet : InTheClientsName()) {
        ASSERT_TRUE(intruder.Open(port, step));
        ASSERT_TRUE(intruder.SendFramed(packet));
        for (int k = 0; k < 20; ++k)
            step();
    }
    EXPECT_EQ(At("p_active", 1), 1);
    EXPECT_FALSE(Shows("< I am player 2"));
    EXPECT_EQ(Var("lobby_chat_lines"), lines);

    // Five seconds of framed garbage and unframed bytes, the connection opened again each
    // time the host closes it.
    uint32_t noise = 12345;
    const auto byte = [&] { return uint8_t((noise = noise * 1103515245u + 12345u) >> 16); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int units = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (!intruder.Open() || !intruder.SendFramed(InTheClientsName()[size_t(units % 3)])) {
            intruder.Open(port, step);
            continue;
        }
        std::vector<uint8_t> garbage(1 + byte() % 40);
        for (uint8_t& b : garbage)
            b = byte();
        garbage[0] = (units & 1) ? 19 : 253;
        intruder.SendFramed(garbage);
        intruder.SendRaw(garbage);
        ++units;
        step();
        ASSERT_EQ(At("p_active", 1), 1) << "after " << units << " units";
    }
    intruder.Close();
    EXPECT_GT(units, 10);
    EXPECT_EQ(Var("s_connections"), 1);
    EXPECT_FALSE(Shows("< I am player 2"));

    // The client never lost its slot and plays the game the host starts.
    PlaysToTheEnd(*client);
    EXPECT_GE(Var("frame"), kPlayedFrames);
}

}  // namespace
}  // namespace game_test
