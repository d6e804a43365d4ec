// The room of the player's hazard, death and End Step tests: the player test room with the
// character step, the mover and the death camera recording their calls, so a player stays where
// the test puts it; and the statistics and level globals these sections read.
#pragma once

#include <initializer_list>
#include <string>

#include "tests/game/player/player_room.h"

namespace game_test {

class DeathStepRoom : public PlayerRoom {
protected:
    // The character step, the mover and the death camera record their calls, and so do the
    // scripts named (at most three more).
    void StartStep(std::initializer_list<const char*> recorded = {});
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
