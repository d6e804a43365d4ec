// oRorir, the stone head of the boss room: its Create, the alarms of the opening, its Step's
// cycle of rest, jump, hover, slam and burst, its death in the lava and the riders it carries.
#include <cmath>
#include <vector>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

constexpr double kPanEnd = 176;
constexpr double kNoScore = 2147483647;
// The penalty equals a distance of 480 px. With the head at y 200, a player 100 px across at y 210
// scores 10100 + 230400 = 240500 and loses to one 300 px across at y 220, who scores 90400.
constexpr double kHighPenalty = 480.0 * 480.0;
// Gravity is added while the speed is still below this, so the speed can end slightly above it:
// 5.9 becomes 6.1.
constexpr double kFallLimit = 6;
constexpr int kRorirKill = 21;

double X(CObjectInstance* i) {
    return gm::GetReal(i, "x");
}
double Y(CObjectInstance* i) {
    return gm::GetReal(i, "y");
}

// The head starts in START1, where its Step pans the views. The state numbers are stored on the
// instance for Enter and InState, while the alarms also write some of them as plain numbers.
void Rorir_Create(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "shopWall", 0);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {2, 0, 62, 64});
    SetAll(self, {{"xVel", 0},
                  {"yVel", 0},
                  {"myGrav", 0.2},
                  {"invincible", 1},
                  {"viscidTop", 1},
                  {"image_speed", 0.4},
                  {"START2", -2},
                  {"START1", -1},
                  {"IDLE", 0},
                  {"BOUNCE", 1},
                  {"RECOVER", 2},
                  {"DROWNING", 4},
                  {"PREPARE", 5},
                  {"SLAM", 6},
                  {"CREATE", 7},
                  {"status", -1},
                  {"counter", 0},
                  {"slammed", 0}});
    // Both views look at the head's band of the room until the fight starts.
    for (int v = 0; v < 2; ++v) {
        gm::Set(self, "view_hborder", 0, v);
        gm::Set(self, "view_vborder", 0, v);
        gm::Set(self, "view_yview", 400, v);
        gm::Set(self, "view_object", res::object::oRorir, v);
    }
}

// Which way the opening's chips fly: right, left, or either (the added draw made first).
enum class EToss { kRight, kLeft, kEither };

// A chip thrown from (x + left + [0, width], y + top + [0, height]); the y offset is drawn first.
void Chip(CObjectInstance* self, CObjectInstance* other, double left, double width, double top,
          double height, EToss toss) {
    // The draws are made in a fixed order: y, x, sideways speed, a second sideways draw for
    // kEither only, then the upward speed. Reordering them changes what each chip gets.
    const double dy = Rand(self, other, 0, height);
    const double dx = Rand(self, other, 0, width);
    const Value chip =
        Make(self, other, X(self) + left + dx, Y(self) + top + dy, res::object::oRorirDebris);
    gm::Set(self, "debris", chip);
    double xVel = Rand(self, other, 1, 4);
    if (toss == EToss::kLeft) xVel = -xVel;
    // The difference of two draws from 1 to 4 lies between -3 and 3, so the chip may go either way
    // or straight up.
    if (toss == EToss::kEither) xVel -= Rand(self, other, 1, 4);
    gm::SetOn(chip.Int(), "xVel", xVel);
    gm::SetOn(chip.Int(), "yVel", -Rand(self, other, 1, 3));
}

void Thump(CObjectInstance* self, CObjectInstance* other, gm::Name sound) {
    Sound(self, other, sound, X(self) + 32, Y(self) + 32);
}

// The opening is a chain of alarms: Pan sets alarm 1, then 2, 3 and 4 follow 50 steps apart, and 4
// sets 6 after 20. Alarm 5 is outside the chain and is set by Slam. Here the chips come from the
// upper right quarter.
void Rorir_Alarm1(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sRorirStart2);
    for (int k = 0; k < 6; ++k)
        Chip(self, other, 32, 32, 0, 32, EToss::kRight);
    Thump(self, other, "sndThump");
    gm::With(res::object::oHawkmanWorship, self, other, [](CObjectInstance* w, CObjectInstance*) {
        const Value hawk = Make(w, w, X(w), Y(w), res::object::oHawkman);
        gm::Set(w, "obj", hawk);
        // These values have to follow Make, since they replace what the hawkman's creation set: he
        // starts stunned with 1 hp, flung up and to the left.
        if (CObjectInstance* h = gm::Instance(hawk.Int()))
            SetAll(h, {{"status", 98}, {"hp", 1}, {"xVel", -3}, {"yVel", -5}, {"counter", 300}});
        Destroy(w, w);
    });
    // The worshipping cavemen are only frozen here; alarm 6 turns them into real ones.
    gm::With(res::object::oCavemanWorship, self, other, [](CObjectInstance* w, CObjectInstance*) {
        SetAll(w, {{"image_index", 0}, {"image_speed", 0}});
    });
    gm::Set(self, "alarm", 50, 2);
}

