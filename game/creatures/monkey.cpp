// oMonkey: climbs vines, leaps at players below, rides a player it lands on and then knocks
// the player down or steals gold, a rope or a bomb, and swats away items that touch it.
#include <cmath>

#include "game/character/collision_box.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

// Runs the monkey as a state machine whose state, timers and velocity all live in instance
// variables. Each step MonkeyStep moves by the velocity left from the step before, applies
// gravity, checks for death, records wall and floor contacts, and lets Branch run the current
// state, which sets the velocity for the next move. The collision handlers run outside that step
// and change the same variables. MonkeyTouch enters GRAB, Ride then counts the hold down, and Act
// ends it and throws the monkey clear.
constexpr double kNobody = 1000000;
// Compared with distance_to_object, which measures between the edges of the bounding boxes, not
// between origins.
constexpr double kLeapReach = 64;
// The player's facing uses its own numbers, so it is compared with this value and not with the
// monkey's LEFT, which is 0.
constexpr double kPlayerLeft = 18;

// The state and direction names become instance variables, which is why the helpers take them as
// strings. The inherited event runs first, so the values set here win over those it leaves behind.
void MonkeyCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    SetAll(self, {{"IDLE", 0},
                  {"BOUNCE", 1},
                  {"RECOVER", 2},
                  {"WALK", 3},
                  {"DROWNED", 4},
                  {"HANG", 5},
                  {"CLIMB", 6},
                  {"GRAB", 7},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"UP", 0},
                  {"DOWN", 1}});
    gm::Set(self, "type", "Monkey");
    // Status 5 is HANG and dir 0 is UP. With the counter at 0, the first HANG step goes straight
    // on to CLIMB.
    SetAll(self, {{"status", 5}, {"counter", 0}, {"dir", 0}});
    gm::Set(self, "facing", Rand(self, other, 0, 1));
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {4, 6, 12, 16});
    // grabCounter starts at 0, so the monkey can grab at once, while throwCounter makes it wait 60
    // counted steps before its first swat.
    SetAll(self, {{"xVel", 0},
                  {"yVel", 0},
                  {"myGrav", 0.2},
                  {"yDelta", -0.4},
                  {"image_speed", 0.4},
                  {"hp", 1},
                  {"invincible", 0},
                  {"vineCounter", 0},
                  {"grabCounter", 0},
                  {"throwCounter", 60},
                  {"grabX", 0},
                  {"grabY", 0},
                  {"bounceCounter", 0},
                  {"shakeCounter", 0}});
    // A monkey created in water counts as swimming from the start, so Splash does not play an
    // entry splash for it.
    if (At(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oWater))
        gm::Set(self, "swimming", 1);
}

// rand(1, 3) - rand(1, 3), the first draw subtracted, and a toss up of rand(3, 4).
void Fling(CObjectInstance* self, CObjectInstance* other, const Value& thing) {
    // Kept in a local because C++ does not fix the order in which the two operands of a minus are
    // evaluated, and the draws could swap. A first draw of 3 and a second of 1 give an xVel of -2.
    const double subtracted = Rand(self, other, 1, 3);
    gm::SetOn(thing.Int(), "xVel", Rand(self, other, 1, 3) - subtracted);
    gm::SetOn(thing.Int(), "yVel", -Rand(self, other, 3, 4));
}

void Cry(CObjectInstance* self, CObjectInstance* other, gm::Name sound) {
    Sound(self, other, sound, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8);
}

// Throws the player up and in the direction it is facing, at 3 pixels a step each way.
void KnockDown(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p) {
    gm::Set(p, "xVel", Real_CompiledEq(gm::GetReal(p, "facing"), kPlayerLeft) ? -3 : 3);
    SetAll(p, {{"yVel", -3}, {"stunned", 1}, {"stunTimer", 40}, {"status", 16}});
    // The player is passed as self here, since the item being dropped is the player's and not the
    // monkey's.
    if (gm::Get(p, "holdItem").Truth()) gm::Script(p, self, res::script::scrDropItem, {0, 0});
    Cry(self, other, "sndHit");
}

