// oVampire: walks, charges players within 96 pixels, leaps walls and ledges, turns into a bat
// to reach a player above, drinks blood to heal, and dies into bones, a skull and a cape.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

// Distance when there is no player. It fails the charge and hang tests and passes the flight one,
// so a lone vampire doesn't attack and a flying one climbs.
constexpr double kNobody = 2147483647;
// The first starts a charge from IDLE or WALK, the second wakes a hanging bat, and from the third
// on a flying bat gives up the chase.
constexpr double kChargeReach = 96, kHangReach = 90, kFlightReach = 160;

void VampireCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The order of these numbers matters: several tests take a status of at least STUNNED to mean
    // a body, stunned or dead. A new living state needs a number below 98.
    SetAll(self, {{"IDLE", 0},
                  {"WALK", 1},
                  {"ATTACK", 2},
                  {"THROW", 3},
                  {"RECOVER", 4},
                  {"BOUNCE", 5},
                  {"HANG", 6},
                  {"FLY", 7},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"LEFT", 0},
                  {"RIGHT", 1}});
    gm::Set(self, "type", "Vampire");
    gm::Script(self, other, res::script::makeActive);
    // The box follows the sprite, 2 pixels in from each side: a sprite 16 wide gives 2 to 14.
    gm::Script(self, other, res::script::setCollisionBounds,
               {2, 0, gm::GetReal(self, "sprite_width") - 2, gm::Get(self, "sprite_height")});
    // `stunTime` is what a blow copies into `counter`. The 0 in `counter` itself lets the first
    // landed IDLE step go on to WALK.
    SetAll(self, {{"status", 0},
                  {"hp", 6},
                  {"invincible", 0},
                  {"myGrav", 0.2},
                  {"myGravNorm", 0.2},
                  {"xVel", 2.5},
                  {"yVel", 0},
                  {"image_speed", 0.5},
                  {"counter", 0},
                  {"stunTime", 60},
                  {"facing", 1},
                  {"bounced", 0},
                  {"bloodless", 1},
                  {"whipped", 0},
                  {"dead", 0},
                  {"sightCounter", 0},
                  {"shakeCounter", 0}});
}

void VampireAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "whipped", 0);
}

// The nearest player by box distance to the centre; a dead one never replaces a living one.
CObjectInstance* Target(CObjectInstance* self, CObjectInstance* other, double* dist) {
    const double cx = gm::GetReal(self, "x") + 8, cy = gm::GetReal(self, "y") + 8;
    CObjectInstance* target = nullptr;
    *dist = kNobody;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        // The measure runs as the player, from its box to the vampire's centre.
        const double d = gm::Call(p, self, "distance_to_point", {cx, cy}).Real();
        if (target && gm::Get(p, "dead").Truth() && !gm::Get(target, "dead").Truth()) return;
        // Strictly nearer, so of two players at the same distance the one visited first stays the
        // target.
        if (Real_CompiledLt(d, *dist)) {
            target = p;
            *dist = d;
        }
    });
    return target;
}

// Gives 0 when there is no target. Where Idle and Hang use it, a distance test that kNobody fails
// keeps that 0 from counting as a position.
double TargetReal(CObjectInstance* target, gm::Name name) {
    return target ? gm::GetReal(target, name) : 0;
}

bool WaterAt(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    return At(self, other, px, py, res::object::oWater);
}

// Starts a pause in IDLE. `stop` also clears the vertical speed, which Walk asks for at a ledge
// but not for its random pauses.
void Rest(CObjectInstance* self, CObjectInstance* other, bool stop) {
    Enter(self, "IDLE");
    gm::Set(self, "counter", Rand(self, other, 20, 50));
    gm::Set(self, "xVel", 0);
    if (stop) gm::Set(self, "yVel", 0);
}

