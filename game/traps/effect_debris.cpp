// Blood, bone and flame debris, their trail puffs and the volcano's flames: one random fling
// launches every piece; the detritus base moves, bounces and ends them.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

// Blood and flame debris end above this speed; for the volcano's flames it is where gravity stops
// adding.
constexpr double kFastFall = 6;
constexpr double kLandedLife = 20;

// Sideways up to 4 either way, upward 1 to 3, gravity 0.1 to 0.6: drawn in that order.
void Fling(CObjectInstance* self, CObjectInstance* other) {
    const double right = Random(self, other, 4);
    const double left = Random(self, other, 4);
    // The difference of two draws centres on 0, so slow sideways speeds are commoner than fast
    // ones: 3.5 and 1 give 2.5 to the right.
    gm::Set(self, "xVel", right - left);
    gm::Set(self, "yVel", -1 - Random(self, other, 2));
    gm::Set(self, "grav", Rand(self, other, 1, 6) * 0.1);
}

// The blood's and the flame's Step: too fast a fall ends the piece, landing shortens its life.
void FallingPieceStep(CObjectInstance* self, CObjectInstance* other) {
    // Runs before the tests, so they see the speed and life that the base's step has left.
    Inherit(self, other);
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), kFastFall)) Destroy(self, other);
    if (gm::Script(self, other, res::script::isCollisionBottom, {1}).Truth() &&
        Real_CompiledGt(gm::GetReal(self, "life"), kLandedLife))
        gm::Set(self, "life", kLandedLife);
}

void BloodCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.3);
    // Follows Inherit, so that the flung speeds and gravity replace any the base has set.
    Fling(self, other);
    gm::Set(self, "invincible", 1);
    gm::Set(self, "bounce", 0);
    gm::Set(self, "collectible", 0);
    // The value comes before the alarm's index: alarms 0 and 1 run after one step, alarm 2 after
    // five. Until then the piece is invincible, does not bounce and cannot be collected.
    gm::Set(self, "alarm", 1, 0);
    gm::Set(self, "alarm", 1, 1);
    gm::Set(self, "alarm", 5, 2);
}

// Only high-detail graphics keep the trail going; otherwise the alarm is never set again.
void BloodAlarm0(CObjectInstance* self, CObjectInstance* other) {
    // Returning here breaks the chain for good: a piece whose alarm ran with the setting off gets
    // no trail even if it is switched on later.
    if (!gm::Global("graphicsHigh").Truth()) return;
    Trail(self, other, obj::oBloodTrail);
    gm::Set(self, "alarm", 4, 0);
}

void BloodAlarm1(CObjectInstance* self, CObjectInstance*) {
    // Ends the opening state that BloodCreate set up, one step after the launch.
    gm::Set(self, "invincible", 0);
    gm::Set(self, "bounce", 1);
}

void BloodAlarm2(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "collectible", 1);
}

void FlameCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.3);
    Fling(self, other);
    gm::Set(self, "alarm", 2, 0);
}

void FlameAlarm0(CObjectInstance* self, CObjectInstance* other) {
    Trail(self, other, obj::oFlameTrail);
    // Set again unconditionally, so the flame leaves a puff every second step for as long as it
    // exists, whatever the graphics setting.
    gm::Set(self, "alarm", 2, 0);
}

// The flame's own Destroy adds the second puff.
void FlameCollisionWater(CObjectInstance* self, CObjectInstance* other) {
    MakeHere(self, other, obj::oSmokePuff);
    Destroy(self, other);
}

void FlameDestroy(CObjectInstance* self, CObjectInstance* other) {
    // A flame that ends by falling too fast leaves this one puff; one that meets water leaves two.
    MakeHere(self, other, obj::oSmokePuff);
}

void BoneCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.3);
    Fling(self, other);
}

// A landed bone turns into a smoke puff and lasts that puff's animation.
void BoneStep(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (gm::Script(self, other, res::script::isCollisionBottom, {1}).Truth()) {
        gm::Set(self, "sprite_index", res::sprite::sSmokePuff);
        // Marks the bone for BoneAnimationEnd. The test repeats while the bone lies there, but
        // setting the same values again changes nothing.
        gm::Set(self, "dying", 1);
    }
}

void BoneAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    // The event also comes each time a flying bone's animation loops, so without the flag the bone
    // would vanish in mid-air.
    if (gm::Get(self, "dying").Truth()) Destroy(self, other);
}

// Does not call Inherit, and its step moves the flame itself, with no test for the ground.
void VolcanoFlameCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_speed", 0.3);
    Fling(self, other);
}

void VolcanoFlameStep(CObjectInstance* self, CObjectInstance*) {
    // Moves by the old speed first and adds gravity afterwards, so the first step uses exactly the
    // speed that Fling chose.
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    // The limit is tested before the addition, so the speed can pass it by less than one gravity
    // step: 5.9 with gravity 0.6 ends at 6.5 and stays there.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), kFastFall))
        gm::Increase(self, "yVel", gm::GetReal(self, "grav"));
}

void VolcanoFlameAlarm0(CObjectInstance*, CObjectInstance*) {}

void BloodTrailCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // The puff is removed when its animation ends, so this speed also sets how long it lasts; at
    // 0.4, the flame trail's value, the same frames take twice as long.
    gm::Set(self, "image_speed", 0.8);
}

void FlameTrailCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.4);
}

}  // namespace

void Traps_RegisterDebris(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBlood_Create_0", BloodCreate);
    // The number ending an alarm's name must match the index that the Create event sets.
    table.AddEvent("qvs_Object_oBlood_Alarm_0", BloodAlarm0);
    table.AddEvent("qvs_Object_oBlood_Alarm_1", BloodAlarm1);
    table.AddEvent("qvs_Object_oBlood_Alarm_2", BloodAlarm2);
    table.AddEvent("qvs_Object_oBlood_Step_0", FallingPieceStep);
    table.AddEvent("qvs_Object_oFlame_Create_0", FlameCreate);
    table.AddEvent("qvs_Object_oFlame_Destroy_0", FlameDestroy);
    table.AddEvent("qvs_Object_oFlame_Alarm_0", FlameAlarm0);
    table.AddEvent("qvs_Object_oFlame_Step_0", FallingPieceStep);
    table.AddEvent("qvs_Object_oFlame_Collision_12", FlameCollisionWater);  // oWater
    table.AddEvent("qvs_Object_oBone_Create_0", BoneCreate);
    table.AddEvent("qvs_Object_oBone_Step_0", BoneStep);
    table.AddEvent("qvs_Object_oBone_Other_7", BoneAnimationEnd);
    table.AddEvent("qvs_Object_oVolcanoFlame_Create_0", VolcanoFlameCreate);
    table.AddEvent("qvs_Object_oVolcanoFlame_Alarm_0", VolcanoFlameAlarm0);
    table.AddEvent("qvs_Object_oVolcanoFlame_Step_0", VolcanoFlameStep);
    // Other_0 is the event for leaving the room; it ends the volcano's flame, whose own step has
    // no such test.
    table.AddEvent("qvs_Object_oVolcanoFlame_Other_0", Destroy);
    table.AddEvent("qvs_Object_oBloodTrail_Create_0", BloodTrailCreate);
    table.AddEvent("qvs_Object_oBloodTrail_Other_7", Kill);
    table.AddEvent("qvs_Object_oFlameTrail_Create_0", FlameTrailCreate);
    table.AddEvent("qvs_Object_oFlameTrail_Other_7", Kill);
}
