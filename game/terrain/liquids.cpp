// Water and lava blocks: the drops a destroyed block leaves, the flames a marked lava surface
// throws up while a player is near, the solid lava floor, and the one-shot splash.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/feature_debris.h"

namespace {

using namespace res::object;

constexpr double kSpurtRange = 240;
constexpr double kNoPlayerDistance = 2147483647;

double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

void WaterDestroy(CObjectInstance* self, CObjectInstance* other) {
    Terrain_CreateScattered(self, other, oDrip, 3);
}

// Lava keeps no water base fields: its Create does not inherit.
void LavaCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "type", "Lava");
    gm::Set(self, "spurt", 0);
    gm::Set(self, "spurtTime", Rand(self, other, 100, 300));
    gm::Set(self, "spurtCounter", gm::Get(self, "spurtTime"));
    gm::Set(self, "image_speed", 0.4);
}

// Outside the playing levels the distance stays 0, so a marked block spurts regardless.
double NearestPlayerDistance(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Script(self, other, res::script::isLevel).Truth()) return 0;
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    const int32_t player = gm::Call(self, other, "instance_nearest", {x, y, oPlayer}).Int();
    CObjectInstance* found = gm::Instance(player);
    if (player == gm::kNoone || !found) return kNoPlayerDistance;
    return gm::Call(self, other, "point_distance", {x, y, gm::Get(found, "x"), gm::Get(found, "y")})
        .Real();
}

// Only a marked block reads the distance, so an unmarked one (most of a lava lake) does not
// search for the nearest player every step.
void LavaStep(CObjectInstance* self, CObjectInstance* other) {
    if (Real_ToInt64(gm::GetReal(self, "spurt")) <= 0) return;
    gm::Set(self, "dist", NearestPlayerDistance(self, other));
    if (!Real_CompiledLt(gm::GetReal(self, "dist"), kSpurtRange)) return;
    if (Real_CompiledGt(gm::GetReal(self, "spurtCounter"), 0)) {
        gm::Decrease(self, "spurtCounter", 1);
        return;
    }
    gm::Set(self, "spurtCounter", gm::Get(self, "spurtTime"));
    const int kind = Real_CompiledEq(Rand(self, other, 1, 8), 1) ? oMagma : oFlame;
    const gm::Value flame =
        gm::Call(self, other, "instance_create",
                 {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") - 4, kind});
    gm::Set(self, "flame", flame);
    gm::SetOn(flame.Int(), "yVel", -Rand(self, other, 1, 4));
}

void LavaDestroy(CObjectInstance* self, CObjectInstance* other) {
    Terrain_CreateScattered(self, other, oLavaDrip, 3);
    if (!Real_CompiledEq(Rand(self, other, 1, 6), 1)) return;
    const gm::Value flame =
        gm::Call(self, other, "instance_create",
                 {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8, oFlame});
    gm::Set(self, "flame", flame);
    gm::SetOn(flame.Int(), "yVel", 4);
}

void LavaSolidCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "invincible", 1);
}

void SplashCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.6);
}

void SplashAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Terrain_RegisterLiquids(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oWaterSwim_Destroy_0", WaterDestroy);
    table.AddEvent("qvs_Object_oLava_Create_0", LavaCreate);
    table.AddEvent("qvs_Object_oLava_Step_0", LavaStep);
    table.AddEvent("qvs_Object_oLava_Destroy_0", LavaDestroy);
    table.AddEvent("qvs_Object_oLavaSolid_Create_0", LavaSolidCreate);
    table.AddEvent("qvs_Object_oSplash_Create_0", SplashCreate);
    table.AddEvent("qvs_Object_oSplash_Other_7", SplashAnimationEnd);
}
