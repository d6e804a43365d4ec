// The state-moves stage of the character step: standing up and stopping, the state from the
// motion with the standard box, the ladder grabs and the centring on a ladder, the friction
// of the step with the media (web, water, ice), and the push timer and duck-to-hang.
#include <cmath>
#include <string>

#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

bool Hit(CObjectInstance* self, CObjectInstance* other, double px, double py, int object) {
    return gm::MeetsPoint(self, other, px, py, object, false, false);
}

void StopMoving(CObjectInstance* self) {
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc"})
        gm::Set(self, name, 0);
}

// A duck ends when down is let go; a run ends with neither speed nor acceleration.
void BackToStanding(CObjectInstance* self) {
    if (!Holds(self, "kDown") && Equal(self, "state", "DUCKING")) {
        Become(self, "state", "STANDING");
        gm::Set(self, "xVel", 0);
        gm::Set(self, "xAcc", 0);
    }
    if (IsZero(self, "xVel") && IsZero(self, "xAcc") && Equal(self, "state", "RUNNING"))
        Become(self, "state", "STANDING");
}

void StateFromMotion(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledNe(gm::GetReal(self, "xAcc"), 0) && Equal(self, "state", "STANDING"))
        Become(self, "state", "RUNNING");
    const double yVel = gm::GetReal(self, "yVel");
    if (Real_CompiledLt(yVel, 0) && InAir(self, other)) Become(self, "state", "JUMPING");
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), 0) && InAir(self, other))
        Become(self, "state", "FALLING");
    gm::Script(self, other, res::script::setCollisionBounds, {-5, -6, 5, 8});
}

// Up at a ladder (from the air, the ladder 8 pixels up), up on a ladder, or down at rest on
// a ladder top; none while the re-grab delay runs.
bool GrabsLadder(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const bool free = IsZero(self, "ladderTimer");
    if (AtLeastOne(self, "kUp") && InAir(self, other) &&
        Hit(self, other, x, y - 8, res::object::oLadder) && free)
        return true;
    if (AtLeastOne(self, "kUp") && AtLeastOne(self, "colPointLadder") && free) return true;
    return AtLeastOne(self, "kDown") && AtLeastOne(self, "colPointLadder") && free &&
           OnGround(self, other) && Hit(self, other, x, y + 9, res::object::oLadderTop) &&
           IsZero(self, "xVel");
}

// The character is centred on the ladder's middle, and put 14 below the ladder's top when
// its own point is on no ladder and nothing solid is in the way there.
void CentreOnLadder(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value ladder = gm::Get(self, "ladder");
    if (!gm::Call(self, other, "instance_exists", {ladder}).Truth()) return;
    CObjectInstance* piece = gm::Instance(ladder.Int());
    const double middle = gm::GetReal(piece, "x") + 8;
    if (!Real_CompiledLt(std::fabs(gm::GetReal(self, "x") - middle), 4)) return;
    gm::Set(self, "x", middle);
    const double y = gm::GetReal(self, "y"), placed = gm::GetReal(piece, "y") + 14;
    if (!Hit(self, other, middle, y, res::object::oLadder) &&
        !Hit(self, other, middle, y, res::object::oLadderTop) &&
        !Hit(self, other, middle, placed, res::object::oSolid))
        gm::Set(self, "y", placed);
    StopMoving(self);
    Become(self, "state", "CLIMBING");
}

void GrabLadder(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const bool onLadder = Hit(self, other, x, y, res::object::oLadder) ||
                          Hit(self, other, x, y, res::object::oLadderTop);
    gm::Set(self, "colPointLadder", onLadder ? 1 : 0);
    if (!GrabsLadder(self, other)) return;
    gm::Set(self, "ladder",
            gm::Call(self, other, "instance_place", {x, y - 8, res::object::oLadder}));
    CentreOnLadder(self, other);
}

void RunFast(CObjectInstance* self, double push) {
    gm::Increase(self, "xVel", push);
    gm::Set(self, "xVelLimit", 6);
    gm::Set(self, "xFric", gm::Get(self, "frictionRunningFastX"));
}

void SlowSlide(CObjectInstance* self) {
    gm::Set(self, "xFric", 0.2);
    gm::Set(self, "xVelLimit", 3);
    gm::Set(self, "image_speed", 0.8);
}

// A duck at speed goes on with global.downToRun and a direction held; otherwise it slows
// down, a slide to the left stopping at once (the test is signed).
void Slide(CObjectInstance* self) {
    const double xVel = gm::GetReal(self, "xVel");
    const auto downToRun = [] { return AtLeastOne(gm::Global("downToRun")); };
    if (Real_CompiledLt(xVel, 2) && Real_CompiledGt(xVel, -2)) {
        SlowSlide(self);
    } else if (AtLeastOne(self, "kLeft") && downToRun()) {
        RunFast(self, -0.1);
    } else if (AtLeastOne(self, "kRight") && downToRun()) {
        RunFast(self, 0.1);
    } else {
        gm::Set(self, "xVel", xVel * 0.8);
        if (Real_CompiledLt(gm::GetReal(self, "xVel"), 0.5)) gm::Set(self, "xVel", 0);
        SlowSlide(self);
    }
}

