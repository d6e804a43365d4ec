// Gravestones: solid stones with one of five looks that crumble into tan rubble every time,
// clean flags or not, and fall apart when left floating in sight.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/feature_debris.h"

namespace {

void GraveCreate(CObjectInstance* self, CObjectInstance* other) {
    constexpr int kLooks[] = {res::sprite::sGrave2, res::sprite::sGrave3, res::sprite::sGrave4,
                              res::sprite::sGrave5, res::sprite::sGrave6};
    gm::Call(self, other, "event_inherited");
    const gm::Value n = gm::Script(self, other, res::script::rand, {1, 5});
    gm::Set(self, "n", n);
    if (n.Int() >= 1 && n.Int() <= 5) gm::Set(self, "sprite_index", kLooks[n.Int() - 1]);
}

void GraveStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Shared_Seen(self, other, 20)) return;
    const bool ground = gm::Call(self, other, "collision_point",
                                 {gm::Get(self, "x"), gm::GetReal(self, "y") + 16,
                                  res::object::oSolid, false, false})
                            .Truth();
    if (!ground) gm::Call(self, other, "instance_destroy");
}

// Replaces the solid clean-up: no shopkeeper anger, no water check, nothing on top removed.
void GraveDestroy(CObjectInstance* self, CObjectInstance* other) {
    Terrain_TanRubble(self, other);
}

}  // namespace

void Terrain_RegisterGraves(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGrave_Create_0", GraveCreate);
    table.AddEvent("qvs_Object_oGrave_Step_0", GraveStep);
    table.AddEvent("qvs_Object_oGrave_Destroy_0", GraveDestroy);
}
