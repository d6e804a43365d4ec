// The humanoid walkers' shared Step (walk, idle hops, sight probes, charge, stun, carrying,
// tumbling, death), their swing hits and the stomp.
#include "game/bosses/walker.h"

#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"

namespace walker {
namespace {

using namespace creature;

// Drives a walker as a state machine: `status` holds the state, and Create stores the state
// numbers on the same instance, so it must run before Step. Step moves the walker, senses its
// contacts, runs one handler for the state, then applies friction and picks the sprite. Handlers
// pass control on by entering another state, and `counter` times both resting and stun. Swung and
// Stomped break in from outside and force STUNNED; Stun later wakes the walker, or Step declares
// the resting body dead.
constexpr double kJumping = 15, kFalling = 16;

double X(CObjectInstance* i) {
    return gm::GetReal(i, "x");
}
double Y(CObjectInstance* i) {
    return gm::GetReal(i, "y");
}

// Also true for DEAD, whose 99 lies above STUNNED's 98, so a new state for a living walker needs a
// number below 98.
bool Stunned(CObjectInstance* self) {
    return !Below(self, "status", gm::GetReal(self, "STUNNED"));
}
bool Held(CObjectInstance* self) {
    return gm::Get(self, "held").Truth();
}

// Inside a block and not carried: it bleeds and goes, no corpse and no kill.
bool Crushed(CObjectInstance* self, CObjectInstance* other) {
    if (Held(self)) return false;
    const double x = X(self), y = Y(self);
    if (!SolidAt(self, other, x + 8, Stunned(self) ? y + 12 : y + 8)) return false;
    Bleed(self, other, x + 8, y + 8, 3);
    Sound(self, other, "sndCavemanDie", x + 8, y + 8);
    Destroy(self, other);
    return true;
}

void Probe(CObjectInstance* self, CObjectInstance* other) {
    // Five calls count down from 5 to 0 and the sixth launches, so a probe leaves every sixth step
    // spent in IDLE or WALK.
    if (Above(self, "sightCounter", 0)) {
        gm::Decrease(self, "sightCounter", 1);
        return;
    }
    const gm::Value sight = Make(self, other, X(self), Y(self), res::object::oEnemySight);
    gm::Set(self, "sight", sight);
    gm::SetOn(sight.Int(), "direction", Facing(self, "LEFT") ? 180 : 0);
    gm::SetOn(sight.Int(), "speed", 10);
    gm::SetOn(sight.Int(), "owner", gm::Id(self));
    gm::Set(self, "sightCounter", 5);
}

void Stop(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "IDLE");
    gm::Set(self, "counter", Rand(self, other, 20, 50));
    gm::Set(self, "xVel", 0);
}

void Idle(CObjectInstance* self, CObjectInstance* other, const SKind& kind) {
    // Clearing the flag rearms the landing branch in Stun, so the next stun bleeds on its first
    // landing again. The hawkman's flag is left as it was.
    if (!kind.hawk) gm::Set(self, "bounced", 0);
    const double x = X(self), y = Y(self);
    if (Equals(self, "colBot", 1) &&
        (SolidAt(self, other, x - 1, y) || SolidAt(self, other, x + 16, y))) {
        gm::Set(self, "yVel", -6);
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
        // Hopping at a wall shortens the wait: a counter of 35 drops to 25 here and to 24 below,
        // since `colBot` still holds the contact sensed before the hop.
        gm::Decrease(self, "counter", 10);
    }
    if (Below(self, "yVel", 0) && Equals(self, "colTop", 1)) gm::Set(self, "yVel", 0);
    if (Equals(self, "colBot", 1) && Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    if (Below(self, "counter", 1)) {
        // The roll relies on Create giving LEFT and RIGHT the numbers 0 and 1.
        gm::Set(self, "facing", Rand(self, other, 0, 1));
        Enter(self, "WALK");
    }
    Probe(self, other);
}

void Walk(CObjectInstance* self, CObjectInstance* other) {
    // Turning comes first so that the floor test below looks ahead in the new direction.
    if (Facing(self, "LEFT") && Equals(self, "colLeft", 1)) Face(self, "RIGHT");
    if (!Facing(self, "LEFT") && Equals(self, "colRight", 1)) Face(self, "LEFT");
    const double x = X(self), y = Y(self);
    if (Facing(self, "LEFT")) {
        // One column ahead of the body and one row under its feet: with no floor there, the walker
        // rests instead of stepping off.
        if (SolidAt(self, other, x - 1, y + 16))
            gm::Set(self, "xVel", -1.5);
        else
            Stop(self, other);
    } else if (SolidAt(self, other, x + 16, y + 16)) {
        gm::Set(self, "xVel", 1.5);
    } else {
        Stop(self, other);
    }
    if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) Stop(self, other);
    Probe(self, other);
}

// Has no ledge test, unlike Walk, and never leaves the state itself. The speed is set afresh each
// step, so friction cannot wear the charge down.
void Charge(CObjectInstance* self, CObjectInstance* other, const SKind& kind) {
    gm::Set(self, "image_speed", 1);
    if (Equals(self, "colLeft", 1) || Equals(self, "colRight", 1))
        Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
    gm::Set(self, "xVel", Facing(self, "LEFT") ? -3 : 3);
    if (kind.hawk && Floor(self, other) && !SolidAt(self, other, X(self), Y(self) - 16))
        gm::Set(self, "yVel", -6);
}

// The carrier lets go of a walker that wakes in his hands.
void Release(CObjectInstance* self, CObjectInstance* other, const SKind& kind) {
    if (kind.hawk) {
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
        return;
    }
    // `held` identifies the carrier here, so it has to be read before it is cleared.
    const gm::Value carrier =
        gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")});
    gm::SetOn(carrier.Int(), "holdItem", 0);
    gm::SetOn(carrier.Int(), "pickupItemType", "");
    gm::Set(self, "held", 0);
}

void Stun(CObjectInstance* self, CObjectInstance* other, const SKind& kind) {
    // `bounced` splits the tumble in two: the sliding or tumbling sprite before the first landing,
    // the rising or falling one after it. A living walker with no sideways speed skips both and
    // shows the stunned sprite.
    if (Equals(self, "xVel", 0) && Above(self, "hp", 0))
        gm::Set(self, "sprite_index", kind.stunned);
    else if (gm::Get(self, "bounced").Truth())
        gm::Set(self, "sprite_index", Below(self, "yVel", 0) ? kind.rising : kind.falling);
    else
        gm::Set(self, "sprite_index", Equals(self, "xVel", 0) ? kind.sliding : kind.tumbling);
    const bool ground = Equals(self, "colBot", 1);
    if (ground && !gm::Get(self, "bounced").Truth()) {
        // Landings slower than 2.5 are stopped dead; faster ones keep their speed for
        // scrCheckCollisions, which Step runs afterwards.
        if (Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 2.5)) gm::Set(self, "yVel", 0);
        gm::Set(self, "bounced", 1);
        Bleed(self, other, X(self) + 8, Y(self) + 8, 1);
    }
    // In the air the timer waits, so a walker cannot wake before it lands unless it is carried.
    if (!Held(self) && !ground) return;
    if (Above(self, "counter", 0)) {
        gm::Decrease(self, "counter", 1);
    } else if (Above(self, "hp", 0)) {
        Enter(self, "IDLE");
        if (Held(self)) Release(self, other, kind);
    }
}

