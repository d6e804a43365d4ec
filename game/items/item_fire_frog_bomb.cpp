// oFireFrogBomb, the dead fire frog's body that bursts 120 steps after it appears and splashes
// on entering water, and oRock, the plain item drawn behind the others.
#include "game/items/item_blast.h"
#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr double kFuse = 120;

void FrogBombCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Fire Frog Bomb", -6, -4, 6, 8);
    gm::Set(self, "alarm", kFuse, 1);
    gm::Set(self, "heavy", 1);
    gm::Set(self, "bloodless", 0);
    gm::Set(self, "swimming", 0);
    gm::Set(self, "hp", 0);
    gm::Set(self, "bloodLeft", 1);
}

void FrogBombBurst(CObjectInstance* self, CObjectInstance* other) {
    item_blast::Explode(self, other, true);
}

// The body never angers a shopkeeper: nothing arms it, so the bomb's shop rule is left out.
void FrogBombStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    if (!gm::Call(self, other, "collision_point", {x, y, res::object::oWaterSwim, -1, -1})
             .Truth()) {
        gm::Set(self, "swimming", 0);
        return;
    }
    if (gm::Get(self, "swimming").Truth()) return;
    gm::Call(self, other, "instance_create", {x, y, res::object::oSplash});
    gm::Set(self, "swimming", 1);
    gm::Script(self, other, res::script::playSoundAt, {gm::Global("sndSplash"), x, y});
}

void RockCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Rock", -4, -4, 4, 4);
    gm::Set(self, "layer", 1);
}

}  // namespace

void Items_RegisterFireFrogBomb(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oFireFrogBomb_Create_0", FrogBombCreate);
    table.AddEvent("qvs_Object_oFireFrogBomb_Alarm_1", FrogBombBurst);
    table.AddEvent("qvs_Object_oFireFrogBomb_Step_0", FrogBombStep);
    table.AddEvent("qvs_Object_oRock_Create_0", RockCreate);
}