void Idle(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target, double dist) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Makes the body ready to bleed again at the first landing of its next stun.
    gm::Set(self, "bounced", 0);
    // On the ground with a solid beside its top row, the vampire tries to hop out the way it
    // faces, and each hop shortens the pause by 10.
    if (gm::Get(self, "colBot").Int() > 0 &&
        (gm::MeetsPoint(self, other, x - 1, y, res::object::oSolid, true, true) ||
         gm::MeetsPoint(self, other, x + 16, y, res::object::oSolid, true, true))) {
        gm::Set(self, "yVel", -6);
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
        gm::Decrease(self, "counter", 10);
    }
    // Follows the hop so that one begun under a ceiling is cancelled before it can move.
    if (Below(self, "yVel", 0) && Ceiling(self, other)) gm::Set(self, "yVel", 0);
    if (Floor(self, other) && Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    // Tested as below 1 and not as equal to 0, because a hop can carry the count past 0: 5 less 10
    // is -5.
    if (Below(self, "counter", 1)) {
        gm::Set(self, "facing", Rand(self, other, 0, 1));
        Enter(self, "WALK");
    }
    // Comes last, so a near player overrides the WALK just entered. A player exactly level with
    // the centre leaves the facing as it was.
    if (Real_CompiledLt(dist, kChargeReach)) {
        const double tx = TargetReal(target, "x");
        if (Real_CompiledLt(tx, x + 8)) Face(self, "LEFT");
        if (Real_CompiledGt(tx, x + 8)) Face(self, "RIGHT");
        Enter(self, "ATTACK");
    }
}

void Walk(CObjectInstance* self, CObjectInstance* other, double dist) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (WallLeft(self, other) || WallRight(self, other))
        Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
    if (gm::Get(self, "colBot").Truth()) {
        // About one grounded step in a hundred ends in a pause.
        if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
            Rest(self, other, false);
        } else if (Facing(self, "LEFT")) {
            gm::Set(self, "xVel", -1.5);
            // Looks at the pixel just ahead and below the feet. At a ledge the vampire stops and
            // doesn't turn, and the end of the pause picks a facing at random.
            if (!gm::MeetsPoint(self, other, x - 1, y + 16, res::object::oSolid, true, true))
                Rest(self, other, true);
        } else if (Facing(self, "RIGHT")) {
            gm::Set(self, "xVel", 1.5);
            if (!gm::MeetsPoint(self, other, x + 16, y + 16, res::object::oSolid, true, true))
                Rest(self, other, true);
        }
    }
    // Overrides a pause begun above, so a vampire at a ledge still charges a player in reach.
    if (Real_CompiledLt(dist, kChargeReach)) Enter(self, "ATTACK");
}

// A wall leaps when the space above it is free, else the charge turns back.
void Attack(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "image_speed", 1);
    // The facing is taken before any turn, so all the tests below judge the side it was charging
    // towards.
    const bool left = Facing(self, "LEFT"), right = Facing(self, "RIGHT");
    if (left && WallLeft(self, other, 4)) {
        if (!Ceiling(self, other))
            Enter(self, "BOUNCE");
        else
            Face(self, "RIGHT");
    } else if (right && WallRight(self, other, 4)) {
        if (!Ceiling(self, other))
            Enter(self, "BOUNCE");
        else
            Face(self, "LEFT");
    } else if (left && !SolidAt(self, other, x - 8, y + 16)) {
        Enter(self, "BOUNCE");
    } else if (right && !SolidAt(self, other, x + 8, y + 16)) {
        Enter(self, "BOUNCE");
    }
    // Flight replaces a leap chosen above. It needs a target less than 32 pixels to the side and
    // higher than y + 8, with the vampire's centre out of water.
    if (Real_CompiledLt(std::fabs(TargetReal(target, "x") - x), 32) &&
        Real_CompiledLt(TargetReal(target, "y"), y + 8) && !WaterAt(self, other, x + 8, y + 8))
        Enter(self, "FLY");
    // Reads the facing afresh, after a possible turn. The speed is also set when a leap was
    // chosen, which carries the vampire over the gap.
    gm::Set(self, "xVel", Facing(self, "LEFT") ? -4 : 4);
}

