// The player's melee attack: the attack animation turned into weapon objects, a wind-up in its
// first two frames and a strike past frame 4, by the weapon in the hands (whip, machete or
// mattock); the player's whips go when no attack runs.
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using character_step::Equal;
using gm::Value;
namespace obj = res::object;
namespace spr = res::sprite;

struct SWeaponPhase {
    int object, left, right;
};
struct SWeapon {
    SWeaponPhase windUp, strike;
};

constexpr SWeapon kWhip{{obj::oWhipPre, spr::sWhipPreL, spr::sWhipPreR},
                        {obj::oWhip, spr::sWhipLeft, spr::sWhipRight}};
constexpr SWeapon kMachete{{obj::oMachetePre, spr::sMachetePreL, spr::sMachetePreR},
                           {obj::oSlash, spr::sSlashLeft, spr::sSlashRight}};
constexpr SWeapon kMattock{{obj::oMattockPre, spr::sMattockPreL, spr::sMattockPreR},
                           {obj::oMattockHit, spr::sMattockHitL, spr::sMattockHitR}};

// The weapon of the hands: a held machete or mattock, no weapon for any other held item; empty
// hands whip, or swing the mattock for the tunnel man.
const SWeapon* Weapon(CObjectInstance* self) {
    const Value item = gm::Get(self, "holdItem");
    if (item.Truth()) {
        const Value type = gm::GetOn(item.Int(), "type");
        if (VMValue_Equal(type.Raw(), Value("Machete").Raw())) return &kMachete;
        if (VMValue_Equal(type.Raw(), Value("Mattock").Raw())) return &kMattock;
        return nullptr;
    }
    return gm::Global("isTunnelMan").Truth() ? &kMattock : &kWhip;
}

double Owned(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Script(self, other, res::script::instance_number_owned,
                      {object, gm::Get(self, "index")})
        .Real();
}

void DestroyOwned(CObjectInstance* self, CObjectInstance* other, int object) {
    const Value index = gm::Get(self, "index");
    gm::With(object, self, other, [&](CObjectInstance* weapon, CObjectInstance* o) {
        if (VMValue_Equal(gm::Get(weapon, "owner").Raw(), index.Raw()))
            gm::Call(weapon, o, "instance_destroy");
    });
}

VMValue* PlayerCombat(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    const bool attacking = Equal(self, "sprite_index", "sprAttack");
    const double frame = gm::GetReal(self, "image_index");
    // The facing at the start of the attack holds for the rest of it.
    if (Real_CompiledLt(frame, 1)) gm::Set(self, "whipFacing", gm::Get(self, "facing"));
    if (attacking) {
        const bool right = Equal(self, "whipFacing", "RIGHT");
        const Value dir = gm::Script(self, other, res::script::select, {right ? 1 : 0, -1, 1});
        auto use = [&](const SWeaponPhase& phase, int sound) {
            gm::Script(self, other, res::script::scrUseWhip,
                       {dir, phase.object, right ? phase.right : phase.left, sound});
        };
        // The strike looks for a whip whatever the weapon, so the other strikes repeat.
        if (Real_CompiledGt(frame, 4) && Real_CompiledEq(Owned(self, other, obj::oWhip), 0))
            if (const SWeapon* weapon = Weapon(self)) use(weapon->strike, 1);
        if (Real_CompiledLt(frame, 2))
            if (const SWeapon* weapon = Weapon(self))
                if (Real_CompiledEq(Owned(self, other, weapon->windUp.object), 0))
                    use(weapon->windUp, 0);
    }
    if (!gm::Get(self, "whipping").Truth()) {
        DestroyOwned(self, other, obj::oWhip);
        DestroyOwned(self, other, obj::oWhipPre);
    }
    return result;
}

}  // namespace

void Player_RegisterCombat(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerCombat", PlayerCombat);
}
