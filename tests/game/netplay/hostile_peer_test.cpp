// A hostile peer against the real controller: texts longer than the peer could have typed are
// cut where they arrive, with one console line each, and a script that holds every place of the
// host (silent, or through the engine's handshake without ever asking to join) does not keep a
// real joiner from the pages out.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/code/utf8.h"
#include "engine/networking/network_protocol.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_server.h"
#include "engine/platform/console_log.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"

namespace game_test {
namespace {

// The connection a remote slot's holder speaks through; the packets are handed over by hand.
constexpr double kHostileHolder = 7;
constexpr int kLobbyChatKind = 253;
constexpr int kFrameEntry = 5;

class HostilePeer : public NetplayTest {
protected:
    void SetUp() override {
        previous_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
    }
    void TearDown() override {
        DebugConsole().SetSink(previous_);
        NetplayTest::TearDown();
    }
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1))
            ++n;
        return n;
    }
    gm::Value Builtin(const char* name, std::initializer_list<gm::Value> args) {
        return gm::Call(Dp(), Dp(), name, args);
    }
    // A packet in a buffer of its own: the kind byte, then what `fill` writes.
    template <class Fill>
    gm::Value Packet(int kind, Fill fill) {
        const gm::Value buffer = Builtin("buffer_create", {1024, 1, 1});  // a grow buffer
        Builtin("buffer_write", {buffer, np::kU8, kind});
        fill(buffer);
        return buffer;
    }
    // The packet handed to a handler of the controller as from the holder's connection.
    void Deliver(int handler, const gm::Value& buffer) {
        gm::Set(Dp(), "e_length", Builtin("buffer_tell", {buffer}));
        Builtin("buffer_seek", {buffer, 0, 0});
        gm::Set(Dp(), "e_buffer", buffer);
        gm::Set(Dp(), "e_ip", "127.0.0.1");
        gm::Set(Dp(), "e_port", 40000);
        gm::Set(Dp(), "e_socket", kHostileHolder);
        Run(handler);
        Builtin("buffer_delete", {buffer});
    }
    std::string log_;
    TConsole::Sink previous_;
};

// A unit test of the receiving handlers: the packets are put in their hands, as the network
// event would. The in-frame text of 200 KB keeps the 100 characters the chat's typing allows;
// a lobby line of 1 MB keeps the 1024 the typed-text buffer holds, on the host and on a client.
TEST_F(HostilePeer, TextsLongerThanThePeerCouldTypeAreCutWhereTheyArrive) {
    StartMenu();
    Run(res::script::dp_hostlocal);
    Run(res::script::dp_player_set_remote, {1, kHostileHolder, "127.0.0.1", 40000});
    Run(res::script::dp_hoststart);
    ASSERT_EQ(Var("ingame"), 1);
    const std::string chat(200 * 1024, 'w');
    gm::Set(Dp(), "f_text", chat, Bindings_Cell(0, kFrameEntry));
    Deliver(res::script::dp_ingamedata, Packet(kFrameEntry, [&](const gm::Value& buffer) {
                Builtin("buffer_write", {buffer, np::kU8, 1});  // the slot
                Run(res::script::dp_input_write, {0, kFrameEntry, buffer});
            }));
    EXPECT_EQ(Cell("f_ready", 1, kFrameEntry), 1);
    EXPECT_EQ(gm::Get(Dp(), "f_text", Bindings_Cell(1, kFrameEntry)).Str(), std::string(100, 'w'));
    EXPECT_EQ(Count("A peer's chat line of a frame of 204800 characters was cut to 100; 204700 "
                    "dropped\n"),
              1u)
        << log_;

    // Characters, not bytes: a line of two-byte letters keeps 1024 of them.
    std::string line;
    for (int k = 0; k < 512 * 1024; ++k)
        UTF8_EncodeChar(line, 0x0416);
    const struct {
        const char* side;
        int handler;
        double mode;
    } sides[] = {{"host", res::script::dp_sv_lobby_data, 2},
                 {"client", res::script::dp_cl_lobby_data, 1}};
    for (const auto& side : sides) {
        Stop();
        StartMenu();
        Run(res::script::dp_hostlocal);
        gm::Set(Dp(), "mode", side.mode);
        gm::Set(Dp(), "c_msocket", kHostileHolder);
        log_.clear();
        Deliver(side.handler, Packet(kLobbyChatKind, [&](const gm::Value& buffer) {
                    Builtin("buffer_write", {buffer, np::kString, line});
                }));
        const std::vector<std::string> lines = LobbyLines();
        ASSERT_FALSE(lines.empty()) << side.side;
        EXPECT_EQ(lines[0].size(), 2 + 2 * 1024u) << side.side;
        EXPECT_EQ(UTF8_Length(lines[0]), 2 + 1024u) << side.side;
        EXPECT_EQ(Count("A peer's lobby chat line of 524288 characters was cut to 1024; 523264 "
                        "dropped\n"),
                  1u)
            << side.side << log_;
    }
}

