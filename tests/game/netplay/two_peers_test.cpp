// Two peers on 127.0.0.1: this process hosts, a second process of this program joins in its
// peer mode. The join request and the admission sequence byte for byte, a refused version, the
// common seed and start, and lockstep: the probe once per frame, a held button seen in the same
// frame on both sides, identical input traces, and a chat line in the same frame.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/code/code_compiled.h"
#include "game/shared/game_code.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"

namespace game_test {
namespace {

constexpr int kJumpKey = 90;
constexpr double kFrames = 30;     // lockstep frames both peers play
constexpr double kPressFrom = 10;  // the client holds the button from this frame's sampling
constexpr double kChatAt = 15;     // the client queues its chat line in this frame
constexpr int kSeconds = 120;      // real-time bound of every wait without progress

// ---- the peer mode: the client side, driven by its settings -------------------------------

// What either side waits on: the session's mode, then the lockstep frames.
class TwoPeersTest : public NetplayTest {
protected:
    double Progress() { return Var("ingame") > 0.5 ? 16 + Var("frame") : Var("mode"); }
};

class NetplayPeer : public TwoPeersTest {};

TEST_F(NetplayPeer, DISABLED_Runs) {
    StartMenu(true);
    if (!PeerSetting("VERSION").empty())
        gm::Set(Dp(), "game_version", std::stod(PeerSetting("VERSION")));
    gm::Set(Dp(), "debug_packets", 1);
    gm::Set(Dp(), "debug_inputs", 1);
    const int port = std::stoi(PeerSetting("PORT"));
    // As the client page does: the server's address and port are the controller's own, which
    // the client gives the server's players.
    gm::Set(Dp(), "c_mip", "127.0.0.1");
    gm::Set(Dp(), "c_mport", port);
    ASSERT_EQ(Run(res::script::dp_join, {gm::Get(Dp(), "c_mip"), gm::Get(Dp(), "c_mport")}).Real(),
              1);
    bool connected = false, pressed = false, chatted = false, seeded = false;
    double shown = -1;
    for (CStallDeadline deadline(kSeconds); deadline.Alive(Progress());) {
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        // A refusal puts the session back to none with its reason (possibly within the step
        // that connected).
        if (Var("mode") > 0.5) connected = true;
        if ((connected || !gm::Get(Dp(), "ui_error").Str().empty()) && Var("mode") < 0.5) {
            std::printf("ERROR %s\n", gm::Get(Dp(), "ui_error").Str().c_str());
            break;
        }
        if (Var("ingame") < 0.5) continue;
        if (!seeded) std::printf("SEED %.0f\n", Var("seed"));
        seeded = true;
        const double frame = Var("frame");
        if (frame != shown) {
            shown = frame;
            for (int slot = 0; slot < int(Var("players")); ++slot)
                std::printf("STATE %.0f %d %d %s\n", frame, slot,
                            int(Cell("p_buttons_pressed", slot, 0)),
                            gm::Get(Dp(), "p_text", slot).Str().c_str());
        }
        if (frame >= kPressFrom - 1 && !pressed) {
            KeyDown(kJumpKey);
            pressed = true;
        }
        if (frame >= kChatAt && !chatted) {
            Run(res::script::dp_text_send, {Run(res::script::dp_follow_next), "hello"});
            chatted = true;
        }
        if (frame >= kFrames) break;
    }
    std::printf("PROBE %d %d\n", probeMismatches_, probeTwiceRunning_);
    std::fflush(stdout);
}

// ---- the host side --------------------------------------------------------------------------

std::vector<uint8_t> g_joinRequest;
TScriptFunction g_realQueueData = nullptr;

// The join check as the game has it, after noting the request's bytes.
VMValue* RecordingQueueData(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                            int argc, VMValue** args) {
    const gm::Value buffer = gm::Arg(argc, args, 1);
    g_joinRequest.clear();
    for (int k = 0; k < gm::Arg(argc, args, 2).Int(); ++k)
        g_joinRequest.push_back(
            uint8_t(gm::Call(nullptr, nullptr, "buffer_peek", {buffer, k, 1}).Int()));
    return g_realQueueData(self, other, result, argc, args);
}

class NetplayTwoPeers : public TwoPeersTest {
protected:
    void HostWithProbe() {
        for (const SCompiledCodeEntry& entry : GameCode_Table())
            if (std::string(entry.name) == "qvs_Script_dp_sv_queue_data")
                g_realQueueData = entry.script;
        ReplaceScript("dp_sv_queue_data", RecordingQueueData);
        g_joinRequest.clear();
        StartMenu(true);
        // The lobby page would set the delay from the loopback's latency: play at the default.
        gm::Set(Dp(), "texty_autodelay", 0);
        port_ = FreePort();
        ASSERT_EQ(Run(res::script::dp_host, {port_}).Real(), 1);
    }
    // Steps this side until the condition holds or the peer has ended; true when it held.
    // The connection count counts as progress too while the host waits for its client.
    template <class Condition>
    bool StepUntil(CPeerProcess& peer, Condition condition) {
        for (CStallDeadline deadline(kSeconds);
             deadline.Alive(Progress() + 4 * Var("s_connections"));) {
            if (condition()) return true;
            int code = 0;
            if (peer.Ended(&code)) return condition();
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    int port_ = 0;
};

// The position of the first line from `from` on that equals the text, or npos.
size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    for (size_t k = from; k < lines.size(); ++k)
        if (lines[k] == text) return k;
    return std::string::npos;
}

void ShowPeer(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.rfind("Received", 0) == 0 || line.rfind("Sent", 0) == 0 ||
            line.rfind("STATE", 0) == 0 || line.rfind("ERROR", 0) == 0 ||
            line.rfind("SEED", 0) == 0 || line.rfind("PROBE", 0) == 0)
            std::printf("peer: %s\n", line.c_str());
}

// The frame of the first state line in which slot 1 carries the chat line; -1 for none.
double ChatFrame(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        double frame = 0;
        int slot = 0, pressed = 0;
        char text[16] = {};
        if (std::sscanf(line.c_str(), "STATE %lf %d %d %15s", &frame, &slot, &pressed, text) == 4 &&
            slot == 1 && std::string(text) == "hello")
            return frame;
    }
    return -1;
}

TEST_F(NetplayTwoPeers, AWrongVersionIsRefusedAlone) {
    HostWithProbe();
    CPeerProcess peer({{"PORT", std::to_string(port_)}, {"VERSION", "1112"}});
    StepUntil(peer, [] { return false; });
    const std::vector<std::string> lines = peer.OutputLines();
    ASSERT_EQ(g_joinRequest.size(), 9u);
    EXPECT_EQ(std::vector<uint8_t>(g_joinRequest.begin() + 4, g_joinRequest.begin() + 8),
              (std::vector<uint8_t>{0x58, 0x04, 0, 0}));  // 1112
    const size_t refusal = Find(lines, "Received F1 ");
    EXPECT_NE(refusal, std::string::npos);
    // Nothing else came from the host, and the client shows the reason.
    size_t received = 0;
    for (const std::string& line : lines)
        received += line.rfind("Received ", 0) == 0;
    EXPECT_EQ(received, 1u);
    EXPECT_NE(Find(lines, "ERROR Version mismatch."), std::string::npos);
    EXPECT_EQ(Var("s_qlength"), 0);
    EXPECT_EQ(Var("s_connections"), 0);
    EXPECT_EQ(At("p_active", 1), 0);
    if (HasFailure()) ShowPeer(lines);
}

TEST_F(NetplayTwoPeers, AnAdmittedClientPlaysInLockstep) {
    HostWithProbe();
    gm::Set(Dp(), "debug_inputs", 1);
    testing::internal::CaptureStdout();
    CPeerProcess peer({{"PORT", std::to_string(port_)}});
    const bool seated =
        StepUntil(peer, [&] { return Var("s_connections") > 0.5 && At("p_active", 1) > 0.5; });
    if (seated) Run(res::script::dp_hoststart);
    std::vector<std::string> hostStates;
    double shown = -1;
    // The host steps on until the peer has ended: it serves its sockets only while it steps,
    // and a peer a frame behind still waits for what the host sends.
    StepUntil(peer, [&] {
        if (Var("ingame") > 0.5 && Var("frame") != shown) {
            shown = Var("frame");
            for (int slot = 0; slot < 2; ++slot)
                hostStates.push_back("STATE " + gm::Value(shown).Str() + " " +
                                     std::to_string(slot) + " " +
                                     std::to_string(int(Cell("p_buttons_pressed", slot, 0))) + " " +
                                     gm::Get(Dp(), "p_text", slot).Str());
        }
        return false;
    });
    const double hostSeed = Var("seed");
    const std::vector<std::string> hostLines = SplitLines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(peer.Wait(kSeconds), 0);
    const std::vector<std::string> lines = peer.OutputLines();
    ASSERT_TRUE(seated);

    // The join request: game id, version 1111, the empty password.
    ASSERT_EQ(g_joinRequest.size(), 9u);
    const uint32_t id = uint32_t(int64_t(Var("game_id")));
    EXPECT_EQ(std::vector<uint8_t>(g_joinRequest.begin(), g_joinRequest.begin() + 4),
              (std::vector<uint8_t>{uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16),
                                    uint8_t(id >> 24)}));
    EXPECT_EQ(std::vector<uint8_t>(g_joinRequest.begin() + 4, g_joinRequest.end()),
              (std::vector<uint8_t>{0x57, 0x04, 0, 0, 0}));
    // The admission, in order.
    size_t at = 0;
    for (const char* packet :
         {"Received 11 02 ", "Received 0B 00 00 FE FF FF FF ", "Received 0B 01 00 FF FF FF FF ",
          "Received FC 03 ", "Received F2 "}) {
        at = Find(lines, packet, at);
        EXPECT_NE(at, std::string::npos) << packet;
        if (at == std::string::npos) break;
    }
    // Both in the game from the same seed.
    EXPECT_NE(Find(lines, "SEED " + gm::Value(hostSeed).Str()), std::string::npos);
    EXPECT_EQ(Var("ingame"), 1);
    EXPECT_GE(Var("frame"), kFrames);