void Recover(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // In the air a wall ahead sends it back at the same pace, 4 becoming -4. The return leaves
    // landing and flight to the next step.
    if ((Facing(self, "LEFT") && WallLeft(self, other)) ||
        (Facing(self, "RIGHT") && WallRight(self, other))) {
        Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
        gm::Set(self, "xVel", -gm::GetReal(self, "xVel"));
        return;
    }
    if (gm::Get(self, "colBot").Truth()) {
        Enter(self, "IDLE");
        SetAll(self, {{"xVel", 0}, {"yVel", 0}});
        // Resting after a leap takes 40 to 100 steps, about twice as long as an ordinary pause.
        gm::Set(self, "counter", Rand(self, other, 40, 100));
    } else if (!WaterAt(self, other, x + 8, y + 8)) {
        // While airborne it may turn into a bat by chance, about one step in a hundred, and does
        // so at once when there is water 8 pixels below its feet.
        if (Real_CompiledEq(Rand(self, other, 1, 100), 1))
            Enter(self, "FLY");
        else if (WaterAt(self, other, x + 8, y + 24))
            Enter(self, "FLY");
    }
}

void Hang(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target, double dist) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    // A dead or swimming player leaves the bat asleep. No player at all counts as awake, but then
    // only the loss of its ceiling can make it fly.
    const bool awake =
        target ? !gm::Get(target, "dead").Truth() && !gm::Get(target, "swimming").Truth() : true;
    // The player must be lower than the bat's feet: for a bat at y 32, below y 48.
    if (awake &&
        ((Real_CompiledLt(dist, kHangReach) && Real_CompiledGt(TargetReal(target, "y"), y + 16)) ||
         !SolidAt(self, other, x + 8, y - 1))) {
        Enter(self, "FLY");
        Sound(self, other, "sndBat", x + 8, y + 8);
    }
}

// Straight up while the ceiling is open, else it hangs there.
void Climb(CObjectInstance* self, CObjectInstance* other, double speed) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The same point that Hang tests, so a bat that settles here isn't thrown off again by the
    // next step.
    if (SolidAt(self, other, x + 8, y - 1)) {
        Enter(self, "HANG");
        return;
    }
    gm::Set(self, "dir", 90);
    Along(self, other, 90, speed);
}

// Needs a target that isn't null, which Fly ensures. The heading starts straight at the player and
// each later test may replace it, so the last one that applies wins: walls, then ceiling and
// floor, then water.
void Chase(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double tx = gm::GetReal(target, "x"), ty = gm::GetReal(target, "y");
    double dir = gm::Call(self, other, "point_direction", {x + 8, y + 8, tx, ty}).Real();
    const bool below = Real_CompiledGe(ty, y + 8);
    // A wall between the two turns the flight along it: down at 270 for a player level with or
    // below the centre, up at 90 otherwise.
    if (WallRight(self, other) && Real_CompiledGt(tx, x + 8)) dir = below ? 270 : 90;
    if (WallLeft(self, other) && Real_CompiledLt(tx, x + 8)) dir = below ? 270 : 90;
    const bool apart = Real_CompiledGt(std::fabs(tx - x), 8);
    const bool right = Real_CompiledGe(tx, x + 8);
    // Against a ceiling or floor it slides sideways, but only if the player is more than 8 pixels
    // off. Closer than that, sliding would just swing it about the player.
    if (Ceiling(self, other) && Real_CompiledLt(ty, y + 8) && apart) dir = right ? 0 : 180;
    if (Floor(self, other) && Real_CompiledGt(ty, y + 8) && apart) dir = right ? 0 : 180;
    // Headings strictly between 180 and 360 point downwards. Over water each of them becomes
    // straight up, so 225 turns into 90.
    if (WaterAt(self, other, x + 8, y + 16) && Real_CompiledGt(dir, 180) &&
        Real_CompiledLt(dir, 360))
        dir = 90;
    gm::Set(self, "dir", dir);
    // With water at y + 12 it moves only if the player is above, and otherwise hovers.
    if (!WaterAt(self, other, x, y + 12) || Real_CompiledLt(ty, y)) Along(self, other, dir, 2);
    Face(self, right ? "RIGHT" : "LEFT");
    // Touching ground or having its corner in water ends the flight, and it is on foot from the
    // next step.
    if (gm::Get(self, "colBot").Int() > 0 || WaterAt(self, other, x, y)) Enter(self, "IDLE");
}

