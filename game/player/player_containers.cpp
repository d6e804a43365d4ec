// Up and attack over a chest, crate or flare crate at the player's position opens it; an opened
// container takes the attack press.
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using character_step::AtLeastOne;
using gm::Value;
namespace obj = res::object;

// The container at the player's position when up is held and attack pressed (each as an
// operand of `and`: truncated, at least 1), else none.
Value Reached(CObjectInstance* self, CObjectInstance* other, int object) {
    const Value found = gm::Call(self, other, "collision_point",
                                 {gm::Get(self, "x"), gm::Get(self, "y"), object, 0, 0});
    if (!AtLeastOne(self, "kUp") || !AtLeastOne(self, "kAttackPressed") ||
        !character_step::AtLeastOne(found))
        return Value(gm::kNoone);
    return found;
}

// A crate in the hands is let go before it opens.
void OpenCrate(CObjectInstance* self, CObjectInstance* other, int object, int open) {
    const Value crate = Reached(self, other, object);
    if (crate.Int() == gm::kNoone) return;
    if (VMValue_Equal(gm::Get(self, "holdItem").Raw(), crate.Raw()))
        gm::Script(self, other, res::script::scrPlayerDropItem, {crate});
    gm::Script(self, other, open, {crate});
    gm::Set(self, "kAttackPressed", 0);
}

VMValue* PlayerContainers(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                          VMValue**) {
    const Value chest = Reached(self, other, obj::oChest);
    if (chest.Int() != gm::kNoone) {
        // Counted before the attempt, also for a chest already open.
        if (gm::Script(self, other, res::script::isRealLevel).Truth())
            gm::AddGlobal("totalChests", 1);
        if (gm::Script(self, other, res::script::scrChestOpen, {chest}).Truth())
            gm::Set(self, "kAttackPressed", 0);
    }
    OpenCrate(self, other, obj::oCrate, res::script::scrCrateOpen);
    OpenCrate(self, other, obj::oFlareCrate, res::script::scrFlareOpen);
    return result;
}

}  // namespace

void Player_RegisterContainers(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerContainers", PlayerContainers);
}
