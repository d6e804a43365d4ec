// The exits tests' room: the player room with the rooms doors lead to emptied, the ground
// test and the level's exit check answered by the test, and the music and sound recorded.
#pragma once

#include <string>

#include "tests/game/player/player_room.h"

namespace game_test {

class ExitRoom : public PlayerRoom {
protected:
    void StartExits();
    // The current room's index.
    int Room();
    // Steps one frame, so that a requested room change takes place.
    void Settle() { Frames(1); }
    // A player at (x, y) entering a door or exit this step: pay held, on the ground.
    CObjectInstance* PayingPlayer(float x, float y);
    // The player with dp_index 1, or null.
    CObjectInstance* SecondPlayer();
    // The player's Animation End, performed as the engine does when its animation wraps.
    void AnimationEnd(CObjectInstance* p);
    // The number of calls a recording stub saw.
    int Calls(const char* script) const;
    std::string GlobalText(const char* name, int index = gm::kNoIndex);

    bool onGround_ = true;        // what platformCharacterIs(ON_GROUND) answers
    double exitCheck_ = 0;        // what scrPlayerExitCheck answers
    bool realExitCheck_ = false;  // the game's own exit check instead
};

}  // namespace game_test