void Rorir_Alarm2(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sRorirStart3);
    gm::Set(self, "alarm", 50, 3);
    // Upper left quarter this time, flying left; the next alarm breaks the whole lower half.
    for (int k = 0; k < 6; ++k)
        Chip(self, other, 0, 32, 0, 32, EToss::kLeft);
    Thump(self, other, "sndThump");
}

void Rorir_Alarm3(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sRorir);
    for (int k = 0; k < 12; ++k)
        Chip(self, other, 0, 64, 32, 32, EToss::kEither);
    Thump(self, other, "sndThump");
    gm::Set(self, "alarm", 50, 4);
}

// The head leaves START2 here, so its next Step already begins the first jump. `toggle` must be 1
// for Steer to speed the lunge up.
void Rorir_Alarm4(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "toggle", 1);
    Enter(self, "BOUNCE");
    Thump(self, other, "sndBigJump");
    Thump(self, other, "sndAlert");
    gm::Set(self, "alarm", 20, 6);
}

// The fight begins: the views go back to the players, who get their control.
void Rorir_Alarm5(CObjectInstance* self, CObjectInstance* other) {
    // `dp_single` at 1 leaves one view to hand back, at 0 both. View v follows player v + 1, as
    // the players are counted from 1.
    for (int v = 0; Real_CompiledLt(v, 2 - gm::GlobalReal("dp_single")); ++v) {
        gm::Set(self, "view_hborder", 128, v);
        gm::Set(self, "view_vborder", 64, v);
        gm::Set(self, "view_xview", 0, v);
        gm::Set(self, "view_object", gm::Script(self, other, res::script::findPlayer, {v + 1}), v);
    }
    // TargetActive reads this flag. Until it is set, a slam ends in rest and not in a burst.
    gm::SetOn(res::object::oPlayer, "active", 1);
    gm::Set(self, "status", 0);
    gm::Set(self, "counter", 100);
    gm::Script(self, other, res::script::playMusic, {gm::Global("musBoss"), 1});
}

void Rorir_Alarm6(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oCavemanWorship, self, other, [](CObjectInstance* w, CObjectInstance*) {
        const Value caveman = Make(w, w, X(w), Y(w), res::object::oCaveman);
        gm::Set(w, "obj", caveman);
        gm::SetOn(caveman.Int(), "facing", 1);
        gm::SetOn(caveman.Int(), "status", 2);
        Destroy(w, w);
    });
}

// The players riding the head this step, recorded before it moves.
struct SRiders {
    // The three vectors run in parallel: entry i of each belongs to the same player.
    int carriedCount = 0;
    std::vector<int32_t> carriedId;
    std::vector<double> carriedDx, carriedDy;
};

// The area reaches from 1 px above the head to 48 px down its 64 px width, so players against its
// sides are carried too. Offsets are taken from the old position: a player 20 px right of a head
// that moves from 100 to 102 goes from 120 to 122.
SRiders CollectRiders(CObjectInstance* self, CObjectInstance* other) {
    SRiders riders;
    const double x = X(self), y = Y(self);
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        if (!gm::Call(p, self, "collision_rectangle", {x, y - 1, x + 64, y + 48, gm::Id(p), 0, 0})
                 .Truth())
            return;
        riders.carriedId.push_back(gm::Id(p));
        riders.carriedDx.push_back(X(p) - x);
        riders.carriedDy.push_back(Y(p) - y);
        ++riders.carriedCount;
    });
    return riders;
}

bool SolidAtPoint(CObjectInstance* p, CObjectInstance* head, double px, double py) {
    return gm::Call(p, head, "position_meeting", {px, py, res::object::oSolid}).Truth();
}

// Steps the rider along one axis until his origin is out of the solid.
void Slide(CObjectInstance* p, CObjectInstance* head, gm::Name axis, double step) {
    // The callers have found the spot 8 px further on to be free, so the loop ends after 8 steps
    // at most. The first step is taken untested, as the rider is known to be in a solid.
    do
        gm::Increase(p, axis, step);
    while (SolidAtPoint(p, head, X(p), Y(p)));
}

