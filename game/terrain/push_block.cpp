// oPushBlock: a loose block that sinks slowly into lava with whatever stands on it, breaks when
// it leaves the room, and is gold in the city of gold.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/terrain_drops.h"

namespace {

constexpr double kSinkPerStep = 0.05;

void PushBlockCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "invincible", 0);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 16, 16});
    if (gm::Global("cityOfGold").Truth())
        gm::Set(self, "sprite_index", res::sprite::sGoldPushBlock);
    gm::Set(self, "cleanDeath", 0);
}

// Lava at its lower middle and nothing solid under it: the fall stops for good and the block,
// with the stack on it, sinks.
void PushBlockStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!gm::Call(self, other, "collision_point", {x + 8, y + 14, res::object::oLava, false, false})
             .Truth() ||
        gm::Call(self, other, "collision_point", {x + 8, y + 17, res::object::oSolid, false, false})
            .Truth())
        return;
    gm::Set(self, "yVel", 0);
    gm::Set(self, "myGrav", 0);
    gm::Script(self, other, res::script::scrMoveableSolidRecurseDrop);
    gm::Increase(self, "y", kSinkPerStep);
}

void PushBlockOutsideRoom(CObjectInstance* self, CObjectInstance* other) {
    Terrain_Destroy(self, other);
}

// Its own Destroy: the tile above and a lamp below stay.
void PushBlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (Terrain_Clean(self)) return;
    if (gm::Global("cityOfGold").Truth())
        Terrain_BlockGold(self, other, true);
    else
        Terrain_Rubble(self, other, kTerrainLushRubble);
}

}  // namespace

void Terrain_RegisterPushBlock(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPushBlock_Create_0", PushBlockCreate);
    table.AddEvent("qvs_Object_oPushBlock_Step_0", PushBlockStep);
    table.AddEvent("qvs_Object_oPushBlock_Other_0", PushBlockOutsideRoom);
    table.AddEvent("qvs_Object_oPushBlock_Destroy_0", PushBlockDestroy);
}
