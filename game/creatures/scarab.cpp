// oScarab: living treasure that rests, darts off (away from a near player), bounces off walls,
// pays by area when touched and bursts into sparks when struck.
#include <cmath>

#include "game/character/collision_box.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Distance used when no player is found. It lies far above kFleeReach, so Dart takes its random
// branch and never reads a target that isn't there.
constexpr double kNobody = 2147483647;
constexpr double kFleeReach = 64;
constexpr double kDartSpeed = 4;
// Taken off each axis once a step. An undisturbed dart of 4 along one axis runs 3.5, 3, 2.5, 2,
// 1.5, 1, and the seventh step reaches 0.5, which Snap turns into 0.
constexpr double kFriction = 0.5;
constexpr int kCollectStep = 20;
constexpr double kCollectMost = 100;

// Length of a rest in steps. ScarabStep counts it down only while both speeds are 0, so the
// slowing after a dart isn't part of the rest.
double Rest(CObjectInstance* self, CObjectInstance* other) {
    return Rand(self, other, 10, 30);
}

void ScarabCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.5);
    gm::Script(self, other, res::script::setCollisionBounds, {4, 4, 12, 12});
    SetAll(self,
           {{"origX", 0}, {"origY", 0}, {"xVel", 0}, {"yVel", 0}, {"xAcc", 0.2}, {"yAcc", 0.2}});
    // A new scarab starts with a full rest, so it doesn't dart on its first step.
    gm::Set(self, "counter", Rest(self, other));
    // Other areas leave `value` unwritten: it reads as 0.
    const double area = gm::GlobalReal("levelType");
    if (Real_CompiledEq(area, 0))
        gm::Set(self, "value", 4000);
    else if (Real_CompiledEq(area, 1))
        gm::Set(self, "value", 8000);
    else if (Real_CompiledEq(area, 3))
        gm::Set(self, "value", 12000);
    // Darting doesn't leave IDLE: the speeds and `counter` alone tell a resting scarab from a
    // moving one.
    SetAll(self, {{"hp", 1}, {"invincible", 0}, {"bloodless", 1}, {"IDLE", 0}, {"ATTACK", 1}});
    Enter(self, "IDLE");
    gm::Set(self, "shakeCounter", 0);
}

// A spark at (x + dx + rand(0, spread), y + dy + rand(0, spread)), the vertical offset drawn
// first as a builtin's arguments are.
gm::Value Spark(CObjectInstance* self, CObjectInstance* other, double offset, double spread) {
    const double dy = Rand(self, other, 0, spread);
    const double dx = Rand(self, other, 0, spread);
    return Make(self, other, gm::GetReal(self, "x") + offset + dx,
                gm::GetReal(self, "y") + offset + dy, res::object::oFlareSpark);
}

void Slow(CObjectInstance* self, gm::Name axis) {
    if (Above(self, axis, 0)) gm::Decrease(self, axis, kFriction);
}
void Speed(CObjectInstance* self, gm::Name axis) {
    if (Below(self, axis, 0)) gm::Increase(self, axis, kFriction);
}
// Ends the slowing. At a speed of 0.3, Slow gives -0.2 and Speed brings back 0.3, so without this
// the axis would swing for good and the rest would never start.
void Snap(CObjectInstance* self, gm::Name axis) {
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, axis)), 1)) gm::Set(self, axis, 0);
}

void Dart(CObjectInstance* self, CObjectInstance* other, int32_t target, double dist) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    double dir = 0;
    // Adding 180 to the bearing of the player turns it into flight: a player straight to the right
    // is at 0, so dir is 180 and xVel is -4. The sum may pass 360, as 270 gives 450, which is the
    // same heading as 90.
    if (Real_CompiledLt(dist, kFleeReach))
        dir = gm::Call(self, other, "point_direction",
                       {x + 8, y + 8, gm::GetOn(target, "x"), gm::GetOn(target, "y")})
                  .Real() +
              180;
    else
        dir = Rand(self, other, 0, 360);
    gm::Set(self, "dir", dir);
    gm::Set(self, "xVel", gm::Call(self, other, "lengthdir_x", {kDartSpeed, dir}));
    gm::Set(self, "yVel", gm::Call(self, other, "lengthdir_y", {kDartSpeed, dir}));
    // Without a new count, `counter` would stay at 0 and a fresh dart could begin while this one
    // is still under way.
    gm::Set(self, "counter", Rest(self, other));
}

