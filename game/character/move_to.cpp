// The mover every moving object uses: a fractional speed becomes whole pixels in the step
// counter's rhythm, taken one at a time, x before y, stopping at solids; characters push
// moveable solids (with what stands beyond them) and land on platforms unless down is held.
#include "game/character/move_to.h"

#include <cmath>

#include "engine/code/code_compiled.h"
#include "engine/room/instance_queries.h"
#include "engine/script/compiled_call.h"
#include "engine/script/script_table.h"
#include "game/character/collision_box.h"
#include "game/character/pixel_rhythm.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;

// oGame's count, as instance_number gives it: every mover asks it each step, so the builtin's
// query is asked without the table's call.
double GameCount() {
    {
        const gm::DirectBuiltin builtin("instance_number");
        if (builtin.Bound()) return F_InstanceNumber_Direct(nullptr, nullptr, res::object::oGame);
    }
    return gm::Call(nullptr, nullptr, "instance_number", {res::object::oGame}).Real();
}

double StepCount() {
    if (!Real_CompiledNe(GameCount(), 0)) return 0;
    return gm::GetOn(res::object::oGame, "time").Real();
}

// Pushes the moveable solid one pixel by `step` with what stands against its far side;
// false when a solid beyond it blocks the push.
bool PushSolid(CObjectInstance* mover, CObjectInstance* solid, double step) {
    bool blocked = false;
    gm::With(gm::Id(solid), mover, mover, [&](CObjectInstance* block, CObjectInstance*) {
        const double x = gm::GetReal(block, "x"), y = gm::GetReal(block, "y");
        if (gm::Call(block, mover, "place_meeting", {x + step, y, res::object::oSolid}).Truth()) {
            blocked = true;
            return;
        }
        const Value blockId = gm::Get(block, "id");
        for (int carried : {res::object::oPlayer, res::object::oEnemy, res::object::oItem,
                            res::object::oTreasure}) {
            gm::With(carried, block, mover, [&](CObjectInstance* each, CObjectInstance* by) {
                const double ex = gm::GetReal(each, "x"), ey = gm::GetReal(each, "y");
                if (gm::Call(each, by, "place_meeting", {ex - step, ey, blockId}).Truth())
                    gm::Increase(each, "x", step);
            });
        }
        gm::Increase(block, "x", step);
        const Value sound = gm::Global("sndPush");
        if (!gm::Script(block, mover, res::script::SS_IsSoundPlaying, {sound}).Truth())
            gm::Script(block, mover, res::script::playSoundAt,
                       {sound, gm::Get(block, "x"), gm::Get(block, "y")});
    });
    return !blocked;
}

void MoveAcross(CObjectInstance* self, CObjectInstance* other, double goal, double step) {
    const int lookup =
        step > 0 ? res::script::getIdCollisionRight : res::script::getIdCollisionLeft;
    while (step > 0 ? Real_CompiledLt(gm::GetReal(self, "x"), goal)
                    : Real_CompiledGt(gm::GetReal(self, "x"), goal)) {
        const Value solidId = gm::Script(self, other, lookup, {1});
        gm::Set(self, "solidId", solidId);
        if (solidId.Truth()) {
            CObjectInstance* solid = gm::Instance(solidId.Int());
            const bool pushable =
                gm::Call(self, other, "object_is_ancestor",
                         {gm::Get(solid, "object_index"), res::object::oMoveableSolid})
                    .Truth();
            if (!solid || !pushable) return;
            if (!gm::Script(self, other, res::script::canPushMoveableSolids).Truth()) return;
            if (!PushSolid(self, solid, step)) return;
        }
        gm::Increase(self, "x", step);
    }
}

// A platform stops a falling character that is not already inside one, unless down is held.
bool LandsOnPlatform(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::canLandOnPlatforms).Truth() &&
           !Real_CompiledNe(gm::Script(self, other, res::script::isCollisionPlatform).Real(), 0) &&
           gm::Script(self, other, res::script::isCollisionPlatformBottom, {1}).Truth() &&
           !Real_CompiledNe(gm::GetReal(self, "kDown"), 0);
}

void MoveDown(CObjectInstance* self, CObjectInstance* other, double goal) {
    while (Real_CompiledLt(gm::GetReal(self, "y"), goal)) {
        if (gm::Script(self, other, res::script::isCollisionBottom, {1}).Truth()) return;
        if (LandsOnPlatform(self, other)) return;
        gm::Increase(self, "y", 1);
    }
}

