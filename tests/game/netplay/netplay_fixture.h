// The real netplay controller in the real game, booted into its menu room: scripts called on
// the controller by name, its variables and array cells read by name.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/code/vm_array.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"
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
    double At(const char* name, int k) { return gm::GetReal(Dp(), name, k); }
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

    static constexpr int kBootFrames = 12;
    int probeSteps_ = 0;         // Step events of the probe since the start
    int probeMismatches_ = 0;    // engine steps where the probe's steps and the frames differ
    int probeTwiceRunning_ = 0;  // engine steps where the probe stepped after a step that did
    bool probeStepped_ = false;
};

}  // namespace game_test
