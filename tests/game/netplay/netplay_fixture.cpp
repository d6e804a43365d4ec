// The netplay fixture's boot and its probe.
#include "tests/game/netplay/netplay_fixture.h"

#include "game/netplay/netplay_trace.h"

namespace game_test {
namespace {

constexpr int kBackspaceKey = 8, kEnterKey = 13;
// Where the pages put their controls, in game pixels (the text's middle).
constexpr int kMenuJoin[] = {160, 108}, kMenuHost[] = {160, 128};
constexpr int kTabFirstField[] = {80, 25}, kTabSecondField[] = {80, 37};
constexpr int kHostStartServer[] = {75, 49}, kJoinConnect[] = {50, 61};
constexpr int kLobbyChatField[] = {40, 233}, kLobbyStart[] = {237, 61};

int* g_probeCounter = nullptr;
void ProbeStep(CObjectInstance*, CObjectInstance*) {
    if (g_probeCounter) ++*g_probeCounter;
}

}  // namespace

void NetplayTest::StartMenu(bool probe) {
    g_probeCounter = &probeSteps_;
    if (probe) {
        StartMenuWithProbe({{3, 0, AddEvent("qvs_Object_oProbe_Step_0", ProbeStep)}});
        return;
    }
    controller = EController::kReal;
    StartRealData();
    Frames(kBootFrames);
    ASSERT_NE(Dp(), nullptr);
}

void NetplayTest::StartMenuWithProbe(const std::vector<SPackEvent>& events) {
    controller = EController::kReal;
    StartEdited([&](SPackGame& game) {
        SPackObject& object = game.objects[size_t(res::object::oReserved460)];
        object.name = "oProbe";
        object.events = events;
        object.persistent = true;
        for (SPackRoom& room : game.rooms)
            if (room.name == "rm_dp") room.instances.push_back({32, 32, object.index, 299999});
    });
    Frames(kBootFrames);
    ASSERT_NE(Dp(), nullptr);
}

void NetplayTest::Step() {
    const int before = probeSteps_;
    const double frame = Var("frame");
    // The lockstep paces the world from the first step after the game's start on.
    const bool playing = Var("ingame") > 0.5;
    Frames(1);
    if (!playing) return;
    const int stepped = probeSteps_ - before;
    if (stepped != int(Var("frame") - frame)) ++probeMismatches_;
    if (stepped && probeStepped_) ++probeTwiceRunning_;
    probeStepped_ = stepped > 0;
}

}  // namespace game_test

namespace game_test {

uint64_t NetplayTest::WorldDigest() {
    return Netplay_WorldDigest(Dp());
}

void NetplayTest::Click(int x, int y) {
    MouseMove(x, y);
    Frames(1);
    MouseButton(1, true);
    Frames(2);
    MouseButton(1, false);
    Frames(2);
}

void NetplayTest::Tap(int key) {
    KeyDown(key);
    Frames(1);
    KeyUp(key);
    Frames(1);
}

void NetplayTest::HostThroughPages(int port) {
    Click(kMenuHost[0], kMenuHost[1]);
    Click(kTabFirstField[0], kTabFirstField[1]);
    const std::string shown = gm::Get(Dp(), "keyboard_string").Str();
    for (size_t k = 0; k < shown.size(); ++k)
        Tap(kBackspaceKey);
    TypeText(std::to_string(port));
    Frames(1);
    Click(kHostStartServer[0], kHostStartServer[1]);
}

void NetplayTest::JoinThroughPages(int port) {
    Click(kMenuJoin[0], kMenuJoin[1]);
    Click(kTabFirstField[0], kTabFirstField[1]);
    for (size_t k = gm::Get(Dp(), "keyboard_string").Str().size(); k > 0; --k)
        Tap(kBackspaceKey);
    TypeText("127.0.0.1");
    Frames(1);
    Click(kTabSecondField[0], kTabSecondField[1]);
    for (size_t k = gm::Get(Dp(), "keyboard_string").Str().size(); k > 0; --k)
        Tap(kBackspaceKey);
    TypeText(std::to_string(port) + "7");
    Frames(1);
    Tap(kBackspaceKey);
    Click(kJoinConnect[0], kJoinConnect[1]);
}

void NetplayTest::StartFromLobby() {
    Click(kLobbyStart[0], kLobbyStart[1]);
}

void NetplayTest::SayInLobby(const std::string& text) {
    Click(kLobbyChatField[0], kLobbyChatField[1]);
    TypeText(text);
    Frames(1);
    Tap(kEnterKey);
}

std::vector<std::string> NetplayTest::LobbyLines() {
    std::vector<std::string> lines;
    for (int k = 0; k < int(Var("lobby_chat_lines")); ++k)
        lines.push_back(gm::Get(Dp(), "lobby_chat_line", k).Str());
    return lines;
}

}  // namespace game_test
