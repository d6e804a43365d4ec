// The lying things that drop to the ground and stay: plain bones, the used parachute, and the
// skeleton heap that rises when a player comes level with it and breaks when one lands on it.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

constexpr double kWakeReach = 64;  // pixels to either side of the heap's middle
constexpr double kWakeHeight = 8;
constexpr double kJumping = 15, kFalling = 16;

void LyingCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.2);
}

// A solid at (x + 8, y + dy): below the middle of the 16-pixel-high sprite for dy 16.
bool SolidBelow(CObjectInstance* self, CObjectInstance* other, double dy) {
    return gm::Call(self, other, "collision_point",
                    {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + dy, oSolid, false, false})
        .Truth();
}

void Fall(CObjectInstance* self) {
    gm::Set(self, "y", gm::Plus(gm::Get(self, "y"), gm::Get(self, "yVel")));
    gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "yAcc")));
}

void ParaUsedStep(CObjectInstance* self, CObjectInstance* other) {
    if (SolidBelow(self, other, 16))
        gm::Set(self, "yVel", 0);
    else
        Fall(self);
}

// A fall that ends inside the floor climbs back to rest on the floor's top.
void BonesStep(CObjectInstance* self, CObjectInstance* other) {
    if (SolidBelow(self, other, 16)) {
        gm::Set(self, "yVel", 0);
        return;
    }
    Fall(self);
    if (!SolidBelow(self, other, 16)) return;
    while (SolidBelow(self, other, 16))
        gm::Decrease(self, "y", 1);
    gm::Increase(self, "y", 1);
}

bool PlayerLevelWith(CObjectInstance* heap, CObjectInstance* player) {
    const double dy = gm::GetReal(heap, "y") + 8 - gm::GetReal(player, "y");
    const double dx = gm::GetReal(heap, "x") + 8 - gm::GetReal(player, "x");
    return Real_CompiledLt(std::fabs(dy), kWakeHeight) &&
           Real_CompiledLt(std::fabs(dx), kWakeReach);
}

void FakeBonesStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Shared_Seen(self, other, 16)) return;
    if (!SolidBelow(self, other, 16)) Fall(self);
    if (SolidBelow(self, other, 15)) gm::Decrease(self, "y", 1);
    bool woke = false;
    gm::With(oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance* heap) {
        if (PlayerLevelWith(heap, player)) woke = true;
    });
    if (woke) gm::Set(self, "sprite_index", res::sprite::sSkeletonCreateL);
}

// Landed on from above by a jumping or falling player: the player bounces and the skeleton
// counts as killed.
void FakeBonesLandedOn(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(other, "dead").Truth()) return;
    const double state = gm::GetReal(other, "state");
    if (!Real_CompiledEq(state, kJumping) && !Real_CompiledEq(state, kFalling)) return;
    if (!Real_CompiledLt(gm::GetReal(other, "y"), gm::GetReal(self, "y") + 8)) return;
    if (gm::Get(other, "swimming").Truth()) return;
    gm::Set(other, "yVel", gm::Minus(gm::Times(gm::Get(other, "yVel"), -0.2), 6));
    gm::Set(other, "fallTimer", 0);
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndHit"), gm::Get(other, "x"), gm::GetReal(other, "y") + 8});
    const double cx = gm::GetReal(self, "x") + 8, cy = gm::GetReal(self, "y") + 8;
    for (int k = 0; k < 3; ++k)
        gm::Call(self, other, "instance_create", {cx, cy, oBone});
    const gm::Value skull = gm::Call(self, other, "instance_create", {cx, cy, oSkull});
    gm::SetOn(skull.Int(), "yVel", -gm::Call(self, other, "random_range", {1, 3}).Real());
    gm::SetOn(skull.Int(), "xVel", gm::Call(self, other, "random_range", {-3, 3}));
    if (gm::Script(self, other, res::script::isRealLevel).Truth())
        gm::SetGlobal("enemyKills", gm::Plus(gm::Global("enemyKills", 5), 1.0), 5);
    gm::AddGlobal("skeletons", 1);
    gm::AddGlobal("kills", 1);
    gm::Call(self, other, "instance_destroy");
}

void FakeBonesAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "sprite_index").Int() != res::sprite::sSkeletonCreateL) return;
    gm::Call(self, other, "instance_create", {gm::Get(self, "x"), gm::Get(self, "y"), oSkeleton});
    gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Terrain_RegisterBones(CGameCodeTable& table) {
    for (const char* name : {"qvs_Object_oFakeBones_Create_0", "qvs_Object_oBones_Create_0",
                             "qvs_Object_oParaUsed_Create_0"})
        table.AddEvent(name, LyingCreate);
    table.AddEvent("qvs_Object_oFakeBones_Step_0", FakeBonesStep);
    table.AddEvent("qvs_Object_oFakeBones_Collision_2", FakeBonesLandedOn);
    table.AddEvent("qvs_Object_oFakeBones_Other_7", FakeBonesAnimationEnd);
    table.AddEvent("qvs_Object_oBones_Step_0", BonesStep);
    table.AddEvent("qvs_Object_oParaUsed_Step_0", ParaUsedStep);
}
