// The looking-up stage of the character step: up held at rest on the ground, away from a
// ladder, looks up; letting go of up stands again.
#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/shared/runtime.h"

using namespace character_step;

void CharacterStep_LookUp(CObjectInstance* self, CObjectInstance* other) {
    if (AtLeastOne(self, "kUp") && OnGround(self, other) && !Holds(self, "colLadder") &&
        IsZero(self, "xVel") && IsZero(self, "xAcc"))
        Become(self, "state", "LOOKING_UP");
    if (!Holds(self, "kUp") && Equal(self, "state", "LOOKING_UP"))
        Become(self, "state", "STANDING");
}
