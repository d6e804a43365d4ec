// The real netplay controller in the real game, booted into its menu room: scripts called on
// the controller by name, its variables and array cells read by name.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/code/vm_array.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"
#include "tests/game/netplay/peer_process.h"
#include "tools/formpack/pack_game.h"

namespace game_test {

class NetplayTest : public GameHarness {
protected:
    // Boots the real data with the real controller into rm_dp; with a probe, a persistent
    // instance there counts its Step events.
    void StartMenu(bool probe = false);
    // The same boot with a persistent probe of these events (code from AddEvent) in rm_dp.
    void StartMenuWithProbe(const std::vector<SPackEvent>& events);
    // One engine step, watching the probe: it must step exactly once per lockstep frame run
    // and never in two engine steps running.
    void Step();
    // The controller; looked up afresh, as a room change moves persistent instances.
    CObjectInstance* Dp() { return First(res::object::dp); }
    // A framework script on the controller.
    gm::Value Run(int script, std::initializer_list<gm::Value> args = {}) {
        return gm::Script(Dp(), Dp(), script, args);
    }
    double Var(const char* name) { return gm::GetReal(Dp(), name); }
    // 0 while the variable is no array or the element was never written, as the controller's
    // own reads: a test may look at a slot before the lobby has made it.
    double At(const char* name, int k) { return np::AtR(Dp(), name, k); }
    double Cell(const char* name, int row, int column) {
        return gm::GetReal(Dp(), name, row * ARRAY_ROW_STRIDE + column);
    }
    // Engine frames until the controller has played `frame` lockstep frames (at most `limit`).
    int FramesUntilLockstep(double frame, int limit = 200) {
        int steps = 0;
        while (Var("frame") < frame && steps < limit) {
            Frames(1);
            ++steps;
        }
        return steps;
    }

    // The world after a lockstep frame: the room and every instance's object, position,
    // sprite and frame, in the engine's order.
    uint64_t WorldDigest();

    // The pages driven as a person does, in the window's pixels (the harness draws the game at
    // scale 1): a click held over two frames, a key tapped, text typed.
    void Click(int x, int y);
    void Tap(int key);
    // From the main menu: HOST, the port field cleared with Backspace and typed, Start server.
    void HostThroughPages(int port);
    // From the main menu: JOIN, the address and the port typed into their fields (the port with
    // a stray digit taken back with Backspace), Connect.
    void JoinThroughPages(int port);
    // The host's [Start] in the lobby.
    void StartFromLobby();
    // A line typed into the lobby's chat field and sent with Enter.
    void SayInLobby(const std::string& text);
    // The lobby lines shown, newest first.
    std::vector<std::string> LobbyLines();

    // What moves while a session goes on: the mode, connections, the seat of slot 1 and the
    // lobby's lines before the game, the lockstep frames in it.
    double SessionMark() {
        return Var("ingame") > 0.5 ? 16 + Var("frame")
                                   : Var("mode") + 4 * Var("s_connections") +
                                         8 * At("p_active", 1) + Var("lobby_chat_lines");
    }
    // Steps this side, a moment apart, until the condition holds (true), or until the peer
    // (when one is given) has ended or the session has stood still for two minutes (false).
    template <class Condition>
    bool StepUntil(CPeerProcess* peer, Condition condition) {
        for (CStallDeadline deadline(120); deadline.Alive(SessionMark());) {
            if (condition()) return true;
            int code = 0;
            if (peer && peer->Ended(&code)) return condition();
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }

    static constexpr int kBootFrames = 12;
    int probeSteps_ = 0;         // Step events of the probe since the start
    int probeMismatches_ = 0;    // engine steps where the probe's steps and the frames differ
    int probeTwiceRunning_ = 0;  // engine steps where the probe stepped after a step that did
    bool probeStepped_ = false;
};

}  // namespace game_test
