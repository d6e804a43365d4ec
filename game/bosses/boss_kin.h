// What the aliens, the magma folk and the tomb lord share: their kill kinds, the two-draw
// spread, harming a touching player and knocking him away, lighting a bomb.
#pragma once

#include "game/shared/runtime.h"

class CObjectInstance;

namespace boss_kin {

// The kill kinds' entries of `enemyKills`.
enum EKillKind {
    kAlienKill = 15,
    kUfoKill = 16,
    kAlienBossKill = 17,
    kTombLordKill = 20,
};

// rand(low, high) - rand(low, high), the added draw made first.
double Spread(CObjectInstance* self, CObjectInstance* other, double low, double high);
// scrPlayerHarm on the character for `damage`, naming self's `type` as the cause when asked;
// true when the player could be harmed.
bool Harm(CObjectInstance* self, CObjectInstance* character, double damage, bool cause = true);
// A bomb lit by `by`: the armed sprite, animating, its fuse (alarm 1) rand(low, high) drawn as
// the bomb.
void Arm(CObjectInstance* bomb, CObjectInstance* by, double low, double high);
// The character thrown up at 6 when its y is above `aboveY`, and sideways at 6 away from `fromX`.
void KnockAway(CObjectInstance* character, double fromX, double aboveY);

}  // namespace boss_kin
