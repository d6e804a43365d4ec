// What the aliens, the magma folk and the tomb lord share: spreads, harm, knock-back, bombs.
#include "game/bosses/boss_kin.h"

#include "game/creatures/creature.h"
#include "game/resource_index.h"

namespace boss_kin {

// The draws are separate statements because C++ does not fix which operand of a minus is evaluated
// first. With 0 and 4 the result lies between -4 and 4.
double Spread(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    const double added = creature::Rand(self, other, low, high);
    return added - creature::Rand(self, other, low, high);
}

// Without a cause the script gets two arguments, not an empty third one.
bool Harm(CObjectInstance* self, CObjectInstance* character, double damage, bool cause) {
    if (cause)
        return gm::Script(self, character, res::script::scrPlayerHarm,
                          {gm::Get(character, "id"), damage, gm::Get(self, "type")})
            .Truth();
    return gm::Script(self, character, res::script::scrPlayerHarm,
                      {gm::Get(character, "id"), damage})
        .Truth();
}

// Smaller y is higher. At or below `aboveY` the vertical speed stays as it was; at exactly `fromX`
// the throw goes right.
void KnockAway(CObjectInstance* character, double fromX, double aboveY) {
    if (Real_CompiledLt(gm::GetReal(character, "y"), aboveY)) gm::Set(character, "yVel", -6);
    gm::Set(character, "xVel", Real_CompiledLt(gm::GetReal(character, "x"), fromX) ? -6 : 6);
}

void Arm(CObjectInstance* bomb, CObjectInstance* by, double low, double high) {
    gm::Set(bomb, "sprite_index", res::sprite::sBombArmed);
    gm::Set(bomb, "image_speed", 1);
    gm::Set(bomb, "alarm", creature::Rand(bomb, by, low, high), 1);
}

}  // namespace boss_kin
