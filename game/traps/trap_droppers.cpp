// The three blocks that drop: oThwompTrap falls on a player below and rises again, and the
// gold-idol room's oCeilingTrap creeps down and oDoor slams shut once the idol is taken.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

using namespace res::sprite;
using namespace res::script;

// Runs three falling blocks as small state machines that share one Create and the instance
// variables status, counter and yVel. The thwomp goes round the full circle of idle, drop, wait
// and return; the ceiling trap and the door do nothing while idle, start once their status is set
// to kDrop, and end in the wait state. The Steps of the thwomp and the door set yVel but do not
// add it to y themselves, while the ceiling trap clears yVel and moves y directly.
constexpr double kIdle = 0, kDrop = 1, kWait = 2, kReturn = 3;
constexpr double kFastestFall = 6;
constexpr double kThwompRest = 100;
constexpr double kThwompSight = 96;

struct SDropper {
    // Offsets from the instance's x and y. The door's box is 32 high and a pixel narrower on each
    // side than a 16 pixel tile.
    double left, top, right, bottom;  // the side tests' box
    // The starting count; CeilingStep needs its 3 from the first step of the drop, the other two
    // set theirs on landing.
    double counter;
};

void Create(CObjectInstance* self, CObjectInstance* other, const SDropper& kind, bool ceilingTrap) {
    Traps_Inherit(self, other);
    gm::Script(self, other, makeActive);
    gm::Script(self, other, setCollisionBounds, {kind.left, kind.top, kind.right, kind.bottom});
    gm::Set(self, "invincible", 0);
    gm::Set(self, "viscidTop", 1);
    if (ceilingTrap) gm::Set(self, "image_speed", 0.4);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "myGrav", 1);
    gm::Set(self, "counter", kind.counter);
    gm::Set(self, "status", kIdle);
    // The instance carries the state numbers too, from the same constants that the Steps compare
    // with, so the two must stay equal.
    gm::Set(self, "IDLE", kIdle);
    gm::Set(self, "DROP", kDrop);
    gm::Set(self, "WAIT", kWait);
    gm::Set(self, "RETURN", kReturn);
}

void ThwompCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, {0, 0, 16, 16, 0}, false);
}

void CeilingCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, {0, 0, 16, 16, 3}, true);
}

void DoorCreate(CObjectInstance* self, CObjectInstance* other) {
    Create(self, other, {1, 0, 15, 32, 0}, false);
}

bool Is(CObjectInstance* self, double status) {
    return Real_CompiledEq(gm::GetReal(self, "status"), status);
}

bool Grounded(CObjectInstance* self, CObjectInstance* other) {
    return Traps_Side(self, other, isCollisionBottom, 1);
}

// Gravity up to the fastest fall; answers whether it has landed.
bool Fall(CObjectInstance* self, CObjectInstance* other) {
    // Speeds run 1, 2, 3 up to 6 and are cut there, before the ground test. On landing this moves
    // status to kWait itself, so callers add just what is special to them.
    gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), kFastestFall))
        gm::Set(self, "yVel", kFastestFall);
    if (!Grounded(self, other)) return false;
    gm::Set(self, "status", kWait);
    gm::Set(self, "yVel", 0);
    return true;
}

void LiftOffFloor(CObjectInstance* self, CObjectInstance* other) {
    // Repeated in each waiting step, it raises the block until the one pixel test no longer finds
    // ground. The wait state has no gravity, so the block does not sink back.
    if (Grounded(self, other)) gm::Decrease(self, "y", 1);
}

// A player lower than it, close to its centre column and near it.
bool PlayerBelow(CObjectInstance* self, CObjectInstance* other) {
    // The loop over the players cannot be left early, so one match sets the flag and later players
    // leave it alone.
    bool found = false;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const int32_t id = gm::Id(self);
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        // y grows downwards, so a greater y is lower. For a trap at x 100 the centre is 108, and a
        // player matches from just over 100 to just under 116.
        if (Real_CompiledGt(gm::GetReal(player, "y"), y) &&
            Real_CompiledLt(std::fabs(gm::GetReal(player, "x") - (x + 8)), 8) &&
            Real_CompiledLt(gm::Call(player, self, "distance_to_object", {id}).Real(),
                            kThwompSight))
            found = true;
    });
    return found;
}