// Back at his offset, and out of any solid: up when 8 px up is free, else left, else right.
void PlaceRiders(CObjectInstance* self, const SRiders& riders) {
    for (int i = 0; i < riders.carriedCount; ++i) {
        CObjectInstance* p = gm::Instance(riders.carriedId[size_t(i)]);
        // A rider may have gone between the recording and this point.
        if (!p) continue;
        gm::Set(p, "x", X(self) + riders.carriedDx[size_t(i)]);
        gm::Set(p, "y", Y(self) + riders.carriedDy[size_t(i)]);
        if (!SolidAtPoint(p, self, X(p), Y(p))) continue;
        // Up is tried first, which keeps him on the head. A rider with no free spot 8 px up, left
        // or right stays where he is.
        if (!SolidAtPoint(p, self, X(p), Y(p) - 8)) Slide(p, self, "y", -1);
        if (!SolidAtPoint(p, self, X(p), Y(p))) continue;
        if (!SolidAtPoint(p, self, X(p) - 8, Y(p)))
            Slide(p, self, "x", -1);
        else if (!SolidAtPoint(p, self, X(p) + 8, Y(p)))
            Slide(p, self, "x", 1);
    }
}

// The visible player nearest the head's origin, one higher than y + 16 penalised; 0 for none.
int32_t ChooseTarget(CObjectInstance* self, CObjectInstance* other) {
    int32_t target = 0;
    double best = kNoScore;
    const double x = X(self), y = Y(self);
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        if (!gm::Get(p, "visible").Truth()) return;
        const double dx = X(p) - x, dy = Y(p) - y;
        double score = dx * dx + dy * dy;
        // Smaller y is higher, so this penalises players level with the head's top or above it,
        // whom a slam cannot hit.
        if (Real_CompiledLt(Y(p), y + 16)) score += kHighPenalty;
        // On equal scores the player visited first stays the target.
        if (Real_CompiledLt(score, best)) {
            target = gm::Id(p);
            best = score;
        }
    });
    return target;
}

// 0 means no target, so it is ruled out before the flag is read.
bool TargetActive(int32_t target) {
    return target != 0 && gm::GetOn(target, "active").Truth();
}

void Pan(CObjectInstance* self, CObjectInstance* other) {
    // View 0 alone decides when the pan ends, while both views move 2 px a step; from 0 that takes
    // 88 steps.
    if (Real_CompiledLt(gm::GetReal(self, "view_xview", 0), kPanEnd)) {
        gm::Set(self, "view_xview", gm::GetReal(self, "view_xview", 0) + 2, 0);
        gm::Set(self, "view_xview", gm::GetReal(self, "view_xview", 1) + 2, 1);
    } else {
        gm::Set(self, "alarm", 100, 1);
        // Leaving START1 is needed as well as the alarm: staying would set alarm 1 back to 100 in
        // each step and it would not fire.
        Enter(self, "START2");
    }
    if (Floor(self, other)) gm::Set(self, "yVel", 0);
}

void Rest(CObjectInstance* self, CObjectInstance* other) {
    if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    // The test follows the decrease, so the step that reaches 0 also leaves for BOUNCE.
    if (Equals(self, "counter", 0)) Enter(self, "BOUNCE");
    if (Floor(self, other)) gm::Set(self, "yVel", 0);
    gm::Set(self, "toggle", 1);
}

// The jump takes at least two steps. On the floor only the speed is set and the state stays; the
// next Step's move lifts the head, and finding no floor then starts RECOVER.
void TakeOff(CObjectInstance* self, CObjectInstance* other) {
    if (Floor(self, other)) {
        gm::Set(self, "yVel", -4);
        return;
    }
    gm::Set(self, "counter", 10);
    Enter(self, "RECOVER");
    Thump(self, other, "sndBigJump");
}

// The lunge's speed grows by 0.25 a step to 2 either way, then shrinks back to 0.
void Steer(CObjectInstance* self) {
    // From -0.25 with `toggle` 1 the speed goes -0.5, -0.75 and on to -2, where `toggle` flips and
    // the push turns negative, bringing it back to 0. At 0 neither line below applies, so the
    // lunge ends.
    const double push = Equals(self, "toggle", 1) ? 0.25 : Equals(self, "toggle", 0) ? -0.25 : 0;
    if (Below(self, "xVel", 0)) gm::Decrease(self, "xVel", push);
    if (Above(self, "xVel", 0)) gm::Increase(self, "xVel", push);
    const double v = gm::GetReal(self, "xVel");
    if (!Real_CompiledGt(v, -2) || !Real_CompiledLt(v, 2))
        gm::Set(self, "toggle", Equals(self, "toggle", 1) ? 0 : 1);
}

