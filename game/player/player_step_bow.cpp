// The bow in the player's hands: drawn a little every step attack is held, fired on release.
#include "game/player/player_actions_rules.h"
#include "game/resource_index.h"

namespace {

using player_actions::Operand;

constexpr double kFullDraw = 12, kDrawPerStep = 0.2;

}  // namespace

void PlayerStepBow(CObjectInstance* self, CObjectInstance* other) {
    if (Operand(gm::Get(self, "kAttack")) && Operand(gm::Get(self, "bowArmed")) &&
        Real_CompiledLt(gm::GetReal(self, "bowStrength"), kFullDraw)) {
        gm::Set(self, "bowStrength", gm::Plus(gm::Get(self, "bowStrength"), kDrawPerStep));
        if (!gm::Get(self, "holdItem").Truth()) {
            // The bow left the hands while drawn.
            gm::Set(self, "bowArmed", 0);
            gm::Set(self, "bowStrength", 0);
            const gm::Value pull = gm::Global("sndBowPull");
            if (gm::Script(self, other, res::script::SS_IsSoundPlaying, {pull}).Truth())
                gm::Script(self, other, res::script::SS_StopSound, {pull});
        }
        // Until fully drawn the nocked arrow is an ordinary one.
        gm::Set(self, "holdArrow", gm::Get(self, "ARROW_NORM"));
    }
    if (Operand(gm::Get(self, "kAttackReleased")) && Operand(gm::Get(self, "bowArmed")))
        gm::Script(self, other, res::script::scrFireBow);
}
