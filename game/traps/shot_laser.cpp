// The UFO's laser, its trail marks and the small explosion it ends in: the laser falls in a
// pulsing cycle and breaks the block it strikes together with the gold set in it.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

// A speed past this starts the cycle again at 0: the largest move in a step is 3.6 px.
constexpr double kTopSpeed = 4;

void LaserCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.6);
    gm::Set(self, "alarm", 1, 0);
}

// Alarms come before the Step, so each mark lies where the laser was before its move.
void LaserAlarm0(CObjectInstance* self, CObjectInstance* other) {
    MakeHere(self, other, obj::oLaserTrail);
    gm::Set(self, "alarm", 1, 0);
}

void LaserStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    gm::Increase(self, "yVel", gm::GetReal(self, "yAcc"));
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), kTopSpeed)) gm::Set(self, "yVel", 0);
}

void Explode(CObjectInstance* self, CObjectInstance* other) {
    MakeHere(self, other, obj::oLaserExplode);
    Destroy(self, other);
}

void LaserDamsel(CObjectInstance* self, CObjectInstance* other) {
    if (Invincible(other)) return;
    HurtAndThrowLeft(other);
    gm::Set(other, "status", 2);
    Explode(self, other);
}

void LaserEnemy(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(other, "type").Is("UFO") || !Real_CompiledEq(gm::GetReal(other, "invincible"), 0))
        return;
    HurtAndThrowLeft(other);
    Explode(self, other);
}

void DestroyGold(CObjectInstance* block, CObjectInstance* laser, int gold) {
    const double x = gm::GetReal(block, "x"), y = gm::GetReal(block, "y");
    if (!At(block, laser, x, y, gold)) return;
    const gm::Value piece = gm::Call(block, laser, "instance_place", {x, y, gold});
    gm::With(piece.Int(), block, laser,
             [](CObjectInstance* s, CObjectInstance* o) { Destroy(s, o); });
}

void LaserSolid(CObjectInstance* self, CObjectInstance* other) {
    if (!Invincible(other)) {
        DestroyGold(other, self, obj::oGold);
        DestroyGold(other, self, obj::oGoldBig);
        Destroy(other, self);
    }
    Explode(self, other);
}

void LaserTrailCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.8);
}

void LaserExplodeCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.8);
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndSmallExplode"), gm::Get(self, "x"), gm::Get(self, "y")});
}

}  // namespace

void Traps_RegisterLaser(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLaser_Create_0", LaserCreate);
    table.AddEvent("qvs_Object_oLaser_Alarm_0", LaserAlarm0);
    table.AddEvent("qvs_Object_oLaser_Step_0", LaserStep);
    table.AddEvent("qvs_Object_oLaser_Collision_14", LaserSolid);    // oSolid
    table.AddEvent("qvs_Object_oLaser_Collision_16", LaserEnemy);    // oEnemy
    table.AddEvent("qvs_Object_oLaser_Collision_344", LaserDamsel);  // oDamsel
    table.AddEvent("qvs_Object_oLaser_Other_0", Kill);
    table.AddEvent("qvs_Object_oLaserTrail_Create_0", LaserTrailCreate);
    table.AddEvent("qvs_Object_oLaserTrail_Other_7", Kill);
    table.AddEvent("qvs_Object_oLaserExplode_Create_0", LaserExplodeCreate);
    table.AddEvent("qvs_Object_oLaserExplode_Other_7", Kill);
}