    // Lockstep: the probe, the button, the traces and the chat line.
    EXPECT_EQ(probeMismatches_, 0);
    EXPECT_EQ(probeTwiceRunning_, 0);
    EXPECT_NE(Find(lines, "PROBE 0 0"), std::string::npos);
    for (double frame = 1; frame <= kFrames; ++frame) {
        const std::string line = "STATE " + gm::Value(frame).Str() + " 1 ";
        const bool first = frame == kPressFrom + 3;
        for (const std::vector<std::string>* side :
             std::initializer_list<const std::vector<std::string>*>{&hostStates, &lines}) {
            std::string seen;
            for (const std::string& state : *side)
                if (state.rfind(line, 0) == 0) seen = state.substr(line.size());
            EXPECT_EQ(seen.rfind(first ? "32" : "0", 0), 0u)
                << "frame " << frame << (side == &lines ? " client" : " host") << ": " << seen;
        }
    }
    std::vector<std::string> hostTrace = InputTrace(hostLines), clientTrace = InputTrace(lines);
    const size_t perFrame = 3;  // the frame line and one per slot
    hostTrace.resize(std::min(hostTrace.size(), size_t(kFrames) * perFrame));
    clientTrace.resize(std::min(clientTrace.size(), size_t(kFrames) * perFrame));
    EXPECT_EQ(hostTrace.size(), size_t(kFrames) * perFrame);
    EXPECT_EQ(hostTrace, clientTrace);
    EXPECT_EQ(ChatFrame(hostStates), ChatFrame(lines));
    EXPECT_GE(ChatFrame(lines), kChatAt);
    if (HasFailure()) ShowPeer(lines);
}

}  // namespace
}  // namespace game_test
