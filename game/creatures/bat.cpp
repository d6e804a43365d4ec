// oBat: hangs under its ceiling until a player comes below, then chases the nearest player
// around walls and clear of water, and climbs to hang again when none is near.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Two event functions drive a bat whose state lives in instance variables. A step first moves it
// by the speed left from the step before, then tests for crushing and death, then picks a player
// and sets the speed for the next step. While `status` equals `HANG` the step ends after the wake
// test; otherwise Climb or Chase takes over. kNobody is the distance held while no player
// qualifies, large enough to fail both reach tests.
constexpr double kNobody = 2147483647;
constexpr double kWakeReach = 90, kWakeDrop = 16;
// Longer than kWakeReach, so a bat woken at a distance of 80 keeps chasing until the gap reaches
// 160 instead of giving up at once.
constexpr double kChaseReach = 160;

void BatCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.5);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 2, 16, 14});
    SetAll(self,
           {{"origX", 0}, {"origY", 0}, {"xVel", 0}, {"yVel", 0}, {"xAcc", 0.2}, {"yAcc", 0.2}});
    gm::Set(self, "type", "Bat");
    SetAll(self, {{"hp", 1}, {"invincible", 0}, {"flying", 1}, {"HANG", 0}, {"ATTACK", 1}});
    // Enter reads the variable named `HANG`, so this has to follow the SetAll that defines it.
    Enter(self, "HANG");
    gm::Set(self, "shakeCounter", 0);
}

// The nearest visible player on dry ground, measured to the bat's centre; null for none.
CObjectInstance* Target(CObjectInstance* self, CObjectInstance* other, double* dist) {
    const double cx = gm::GetReal(self, "x") + 8, cy = gm::GetReal(self, "y") + 8;
    CObjectInstance* target = nullptr;
    *dist = kNobody;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        if (!gm::Get(p, "visible").Truth() || gm::Get(p, "dead").Truth() ||
            gm::Get(p, "swimming").Truth())
            return;
        const double d =
            gm::Call(p, self, "point_distance", {gm::Get(p, "x"), gm::Get(p, "y"), cx, cy}).Real();
        // Strictly nearer, so of two players at the same distance the one visited first stays the
        // target.
        if (Real_CompiledLt(d, *dist)) {
            *dist = d;
            target = p;
        }
    });
    return target;
}

// Straight up while nothing is above, else it hangs there.
void Climb(CObjectInstance* self, bool free) {
    if (!free) {
        Enter(self, "HANG");
        return;
    }
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", -1);
}

void Chase(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double tx = gm::GetReal(target, "x"), ty = gm::GetReal(target, "y");
    double dir = gm::Call(self, other, "point_direction", {x + 8, y + 8, tx, ty}).Real();
    const bool below = Real_CompiledGe(ty, y + 8);
    // y grows downwards, so 270 is down and 90 is up. With the bat at (100, 100), a player at
    // (150, 120) and a wall on the right, 150 > 108 and 120 >= 108 turn the direction to 270. The
    // ceiling, floor and water tests come later and can overwrite it.
    if (Real_CompiledGt(tx, x + 8) && WallRight(self, other)) dir = below ? 270 : 90;
    if (Real_CompiledLt(tx, x + 8) && WallLeft(self, other)) dir = below ? 270 : 90;
    const bool apart = Real_CompiledGt(std::fabs(tx - x), 8);
    const bool right = Real_CompiledGe(tx, x + 8);
    if (Real_CompiledLt(ty, y + 8) && apart && Ceiling(self, other)) dir = right ? 0 : 180;
    if (Real_CompiledGt(ty, y + 8) && apart && Floor(self, other)) dir = right ? 0 : 180;
    // A downward heading with water underfoot becomes straight up; 0 and 180 lie outside the open
    // range, so level flight is kept.
    if (At(self, other, x + 8, y + 16, res::object::oWater) && Real_CompiledGt(dir, 180) &&
        Real_CompiledLt(dir, 360))
        dir = 90;
    gm::Set(self, "dir", dir);
    // Over water it only turns when the player is above it.
    if (!At(self, other, x, y + 12, res::object::oWater) || Real_CompiledLt(ty, y)) {
        const gm::Value radians = gm::Call(self, other, "degtorad", {dir});
        gm::Set(self, "xVel", gm::Call(self, other, "cos", {radians}));
        // The sine is negated because y grows downwards: 90 degrees gives -1, one pixel up a step.
        gm::Set(self, "yVel", -gm::Call(self, other, "sin", {radians}).Real());
    }
}

void BatStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 20)) return;
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // -999 is below 1, so a crushed bat dies in this same step.
    if (SolidAt(self, other, x + 8, y + 8)) gm::Set(self, "hp", -999);
    if (Below(self, "hp", 1)) {
        BleedToDeath(self, other, 3, kBatKill, "bats");
        return;
    }
    double dist = kNobody;
    CObjectInstance* target = Target(self, other, &dist);
    gm::Set(self, "dir", 0);
    gm::Set(self, "dist", dist);
    const bool free = !SolidAt(self, other, x + 8, y - 1);
    if (InState(self, "HANG")) {
        // When the solid above is gone, a target at any distance wakes it; without a target it
        // keeps hanging even then.
        if (target && ((Real_CompiledLt(dist, kWakeReach) &&
                        Real_CompiledGt(gm::GetReal(target, "y"), y + kWakeDrop)) ||
                       free)) {
            Enter(self, "ATTACK");
            Sound(self, other, "sndBat", x + 8, y + 8);
        }
        if (!free) gm::Set(self, "sprite_index", res::sprite::sBatHang);
        return;
    }
    if (!target) {
        Climb(self, free);
        return;
    }
    if (Real_CompiledGe(dist, kChaseReach)) {
        if (free) gm::Set(self, "dir", 90);
        Climb(self, free);
    } else {
        Chase(self, other, target);
    }
    // This also runs after Climb, so a bat that has just returned to `HANG` shows a side sprite
    // until its next step in view.
    gm::Set(self, "sprite_index",
            Real_CompiledGe(gm::GetReal(target, "x"), x + 8) ? res::sprite::sBatRight
                                                             : res::sprite::sBatLeft);
}

}  // namespace

void Creatures_RegisterBat(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBat_Create_0", BatCreate);
    table.AddEvent("qvs_Object_oBat_Step_0", BatStep);
}