void ThwompStep(CObjectInstance* self, CObjectInstance* other) {
    if (Is(self, kIdle)) {
        if (PlayerBelow(self, other)) gm::Set(self, "status", kDrop);
    } else if (Is(self, kDrop)) {
        if (Fall(self, other)) gm::Set(self, "counter", kThwompRest);
    } else if (Is(self, kWait)) {
        LiftOffFloor(self, other);
        // Landing sets 100, so it rests for 100 steps and starts up on the next one, at one pixel
        // a step.
        if (Real_CompiledGt(gm::GetReal(self, "counter"), 0)) {
            gm::Decrease(self, "counter", 1);
        } else {
            gm::Set(self, "status", kReturn);
            gm::Set(self, "yVel", -1);
        }
    } else if (Is(self, kReturn)) {
        // No starting height is stored: the rise ends at the first ceiling it touches, and that is
        // where it waits for the next player.
        if (Traps_Side(self, other, isCollisionTop, 1)) {
            gm::Set(self, "yVel", 0);
            gm::Set(self, "status", kIdle);
        }
    }
}

// One pixel every fourth step, by its own hand: the speed the idol gave it is dropped.
void CeilingStep(CObjectInstance* self, CObjectInstance* other) {
    if (Is(self, kDrop)) {
        // Three steps count 3 down to 0 and the fourth moves, so a 16 pixel tile takes 64 steps.
        if (Real_CompiledGt(gm::GetReal(self, "counter"), 0)) {
            gm::Decrease(self, "counter", 1);
        } else {
            gm::Set(self, "counter", 3);
            gm::Increase(self, "y", 1);
        }
        // Cleared in each step, or the block would move by yVel on top of the pixel added here.
        gm::Set(self, "yVel", 0);
        // One pixel past the bottom edge, at the middle. Tested in each step and not just after a
        // move, so a solid that comes under it also stops it.
        if (Traps_PointIn(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 17,
                          res::object::oSolid))
            gm::Set(self, "status", kWait);
        // It passes for a plain block until it drops. The sprite is changed only from sBlock, so
        // the opening animation is not restarted; its end puts in the lasting sprite.
        if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), sBlock))
            gm::Set(self, "sprite_index", sCeilingTrapS);
    } else if (Is(self, kWait)) {
        gm::Set(self, "yVel", 0);
        LiftOffFloor(self, other);
    }
}

void CeilingAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), sCeilingTrapS))
        gm::Set(self, "sprite_index", sCeilingTrap);
}

// Replaces the solid base's Destroy.
void CeilingDestroy(CObjectInstance* self, CObjectInstance* other) {
    Traps_TanBurst(self, other);
}

// Landed, it is drawn in front of what stood behind it.
void DoorStep(CObjectInstance* self, CObjectInstance* other) {
    if (Is(self, kDrop)) {
        // Fall has already set kWait when it answers true, so the lines below run once for a
        // landing.
        if (!Fall(self, other)) return;
        gm::Set(self, "counter", 100);
        gm::Set(self, "depth", 100);
    } else if (Is(self, kWait)) {
        // Nothing here leads out of kWait: the door stays down.
        LiftOffFloor(self, other);
    }
}

// Replaces the solid base's Destroy, and leaves its two pieces even on a clean removal.
void DoorDestroy(CObjectInstance* self, CObjectInstance* other) {
    for (int k = 0; k < 2; ++k) {
        // Four separate statements fix the order of the draws; inside one expression C++ would not
        // guarantee it.
        const double yAdd = Traps_Rand(self, other, 0, 8);
        const double ySub = Traps_Rand(self, other, 0, 8);
        const double xAdd = Traps_Rand(self, other, 0, 4);
        const double xSub = Traps_Rand(self, other, 0, 4);
        // A draw added and another taken off gather the pieces around the middle. For a door at x
        // 100 they land from 104 to 112, and in y from its top to 16 below.
        const double x = gm::GetReal(self, "x") + 8 + xAdd - xSub;
        const double y = gm::GetReal(self, "y") + 8 + yAdd - ySub;
        const gm::Value piece =
            gm::Call(self, other, "instance_create", {x, y, res::object::oRubbleSmall});
        gm::SetOn(piece.Int(), "sprite_index", sRubbleTanSmall);
    }
}

}  // namespace

// The thwomp registers no Destroy, so unlike the other two it does not replace the one of its
// base.
void Traps_RegisterDroppers(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oThwompTrap_Create_0", ThwompCreate);
    table.AddEvent("qvs_Object_oThwompTrap_Step_0", ThwompStep);
    table.AddEvent("qvs_Object_oCeilingTrap_Create_0", CeilingCreate);
    table.AddEvent("qvs_Object_oCeilingTrap_Step_0", CeilingStep);
    table.AddEvent("qvs_Object_oCeilingTrap_Other_7", CeilingAnimationEnd);
    table.AddEvent("qvs_Object_oCeilingTrap_Destroy_0", CeilingDestroy);
    table.AddEvent("qvs_Object_oDoor_Create_0", DoorCreate);
    table.AddEvent("qvs_Object_oDoor_Step_0", DoorStep);
    table.AddEvent("qvs_Object_oDoor_Destroy_0", DoorDestroy);
}