// Ropes first by a coin toss, else bombs; one bomb in ten comes out lit.
bool StealSupplies(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p) {
    // Called with the index alone, the supply scripts give the count; with a second argument they
    // store a new one. A toss for ropes falls through to bombs when the player has no ropes, but a
    // toss for bombs never turns back to ropes, so the player may lose nothing. The result says
    // whether something was taken.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value index = gm::Get(p, "index");
    if (Real_CompiledEq(Rand(self, other, 1, 2), 1)) {
        const double ropes = gm::Script(self, other, res::script::scrPlayerRopes, {index}).Real();
        if (Real_CompiledGt(ropes, 0)) {
            gm::Script(self, other, res::script::scrPlayerRopes, {index, ropes - 1});
            const Value rope = Make(self, other, x, y, res::object::oRopeThrow);
            gm::Set(self, "obj", rope);
            Fling(self, other, rope);
            Cry(self, other, "sndThrow");
            gm::Set(self, "hitItem", rope);
            return true;
        }
    }
    const double bombs = gm::Script(self, other, res::script::scrPlayerBombs, {index}).Real();
    if (!Real_CompiledGt(bombs, 0)) return false;
    gm::Script(self, other, res::script::scrPlayerBombs, {index, bombs - 1});
    const Value bomb = Make(self, other, x, y, res::object::oBomb);
    gm::Set(self, "obj", bomb);
    if (Real_CompiledLt(gm::Call(self, other, "random", {10}).Real(), 1)) {
        gm::SetOn(bomb.Int(), "sprite_index", res::sprite::sBombArmed);
        gm::SetOn(bomb.Int(), "armed", 1);
        gm::SetOn(bomb.Int(), "image_speed", 1);
        // The value comes before the alarm's index, so this sets alarm 1 to 40 steps.
        gm::SetOn(bomb.Int(), "alarm", 40, 1);
    }
    Fling(self, other, bomb);
    gm::Set(self, "hitItem", bomb);
    Cry(self, other, "sndThrow");
    return true;
}

// Runs once the hold has counted down. One time in four it knocks the player down. Otherwise, if
// the player can pay, gold goes in 8 cases of 10 and supplies in the rest, which makes about 60%
// gold and 15% supplies overall. If the player cannot pay, the whole 75% goes to supplies.
void Act(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The price grows with levelType: 500 at 0, 750 at 2.
    const double n = 500 + 125 * gm::GlobalReal("levelType");
    gm::Set(self, "n", n);
    // The order of the tests also fixes the order of the random draws. The 1 to 10 draw is made
    // only when the money suffices.
    if (Real_CompiledEq(Rand(self, other, 1, 4), 1)) {
        KnockDown(self, other, p);
    } else if (Real_CompiledGe(gm::GlobalReal("money"), n) &&
               Real_CompiledLe(Rand(self, other, 1, 10), 8)) {
        // Money was tested to be at least n, so it cannot drop below zero here.
        gm::SetGlobal("money", gm::GlobalReal("money") - n);
        const Value nugget = Make(self, other, x, y, res::object::oGoldNugget);
        gm::SetOn(nugget.Int(), "canCollect", 0);
        gm::SetOn(nugget.Int(), "alarm", 20, 0);
        Fling(self, other, nugget);
        Cry(self, other, "sndThrow");
    } else {
        StealSupplies(self, other, p);
    }
    // Whatever happened above, the monkey lets go. vineCounter keeps RECOVER from catching a vine
    // for 20 steps, and grabCounter keeps MonkeyTouch from grabbing again for 60.
    Enter(self, "BOUNCE");
    gm::Set(self, "vineCounter", 20);
    gm::Set(self, "yVel", -Rand(self, other, 2, 4));
    // Compares the player with the middle of the monkey and jumps to the opposite side: a player
    // on the right sends it left at -3.
    const bool away = Real_CompiledGt(gm::GetReal(p, "x"), x + 8);
    Face(self, away ? "LEFT" : "RIGHT");
    gm::Set(self, "xVel", away ? -3 : 3);
    gm::Set(self, "grabCounter", 60);
}

// It rides whichever player is nearest now, not necessarily the one it grabbed.
void Ride(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p) {
    // The position is copied from the player below, so any velocity left over would pull the
    // monkey off on the next move. The depth replaces the 40 that MonkeyStep sets earlier in the
    // same step.
    SetAll(self, {{"xVel", 0}, {"yVel", 0}, {"depth", 120}});
    // With no player the monkey stays in GRAB where it is, and its counter stands still.
    if (!p) return;
    // The offset was stored by MonkeyTouch at the moment of the grab, so the monkey keeps its
    // place on the body.
    gm::Set(self, "x", gm::GetReal(p, "x") + gm::GetReal(self, "grabX"));
    gm::Set(self, "y", gm::GetReal(p, "y") + gm::GetReal(self, "grabY"));
    Face(self, Real_CompiledEq(gm::GetReal(p, "facing"), kPlayerLeft) ? "LEFT" : "RIGHT");
    if (Above(self, "counter", 0))
        gm::Decrease(self, "counter", 1);
    else
        Act(self, other, p);
}

