// Two people play over 127.0.0.1, each in a process of its own, through the pages only: the
// host starts a server from the HOST page, the client joins from the JOIN page, each says a
// line in the lobby, the host starts, and each moves its own player with its own keys. Both
// players exist on both machines, each moves only with its own machine's keys, and both
// machines play the same world frame by frame.
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"

namespace game_test {
namespace {

constexpr int kRightKey = 39, kActionKey = 88;
constexpr double kPeopleFrames = 300;  // lockstep frames both play
constexpr double kClientRight = 200;   // the client holds Right from this frame...
constexpr double kHostRight = 250;     // ...the host from this one
constexpr double kHold = 12;           // ...for this many frames
constexpr double kSkips[] = {20, 90};  // the host skips the intro and the splash
constexpr int kPeopleSeconds = 120;    // bound of every wait without progress
constexpr const char* kHostLine = "hello from the host";
constexpr const char* kClientLine = "hello from the client";

// One lockstep frame as one machine saw it: each player's x by its number, and the world.
struct SFrame {
    double frame = 0;
    double x[2] = {-1, -1};
    unsigned long long digest = 0;
};

class TwoPeopleTest : public NetplayTest {
protected:
    // The players of the world by their number (dp_index); -1 for one that is not there.
    SFrame Seen() {
        SFrame seen;
        seen.frame = Var("frame");
        gm::With(res::object::oPlayer1, Dp(), Dp(), [&](CObjectInstance* player, CObjectInstance*) {
            const int index = int(GetReal(player, "dp_index"));
            if (index == 0 || index == 1) seen.x[index] = GetReal(player, "x");
        });
        seen.digest = WorldDigest();
        return seen;
    }
    // The keys of this machine after this frame: Right from the sampling of its own stretch's
    // first frame on, and on the host the skips of the scenes before the title.
    void Keys(double frame, double rightFrom, bool host) {
        if (frame == rightFrom - 1) KeyDown(kRightKey);
        if (frame == rightFrom - 1 + kHold) KeyUp(kRightKey);
        if (!host) return;
        for (double skip : kSkips) {
            if (frame == skip) KeyDown(kActionKey);
            if (frame == skip + 3) KeyUp(kActionKey);
        }
    }
    // Plays the game's frames up to kPeopleFrames, pressing this machine's keys; what it saw.
    std::vector<SFrame> Play(CPeerProcess* peer, double rightFrom, bool host) {
        std::vector<SFrame> frames;
        double shown = -1;
        StepUntil(peer, [&] {
            if (Var("ingame") < 0.5 || Var("frame") == shown) return false;
            shown = Var("frame");
            frames.push_back(Seen());
            Keys(shown, rightFrom, host);
            return shown >= kPeopleFrames;
        });
        return frames;
    }
};

using TwoPeoplePeer = TwoPeopleTest;

// The client's machine: joins, says its line once the host's has come, plays, and prints
// what it saw.
TEST_F(TwoPeoplePeer, DISABLED_JoinsThroughThePages) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    StartMenu(true);
    JoinThroughPages(std::stoi(PeerSetting("PORT")));
    const bool seated = StepUntil(nullptr, [&] {
        return Var("mode") > 0.5 && At("p_active", 1) > 0.5 && At("p_local", 1) > 0.5;
    });
    std::printf("SEATED %d\n", seated);
    const auto heard = [&] {
        for (const std::string& line : LobbyLines())
            if (line == std::string("< ") + kHostLine) return true;
        return false;
    };
    if (StepUntil(nullptr, heard)) SayInLobby(kClientLine);
    for (const std::string& line : LobbyLines())
        std::printf("LOBBY %s\n", line.c_str());
    for (const SFrame& f : Play(nullptr, kClientRight, false))
        std::printf("FRAME %.0f %.17g %.17g %016llx\n", f.frame, f.x[0], f.x[1], f.digest);
    std::printf("DELAY %.0f\n", Var("delay"));
    std::fflush(stdout);
}

std::vector<SFrame> ParseFrames(const std::vector<std::string>& lines) {
    std::vector<SFrame> frames;
    for (const std::string& line : lines) {
        SFrame f;
        if (std::sscanf(line.c_str(), "FRAME %lf %lf %lf %llx", &f.frame, &f.x[0], &f.x[1],
                        &f.digest) == 4)
            frames.push_back(f);
    }
    return frames;
}

// The first frame at or after `from` in which the player's x differs from its x at `from`;
// -1 when it never does.
double FirstMove(const std::vector<SFrame>& frames, int player, double from) {
    double start = -1;
    for (const SFrame& f : frames) {
        if (f.frame == from) start = f.x[player];
        if (f.frame > from && start >= 0 && f.x[player] != start) return f.frame;
    }
    return -1;
}

// Whether the player's x stays the same over the frames [from, to].
bool Still(const std::vector<SFrame>& frames, int player, double from, double to) {
    double x = -2;
    for (const SFrame& f : frames) {
        if (f.frame < from || f.frame > to) continue;
        if (x == -2) x = f.x[player];
        if (f.x[player] != x) return false;
    }
    return x != -2;
}

using TwoPeopleNetplay = TwoPeopleTest;

TEST_F(TwoPeopleNetplay, EachMovesItsOwnPlayer) {
    StartMenu(true);
    const int port = FreePort();
    HostThroughPages(port);
    ASSERT_EQ(Var("mode"), 2) << gm::Get(Dp(), "ui_error").Str();
    CPeerProcess peer(
        {{"PORT", std::to_string(port)}, {"TEST", "TwoPeoplePeer.DISABLED_JoinsThroughThePages"}});
    const bool seated =
        StepUntil(&peer, [&] { return Var("s_connections") > 0.5 && At("p_active", 1) > 0.5; });
    ASSERT_TRUE(seated) << testing::PrintToString(peer.OutputLines());
    SayInLobby(kHostLine);
    const bool heard = StepUntil(&peer, [&] {
        for (const std::string& line : LobbyLines())
            if (line == std::string("< ") + kClientLine) return true;
        return false;
    });
    EXPECT_TRUE(heard);
    StartFromLobby();
    const std::vector<SFrame> host = Play(&peer, kHostRight, true);
    // The host serves its sockets only while it steps: it steps on until the peer has ended.
    StepUntil(&peer, [] { return false; });
    EXPECT_EQ(peer.Wait(kPeopleSeconds), 0);
    const std::vector<std::string> lines = peer.OutputLines();
    const std::vector<SFrame> client = ParseFrames(lines);
    if (HasFailure())
        for (const std::string& line : lines)
            if (line.rfind("FRAME", 0) != 0) std::printf("peer: %s\n", line.c_str());
    const auto has = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line == text) return true;
        return false;
    };
    EXPECT_TRUE(has("SEATED 1"));
    EXPECT_TRUE(has(std::string("LOBBY < ") + kHostLine));
    ASSERT_GE(host.size(), 2u);
    ASSERT_EQ(host.back().frame, kPeopleFrames);
    ASSERT_FALSE(client.empty());
    ASSERT_EQ(client.back().frame, kPeopleFrames);

    // Both players exist on both machines once the title has them.
    for (const auto* side : {&host, &client})
        for (const SFrame& f : *side)
            if (f.frame >= kClientRight - 10) {
                EXPECT_GE(f.x[0], 0) << "frame " << f.frame;
                EXPECT_GE(f.x[1], 0) << "frame " << f.frame;
            }
    // Each machine's Right moves its own player within the input delay and two frames, and
    // the other player stays where it is, on both machines.
    const double delay = Var("delay");
    EXPECT_TRUE(has("DELAY " + gm::Value(delay).Str()));
    for (const auto* side : {&host, &client}) {
        const char* name = side == &host ? "host" : "client";
        const double clientMoves = FirstMove(*side, 1, kClientRight);
        EXPECT_GT(clientMoves, kClientRight) << name;
        EXPECT_LE(clientMoves, kClientRight + delay + 2) << name;
        EXPECT_TRUE(Still(*side, 0, kClientRight, kHostRight)) << name;
        const double hostMoves = FirstMove(*side, 0, kHostRight);
        EXPECT_GT(hostMoves, kHostRight) << name;
        EXPECT_LE(hostMoves, kHostRight + delay + 2) << name;
    }
    // The same world on both machines, frame by frame.
    std::map<double, unsigned long long> hostDigests;
    for (const SFrame& f : host)
        hostDigests[f.frame] = f.digest;
    size_t compared = 0;
    for (const SFrame& f : client) {
        const auto found = hostDigests.find(f.frame);
        // Frame 0 is the one the start was announced in, before the world's first step.
        if (found == hostDigests.end() || f.frame < 1) continue;
        ++compared;
        EXPECT_EQ(found->second, f.digest) << "frame " << f.frame;
        if (found->second != f.digest) break;
    }
    EXPECT_GE(compared, size_t(kPeopleFrames) - 3);
}

}  // namespace
}  // namespace game_test
