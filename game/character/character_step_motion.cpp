// The motion stage of the character step: parachute and cape drag, the push timer cap, the
// acceleration limits, integration and friction, the ball and chain, the speed limits, tiny
// values snapped to zero, and the move, lifted over steps and slopes on the ground.
#include <cmath>

#include "engine/code/value_operators.h"
#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

using gm::Value;

bool OwnedBy(CObjectInstance* thing, CObjectInstance* wearer) {
    return VMValue_Equal(gm::Get(thing, "owner").Raw(), gm::Get(wearer, "id").Raw());
}

// An open parachute or cape of the character's own slows its fall.
void Drag(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oParachute, self, other, [](CObjectInstance* chute, CObjectInstance* c) {
        if (OwnedBy(chute, c)) gm::Set(c, "yFric", 0.5);
    });
    gm::With(res::object::oCape, self, other, [](CObjectInstance* cape, CObjectInstance* c) {
        if (OwnedBy(cape, c) && Holds(cape, "open")) gm::Set(c, "yFric", 0.5);
    });
}

// A value beyond ±limit by more than the epsilon becomes that bound.
void Clamp(CObjectInstance* self, gm::Name name, gm::Name limitName) {
    const double v = gm::GetReal(self, name), limit = gm::GetReal(self, limitName);
    if (Real_CompiledGt(v, limit))
        gm::Set(self, name, gm::Get(self, limitName));
    else if (Real_CompiledLt(v, -limit))
        gm::Set(self, name, -limit);
}

Value Times(const Value& a, const Value& b) {
    Value out;
    VMValue_Mul(out.Raw(), a.Raw(), b.Raw());
    return out;
}

// The accelerations act once, in this step, and the step's friction takes its share at once.
void Integrate(CObjectInstance* self) {
    if (Real_CompiledGt(gm::GetReal(self, "pushTimer"), 100)) gm::Set(self, "pushTimer", 100);
    Clamp(self, "xAcc", "xAccLimit");
    Clamp(self, "yAcc", "yAccLimit");
    gm::Set(self, "xVel", gm::Plus(gm::Get(self, "xVel"), gm::Get(self, "xAcc")));
    if (AtLeastOne(self, "dead") || AtLeastOne(self, "stunned"))
        gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), 0.6));
    else
        gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "yAcc")));
    gm::Set(self, "xAcc", 0);
    gm::Set(self, "yAcc", 0);
    gm::Set(self, "xVel", Times(gm::Get(self, "xVel"), gm::Get(self, "xFric")));
    gm::Set(self, "yVel", Times(gm::Get(self, "yVel"), gm::Get(self, "yFric")));
}

// More than 24 pixels from its ball the character may not move further away; below the ball
// it hangs from the chain and swings toward the point under it.
void Chain(CObjectInstance* ball, CObjectInstance* c) {
    const double bx = gm::GetReal(ball, "x"), by = gm::GetReal(ball, "y");
    const double cx = gm::GetReal(c, "x"), cy = gm::GetReal(c, "y");
    const auto far = [](double d) { return Real_CompiledGt(std::fabs(d), 24); };
    const auto xVel = [c] { return gm::GetReal(c, "xVel"); };
    const auto yVel = [c] { return gm::GetReal(c, "yVel"); };
    if (Real_CompiledGt(xVel(), 0) && Real_CompiledLt(bx, cx) && far(bx - cx))
        gm::Set(c, "xVel", 0);
    if (Real_CompiledLt(xVel(), 0) && Real_CompiledGt(bx, cx) && far(bx - cx))
        gm::Set(c, "xVel", 0);
    if (Real_CompiledGt(yVel(), 0) && Real_CompiledLt(by, cy) && far(by - cy)) {
        if (Real_CompiledLt(std::fabs(bx - cx), 1)) {
            gm::Set(c, "x", bx);
        } else if (Real_CompiledLt(bx, cx) && !Holds(c, "kRight")) {
            if (Real_CompiledGt(xVel(), 0))
                gm::Set(c, "xVel", xVel() * -0.25);
            else if (Real_CompiledEq(xVel(), 0))
                gm::Decrease(c, "xVel", 1);
        } else if (Real_CompiledGt(bx, cx) && !Holds(c, "kLeft")) {
            if (Real_CompiledLt(xVel(), 0))
                gm::Set(c, "xVel", xVel() * -0.25);
            else if (Real_CompiledEq(xVel(), 0))
                gm::Increase(c, "xVel", 1);
        }
        gm::Set(c, "yVel", 0);
        gm::Set(c, "fallTimer", 0);
    }
    if (Real_CompiledLt(yVel(), 0) && Real_CompiledGt(by, cy) && far(by - cy))
        gm::Set(c, "yVel", 0);
}