// Climbs 1 pixel a step along the vine and turns at its ends, resting in HANG for 10 to 40 steps
// before going the other way.
void Climb(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p, double dist) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "xVel", 0);
    const bool up = Equals(self, "dir", gm::GetReal(self, "UP"));
    gm::Set(self, "yVel", up ? -1 : 1);
    // Going up, the vine is looked for at the monkey's top; going down, 22 pixels below it, a
    // little past the feet at 16.
    if (!At(self, other, x + 8, up ? y : y + 22, res::object::oVine)) {
        gm::Set(self, "dir", gm::Get(self, up ? "DOWN" : "UP"));
        Enter(self, "HANG");
        gm::Set(self, "counter", Rand(self, other, 10, 40));
    }
    // Comes after the vine test so that a leap overrides the HANG just entered. The player must be
    // lower down, which means a larger y.
    if (p && Real_CompiledLt(dist, kLeapReach) && Real_CompiledGt(gm::GetReal(p, "y"), y)) {
        Enter(self, "BOUNCE");
        // Without this delay RECOVER could catch the vine the monkey has just left.
        gm::Set(self, "vineCounter", 30);
        gm::Set(self, "yVel", -Rand(self, other, 2, 4));
        const bool left = Real_CompiledLt(gm::GetReal(p, "x"), x);
        Face(self, left ? "LEFT" : "RIGHT");
        gm::Set(self, "xVel", left ? -3 : 3);
    }
}

// In the air BOUNCE gives way to RECOVER. On the ground the monkey jumps towards the player but
// stays in BOUNCE, and the next step, once it has left the floor, makes the change.
void Leap(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p) {
    const double x = gm::GetReal(self, "x");
    if (!gm::Get(self, "colBot").Truth()) {
        Enter(self, "RECOVER");
        Cry(self, other, "sndMonkey");
        return;
    }
    gm::Set(self, "yVel", -Rand(self, other, 4, 5));
    // With no player the target is x 0, which in practice means a leap to the left.
    const bool left = Real_CompiledLt(p ? gm::GetReal(p, "x") : 0, x + 8);
    Face(self, left ? "LEFT" : "RIGHT");
    gm::Set(self, "xVel", left ? -2 : 2);
}

// Runs one state per step. A state entered here is first acted on in the next step, after the
// move. DROWNED does nothing, and a status that matches no known state falls back to IDLE.
void Branch(CObjectInstance* self, CObjectInstance* other, CObjectInstance* p, double dist) {
    if (InState(self, "IDLE")) {
        gm::Set(self, "xVel", 0);
        if (Above(self, "counter", 0))
            gm::Decrease(self, "counter", 1);
        else
            Enter(self, "WALK");
        // Tested after the countdown, so a close player wins over the change to WALK. Unlike in
        // Climb, the player's height does not matter.
        if (Real_CompiledLt(dist, kLeapReach)) Enter(self, "BOUNCE");
    } else if (InState(self, "WALK")) {
        // The turn must come before the speed is set, because the speed follows from the facing
        // and replaces the push away from the wall that MonkeyStep gave.
        if (Facing(self, "LEFT") && gm::Get(self, "colLeft").Truth())
            Face(self, "RIGHT");
        else if (!Facing(self, "LEFT") && gm::Get(self, "colRight").Truth())
            Face(self, "LEFT");
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -2 : 2);
        if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
            Enter(self, "IDLE");
            gm::Set(self, "counter", Rand(self, other, 20, 50));
            gm::Set(self, "xVel", 0);
        }
    } else if (InState(self, "RECOVER")) {
        // Ground is tested before ladders, and a ladder counts only once vineCounter has run out.
        if (gm::Get(self, "colBot").Truth()) {
            Land(self, other, 10, 40);
        } else if (gm::Script(self, other, res::script::isCollisionLadder).Truth() &&
                   Equals(self, "vineCounter", 0)) {
            Enter(self, "HANG");
            SetAll(self, {{"xVel", 0}, {"yVel", 0}});
            gm::Set(self, "counter", Rand(self, other, 10, 40));
        }
    } else if (InState(self, "BOUNCE")) {
        Leap(self, other, p);
    } else if (InState(self, "HANG")) {
        SetAll(self, {{"xVel", 0}, {"yVel", 0}});
        if (Above(self, "counter", 0))
            gm::Decrease(self, "counter", 1);
        else
            Enter(self, "CLIMB");
    } else if (InState(self, "CLIMB")) {
        Climb(self, other, p, dist);
    } else if (InState(self, "GRAB")) {
        Ride(self, other, p);
    } else if (!InState(self, "DROWNED")) {
        Enter(self, "IDLE");
        gm::Set(self, "xVel", 0);
    }
}