void MoveUp(CObjectInstance* self, CObjectInstance* other, double goal) {
    while (Real_CompiledGt(gm::GetReal(self, "y"), goal)) {
        if (gm::Script(self, other, res::script::isCollisionTop, {1}).Truth()) return;
        gm::Increase(self, "y", -1);
    }
}

VMValue* MoveTo(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                VMValue** args) {
    const double xVel = gm::ArgReal(argc, args, 0), yVel = gm::ArgReal(argc, args, 1);
    // Only a speed with a fraction reads the step counter: things at rest need not ask oGame.
    const double time = PixelRhythm_Timed(xVel) || PixelRhythm_Timed(yVel) ? StepCount() : 0;
    gm::Set(self, "mtXPrev", gm::Get(self, "x"));
    gm::Set(self, "mtYPrev", gm::Get(self, "y"));
    const SPixelStep xs = PixelRhythm_Step(xVel, time);
    const SPixelStep ys = PixelRhythm_Step(yVel, time);
    gm::Set(self, "xVelFrac", xs.fraction);
    gm::Set(self, "xVelInteger", xs.pixels);
    gm::Set(self, "yVelFrac", ys.fraction);
    gm::Set(self, "yVelInteger", ys.pixels);
    const double xGoal = gm::GetReal(self, "mtXPrev") + xs.pixels;
    const double yGoal = gm::GetReal(self, "mtYPrev") + ys.pixels;
    if (Real_CompiledGt(xs.pixels, 0)) MoveAcross(self, other, xGoal, 1);
    if (Real_CompiledLt(xs.pixels, 0)) MoveAcross(self, other, xGoal, -1);
    if (Real_CompiledGt(ys.pixels, 0)) MoveDown(self, other, yGoal);
    if (Real_CompiledLt(ys.pixels, 0)) MoveUp(self, other, yGoal);
    return result;
}

// A speed whose step moves no pixel, whatever the step counter.
// A real 0 (a thing at rest): no fraction to keep time with and no whole pixel. Any other
// speed is left to the mover.
bool StillSpeed(const Value& velocity) {
    const VMValue* raw = velocity.Raw();
    return raw->Kind() == KIND_REAL && raw->real == 0;
}

// A tumbling body's bounce: nudged out of a wall or ceiling, its speeds reversed and damped.
VMValue* ScrCheckCollisions(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                            VMValue**) {
    gm::Script(self, other, res::script::setCollisionBounds, {2, 6, 14, 16});
    const bool left = gm::Get(self, "colLeft").Truth(), right = gm::Get(self, "colRight").Truth();
    const bool top = gm::Get(self, "colTop").Truth(), bottom = gm::Get(self, "colBot").Truth();
    if (left && !right)
        gm::Increase(self, "x", 1);
    else if (right)
        gm::Increase(self, "x", -1);
    if (left || right) gm::Set(self, "xVel", gm::GetReal(self, "xVel") * -0.5);
    if (top && !bottom) {
        gm::Increase(self, "y", 1);
    } else if (bottom) {
        const double yVel = gm::GetReal(self, "yVel");
        // A rebound slower than 1 is a rest: at the game's gravity such a hop lands again just
        // above 1 and would bounce for ever, so a body (a dead one among them) never lay still.
        if (Real_CompiledGt(yVel, 1))
            gm::Set(self, "yVel", Real_CompiledLt(yVel * 0.5, 1) ? 0 : yVel * -0.5);
        else if (Real_CompiledLt(std::fabs(yVel), 1))
            gm::Set(self, "yVel", 0);
        const double xVel = gm::GetReal(self, "xVel");
        if (Real_CompiledLt(std::fabs(xVel), 0.1))
            gm::Set(self, "xVel", 0);
        else if (Real_CompiledNe(xVel, 0))
            gm::Set(self, "xVel", xVel * 0.3);
    }
    return result;
}

}  // namespace

bool Mover_StaysPut(const Value& xVel, const Value& yVel) {
    if (!StillSpeed(xVel) || !StillSpeed(yVel)) return false;
    // The script's entry as a call by index finds it.
    const SCompiledScriptEntries& scripts = g_compiledScripts;
    if (scripts.generation != Script_TableGeneration) VM_ReadCompiledScripts();
    const int index = res::script::moveTo;
    const SCompiledCodeEntry* entry = index < scripts.count ? scripts.entries[index] : nullptr;
    return entry && entry->script == MoveTo;
}

void Character_RegisterMover(CGameCodeTable& table) {
    table.AddScript("qvs_Script_moveTo", MoveTo);
    table.AddScript("qvs_Script_scrCheckCollisions", ScrCheckCollisions);
}
