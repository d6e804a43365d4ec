// The room of the player's hazard, death and End Step tests: the player test room with the
// character step, the mover, the death camera, the item hand-over, the music and the high
// scores recording their calls, so a player stays where the test puts it; and the statistics
// and level globals these sections read.
#pragma once

#include <string>

#include "tests/game/player/player_room.h"

namespace game_test {

class DeathStepRoom : public PlayerRoom {
protected:
    void StartStep();
    // An instance of a hazard or feature, its animation held still.
    CObjectInstance* Thing(int object, float x, float y);
    // The calls a recording stub saw, and the texts of each call's first argument.
    int Calls(const std::string& script) const;
    double Life(int slot = 1) const { return gm::GlobalReal("plife", slot); }
    void SetLife(double life, int slot = 1) { gm::SetGlobal("plife", life, slot); }
    double Var(CObjectInstance* p, const char* name) { return gm::GetReal(p, name); }
    // The player's own sprite of a pose ("sprDead" ...).
    double Pose(CObjectInstance* p, const char* pose) { return gm::GetReal(p, pose); }
};

}  // namespace game_test
