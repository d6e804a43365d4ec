// oYellowBall, the energy ball that arcs off the stone head and hatches a creature where it
// lands, and oYellowTrail, the glow it leaves behind.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Throws a ball up in an arc, lays glowing trail pieces behind it and, where it lands, replaces it
// with a random creature. Create picks the launch speeds and arms alarm 1, which then re-arms
// itself to lay the trail, while Step moves the ball, tests for landing and last of all applies
// gravity. Position, speeds and alarms live on the instance, and the handlers share them by name.
constexpr double kGravity = 0.15, kFallLimit = 6;
constexpr double kTrailLimit = 11, kTrailSteps = 4;
// Indexed by a roll less one, so the order sets the odds: see the two ranges in BallStep.
constexpr int kHatched[] = {res::object::oBat, res::object::oSpider, res::object::oSnake,
                            res::object::oFrog, res::object::oFireFrog};

double Rand(CObjectInstance* self, double low, double high) {
    return gm::Script(self, self, res::script::rand, {low, high}).Real();
}

void BallCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "yVel", -(gm::Call(self, other, "random", {3}).Real() + 4));
    gm::Set(self, "xVel", Rand(self, 2, 5));
    if (Real_CompiledEq(Rand(self, 1, 2), 1)) gm::Set(self, "xVel", -gm::GetReal(self, "xVel"));
    gm::Set(self, "alarm", 1, 1);
}

bool Overlaps(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "collision_rectangle", {x - 8, y - 8, x + 8, y + 8, object, 0, 0})
        .Truth();
}

// Landing on anything solid but the head: back to where it was, and a creature there.
void BallStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "x", gm::Plus(gm::Get(self, "x"), gm::Get(self, "xVel")));
    gm::Set(self, "y", gm::Plus(gm::Get(self, "y"), gm::Get(self, "yVel")));
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Solids are ignored while the box also touches the head, or the ball would hatch as it leaves
    // it.
    if (Overlaps(self, other, x, y, res::object::oSolid) &&
        !Overlaps(self, other, x, y, res::object::oRorir)) {
        // Gravity is not added yet, so taking off the same speeds undoes the move. At 100, 60 with
        // speeds 3 and 5 the ball overlaps at 103, 65, goes back and hatches at 92, 52.
        gm::Set(self, "x", gm::Minus(gm::Get(self, "x"), gm::Get(self, "xVel")));
        gm::Set(self, "y", gm::Minus(gm::Get(self, "y"), gm::Get(self, "yVel")));
        // The fifth creature needs the wider range, so it is rarer than the others.
        const double n = Real_CompiledEq(Rand(self, 1, 2), 1) ? Rand(self, 1, 4) : Rand(self, 1, 5);
        const int kind = Real_ToInt32(n);
        if (kind >= 1 && kind <= 5)
            gm::Call(self, other, "instance_create",
                     {gm::GetReal(self, "x") - 8, gm::GetReal(self, "y") - 8, kHatched[kind - 1]});
        gm::Call(self, other, "instance_destroy");
    }
    // Tested before adding, so the speed can end just over the limit: from -4 it reaches 6.05
    // after 67 steps and stays there.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), kFallLimit))
        gm::Increase(self, "yVel", kGravity);
}

void BallTrail(CObjectInstance* self, CObjectInstance* other) {
    // With 11 pieces present a twelfth is still laid. The count covers the trails of all balls,
    // and the alarm is re-armed even when no piece is laid.
    if (!Real_CompiledGt(
            gm::Call(self, other, "instance_number", {res::object::oYellowTrail}).Real(),
            kTrailLimit))
        gm::Call(self, other, "instance_create",
                 {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oYellowTrail});
    gm::Set(self, "alarm", kTrailSteps, 1);
}

void BallAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "invincible", 0);
}

// Landing is the Step's; touching a solid does nothing of itself.
void BallMeetsSolid(CObjectInstance*, CObjectInstance*) {}

void Vanish(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

void TrailCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The glow lasts for one run of its animation, whose end calls Vanish and so makes room in
    // BallTrail's count.
    gm::Set(self, "image_speed", 1);
}

}  // namespace

void Traps_RegisterYellowBall(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oYellowBall_Create_0", BallCreate);
    table.AddEvent("qvs_Object_oYellowBall_Alarm_0", BallAlarm0);
    table.AddEvent("qvs_Object_oYellowBall_Alarm_1", BallTrail);
    table.AddEvent("qvs_Object_oYellowBall_Step_0", BallStep);
    table.AddEvent("qvs_Object_oYellowBall_Collision_14", BallMeetsSolid);  // oSolid
    table.AddEvent("qvs_Object_oYellowBall_Other_0", Vanish);
    table.AddEvent("qvs_Object_oYellowTrail_Create_0", TrailCreate);
    table.AddEvent("qvs_Object_oYellowTrail_Other_7", Vanish);
}
