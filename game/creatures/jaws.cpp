// oJaws: the giant fish, a head with a body drawn behind it; it patrols its pool, turns in place,
// charges the nearest swimmer, sinks when unsupported, suffocates on land and bursts into
// blood, bones and crates.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;
using namespace res::sprite;

constexpr double kNobody = 2147483647;
// Turn, JawsAnimationEnd and JawsDraw share this length. If they disagreed, the fish would jump
// sideways at a turn.
constexpr double kBodyLength = 48;

void JawsCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Mega Mouth");
    gm::Set(self, "image_speed", 0.5);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 48, 32});
    SetAll(self,
           {{"origX", 0}, {"origY", 0}, {"xVel", 0}, {"yVel", 0}, {"xAcc", 0.2}, {"yAcc", 0.2}});
    // Direction 180 is left and 0 is right. The bubble timer starts at 0, so the first active step
    // lets out a bubble.
    SetAll(self, {{"dir", 180},
                  {"facing", 0},
                  {"hp", 40},
                  {"invincible", 0},
                  {"bubbleTimer", 0},
                  {"bubbleTimerMax", 40},
                  {"IDLE", 0},
                  {"ATTACK", 1},
                  {"PAUSE", 2},
                  {"TURN", 3},
                  {"canPickUp", 0},
                  {"status", 0},
                  {"counter", 0},
                  {"shakeCounter", 0}});
}

bool WaterAt(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    return At(self, other, px, py, res::object::oWater);
}

// Covers a whole area, to ask whether the body fits there. The two zeros ask for bounding boxes,
// not precise masks, and do not exclude the caller.
bool SolidIn(CObjectInstance* self, CObjectInstance* other, double x1, double y1, double x2,
             double y2) {
    return gm::Call(self, other, "collision_rectangle", {x1, y1, x2, y2, res::object::oSolid, 0, 0})
        .Truth();
}

// The head swings round over the body: a turn to the left moves it to the body's far end now,
// one to the right when the animation ends.
void Turn(CObjectInstance* self, bool left) {
    Enter(self, "TURN");
    gm::Set(self, "dir", left ? 180 : 0);
    // The origin is at the head. A fish facing right with x at 200 has its body drawn from 152, so
    // x becomes 152 as the head goes there. A later right turn keeps x at 152 until
    // JawsAnimationEnd adds the 48 back.
    if (left) gm::Decrease(self, "x", kBodyLength);
    gm::Set(self, "sprite_index", left ? sJawsTurnL : sJawsTurnR);
    // Starts the turn picture from its first frame; the end of that animation is what finishes the
    // turn.
    gm::Set(self, "image_index", 0);
}

// A charge leaves any angle behind, while Patrol knows only 0 for right and takes everything else
// as left. Thus 100 becomes 180, and 80, 90, 270 and 300 become 0.
void SnapDir(CObjectInstance* self) {
    const double dir = gm::GetReal(self, "dir");
    gm::Set(self, "dir", Real_CompiledGt(dir, 90) && Real_CompiledLt(dir, 270) ? 180 : 0);
}

void Patrol(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Equals(self, "dir", 0)) {
        // The way ahead must be water and free of solids, so the edge of the pool turns the fish
        // just as a wall does.
        if (!WaterAt(self, other, x + 18, y + 16) || SolidAt(self, other, x + 18, y + 16)) {
            // Turns only if the space on the other side is free of solids; otherwise the fish
            // stays where it is and asks again next step.
            if (!SolidIn(self, other, x - 32, y, x, y + 32)) Turn(self, true);
        } else {
            gm::Script(self, other, res::script::moveTo, {2, 0});
        }
    } else if (!WaterAt(self, other, x - 2, y + 16) || SolidAt(self, other, x - 2, y + 16)) {
        if (!SolidIn(self, other, x + 16, y, x + 48, y + 32)) Turn(self, false);
    } else {
        gm::Script(self, other, res::script::moveTo, {-2, 0});
    }
    // Sinks one pixel a step while there is no floor just below, whether or not it also swam or
    // turned.
    if (!Floor(self, other, 2)) gm::Increase(self, "y", 1);
    // Only the state changes here; the charge begins in the next step.
    if (target && gm::Get(target, "swimming").Truth() && !gm::Get(target, "dead").Truth())
        Enter(self, "ATTACK");
}