void BallAndChain(CObjectInstance* self, CObjectInstance* other) {
    const Value index = gm::Get(self, "index"), id = gm::Get(self, "id");
    gm::With(res::object::oBall, self, other, [&](CObjectInstance* ball, CObjectInstance*) {
        if (!VMValue_Equal(gm::Get(ball, "owner").Raw(), index.Raw())) return;
        CObjectInstance* c = gm::Instance(id.Int());
        const double distance = gm::Call(ball, c, "distance_to_object", {id}).Real();
        if (Real_CompiledGe(distance, 24)) Chain(ball, c);
    });
}

void LimitSpeed(CObjectInstance* self, CObjectInstance* other) {
    if (!Holds(self, "dead") && !Holds(self, "stunned")) Clamp(self, "xVel", "xVelLimit");
    Clamp(self, "yVel", "yVelLimit");
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc"})
        if (gm::Script(self, other, res::script::approximatelyZero, {gm::Get(self, name)}).Truth())
            gm::Set(self, name, 0);
}

void MoveBy(CObjectInstance* self, CObjectInstance* other, int script, const Value& dx,
            const Value& dy) {
    gm::Script(self, other, script, {dx, dy});
}

// On the ground the character first rises over what lies ahead (up to maxSlope), moves, and
// comes down again; a move that went up or down a slope is made again at 0.9 of its length.
void Move(CObjectInstance* self, CObjectInstance* other) {
    const double maxSlope = gm::GetReal(self, "maxSlope");
    const double speed = std::fabs(gm::GetReal(self, "xVel"));
    double lift = 0;
    if (Real_CompiledGt(maxSlope, 0) && OnGround(self, other) && Real_CompiledGt(speed, 0)) {
        gm::Set(self, "slopeYPrev", gm::Get(self, "y"));
        const double from = gm::GetReal(self, "slopeYPrev");
        while (Real_CompiledGe(gm::GetReal(self, "y"), from - maxSlope) && !Holds(self, "colTop"))
            gm::Decrease(self, "y", 1);
        lift = from - gm::GetReal(self, "y");
    }
    gm::Set(self, "slopeChangeInY", lift);
    if (!(Real_CompiledGt(maxSlope * speed, 0) && OnGround(self, other))) {
        MoveBy(self, other, res::script::scrPlayerMoveTo, gm::Get(self, "xVel"),
               gm::Get(self, "yVel"));
        return;
    }
    gm::Set(self, "xPrev", gm::Get(self, "x"));
    gm::Set(self, "yPrev", gm::Get(self, "slopeYPrev"));
    gm::Set(self, "yPrevHigh", gm::Get(self, "y"));
    MoveBy(self, other, res::script::moveTo, gm::Get(self, "xVel"),
           gm::GetReal(self, "yVel") + lift);
    gm::Set(self, "dist",
            gm::Call(self, other, "point_distance",
                     {gm::Get(self, "xPrev"), gm::Get(self, "yPrev"), gm::Get(self, "x"),
                      gm::Get(self, "y")}));
    const double steps = std::fabs(gm::GetReal(self, "xVelInteger"));
    if (!Real_CompiledGt(gm::GetReal(self, "dist"), steps)) return;
    gm::Set(self, "x", gm::Get(self, "xPrev"));
    gm::Set(self, "y", gm::Get(self, "yPrevHigh"));
    gm::Set(self, "ratio", steps / gm::GetReal(self, "dist") * 0.9);
    const double ratio = gm::GetReal(self, "ratio");
    MoveBy(self, other, res::script::moveTo,
           gm::Call(self, other, "round", {gm::GetReal(self, "xVelInteger") * ratio}),
           gm::Call(self, other, "round", {gm::GetReal(self, "yVelInteger") * ratio + lift}));
}

// The downward probe after the move: it consults only the start-of-step colBot, which is
// clear whenever it runs, so it always puts y back where it was.
void ProbeDownSlope(CObjectInstance* self, CObjectInstance* other) {
    if (Holds(self, "colBot") || !Real_CompiledGt(gm::GetReal(self, "maxDownSlope"), 0) ||
        !Real_CompiledGt(std::fabs(gm::GetReal(self, "xVelInteger")), 0) || !OnGround(self, other))
        return;
    gm::Set(self, "upYPrev", gm::Get(self, "y"));
    const double depth = gm::GetReal(self, "maxDownSlope");
    while (!Real_CompiledGt(gm::GetReal(self, "y"), gm::GetReal(self, "upYPrev") + depth)) {
        if (Holds(self, "colBot")) {
            gm::Set(self, "upYPrev", gm::Get(self, "y"));
            break;
        }
        gm::Increase(self, "y", 1);
    }
    gm::Set(self, "y", gm::Get(self, "upYPrev"));
}

}  // namespace

void CharacterStep_Motion(CObjectInstance* self, CObjectInstance* other) {
    Drag(self, other);
    Integrate(self);
    BallAndChain(self, other);
    LimitSpeed(self, other);
    Move(self, other);
    ProbeDownSlope(self, other);
}