// From a counter of 10, nine steps count down to 1, the tenth picks the lunge's direction and
// later ones call Steer. Landing is tested first and ends the jump with a rest of 40 to 100 steps.
void Airborne(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (Floor(self, other)) {
        Thump(self, other, "sndThump");
        Enter(self, "IDLE");
        SetAll(self, {{"xVel", 0}, {"yVel", 0}});
        gm::Set(self, "counter", Rand(self, other, 40, 100));
        return;
    }
    const double x = X(self);
    if (Above(self, "counter", 1)) {
        gm::Decrease(self, "counter", 1);
    } else if (Equals(self, "counter", 1)) {
        // The target must be wholly to one side of the 64 px head for a lunge. The small first
        // speed matters because Steer leaves a speed of 0 alone.
        const double tx = target ? gm::GetOn(target, "x").Real() : 0;
        if (target && Real_CompiledLt(tx, x))
            gm::Set(self, "xVel", -0.25);
        else if (target && Real_CompiledGt(tx, x + 64))
            gm::Set(self, "xVel", 0.25);
        else
            gm::Set(self, "xVel", 0);
        gm::Decrease(self, "counter", 1);
    } else if (Below(self, "counter", 1)) {
        Steer(self);
    }
    if (!target) return;
    const double tx = gm::GetOn(target, "x").Real(), ty = gm::GetOn(target, "y").Real();
    // With a target that is not active the head slams once it has stopped rising; this is how the
    // jump before the players get control ends.
    const bool lost = !TargetActive(target) && !Below(self, "yVel", 0);
    const bool over = Real_CompiledGt(ty, Y(self) + 16) &&
                      Real_CompiledLt(std::fabs(tx - (x + 32)), 32) && Above(self, "xVel", -1);
    if (!lost && !over) return;
    Enter(self, "PREPARE");
    // Gravity goes to 0 with the speeds, or the Step would pull the head down during the 20 steps
    // of hovering. Hover restores it for the slam.
    SetAll(self, {{"yVel", 0}, {"xVel", 0}, {"myGrav", 0}, {"counter", 20}});
}

void Hover(CObjectInstance* self) {
    if (Above(self, "counter", 0)) {
        gm::Decrease(self, "counter", 1);
        return;
    }
    SetAll(self, {{"yVel", 5}, {"myGrav", 0.2}});
    Enter(self, "SLAM");
    gm::Set(self, "slammed", 0);
}

void Slam(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (!Floor(self, other)) return;
    // The landing takes two steps: the first makes the impact and the shake, the second picks the
    // next state. Without the flag the impact would repeat instead.
    if (!gm::Get(self, "slammed").Truth()) {
        Make(self, other, X(self), Y(self) + 64, res::object::oRorirSlam);
        gm::Set(self, "slammed", 1);
        gm::Script(self, other, res::script::scrShake, {5});
        return;
    }
    // Drawn with or without a target, so the sequence does not depend on one.
    const double r = Rand(self, other, 1, 2);
    const bool active = TargetActive(target);
    Enter(self, Real_CompiledEq(r, 2) && active ? "CREATE" : "IDLE");
    SetAll(self, {{"xVel", 0}, {"yVel", 0}, {"counter", 60}});
    // The alarm's 50 steps are shorter than the rest of 60, so alarm 5 fires while the head is
    // still resting and lengthens that rest to 100.
    if (!active) gm::Set(self, "alarm", 50, 5);
}

void Burst(CObjectInstance* self, CObjectInstance* other) {
    for (int k = 0; k < 6; ++k) {
        // Each coordinate gets the difference of two draws, so the sparks scatter up to 32 px
        // either way around the middle of the upper half.
        const double c = Rand(self, other, 0, 32), d = Rand(self, other, 0, 32);
        const double a = Rand(self, other, 0, 32), b = Rand(self, other, 0, 32);
        Make(self, other, X(self) + 32 + a - b, Y(self) + 14 + c - d, res::object::oPsychicCreate2);
    }
    for (int k = 0; k < 3; ++k)
        Make(self, other, X(self) + 32, Y(self) + 16, res::object::oYellowBall);
    Thump(self, other, "sndPsychic");
    // The counter still holds the 60 set by Slam, so a full rest follows the burst.
    Enter(self, "IDLE");
}

