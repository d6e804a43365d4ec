// What magma does to what it touches: enemies and player characters.
#include "game/bosses/magma_burn.h"

#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"

namespace magma {

using namespace creature;

// `kStunned` is written straight into the enemy's `status`, so it has to agree with the STUNNED
// number of the enemies burnt; the magma man's own is also 98.
constexpr double kBurnTime = 100, kStun = 50, kStunned = 98;

void BurnEnemy(CObjectInstance* self, CObjectInstance* enemy, bool spareLords) {
    const gm::Value type = gm::Get(enemy, "type");
    if (type.Is("Magma Man")) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(enemy, "yVel", -4);
    gm::Set(enemy, "xVel", Real_CompiledLt(x, gm::GetReal(enemy, "x")) ? -3 : 3);
    // This test has to come before the status is set below. An enemy already stunned burns again
    // without the sound, while a spared lord, whose status is not changed here, can sound at each
    // touch.
    if (!Equals(enemy, "status", kStunned)) Sound(self, enemy, "sndFlame", x + 8, y + 8);
    gm::Set(enemy, "burning", kBurnTime);
    gm::Decrease(enemy, "hp", 2);
    if (spareLords && (type.Is("Tomb Lord") || type.Is("Yeti King"))) return;
    gm::Set(enemy, "status", kStunned);
    gm::Set(enemy, "counter", kStun);
}

void BurnCharacter(CObjectInstance* self, CObjectInstance* character, bool cause) {
    // The harm comes first, and a refusal leaves the character's speed, stun and burning
    // untouched.
    if (!boss_kin::Harm(self, character, 2, cause)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    SetAll(character, {{"stunned", 1}, {"stunTimer", 20}, {"burning", kBurnTime}, {"yVel", -4}});
    const double cx = gm::GetReal(character, "x"), cy = gm::GetReal(character, "y");
    gm::Set(character, "xVel", Real_CompiledLt(cx, x) ? -6 : 6);
    Make(self, character, cx, cy, res::object::oBlood);
    Sound(self, character, "sndFlame", x + 8, y + 8);
}

}  // namespace magma