void Charge(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target) {
    if (!target) return;
    // The prey has died or left the water. The direction must be snapped back before Patrol reads
    // it.
    if (!gm::Get(target, "swimming").Truth() || gm::Get(target, "dead").Truth()) {
        Enter(self, "IDLE");
        SnapDir(self);
        return;
    }
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double tx = gm::GetReal(target, "x"), ty = gm::GetReal(target, "y");
    const bool headLeft = ShowsSprite(self, sJawsLeft), headRight = ShowsSprite(self, sJawsRight);
    // Aims only while a plain head sprite shows. During a turn the direction stays as Turn set it.
    if (headLeft || headRight)
        gm::Set(self, "dir", gm::Call(self, other, "point_direction", {x + 8, y + 16, tx, ty - 8}));
    // Records whether this step started a turn; if so, the fish does not also swim in it.
    gm::Set(self, "turn", 0);
    if (Real_CompiledGe(tx, x + 8)) {
        if (headLeft && !SolidAt(self, other, x - 2, y + 16)) {
            Turn(self, false);
            gm::Set(self, "turn", 1);
        }
    } else if (headRight && !SolidIn(self, other, x - 32, y, x, y + 32)) {
        // A left turn moves the head 48 pixels, so the space to the left has to be clear first.
        Turn(self, true);
        gm::Set(self, "turn", 1);
    }
    if (!Equals(self, "turn", 0)) return;
    // Along is used here as a calculator: with length 1 it leaves the unit vector of the direction
    // in xVel and yVel, which are read back and cleared.
    Along(self, other, gm::GetReal(self, "dir"), 1);
    // y grows downward, so the sign is flipped to make s positive for up and taken off again
    // below.
    const double c = gm::GetReal(self, "xVel"), s = -gm::GetReal(self, "yVel");
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    const double nx = gm::GetReal(self, "x") + c, ny = gm::GetReal(self, "y") - s;
    // Looks one pixel ahead but moves three. Heading right, c is 1 and s is 0: the fish tests x +
    // 1 and moves by 3. If there is no water there, or a solid, it stays put, so a charge does not
    // set out onto land.
    if (WaterAt(self, other, nx, ny) && !SolidAt(self, other, nx, ny))
        gm::Script(self, other, res::script::moveTo, {3 * c, -3 * s});
}

// The nearest swimming player by box distance, the first visited keeping a tie.
CObjectInstance* Target(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* target = nullptr;
    double best = kNobody;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        const double d = gm::Call(p, self, "distance_to_object", {gm::Id(self)}).Real();
        // A player who is not swimming is never chosen, however near.
        if (gm::Get(p, "swimming").Truth() && Real_CompiledLt(d, best)) {
            target = p;
            best = d;
        }
    });
    return target;
}

void Remains(CObjectInstance* self, CObjectInstance* other) {
    CountKill(self, other, kGiantFishKill, "megamouths");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A script's arguments are drawn first to last, a builtin's last to first.
    const double bloodX = x + 22 + Rand(self, other, 0, 4);
    // The x offset was drawn in its own statement because C++ does not fix the order in which
    // arguments are evaluated.
    Bleed(self, other, bloodX, y + 14 + Rand(self, other, 0, 4), 4);
    for (int k = 0; k < 4; ++k) {
        // Drawn ahead of the call so that the y offset takes its random number before the x offset
        // does; swapping them would change the sequence of draws.
        const double dy = Rand(self, other, 0, 6);
        Make(self, other, x + 22 + Rand(self, other, 0, 4), y + 14 + dy, res::object::oBone);
    }
    // The four crates appear at the same spot, and their random speeds are what part them.
    for (int k = 0; k < 4; ++k) {
        const Value crate = Make(self, other, x + 16, y + 16, res::object::oCrate);
        gm::Set(self, "obj", crate);
        gm::SetOn(crate.Int(), "xVel", Toss(self, other));
        gm::SetOn(crate.Int(), "yVel", -Rand(self, other, 1, 2));
    }
    Destroy(self, other);
}

void JawsStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 48)) return;
    // Tested at a point in the head. Out of water it loses one hit point a step, so a fish with
    // all 40 dies in its fortieth step on land.
    if (!WaterAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 16))
        gm::Decrease(self, "hp", 1);
    if (Below(self, "hp", 1)) {
        Remains(self, other);
        // The fish has been destroyed, so nothing below may move it or let out a bubble.
        return;
    }
    CObjectInstance* target = Target(self, other);
    // TURN has no branch: the fish holds still in it until JawsAnimationEnd moves it on to PAUSE.
    if (InState(self, "IDLE")) {
        Patrol(self, other, target);
    } else if (InState(self, "PAUSE")) {
        if (!Above(self, "counter", 0)) {
            Enter(self, "IDLE");
            // The pause can follow a charge, so the direction is made 0 or 180 again for Patrol.
            SnapDir(self);
        } else {
            gm::Decrease(self, "counter", 1);
        }
    } else if (InState(self, "ATTACK")) {
        Charge(self, other, target);
    }
    // The timer is refilled to 40 and then needs 40 steps to reach 0, so bubbles come 41 active
    // steps apart.
    if (!Above(self, "bubbleTimer", 0)) {
        Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y") + 16,
             res::object::oBubble);
        gm::Set(self, "bubbleTimer", gm::Get(self, "bubbleTimerMax"));
    } else {
        gm::Decrease(self, "bubbleTimer", 1);
    }
    // The box follows the body: to the right of the head when it faces left, to the left when it
    // faces right, 64 wide both ways. During a turn neither sprite matches, and the old box stays.
    if (ShowsSprite(self, sJawsLeft))
        gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 64, 32});
    else if (ShowsSprite(self, sJawsRight))
        gm::Script(self, other, res::script::setCollisionBounds, {-48, 0, 16, 32});
}

void JawsAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    const bool left = ShowsSprite(self, sJawsTurnL);
    // The other animations loop, and their ends mean nothing here.
    if (!left && !ShowsSprite(self, sJawsTurnR)) return;
    gm::Set(self, "sprite_index", left ? sJawsLeft : sJawsRight);
    Enter(self, "PAUSE");
    // After each turn the fish rests 40 steps before it may patrol or charge again.
    gm::Set(self, "counter", 40);
    // Completes a right turn by moving the origin to the head's new place; a left turn already did
    // this in Turn.
    if (!left) gm::Increase(self, "x", kBodyLength);
}

// The body's picture behind the head shows its wounds; a turning fish is one picture.
int BodySprite(CObjectInstance* self, bool left) {
    // From 20 hit points up it looks unhurt, from 10 to 19 wounded, below 10 badly wounded: 25
    // gives stage 0, 12 gives 1 and 9 gives 2.
    const int stage = !Below(self, "hp", 20) ? 0 : !Below(self, "hp", 10) ? 1 : 2;
    const int sprites[2][3] = {{sJawsBody1R, sJawsBody2R, sJawsBody3R},
                               {sJawsBody1L, sJawsBody2L, sJawsBody3L}};
    return sprites[left ? 1 : 0][stage];
}

void JawsDraw(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Sub-image -1 means the current frame of the animation. The body below is drawn with a fixed
    // frame 0.
    gm::Call(self, other, "draw_sprite", {gm::Get(self, "sprite_index"), -1, x, y});
    // Drawn after the head, so the body covers it where the two overlap. Turning sprites match
    // neither test and get no separate body.
    if (ShowsSprite(self, sJawsLeft))
        gm::Call(self, other, "draw_sprite", {BodySprite(self, true), 0, x + 16, y});
    else if (ShowsSprite(self, sJawsRight))
        gm::Call(self, other, "draw_sprite", {BodySprite(self, false), 0, x - kBodyLength, y});
}

}  // namespace

void Creatures_RegisterJaws(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oJaws_Create_0", JawsCreate);
    table.AddEvent("qvs_Object_oJaws_Step_0", JawsStep);
    table.AddEvent("qvs_Object_oJaws_Other_7", JawsAnimationEnd);
    table.AddEvent("qvs_Object_oJaws_Draw_0", JawsDraw);
}