void Sink(CObjectInstance* self, CObjectInstance* other) {
    SetAll(self, {{"xVel", 0}, {"yVel", 0.1}, {"myGrav", 0}});
    gm::Script(self, other, res::script::scrShake, {10});
    // This runs in each step of the sinking, so the sound is started only when it is not already
    // playing.
    if (!gm::Script(self, other, res::script::SS_IsSoundPlaying, {gm::Global("sndFlame")}).Truth())
        Thump(self, other, "sndFlame");
}

// One handler runs per step, and a state it enters is acted on in the next Step. START2 only waits
// for the alarms.
void Act(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (InState(self, "START1"))
        Pan(self, other);
    else if (InState(self, "START2")) {
        if (Floor(self, other)) gm::Set(self, "yVel", 0);
    } else if (InState(self, "IDLE"))
        Rest(self, other);
    else if (InState(self, "BOUNCE"))
        TakeOff(self, other);
    else if (InState(self, "RECOVER"))
        Airborne(self, other, target);
    else if (InState(self, "PREPARE"))
        Hover(self);
    else if (InState(self, "SLAM"))
        Slam(self, other, target);
    else if (InState(self, "CREATE"))
        Burst(self, other);
    else if (InState(self, "DROWNING"))
        Sink(self, other);
}

// Lava over its top: the fight is won and the room's controller opens the exit.
bool Drowned(CObjectInstance* self, CObjectInstance* other) {
    const double x = X(self);
    // Lava under the middle of the base forces DROWNING from whatever state the head is in, before
    // Act looks at it.
    if (At(self, other, x + 32, Y(self) + 64, res::object::oLava)) Enter(self, "DROWNING");
    if (!At(self, other, x + 32, Y(self) - 2, res::object::oLava)) return false;
    gm::SetGlobal("enemyKills", gm::Plus(gm::Global("enemyKills", kRorirKill), 1.0), kRorirKill);
    gm::SetOn(res::object::oFinalBoss, "rorirDead", 1);
    gm::AddGlobal("kills", 1);
    Destroy(self, other);
    return true;
}

void Rorir_Step(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The riders must be recorded before the first movement and put back after the last one, or
    // their offsets would miss part of the head's move.
    const SRiders riders = CollectRiders(self, other);
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    if (Below(self, "yVel", kFallLimit))
        gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    if (Ceiling(self, other)) {
        Make(self, other, X(self), Y(self) - 16, res::object::oRorirSlam);
        gm::Increase(self, "y", 1);
        // A rising head bounces off the ceiling with four fifths of its speed: -4 becomes 3.2.
        if (Below(self, "yVel", 0)) gm::Multiply(self, "yVel", -0.8);
    }
    if (WallLeft(self, other)) {
        gm::Increase(self, "x", 1);
        gm::Set(self, "xVel", 0);
    }
    if (WallRight(self, other)) {
        gm::Decrease(self, "x", 1);
        gm::Set(self, "xVel", 0);
    }
    // Once the head is destroyed nothing more may act on it, so the state handlers and the placing
    // of riders are skipped.
    if (Drowned(self, other)) return;
    const int32_t target = ChooseTarget(self, other);
    Act(self, other, target);
    // The contacts are tested again because Act may just have set new speeds: a head still at the
    // ceiling is sent down, and a lunge into a wall is turned round.
    if (Ceiling(self, other)) gm::Set(self, "yVel", 1);
    if (WallLeft(self, other) || WallRight(self, other))
        gm::Set(self, "xVel", -gm::GetReal(self, "xVel"));
    if (gm::Script(self, other, res::script::isCollisionSolid).Truth()) gm::Decrease(self, "y", 2);
    PlaceRiders(self, riders);
}

}  // namespace

void Bosses_RegisterRorir(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oRorir_Create_0", Rorir_Create);
    table.AddEvent("qvs_Object_oRorir_Alarm_1", Rorir_Alarm1);
    table.AddEvent("qvs_Object_oRorir_Alarm_2", Rorir_Alarm2);
    table.AddEvent("qvs_Object_oRorir_Alarm_3", Rorir_Alarm3);
    table.AddEvent("qvs_Object_oRorir_Alarm_4", Rorir_Alarm4);
    table.AddEvent("qvs_Object_oRorir_Alarm_5", Rorir_Alarm5);
    table.AddEvent("qvs_Object_oRorir_Alarm_6", Rorir_Alarm6);
    table.AddEvent("qvs_Object_oRorir_Step_0", Rorir_Step);
}
