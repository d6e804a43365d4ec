// The player tests' room: the real controller's local play entered from the netplay room into
// a 640 x 480 room holding oGlobals, with two views (view 1 at x 320), the run globals a run
// starts with, and the level rooms emptied so a test can go to them; the sound scripts record
// their calls.
#pragma once

#include <functional>
#include <initializer_list>

#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {

class PlayerRoom : public GameHarness {
protected:
    // Starts the game in the test room; the run globals are set, one player plays.
    void StartRoom();
    // The globals a run starts with (the run-state scripts set them in the game): the player
    // globals of the harness, no damage or kills counted, no time, the level flags off.
    void SetRunGlobals();
    // The number of players the netplay controller reports; more than one is two-player play.
    void SetPlayers(int players);
    // A player created at (x, y), its Create run.
    CObjectInstance* Player(float x, float y);
    // Goes to a room (its instances and creation code removed for rLevel, rTutorial and rRorir).
    void GoTo(int room);
    // A script of the game by name, with `self` as the calling instance.
    gm::Value Run(const char* script, CObjectInstance* self,
                  std::initializer_list<gm::Value> args = {});
    // The sounds the sound scripts were asked to play: each call's first argument.
    std::vector<double> Sounds(const char* script) const;

    // Local play, unless a suite keeps the stand-in (game_harness.h lists them and why).
    PlayerRoom() { controller = EController::kLocalPlay; }
    CObjectInstance* self_ = nullptr;  // a plain instance to call scripts as
    // A further change to the game before StartRoom packs it.
    std::function<void(SPackGame&)> editGame;
};

}  // namespace game_test
