// The short-lived sprite effects: the blood spark, smoke puff, poof, burn, rope burn, bubble,
// the shotgun's muzzle blasts and the still picture; each plays its animation and goes.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

// Room y grows downward, so callers must hold a negative yVel to climb.
void Rise(CObjectInstance* self) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
}

void BloodSparkCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // The draw is a whole number from 1 to 3, so a spark climbs at one of three speeds: 0.2, 0.4
    // or 0.6 pixels a step.
    gm::Set(self, "yVel", Rand(self, other, 1, 3) * -0.2);
    gm::Set(self, "image_speed", 0.5);
}

void BloodSparkStep(CObjectInstance* self, CObjectInstance*) {
    Rise(self);
}

void SmokePuffCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", 0.1);
    gm::Set(self, "image_speed", 0.4);
}

// The puff's yVel counts upward.
void SmokePuffStep(CObjectInstance* self, CObjectInstance*) {
    // Rise would add yVel and make the puff sink; here the positive 0.1 is subtracted, so y falls
    // by a tenth of a pixel each step.
    gm::Decrease(self, "y", gm::GetReal(self, "yVel"));
}

void PoofCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // Zeros give the Step something to read. A poof that should drift must get its speeds after
    // creation, because this Create runs inside instance_create and overwrites earlier values.
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "image_speed", 0.4);
}

void PoofStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
}

void BurnCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", -0.1);
    gm::Set(self, "image_speed", 0.4);
}

void BurnStep(CObjectInstance* self, CObjectInstance* other) {
    Rise(self);
    // Tested after the rise, so a flame that has just entered a solid goes out in that same step.
    // Only the flame's own point counts, not its whole sprite.
    if (Here(self, other, obj::oSolid)) Destroy(self, other);
}

void RopeBurnCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", -1);
    gm::Set(self, "image_speed", 0.8);
}

// Climbs the rope, going out at a ceiling or the rope's top; the segment it stands on burns
// even in the step the flame goes out.
void RopeBurnStep(CObjectInstance* self, CObjectInstance* other) {
    Rise(self);
    // Read after the rise, so the solid, the rope and the nearest segment are all judged at the
    // same new position.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The rectangle reaches 8 pixels above and below the flame: at y 100 it covers 92 to 108. The
    // flame therefore outlives a small gap or overshoot and ends only when no rope is left in that
    // span.
    if (At(self, other, x, y, obj::oSolid) ||
        !gm::Call(self, other, "collision_rectangle",
                  {x - 1, y - 8, x + 1, y + 8, obj::oRope, false, false})
             .Truth())
        Destroy(self, other);
    // This point test is narrower than the rectangle, so a flame just past the rope's end can live
    // on without lighting anything. It also ensures that a rope exists before the nearest one is
    // asked for and written to.
    if (At(self, other, x, y, obj::oRope)) {
        const gm::Value rope = gm::Call(self, other, "instance_nearest", {x, y, obj::oRope});
        gm::SetOn(rope.Int(), "burnTimer", 1);
    }
}

void BubbleCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // Speeds are 0.1, 0.2 or 0.3 pixels a step, half those of the blood spark.
    gm::Set(self, "yVel", Rand(self, other, 1, 3) * -0.1);
    gm::Set(self, "image_speed", 0.2);
}

void BubbleStep(CObjectInstance* self, CObjectInstance* other) {
    Rise(self);
    // The bubble lasts only while its own point is in water, so one made outside water goes in its
    // first step.
    if (!Here(self, other, obj::oWater)) Destroy(self, other);
}

// Shared by the left and right blasts; unlike the other Creates here it does not run the inherited
// one.
void ShotgunBlastCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0.8);
}

void SpriteCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // A zero speed holds the picture on its current frame. No animation end is registered for it,
    // since none would come.
    gm::Set(self, "image_speed", 0);
}

}  // namespace

void Traps_RegisterSprites(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBloodSpark_Create_0", BloodSparkCreate);
    table.AddEvent("qvs_Object_oBloodSpark_Step_0", BloodSparkStep);
    table.AddEvent("qvs_Object_oBloodSpark_Other_7", Destroy);
    table.AddEvent("qvs_Object_oSmokePuff_Create_0", SmokePuffCreate);
    table.AddEvent("qvs_Object_oSmokePuff_Step_0", SmokePuffStep);
    table.AddEvent("qvs_Object_oSmokePuff_Other_7", Destroy);
    table.AddEvent("qvs_Object_oPoof_Create_0", PoofCreate);
    table.AddEvent("qvs_Object_oPoof_Step_0", PoofStep);
    table.AddEvent("qvs_Object_oPoof_Other_7", Destroy);
    table.AddEvent("qvs_Object_oBurn_Create_0", BurnCreate);
    table.AddEvent("qvs_Object_oBurn_Step_0", BurnStep);
    table.AddEvent("qvs_Object_oBurn_Other_7", Destroy);
    table.AddEvent("qvs_Object_oRopeBurn_Create_0", RopeBurnCreate);
    // No animation end is registered for the rope flame: its animation repeats, and the Step alone
    // decides when it goes out.
    table.AddEvent("qvs_Object_oRopeBurn_Step_0", RopeBurnStep);
    table.AddEvent("qvs_Object_oBubble_Create_0", BubbleCreate);
    table.AddEvent("qvs_Object_oBubble_Step_0", BubbleStep);
    table.AddEvent("qvs_Object_oBubble_Other_7", Destroy);
    table.AddEvent("qvs_Object_oShotgunBlastLeft_Create_0", ShotgunBlastCreate);
    table.AddEvent("qvs_Object_oShotgunBlastLeft_Other_7", Destroy);
    table.AddEvent("qvs_Object_oShotgunBlastRight_Create_0", ShotgunBlastCreate);
    table.AddEvent("qvs_Object_oShotgunBlastRight_Other_7", Destroy);
    table.AddEvent("qvs_Object_oSprite_Create_0", SpriteCreate);
}