void Fly(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target, double dist) {
    // Drops what is left of the charge or leap, so that only the heading handed to Along drives
    // the bat.
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    // With no living, dry player it drifts up at 1. One too far away makes it climb at 2, until
    // Climb finds a ceiling.
    const bool live =
        target && !gm::Get(target, "swimming").Truth() && !gm::Get(target, "dead").Truth();
    if (!live)
        Climb(self, other, 1);
    else if (Real_CompiledGe(dist, kFlightReach))
        Climb(self, other, 2);
    else
        Chase(self, other, target);
}

void Stunned(CObjectInstance* self, CObjectInstance* other) {
    using namespace res::sprite;
    // The body's sprite is chosen only in the air, from its speeds, its hp and whether it has
    // touched ground, so after landing the last one stays.
    if (!gm::Get(self, "colBot").Truth()) {
        int sprite;
        if (Equals(self, "xVel", 0) && Above(self, "hp", 0))
            sprite = sVampireStunL;
        else if (gm::Get(self, "bounced").Truth())
            sprite = Below(self, "yVel", 0) ? sVampireBounceL : sVampireFallL;
        else
            sprite = Equals(self, "xVel", 0) ? sVampireDieLR : sVampireDieLL;
        gm::Set(self, "sprite_index", sprite);
    }
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // `bounced` makes the first landing of a stun bleed once. Idle clears it.
    if (gm::Get(self, "colBot").Int() > 0 && !gm::Get(self, "bounced").Truth()) {
        gm::Set(self, "bounced", 1);
        Bleed(self, other, x + 8, y + 8, 1);
    }
    // The stun runs down only while the body is carried or lies on the ground. A long fall doesn't
    // shorten it.
    if (gm::Get(self, "held").Int() > 0 || gm::Get(self, "colBot").Int() > 0) {
        // Waking needs hp above 0. A body without hp stays stunned until VampireStep finds it
        // lying still and makes it DEAD.
        if (!Above(self, "counter", 0) && Above(self, "hp", 0)) {
            Enter(self, "IDLE");
            // A carrying player has to let go, or it would be left holding a vampire that is
            // awake.
            if (gm::Get(self, "held").Truth())
                gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
        } else if (Above(self, "counter", 0)) {
            gm::Decrease(self, "counter", 1);
        }
    }
}

void Dies(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x") + 8, y = gm::GetReal(self, "y") + 8;
    BonesAndSkull(self, other, x, y);
    gm::Set(self, "obj", gm::Get(self, "skull"));
    CountKill(self, other, kVampireKill, "vampires");
    Sound(self, other, "sndCavemanDie", x, y);
    const Value cape = Make(self, other, x, y, res::object::oCapePickup);
    gm::Set(self, "obj", cape);
    // The cape is left as a free pickup, with no price and not for sale.
    gm::SetOn(cape.Int(), "cost", 0);
    gm::SetOn(cape.Int(), "forSale", 0);
    Destroy(self, other);
}

void Burn(CObjectInstance* self, CObjectInstance* other) {
    if (!Above(self, "burning", 0)) return;
    // A flame appears on about one step in five, but `burning` drops by 1 on each, so it measures
    // time and not flames.
    if (Real_CompiledEq(Rand(self, other, 1, 5), 1)) {
        const double dy = Rand(self, other, 4, 12);
        const double dx = Rand(self, other, 4, 12);
        Make(self, other, gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy,
             res::object::oBurn);
    }
    gm::Decrease(self, "burning", 1);
}