// The swimming flag limits the splash to the moment of entry: the first step in water sets it,
// later ones return early, and leaving the water clears it.
void Splash(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!gm::MeetsPoint(self, other, x + 8, y + 8, res::object::oWater, false, false)) {
        gm::Set(self, "swimming", 0);
        return;
    }
    if (gm::Get(self, "swimming").Truth()) return;
    Make(self, other, x + 8, y, res::object::oSplash);
    gm::Set(self, "swimming", 1);
    Sound(self, other, "sndSplash", x + 8, y + 8);
}

// HANG, CLIMB and GRAB are tested before the floor contact, since the monkey is normally off the
// ground in them and would otherwise get the jump picture.
void Picture(CObjectInstance* self) {
    using namespace res::sprite;
    int sprite = sMonkeyLeft;
    if (InState(self, "HANG"))
        sprite = sMonkeyHangL;
    else if (InState(self, "CLIMB") || InState(self, "GRAB"))
        sprite = sMonkeyClimbL;
    else if (!gm::Get(self, "colBot").Truth())
        sprite = sMonkeyJumpL;
    else if (InState(self, "WALK"))
        sprite = sMonkeyWalkL;
    gm::Set(self, "sprite_index", sprite);
}

void MonkeyStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Returning here freezes the monkey completely: no move, no countdown and no state change.
    if (!Seen(self, other, 20)) return;
    gm::Set(self, "depth", 40);
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // In these three states the vine or the player holds the monkey up, so gravity must not build
    // up.
    if (!InState(self, "HANG") && !InState(self, "CLIMB") && !InState(self, "GRAB"))
        gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    const Value limit = gm::Get(self, "yVelLimit");
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), limit.Real())) gm::Set(self, "yVel", limit);
    // A solid at the middle of the body means the monkey is stuck inside it. The large negative hp
    // makes the test below kill it in this same step.
    if (SolidAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8))
        gm::Set(self, "hp", -999);
    Splash(self, other);
    if (Below(self, "hp", 1)) {
        Bleed(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8, 3);
        if (gm::Get(self, "countsAsKill").Truth()) {
            if (gm::Script(self, other, res::script::isRealLevel).Truth())
                gm::AddGlobal("totalMonkeyKills", 1);
            gm::AddGlobal("monkeys", 1);
            gm::AddGlobal("kills", 1);
        }
        Destroy(self, other);
        // The rest of the step would work on an instance that has just been destroyed.
        return;
    }
    // Measured after the move, so Branch, Leap and Picture see the contacts of the new position.
    CSolidEdges edges(self, other);
    gm::Set(self, "colLeft", edges.Touches(ECollisionSide::kLeft) ? 1 : 0);
    gm::Set(self, "colRight", edges.Touches(ECollisionSide::kRight) ? 1 : 0);
    gm::Set(self, "colBot", edges.Touches(ECollisionSide::kBottom) ? 1 : 0);
    // Pushes the monkey off the wall. The left side is tested last, so between two walls it ends
    // up with 1.
    if (gm::Get(self, "colRight").Truth()) gm::Set(self, "xVel", -1);
    if (gm::Get(self, "colLeft").Truth()) gm::Set(self, "xVel", 1);
    // Each timer stops at 0, which the tests for equality with 0 in Branch, MonkeyTouch and
    // MonkeySwats rely on.
    for (const char* timer : {"grabCounter", "vineCounter", "throwCounter"})
        if (Above(self, timer, 0)) gm::Decrease(self, timer, 1);
    const Value nearest = gm::Call(self, other, "instance_nearest",
                                   {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oPlayer});
    CObjectInstance* p = gm::Instance(nearest.Int());
    // With no player the distance is far beyond kLeapReach, so the distance tests fail without a
    // separate check.
    const double dist = p ? gm::Call(self, other, "distance_to_object", {nearest}).Real() : kNobody;
    gm::Set(self, "dist", dist);
    Branch(self, other, p, dist);
    if (!InState(self, "GRAB") && Ceiling(self, other)) gm::Set(self, "yVel", 1);
    // Follows Branch and clears only downward speed, so a leap just started, with its negative
    // yVel, survives while gravity does not pile up on the floor.
    if (!InState(self, "GRAB") && gm::Get(self, "colBot").Truth() && Above(self, "yVel", 0))
        gm::Set(self, "yVel", 0);
    Picture(self);
}

