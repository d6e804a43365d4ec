// The open parachute over its player: it follows, unfolds once, and an item falling or moving
// right into it knocks it away, leaving the spent parachute.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// An owner that is gone leaves the canopy hanging where it is.
void ParachuteStep(CObjectInstance* self, CObjectInstance*) {
    CObjectInstance* owner = gm::Instance(gm::Get(self, "owner").Int());
    if (!owner) return;
    gm::Set(self, "x", gm::GetReal(owner, "x") - 8);
    gm::Set(self, "y", gm::GetReal(owner, "y") - 16);
}

void ParachuteUnfolded(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sParaOpen))
        gm::Set(self, "sprite_index", res::sprite::sParachute);
}

// An item moving only left or up, or at rest, passes through.
void ParachuteStruck(CObjectInstance* self, CObjectInstance* item) {
    if (!Real_CompiledGt(gm::GetReal(item, "xVel"), 0) &&
        !Real_CompiledGt(gm::GetReal(item, "yVel"), 0))
        return;
    gm::Call(self, item, "instance_create",
             {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oParaUsed});
    gm::Call(self, item, "instance_destroy");
}

}  // namespace

void Items_RegisterParachute(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oParachute_Step_0", ParachuteStep);
    table.AddEvent("qvs_Object_oParachute_Other_7", ParachuteUnfolded);
    table.AddEvent("qvs_Object_oParachute_Collision_17", ParachuteStruck);
}