// Pushed into a block it goes up in smoke, leaving nothing.
void Crush(CObjectInstance* self, CObjectInstance* other) {
    // A carried body is spared, since its carrier may hold it against a wall.
    if (gm::Get(self, "held").Truth()) return;
    const double x = gm::GetReal(self, "x") + 8, y = gm::GetReal(self, "y");
    const bool body = Real_CompiledGe(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED"));
    // A body is probed at y + 12, lower than the y + 8 used for a standing vampire, because it
    // lies at the bottom of its box.
    if (!SolidAt(self, other, x, y + (body ? 12 : 8))) return;
    Make(self, other, x, y + 8, res::object::oSmokePuff);
    Sound(self, other, "sndCavemanDie", x, y + 8);
    Destroy(self, other);
}

void Picture(CObjectInstance* self) {
    using namespace res::sprite;
    if (InState(self, "HANG")) {
        gm::Set(self, "sprite_index", sVampireBatHang);
    } else if (Real_CompiledLt(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED"))) {
        int sprite = Equals(self, "xVel", 0) ? sVampireLeft : sVampireRunL;
        if (InState(self, "FLY")) sprite = sVampireBatLeft;
        if (InState(self, "RECOVER")) sprite = sVampireJumpL;
        gm::Set(self, "sprite_index", sprite);
    }
    // Comes last because being carried outranks the state.
    if (gm::Get(self, "held").Truth())
        gm::Set(self, "sprite_index", Above(self, "hp", 0) ? sVampireHeldL : sVampireDHeldL);
}

// Runs one state's work a step. A state entered inside a branch gets its own branch on the next
// step at the earliest.
void Branch(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target, double dist) {
    if (InState(self, "IDLE")) {
        Idle(self, other, target, dist);
    } else if (InState(self, "WALK")) {
        Walk(self, other, dist);
    } else if (InState(self, "ATTACK")) {
        Attack(self, other, target);
    } else if (InState(self, "RECOVER")) {
        Recover(self, other);
    } else if (InState(self, "BOUNCE")) {
        // Pushes off again on each step that still finds ground, with a rise of 3 to 6. The first
        // step in the air hands over to RECOVER, which steers until landing.
        if (gm::Get(self, "colBot").Truth())
            gm::Set(self, "yVel", -Rand(self, other, 3, 6));
        else
            Enter(self, "RECOVER");
    } else if (InState(self, "STUNNED")) {
        Stunned(self, other);
    } else if (InState(self, "DEAD")) {
        Dies(self, other);
    } else if (InState(self, "HANG")) {
        Hang(self, other, target, dist);
    } else if (InState(self, "FLY")) {
        Fly(self, other, target, dist);
    }
}

void VampireStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Out of view nothing below runs, so pauses and stuns stand still, though the inherited step
    // has already run.
    if (!Seen(self, other, 20)) return;
    // Heavier gravity for a stunned body, set ahead of the move so that the move can use it.
    if (InState(self, "STUNNED")) gm::Set(self, "myGrav", 0.6);
    // The contacts are those after the move; gravity and its cap change no position.
    MoveAndSense(self, other,
                 !gm::Get(self, "held").Truth() && !InState(self, "HANG") && !InState(self, "FLY"));
    Crush(self, other);
    if (Floor(self, other) && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    // Comes before Branch, so a living vampire out of hp dies in this same step. A stunned one is
    // left to finish its fall.
    if (!InState(self, "DEAD") && !InState(self, "STUNNED") && Below(self, "hp", 1))
        Enter(self, "DEAD");
    Burn(self, other);
    double dist = kNobody;
    CObjectInstance* target = Target(self, other, &dist);
    gm::Set(self, "dist", dist);
    Branch(self, other, target, dist);
    // A body without hp becomes DEAD only once both its speeds are 0, and Dies then runs on the
    // next step.
    if (Real_CompiledGe(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED"))) {
        gm::Script(self, other, res::script::scrCheckCollisions);
        if (Equals(self, "xVel", 0) && Equals(self, "yVel", 0) && Below(self, "hp", 1))
            Enter(self, "DEAD");
    }
    Friction(self);
    // Drawn after all changes of state and speed, so the sprite fits what the step ended with.
    Picture(self);
    gm::Script(self, other, res::script::scrEnemyStunWarn);
}

// One drop gives 1 hp and is used up. There is no upper limit, so a vampire with its first 6 can
// reach 7.
void VampireDrinks(CObjectInstance* self, CObjectInstance* drop) {
    gm::Increase(self, "hp", 1);
    Destroy(drop, self);
}

// A machete cuts whatever the state; a whip only a vampire not yet stunned.
void VampireWhipped(CObjectInstance* self, CObjectInstance* weapon) {
    if (!Real_CompiledLt(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED")) &&
        !gm::Get(weapon, "type").Is("Machete"))
        return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Even a blow that takes the last hp only stuns. The death follows from VampireStep, once the
    // body has come to rest.
    gm::Set(self, "hp", gm::Minus(gm::Get(self, "hp"), gm::Get(weapon, "damage")));
    Bleed(self, weapon, x + gm::GetReal(self, "sprite_width") * 0.5,
          y + gm::GetReal(self, "sprite_height") * 0.5, 1);
    gm::Set(self, "countsAsKill", 1);
    Enter(self, "STUNNED");
    // Each blow starts the stun over in full. The upward speed set below also delays the count
    // until the body has landed.
    gm::Set(self, "counter", gm::Get(self, "stunTime"));
    gm::Set(self, "yVel", -3);
    // Knocks the vampire away from the weapon: one left of its centre sends it right at 2.
    gm::Set(self, "xVel", Real_CompiledLt(gm::GetReal(weapon, "x"), x + 8) ? 2 : -2);
    gm::Set(self, "image_speed", 0.5);
    Sound(self, weapon, "sndHit", x + 8, y + 8);
}

void VampireTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = gm::GetReal(player, "x");
    // Only players within 8 pixels of the centre count. For a vampire at x 100 that is 100 to 116.
    if (Real_CompiledGt(std::fabs(px - (x + 8)), 8)) return;
    const bool body = Real_CompiledGe(gm::GetReal(self, "status"), gm::GetReal(self, "STUNNED"));
    if (Stomping(player, y + 5)) {
        // Landing on a body neither hurts it nor throws the player up.
        if (body) return;
        // The player bounces higher after a faster fall: a speed of 5 gives -7, and 10 gives -8.
        gm::Set(player, "yVel", gm::GetReal(player, "yVel") * -0.2 - 6);
        StompBlow(self, player, FallBlow(player));
        gm::Set(self, "countsAsKill", 1);
        Enter(self, "STUNNED");
        gm::Set(self, "counter", gm::Get(self, "stunTime"));
        gm::Set(self, "yVel", -6);
        // A nudge of 1 away from the player, added to the speed the vampire already had and not
        // put in its place.
        if (Real_CompiledGe(px, x + 8))
            gm::Decrease(self, "xVel", 1);
        else
            gm::Increase(self, "xVel", 1);
        gm::Set(self, "image_speed", 0.5);
        Sound(self, player, "sndHit", x + 8, y + 8);
        return;
    }
    // A body does no harm. When the script reports that no harm was done, the player isn't thrown
    // back and doesn't bleed either.
    if (body || !gm::Script(self, player, res::script::scrPlayerHarm,
                            {gm::Id(player), 1, gm::Get(self, "type")})
                     .Truth())
        return;
    if (Real_CompiledLt(gm::GetReal(player, "y"), y)) gm::Set(player, "yVel", -6);
    // Throws the player away from the vampire, judged from its left edge: at x 100, a player at 99
    // goes left and one at 100 goes right.
    gm::Set(player, "xVel", Real_CompiledLt(px, x) ? -6 : 6);
    // The drop is of the kind VampireDrinks takes in, so hurting a player can heal the vampire.
    Make(self, player, px, gm::GetReal(player, "y"), res::object::oBlood);
}

}  // namespace

void Creatures_RegisterVampire(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oVampire_Create_0", VampireCreate);
    table.AddEvent("qvs_Object_oVampire_Alarm_0", VampireAlarm0);
    table.AddEvent("qvs_Object_oVampire_Step_0", VampireStep);
    table.AddEvent("qvs_Object_oVampire_Collision_199", VampireDrinks);  // oBlood
    table.AddEvent("qvs_Object_oVampire_Collision_2", VampireTouch);     // oCharacter
    // Both whip objects share one handler, so each contact with either is a full blow, subject to
    // the stun test there.
    table.AddEvent("qvs_Object_oVampire_Collision_62", VampireWhipped);  // oWhip
    table.AddEvent("qvs_Object_oVampire_Collision_63", VampireWhipped);  // oWhipPre
}
