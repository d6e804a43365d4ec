// The run state tests' start: the real start-up rooms up to the netplay room, a run's globals
// as oGlobals and a game start give them, then one room of the game holding the instances the
// test places; drawing builtins can be recorded as in the shared scripts' tests.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/game/shared/shared_fixture.h"

namespace game_test {

class RunStateRoom : public SharedScriptsTest {
protected:
    // Starts the game and stays in the netplay room with the run's globals made.
    void StartRun(const std::function<void(SPackGame&)>& edit = {});
    // The same, then enters `room` with its placed instances replaced by `placed` when given;
    // `edit` may change the game before packing.
    void StartIn(int room, std::optional<std::vector<SPackInstance>> placed = std::nullopt,
                 const std::function<void(SPackGame&)>& edit = {});
    // Goes to the room and runs the frame that enters it.
    void GoTo(int room);
    // A player figure with nothing of its own: the base player object, visible, number n.
    CObjectInstance* PlayerFigure(float x, float y, int number = 0);
    CObjectInstance* Dp() { return First(dpObject_); }
    // Runs one frame with a player's button pressed.
    void Press(int player, int button);
    // The recorded draw_text calls as "x y text".
    std::vector<std::string> Texts();

private:
    int dpObject_ = 0;
};

}  // namespace game_test