// Running fast with no direction held writes no friction: last step's stays.
void HorizontalFriction(CObjectInstance* self, CObjectInstance* other) {
    if (AtLeastOne(self, "runKey") && OnGround(self, other) &&
        Real_CompiledGe(gm::GetReal(self, "runHeld"), 10)) {
        if (Holds(self, "kLeft"))
            RunFast(self, -0.1);
        else if (Holds(self, "kRight"))
            RunFast(self, 0.1);
    } else if (Equal(self, "state", "DUCKING")) {
        Slide(self);
    } else if (InAir(self, other)) {
        const bool limp = AtLeastOne(self, "dead") || AtLeastOne(self, "stunned");
        gm::Set(self, "xFric", limp ? 1 : 0.8);
    } else {
        gm::Set(self, "xFric", gm::Get(self, "frictionRunningX"));
    }
}

// A web holds the character; water closes its capes and slows a fall.
void Media(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Hit(self, other, x, y, res::object::oWeb)) {
        gm::Set(self, "xFric", 0.2);
        gm::Set(self, "yFric", 0.2);
        gm::Set(self, "fallTimer", 0);
        return;
    }
    const auto water = [&](double py) {
        return gm::MeetsPoint(self, other, x, py, res::object::oWater, false, false);
    };
    if (!water(y)) {
        gm::Set(self, "swimming", 0);
        gm::Set(self, "yFric", 1);
        return;
    }
    CloseOwnCapes(self, other);
    if (Equal(self, "state", "FALLING") && Real_CompiledGt(gm::GetReal(self, "yVel"), 0))
        gm::Set(self, "yFric", 0.5);
    else
        gm::Set(self, "yFric", water(y - 9) ? 0.9 : 1);
}

void Friction(CObjectInstance* self, CObjectInstance* other) {
    if (Equal(self, "state", "CLIMBING")) {
        gm::Set(self, "xFric", gm::Get(self, "frictionClimbingX"));
        gm::Set(self, "yFric", gm::Get(self, "frictionClimbingY"));
    } else {
        HorizontalFriction(self, other);
        Media(self, other);
    }
    if (Holds(self, "colIceBot") && !Equal(self, "state", "DUCKING") &&
        !StashHas(self, "hasSpikeShoes")) {
        gm::Set(self, "xFric", 0.98);
        gm::Set(self, "yFric", 1);
    }
}

// The drop over a ledge edge: what is carried is let go, and monkeys holding on are thrown.
void DuckToHang(CObjectInstance* self, CObjectInstance* other, double side) {
    Become(self, "state", "DUCKTOHANG");
    if (Holds(self, "holdItem")) {
        CObjectInstance* item = gm::Instance(gm::Get(self, "holdItem").Int());
        if (std::string(gm::Get(item, "type").Text()) == "Gold Idol") {
            gm::Decrease(item, "y", 8);
            gm::Set(item, "freedom", -12);
        } else {
            gm::Set(item, "freedom", -8);
        }
        gm::Script(self, other, res::script::scrDropItem, {side, -4});
    }
    gm::With(res::object::oMonkey, self, other, [side](CObjectInstance* monkey, CObjectInstance*) {
        if (!Real_CompiledEq(gm::GetReal(monkey, "status"), 7)) return;
        gm::Set(monkey, "xVel", side);
        gm::Set(monkey, "yVel", -4);
        gm::Set(monkey, "status", 1);
        gm::Set(monkey, "vineCounter", 20);
        gm::Set(monkey, "grabCounter", 60);
    });
}

// Ducking slowly at an edge, facing and holding toward it, with ground under the character
// and none within 10 pixels beyond.
bool AtLedgeEdge(CObjectInstance* self, CObjectInstance* other, bool right) {
    if (!Equal(self, "state", "DUCKING") ||
        !Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 3) ||
        !Equal(self, "facing", right ? "RIGHT" : "LEFT"))
        return false;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y") + 9;
    if (!Hit(self, other, x, y, res::object::oSolid)) return false;
    const double s = right ? 1 : -1;
    if (gm::Call(self, other, "collision_line",
                 {x + s, y, x + 10 * s, y, res::object::oSolid, 0, 0})
            .Truth())
        return false;
    return AtLeastOne(self, right ? "kRight" : "kLeft");
}

void GroundMoves(CObjectInstance* self, CObjectInstance* other) {
    if (!OnGround(self, other)) return;
    const bool running = Equal(self, "state", "RUNNING");
    if ((running && AtLeastOne(self, "kLeft") && AtLeastOne(self, "colLeft")) ||
        (running && AtLeastOne(self, "kRight") && AtLeastOne(self, "colRight")))
        gm::Increase(self, "pushTimer", 1);
    else
        gm::Set(self, "pushTimer", 0);
    if (OnGround(self, other) && !Holds(self, "kJump") && !Holds(self, "kDown") &&
        !Holds(self, "runKey"))
        gm::Set(self, "xVelLimit", 3);
    if (AtLedgeEdge(self, other, false))
        DuckToHang(self, other, -1);
    else if (AtLedgeEdge(self, other, true))
        DuckToHang(self, other, 1);
}

// While the drop lasts the character stays where the step found it.
void HoldDuckToHang(CObjectInstance* self) {
    if (!Equal(self, "state", "DUCKTOHANG")) return;
    gm::Set(self, "x", gm::Get(self, "xPrev"));
    gm::Set(self, "y", gm::Get(self, "yPrev"));
    StopMoving(self);
    gm::Set(self, "grav", 0);
}

}  // namespace

void CharacterStep_StateMoves(CObjectInstance* self, CObjectInstance* other) {
    BackToStanding(self);
    StateFromMotion(self, other);
    GrabLadder(self, other);
    Friction(self, other);
    GroundMoves(self, other);
    HoldDuckToHang(self);
}