void Die(CObjectInstance* self, CObjectInstance* other, const SKind& kind) {
    // The flag outlasts the state: a body set moving goes back to STUNNED and then returns here,
    // and must not be counted twice.
    if (!gm::Get(self, "dead").Truth()) {
        CountKill(self, other, kind.killKind, kind.tally);
        Sound(self, other, "sndCavemanDie", X(self) + 8, Y(self) + 8);
        gm::Set(self, "dead", 1);
    }
    gm::Set(self, "sprite_index", kind.dead);
    if (!Equals(self, "xVel", 0) || !Equals(self, "yVel", 0)) Enter(self, "STUNNED");
}

void Friction(CObjectInstance* self) {
    if (Above(self, "xVel", 0)) gm::Decrease(self, "xVel", 0.1);
    if (Below(self, "xVel", 0)) gm::Increase(self, "xVel", 0.1);
    // Without the snap a small speed would swing around 0 and the exact tests for a zero `xVel`
    // would fail. A speed of 0.55 drops to 0.45 and becomes 0 in the same call.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.5)) gm::Set(self, "xVel", 0);
}

}  // namespace

void Create(CObjectInstance* self, CObjectInstance* other, const char* type, double hp,
            double favor, bool hawk) {
    Begin(self, other,
          {2, 0, gm::GetReal(self, "sprite_width") - 2, gm::Get(self, "sprite_height")});
    SetAll(self, {{"xVel", 2.5}, {"image_speed", 0.5}, {"myGrav", 0.6}});
    gm::Set(self, "type", type);
    SetAll(
        self,
        {{"hp", hp}, {"invincible", 0}, {"favor", favor}, {"IDLE", 0}, {"WALK", 1}, {"ACTIVE", 2}});
    if (hawk) gm::Set(self, "THROW", 3);
    SetAll(self, {{"STUNNED", 98}, {"DEAD", 99}});
    // The state numbers must be stored by now, just as LEFT and RIGHT must be before Face is
    // called.
    Enter(self, "IDLE");
    if (hawk) SetAll(self, {{"whipped", 0}, {"burning", 0}});
    SetAll(self, {{"bounced", 0},
                  {"dead", 0},
                  {"counter", 0},
                  {"sightCounter", 0},
                  {"LEFT", 0},
                  {"RIGHT", 1}});
    Face(self, "RIGHT");
    gm::Set(self, "shakeCounter", 0);
    if (!hawk) gm::Set(self, "ATTACK", 1);
    gm::Set(self, "alertTime", 0);
}

