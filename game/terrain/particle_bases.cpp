// The two particle bases: detritus (blood, bones, flames, magma), which bounces under its own
// gravity for at most 60 steps under a room-wide cap, and rubble, which falls straight until
// it meets a solid, lava or the room's bottom, and floats or sinks in water.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"

namespace {

using res::object::oLava, res::object::oSolid, res::object::oWaterSwim;

// Counted with the new particle itself: 32 may exist at once.
constexpr double kDetritusCap = 33;
// Gravity is added only below this value, so the last addition may pass it: 5.5 becomes 6.1 with a
// grav of 0.6 and then stays there.
constexpr double kTerminalFall = 6;

void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

bool Seen(CObjectInstance* self, CObjectInstance* other, double margin) {
    return Shared_Seen(self, other, margin);
}

bool At(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "collision_point", {x, y, object, false, false}).Truth();
}

bool Touches(CObjectInstance* self, CObjectInstance* other, int script) {
    return gm::Script(self, other, script, {1}).Truth();
}

void DetritusCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {-4, -4, 4, 4});
    // DetritusStep takes one off per step and destroys the particle on the step that finds it at
    // 0.
    gm::Set(self, "life", 60);
    gm::Set(self, "grav", 0.6);
    gm::Set(self, "bounce", 1);
    gm::Set(self, "dying", 0);
    gm::Set(self, "invincible", 0);
    // Over the cap it is the newcomer that goes; older particles are left alone.
    if (Real_CompiledGe(gm::Call(self, other, "instance_number", {res::object::oDetritus}).Real(),
                        kDetritusCap))
        Destroy(self, other);
}

void Bounce(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), kTerminalFall))
        gm::Increase(self, "yVel", gm::GetReal(self, "grav"));
    // Only a rising particle is turned back, so one already falling away from the ceiling is not
    // flipped up again.
    if (Touches(self, other, res::script::isCollisionTop) &&
        Real_CompiledLt(gm::GetReal(self, "yVel"), 0))
        gm::Multiply(self, "yVel", -0.8);
    if (Touches(self, other, res::script::isCollisionLeft) ||
        Touches(self, other, res::script::isCollisionRight))
        gm::Multiply(self, "xVel", -0.5);
    if (Touches(self, other, res::script::isCollisionBottom)) {
        // A resting particle gains 0.6 from gravity each step, which is not above 1, so it is set
        // back to 0 and lies still. A fall at 4 bounces at -2.
        if (Real_CompiledGt(gm::GetReal(self, "yVel"), 1))
            gm::Multiply(self, "yVel", -0.5);
        else
            gm::Set(self, "yVel", 0);
    }
}

void DetritusStep(CObjectInstance* self, CObjectInstance* other) {
    // Destroy does not leave the function: the rest of the step still runs, here and after the
    // later Destroy calls.
    if (!Seen(self, other, 4)) Destroy(self, other);
    if (Real_CompiledGt(gm::GetReal(self, "life"), 0))
        gm::Decrease(self, "life", 1);
    else
        Destroy(self, other);
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Tested four pixels above the origin, so the particle dips into the lava before it vanishes.
    if (At(self, other, x, y - 4, oLava)) Destroy(self, other);
    // With bounce off, the particle gets no gravity here and its speed is not changed by contacts.
    if (gm::Get(self, "bounce").Truth()) Bounce(self, other);
}

void RubblePieceCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Unless replaced, this type takes the last case of InWater and sinks slowly.
    gm::Set(self, "type", "None");
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.6);
}

// Drops vanish in water, leaves float on it, anything else sinks slowly.
void InWater(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value type = gm::Get(self, "type");
    if (type.Is("Drip")) {
        Destroy(self, other);
    } else if (type.Is("Leaf")) {
        gm::Set(self, "yVel", 0);
        gm::Set(self, "sprite_index", res::sprite::sLeafStill);
    } else {
        gm::Set(self, "yVel", 0.2);
    }
}

void RubblePieceStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    // Must come before InWater, which overwrites yVel. A leaf therefore starts its next move at
    // exactly 0 and other pieces at 0.2, a pixel in five steps, with no gravity added on top.
    gm::Increase(self, "yVel", gm::GetReal(self, "yAcc"));
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Water is asked first, so lava at the same point is ignored for that step.
    if (At(self, other, x, y, oWaterSwim))
        InWater(self, other);
    else if (At(self, other, x, y, oLava))
        Destroy(self, other);
    // Separate from the liquid tests, so a piece sinking through water also ends at a solid.
    if (At(self, other, x, y, oSolid)) Destroy(self, other);
    if (Real_CompiledGt(y, gm::GetReal(self, "room_height"))) Destroy(self, other);
    if (!Seen(self, other, 32)) Destroy(self, other);
}

}  // namespace

void Terrain_RegisterParticleBases(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDetritus_Create_0", DetritusCreate);
    table.AddEvent("qvs_Object_oDetritus_Step_0", DetritusStep);
    table.AddEvent("qvs_Object_oRubblePiece_Create_0", RubblePieceCreate);
    table.AddEvent("qvs_Object_oRubblePiece_Step_0", RubblePieceStep);
}
