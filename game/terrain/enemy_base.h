// What the enemy base's Step and End Step share: following the player who carries it.
#pragma once

class CObjectInstance;

namespace enemy_base {

// A carried enemy sits in its carrier's hands, above them, and falls from them once its
// carrier lets go or it wakes; an enemy not carried is drawn at depth 60.
void FollowCarrier(CObjectInstance* self, CObjectInstance* other);
// The five humanoid kinds that traps stun rather than kill outright.
bool Humanoid(CObjectInstance* self);

}  // namespace enemy_base
