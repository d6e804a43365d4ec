// The run state tests' start: the real start-up rooms up to the netplay room, a run's globals
// as oGlobals gives them, the real controller's local play (its quick play runs the game's
// start), then one room of the game holding the instances the test places; drawing builtins
// can be recorded as in the shared scripts' tests.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/game/shared/shared_fixture.h"

namespace game_test {

class RunStateRoom : public SharedScriptsTest {
protected:
    // Starts the game with the run's globals made and local play started, in an empty room
    // after the netplay room.
    void StartRun(const std::function<void(SPackGame&)>& edit = {});
    // The same, then enters `room` with its placed instances replaced by `placed` when given;
    // `edit` may change the game before packing.
    void StartIn(int room, std::optional<std::vector<SPackInstance>> placed = std::nullopt,
                 const std::function<void(SPackGame&)>& edit = {});
    // Goes to the room: entered as the end of a world step enters it, before its first step.
    void GoTo(int room);
    // A player figure with nothing of its own: the base player object, visible, number n.
    CObjectInstance* PlayerFigure(float x, float y, int number = 0);
    CObjectInstance* Dp() { return First(dpObject_); }
    // A tap of a player's button: one frame with it down, then one with it up.
    void Press(int player, int button);
    // The recorded draw_text calls as "x y text".
    std::vector<std::string> Texts();

    // Local play unless a suite keeps the stand-in (game_harness.h lists them and why); with
    // it the start calls dp_start itself, a room is entered by a frame and a press lasts one
    // frame.
    RunStateRoom() { controller = EController::kLocalPlay; }

private:
    int dpObject_ = 0;
};

}  // namespace game_test