void Bounce(CObjectInstance* self, CObjectInstance* other) {
    // Turning the speeds moves nothing: the four tests share a box.
    using enum ECollisionSide;
    CSolidEdges edges(self, other);
    // The sign test lets a speed turn only when it points into the wall. Without it a scarab still
    // touching the wall on the next step would be turned back into it.
    if (edges.Touches(kRight) && Above(self, "xVel", 0)) gm::Multiply(self, "xVel", -1);
    if (edges.Touches(kLeft) && Below(self, "xVel", 0)) gm::Multiply(self, "xVel", -1);
    if (edges.Touches(kTop) && Below(self, "yVel", 0)) gm::Multiply(self, "yVel", -1);
    if (edges.Touches(kBottom) && Above(self, "yVel", 0)) gm::Multiply(self, "yVel", -1);
}

void ScarabStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 20)) return;
    // The move uses the speeds left by the step before. Everything below works from the new
    // position.
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A scarab whose centre ends up inside a solid is given a hopeless hp, so the test below
    // breaks it up as if struck.
    if (SolidAt(self, other, x + 8, y + 8)) gm::Set(self, "hp", -999);
    if (Below(self, "hp", 1)) {
        // Struck: sparks and nothing paid; the Destroy adds its own sparks.
        for (int k = 0; k < 3; ++k) {
            // Offset 2 and spread 14 scatter the sparks from 2 to 16 pixels right of and below the
            // scarab's position. Each then gets a downward speed of its own.
            const gm::Value spark = Spark(self, other, 2, 14);
            gm::Set(self, "obj", spark);
            gm::SetOn(spark.Int(), "yVel", Rand(self, other, 1, 3));
        }
        Destroy(self, other);
    }
    const gm::Value target = gm::Script(self, other, res::script::findPlayer, {-1});
    const double dist =
        target.Truth()
            ? gm::Call(self, other, "point_distance",
                       {x + 8, y + 8, gm::GetOn(target.Int(), "x"), gm::GetOn(target.Int(), "y")})
                  .Real()
            : kNobody;
    gm::Set(self, "dist", dist);
    gm::Set(self, "dir", 0);
    if (!InState(self, "IDLE")) return;
    Slow(self, "xVel");
    Slow(self, "yVel");
    Speed(self, "xVel");
    Speed(self, "yVel");
    Snap(self, "xVel");
    Snap(self, "yVel");
    // Read after the snapping, since only then can the speeds be exactly 0.
    const bool still = Equals(self, "xVel", 0) && Equals(self, "yVel", 0);
    if (still && Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    // The count has to land exactly on 0 in steps of 1, so it must start from a whole number.
    if (Equals(self, "counter", 0) && Below(self, "xVel", 1) && Below(self, "yVel", 1))
        Dart(self, other, target.Int(), dist);
    // Comes after Dart so that a new dart aimed at a touching wall is already turned round when
    // the next step moves.
    Bounce(self, other);
}

// Any touching player collects it like treasure.
void ScarabCollected(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("xmoney", gm::Plus(gm::Global("xmoney"), gm::Get(self, "value")));
    gm::AddGlobal("collectCounter", kCollectStep);
    // Holds the running count at its ceiling: 90 plus 20 is 110, which is cut to 100.
    if (Real_CompiledGt(gm::GlobalReal("collectCounter"), kCollectMost))
        gm::SetGlobal("collectCounter", kCollectMost);
    gm::AddGlobal("scarabs", 1);
    gm::Script(self, other, res::script::playSound, {gm::Global("sndCoin")});
    Destroy(self, other);
}

// Offset 6 and spread 4 keep these sparks in a tight cluster, 6 to 10 pixels along each axis.
// Collecting ends in Destroy as well, so it sparks too.
void ScarabDestroy(CObjectInstance* self, CObjectInstance* other) {
    for (int k = 0; k < 3; ++k)
        Spark(other, self, 6, 4);
}

}  // namespace

void Creatures_RegisterScarab(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oScarab_Create_0", ScarabCreate);
    table.AddEvent("qvs_Object_oScarab_Step_0", ScarabStep);
    table.AddEvent("qvs_Object_oScarab_Collision_2", ScarabCollected);  // oCharacter
    table.AddEvent("qvs_Object_oScarab_Destroy_0", ScarabDestroy);
}
