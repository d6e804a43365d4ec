// oPlayer1's Step: every section runs every step, in this order; each carries its own
// conditions, so a dead player still runs what does not exclude it.
#include "game/player/player_step.h"

#include "game/shared/game_code.h"

namespace {

void PlayerStep(CObjectInstance* self, CObjectInstance* other) {
    PlayerStepUpkeep(self, other);
    PlayerStepMovement(self, other);
    PlayerStepLimpBody(self, other);
    PlayerStepActions(self, other);
    PlayerStepHazards(self, other);
    PlayerStepKnockedOut(self, other);
    PlayerStepDeath(self, other);
    PlayerStepMoney(self, other);
}

}  // namespace

void Player_RegisterStep(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Step_0", PlayerStep);
}
