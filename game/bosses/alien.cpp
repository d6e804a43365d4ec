// oAlien: the small walking alien: paces its floor at 1 pixel a step, turning at walls and
// ledges and pausing now and then; a solid at its centre crushes it.
#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Runs a small walker that alternates between waiting and pacing. Each step moves it with the
// velocity left by the step before, checks for crushing and death, applies gravity, and then lets
// the current state choose the horizontal speed for the next move. The state codes and the facing
// are instance variables filled in by the create event, which must therefore run before the first
// step.
constexpr double kGravity = 0.6;

void AlienCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {2, 6, 14, 16});
    SetAll(self, {{"xVel", 2.5}, {"image_speed", 0.5}});
    gm::Set(self, "type", "Alien");
    SetAll(self, {{"hp", 1},
                  {"invincible", 0},
                  {"IDLE", 0},
                  {"WALK", 1},
                  {"ACTIVE", 2},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"status", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"counter", 0},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"facing", 1},
                  {"shakeCounter", 0},
                  {"ATTACK", 1}});
}

void Idle(CObjectInstance* self, CObjectInstance* other) {
    // The countdown and the zero test share a step, so a counter of 20 ends on the 20th idle step.
    // The starting counter of 0 ends the first wait at once.
    if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    if (!Equals(self, "counter", 0)) return;
    gm::Set(self, "facing", Rand(self, other, 0, 1));
    Enter(self, "WALK");
}

// A side is walkable with floor diagonally below it and nothing beside the head.
bool Walkable(CObjectInstance* self, CObjectInstance* other, double px, double y) {
    return SolidAt(self, other, px, y + 16) && !SolidAt(self, other, px, y);
}

void Walk(CObjectInstance* self, CObjectInstance* other) {
    // With walls on both sides the second test wins and the alien faces right.
    if (WallRight(self, other)) Face(self, "LEFT");
    if (WallLeft(self, other)) Face(self, "RIGHT");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The probes lie one pixel outside the 16 pixel body: at x 100 they test 99 and 116.
    const double left = x - 1, right = x + 16;
    if (Facing(self, "LEFT")) {
        // Nothing at body height and nothing below it means a ledge, so the alien turns before
        // stepping off.
        if (!SolidAt(self, other, left, y) && !SolidAt(self, other, left, y + 16))
            Face(self, "RIGHT");
    } else if (Facing(self, "RIGHT")) {
        if (!SolidAt(self, other, right, y) && !SolidAt(self, other, right, y + 16))
            Face(self, "LEFT");
    }
    // One walkable side is enough to keep moving, but the direction follows the facing, not the
    // side that passed the test.
    if (Walkable(self, other, left, y) || Walkable(self, other, right, y)) {
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
    } else {
        // Boxed in on both sides, it stands still and looks away from a solid on its left.
        Face(self, SolidAt(self, other, left, y) ? "RIGHT" : "LEFT");
        gm::Set(self, "xVel", 0);
    }
    // A one in 100 chance each walking step starts a pause of 20 to 50 steps. It comes last so
    // that its zero speed replaces the one chosen above.
    if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
        Enter(self, "IDLE");
        gm::Set(self, "counter", Rand(self, other, 20, 50));
        gm::Set(self, "xVel", 0);
    }
}

void AlienStep(CObjectInstance* self, CObjectInstance* other) {
    // The inherited event runs before the visibility check, so it also runs on steps that end
    // there.
    gm::Call(self, other, "event_inherited");
    if (!Seen(self, other, 20)) return;
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    if (SolidAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8))
        gm::Set(self, "hp", 0);
    // A death does not end the step: the rest runs on, draws included.
    if (Below(self, "hp", 1)) BleedToDeath(self, other, 3, boss_kin::kAlienKill, "aliens");
    // Gravity is added before the floor test, so a standing alien goes into the next move with 0,
    // while a falling one gains 0.6 a step.
    gm::Increase(self, "yVel", kGravity);
    if (Floor(self, other) && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    if (InState(self, "IDLE"))
        Idle(self, other);
    else if (InState(self, "WALK"))
        Walk(self, other);
}

}  // namespace

void Bosses_RegisterAlien(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oAlien_Create_0", AlienCreate);
    table.AddEvent("qvs_Object_oAlien_Step_0", AlienStep);
}