void Step(CObjectInstance* self, CObjectInstance* other, const SKind& kind) {
    gm::Call(self, other, "event_inherited");
    if (kind.hawk ? !Seen(self, other, 20) : !gm::Get(self, "active").Truth()) return;
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    if (gm::Get(self, "alertTime").Truth()) gm::Decrease(self, "alertTime", 1);
    if (!Held(self))
        gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    if (Above(self, "yVel", gm::GetReal(self, "yVelLimit")))
        gm::Set(self, "yVel", gm::Get(self, "yVelLimit"));
    SenseContacts(self, other);
    // The instance has been destroyed, so nothing below may run on it.
    if (Crushed(self, other)) return;
    // STUNNED is left out so that a struck walker finishes its tumble before it is declared dead.
    if (!InState(self, "DEAD") && !InState(self, "STUNNED") && Below(self, "hp", 1))
        Enter(self, "DEAD");
    // Keeps gravity from piling up on the floor. A stunned walker keeps its speed because Stun
    // judges the landing by it.
    if (Equals(self, "colBot", 1) && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);

    if (InState(self, "IDLE"))
        Idle(self, other, kind);
    else if (InState(self, "WALK"))
        Walk(self, other);
    else if (InState(self, "ACTIVE"))
        Charge(self, other, kind);
    else if (InState(self, "STUNNED"))
        Stun(self, other, kind);
    else if (InState(self, "DEAD"))
        Die(self, other, kind);

    if (Stunned(self)) {
        gm::Script(self, other, res::script::scrCheckCollisions);
        if (Equals(self, "xVel", 0) && Equals(self, "yVel", 0) && Below(self, "hp", 1))
            Enter(self, "DEAD");
    }
    Friction(self);
    // The throw keeps its own animation until it ends.
    if (!Stunned(self) && !(kind.hawk && InState(self, "THROW")))
        gm::Set(self, "sprite_index", Equals(self, "xVel", 0) ? kind.standing : kind.moving);
    if (Held(self)) gm::Set(self, "sprite_index", Above(self, "hp", 0) ? kind.held : kind.deadHeld);
    gm::Script(self, other, res::script::scrEnemyStunWarn);
}

void Swung(CObjectInstance* self, CObjectInstance* swing) {
    if (Stunned(self) && !gm::Get(swing, "type").Is("Machete")) return;
    gm::Set(self, "hp", gm::Minus(gm::Get(self, "hp"), gm::Get(swing, "damage")));
    const double x = X(self), y = Y(self);
    Bleed(self, swing, x + gm::GetReal(self, "sprite_width") / 2,
          y + gm::GetReal(self, "sprite_height") / 2, 1);
    gm::Set(self, "countsAsKill", 1);
    Enter(self, "STUNNED");
    gm::Set(self, "counter", gm::Get(self, "stunTime"));
    gm::Set(self, "yVel", -3);
    // With the walker at 100 its centre is 108: a swing at 104 knocks it right at 2, one at 108 or
    // beyond knocks it left.
    gm::Set(self, "xVel", Real_CompiledLt(X(swing), x + 8) ? 2 : -2);
    gm::Set(self, "image_speed", 0.5);
    Sound(self, swing, "sndHit", x + 8, y + 8);
}

bool Reaches(CObjectInstance* self, CObjectInstance* character) {
    return !Real_CompiledGt(std::fabs(X(character) - (X(self) + 8)), 8);
}

// Either of the two states passes and vertical speed is not looked at, so a character who is still
// rising qualifies too.
bool Stomps(CObjectInstance* self, CObjectInstance* character) {
    const double state = gm::GetReal(character, "state");
    return !gm::Get(character, "dead").Truth() &&
           (Real_CompiledEq(state, kJumping) || Real_CompiledEq(state, kFalling)) &&
           Real_CompiledLt(Y(character), Y(self) + 8) && !gm::Get(character, "swimming").Truth();
}

// Tests neither reach nor state itself, so the caller has to ask Reaches and Stomps first.
void Stomped(CObjectInstance* self, CObjectInstance* character) {
    gm::Set(character, "yVel", gm::GetReal(character, "yVel") * -0.2 - 6);
    // One point for any stomp and one more for each full 16 of `fallTimer`: 15 costs 1, 16 costs 2
    // and 40 costs 3, or 9 with spike shoes.
    const double n = std::floor(gm::GetReal(character, "fallTimer") / 16) + 1;
    const gm::Value stash =
        gm::Script(self, character, res::script::findStash, {gm::Get(character, "index")});
    if (gm::Global("hasSpikeShoes", stash.Int()).Truth()) {
        gm::Decrease(self, "hp", 3 * n);
        if (!gm::Get(self, "bloodless").Truth())
            Make(self, character, X(character), Y(character) + 8, res::object::oBlood);
    } else {
        gm::Decrease(self, "hp", n);
    }
    gm::Set(character, "fallTimer", 0);
    gm::Set(self, "countsAsKill", 1);
    Enter(self, "STUNNED");
    gm::Set(self, "counter", gm::Get(self, "stunTime"));
    gm::Set(self, "yVel", -6);
    const double x = X(self), y = Y(self);
    if (!Real_CompiledLt(X(character), x + 8))
        gm::Decrease(self, "xVel", 1);
    else
        gm::Increase(self, "xVel", 1);
    gm::Set(self, "image_speed", 0.5);
    Sound(self, character, "sndHit", x + 8, y + 8);
}

}  // namespace walker