// A script that holds every place of a host: it keeps eight connections open and opens a new
// one for each that ends, either silent or through the engine's handshake without ever asking
// to join. It runs beside the host in a thread of its own.
class CPlaceHolder {
public:
    CPlaceHolder(int port, bool answers)
        : thread_([this, port, answers] { Hold(port, answers); }) {}
    ~CPlaceHolder() {
        stop_ = true;
        thread_.join();
    }

private:
    static int Open(int port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
        return fd;
    }
    void Hold(int port, bool answers) {
        constexpr int kPlaces = 8;
        std::vector<int> fds(kPlaces, -1);
        std::vector<bool> answered(kPlaces, false);
        std::vector<uint8_t> answer(kClientAnswerSize, 0);
        Net_WriteWord(answer.data(), kClientWord1);
        Net_WriteWord(answer.data() + 4, kClientWord2);
        Net_WriteWord(answer.data() + 8, kClientAnswerSize);
        while (!stop_) {
            for (int k = 0; k < kPlaces; ++k) {
                if (fds[k] < 0) {
                    fds[k] = Open(port);
                    answered[k] = false;
                    continue;
                }
                pollfd p{fds[k], POLLIN, 0};
                if (poll(&p, 1, 0) <= 0) continue;
                uint8_t bytes[256];
                const ssize_t n = recv(fds[k], bytes, sizeof bytes, 0);
                if (n > 0 && answers && !answered[k]) {
                    send(fds[k], answer.data(), answer.size(), MSG_NOSIGNAL);
                    answered[k] = true;
                } else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                    close(fds[k]);
                    fds[k] = -1;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

using HostilePeerJoiner = HostilePeer;

// The real joiner's machine: joins through the pages and stays until its host lets it go.
TEST_F(HostilePeerJoiner, DISABLED_JoinsThroughThePages) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    StartMenu();
    JoinThroughPages(std::stoi(PeerSetting("PORT")));
    const bool seated = StepUntil(nullptr, [&] {
        return Var("mode") > 0.5 && At("p_active", 1) > 0.5 && At("p_local", 1) > 0.5;
    });
    std::printf("SEATED %d\n", seated);
    // Seated: it waits for the host to close the session.
    StepUntil(nullptr, [&] { return Var("mode") < 0.5; });
}

enum class EAttack { kNone, kSilent, kHandshaking };

class HostilePeerPlaces : public HostilePeer, public ::testing::WithParamInterface<EAttack> {
protected:
    // The host's frames at their own pace, a sixtieth of a second apart, so that the game's
    // clock and the deadlines it keeps run as they do for a player; until the condition holds
    // (true), the peer has ended or the seconds are over (false).
    template <class Condition>
    bool StepInRealTime(CPeerProcess* peer, int seconds, Condition condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            int code = 0;
            if (peer && peer->Ended(&code)) return condition();
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
        }
        return false;
    }
};

TEST_P(HostilePeerPlaces, ARealJoinerGetsInWithinTenSecondsWhileAScriptHoldsEveryPlace) {
    StartMenu();
    const int port = FreePort();
    HostThroughPages(port);
    ASSERT_EQ(Var("mode"), 2) << gm::Get(Dp(), "ui_error").Str();
    std::unique_ptr<CPlaceHolder> attack;
    if (GetParam() != EAttack::kNone) {
        attack = std::make_unique<CPlaceHolder>(port, GetParam() == EAttack::kHandshaking);
        // The script has taken every place before the joiner comes.
        EXPECT_TRUE(StepInRealTime(nullptr, 5, [&] {
            return Network_Slot(int(Var("s_asocket")))->server->ClientCount() == 8;
        }));
    }
    const auto start = std::chrono::steady_clock::now();
    CPeerProcess joiner({{"PORT", std::to_string(port)},
                         {"TEST", "HostilePeerJoiner.DISABLED_JoinsThroughThePages"}});
    const bool seated = StepInRealTime(
        &joiner, 30, [&] { return Var("s_connections") > 0.5 && At("p_active", 1) > 0.5; });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("joined after %.2f s (the joiner's start included)\n", seconds);
    EXPECT_TRUE(seated && Var("s_connections") > 0.5)
        << testing::PrintToString(joiner.OutputLines());
    EXPECT_LT(seconds, 10);
    Run(res::script::dp_reset);
    StepUntil(&joiner, [] { return false; });
    joiner.Wait(20);
}

std::string AttackName(const ::testing::TestParamInfo<EAttack>& info) {
    static const char* const kNames[] = {"NoScript", "Silent", "Handshaking"};
    return kNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostilePeerPlaces,
                         ::testing::Values(EAttack::kNone, EAttack::kSilent, EAttack::kHandshaking),
                         AttackName);

}  // namespace
}  // namespace game_test