// A stomp from above hurts it; otherwise it clings on, unless the player is still blinking.
void MonkeyTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = gm::GetReal(player, "x"), py = gm::GetReal(player, "y");
    // The player must be within 4 pixels of the monkey's middle: for a monkey at x 100, from 104
    // to 112.
    if (Real_CompiledGt(std::fabs(px - (x + 8)), 4) || InState(self, "GRAB")) return;
    // Tested before the grab conditions, so a blinking player can still stomp.
    if (Stomping(player, y + 2)) {
        // A faster fall bounces higher: a yVel of 5 becomes -7.
        gm::Set(player, "yVel", -0.2 * gm::GetReal(player, "yVel") - 6);
        gm::Set(player, "fallTimer", 0);
        // This only lowers hp; the death itself is handled in MonkeyStep.
        gm::Decrease(self, "hp", 1);
        Cry(self, player, "sndHit");
        return;
    }
    if (Real_CompiledGt(gm::GetReal(player, "invincible"), 0.5) || !Equals(self, "grabCounter", 0))
        return;
    // Brings the monkey's middle to within 2 pixels of the player's y. With the player at 100 and
    // the monkey at 97, 105 is over 102, so it moves to 94.
    if (Real_CompiledGt(gm::GetReal(self, "y") + 8, py + 2)) gm::Set(self, "y", py + 2 - 8);
    if (Real_CompiledLt(gm::GetReal(self, "y") + 8, py - 2)) gm::Set(self, "y", py - 2 - 8);
    Enter(self, "GRAB");
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    // Taken after the height was corrected, otherwise Ride would restore the uncorrected position.
    gm::Set(self, "grabX", gm::GetReal(self, "x") - px);
    gm::Set(self, "grabY", gm::GetReal(self, "y") - py);
    gm::Set(self, "counter", Rand(self, player, 40, 80));
}

// Loose items that touch it are batted away; a rope still falling from a throw is not.
void MonkeySwats(CObjectInstance* self, CObjectInstance* item) {
    if (!Equals(self, "throwCounter", 0) || InState(self, "GRAB") ||
        gm::Get(item, "active").Int() < 1 || gm::Get(item, "held").Truth())
        return;
    if (gm::Get(item, "type").Is("Rope") && gm::Get(item, "falling").Truth()) return;
    gm::Set(item, "xVel",
            gm::Script(self, item, res::script::select, {Facing(self, "RIGHT") ? 1 : 0, -5, 5}));
    gm::Set(item, "yVel", -4);
    // Lifts the item clear of the floor, but not into a solid above it.
    if (!SolidAt(self, item, gm::GetReal(item, "x"), gm::GetReal(item, "y") - 2))
        gm::Decrease(item, "y", 2);
    gm::Set(self, "throwCounter", 60);
    // Applies in any state that gets this far, so a monkey on a vine lets go: IDLE is subject to
    // gravity, HANG and CLIMB are not.
    Enter(self, "IDLE");
    gm::Set(self, "counter", Rand(self, item, 20, 60));
    gm::Script(item, self, res::script::moveTo, {gm::Get(item, "xVel"), gm::Get(item, "yVel")});
    gm::Set(self, "hitItem", gm::Get(item, "id"));
}

}  // namespace

// The handlers have internal linkage, so this table is how they get called from outside. The
// collision handlers receive the instance that was touched as their second argument.
void Creatures_RegisterMonkey(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMonkey_Create_0", MonkeyCreate);
    table.AddEvent("qvs_Object_oMonkey_Step_0", MonkeyStep);
    table.AddEvent("qvs_Object_oMonkey_Collision_2", MonkeyTouch);   // oCharacter
    table.AddEvent("qvs_Object_oMonkey_Collision_17", MonkeySwats);  // oItem
}
