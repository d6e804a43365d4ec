// oRopeThrow, oRope and oRopeTop: the thrown rope anchoring in a free column, unrolling one
// segment a step, and segments burning through in lava.
#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/rope_anchor.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Carries a thrown rope from flight to hanging segments. While armed, each step lines it up with a
// column and, once it no longer rises, tries to anchor it; while falling is set, each step moves
// it down and leaves one oRope behind. Every segment then watches for lava by itself and counts
// its burnTimer down to its own removal.
constexpr double kNoThrow = 2147483647;
constexpr double kGrid = 16, kHalfCell = 8, kSegment = 8;
// The count is raised before it is compared, so 16 segments of 8 pixels, 128 in all, can be laid
// and the next step ends the rope.
constexpr double kMostSegments = 16;
constexpr double kClimbing = 14, kFalling = 16;

double X(CObjectInstance* instance) {
    return gm::GetReal(instance, "x");
}
double Y(CObjectInstance* instance) {
    return gm::GetReal(instance, "y");
}

// The two zeros ask for bounding boxes rather than exact shapes and let the caller itself be
// found.
bool PointMeets(CObjectInstance* self, CObjectInstance* other, double x, double y, int target) {
    return gm::Call(self, other, "collision_point", {x, y, target, 0, 0}).Truth();
}

// Every rope piece: the parent's Create, then the same kind and box.
void RopePiece(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Rope", -4, -4, 4, 4);
}

void RopeThrowCreate(CObjectInstance* self, CObjectInstance* other) {
    RopePiece(self, other);
    gm::Set(self, "armed", 0);
    gm::Set(self, "falling", 0);
    gm::Set(self, "fallCount", 0);
    gm::Set(self, "px", 0);
    gm::Set(self, "py", 0);
    gm::Set(self, "throwY", kNoThrow);
}

// Half a cell off the grid line, toward the thrower unless a solid is there.
void TakeColumn(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "move_snap", {kGrid, 1});
    const double x = X(self), y = Y(self);
    // With the rope snapped to 160 and px at 150, x becomes 152, or 168 when a solid fills the
    // left side. An equal px counts as right.
    const double side = Real_CompiledLt(gm::GetReal(self, "px"), x) ? -kHalfCell : kHalfCell;
    const bool blocked = PointMeets(self, other, x + side, y, res::object::oSolid);
    gm::Set(self, "x", blocked ? x - side : x + side);
}

// Steps down first and tests afterwards, so a step that fails must be taken back.
void Unroll(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Increase(self, "y", kSegment);
    gm::Increase(self, "fallCount", 1);
    if (gm::Script(self, other, res::script::isCollisionBottom, {1}).Truth() ||
        Real_CompiledGt(gm::GetReal(self, "fallCount"), kMostSegments)) {
        gm::Set(self, "falling", 0);
        // Back to the last free position before the destroy.
        gm::Decrease(self, "y", kSegment);
        gm::Call(self, other, "instance_destroy");
        return;
    }
    // Half a cell to the left of the thrown rope, which is why RopeStep adds 8 to get back to the
    // rope's line.
    gm::Call(self, other, "instance_create", {X(self) - kHalfCell, Y(self), res::object::oRope});
}

void RopeThrowStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (gm::Get(self, "armed").Truth()) {
        TakeColumn(self, other);
        // A rope still rising only follows its column.
        if (!Real_CompiledLt(gm::GetReal(self, "yVel"), 0)) Shared_AnchorRope(self, other);
    }
    // Tested after the anchoring, so a rope set falling there unrolls in the same step.
    if (gm::Get(self, "falling").Truth()) Unroll(self, other);
}

void RopeCreate(CObjectInstance* self, CObjectInstance* other) {
    RopePiece(self, other);
    gm::Set(self, "burnTimer", 0);
}

// A burnt segment drops whoever was climbing on it.
void BurnAway(CObjectInstance* self, CObjectInstance* other) {
    const double x = X(self), y = Y(self);
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        if (!Real_CompiledEq(gm::GetReal(player, "state"), kClimbing)) return;
        // The segment does the probing, with this one player as the target, so climbers elsewhere
        // keep their hold.
        if (PointMeets(self, other, x + 12, y + 4, gm::Id(player)))
            gm::Set(player, "state", kFalling);
    });
    gm::Call(self, other, "instance_destroy");
}

void RopeStep(CObjectInstance* self, CObjectInstance* other) {
    const double x = X(self), y = Y(self);
    // Only a timer at 0 lets a flame be made, so a segment already counting down starts no other.
    if (PointMeets(self, other, x + 12, y, res::object::oLava) &&
        Real_CompiledEq(gm::GetReal(self, "burnTimer"), 0))
        gm::Call(self, other, "instance_create", {x + 8, y, res::object::oRopeBurn});
    // Read after the create, so a value set while the flame is being made already counts in this
    // step.
    const double timer = gm::GetReal(self, "burnTimer");
    // From 3 the timer goes to 2, then 1, and the third step burns the segment; at 0 nothing
    // happens.
    if (Real_CompiledGt(timer, 1))
        gm::Decrease(self, "burnTimer", 1);
    else if (Real_CompiledEq(timer, 1))
        BurnAway(self, other);
}

}  // namespace

void Items_RegisterRopeThrow(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oRopeThrow_Create_0", RopeThrowCreate);
    table.AddEvent("qvs_Object_oRopeThrow_Step_0", RopeThrowStep);
    table.AddEvent("qvs_Object_oRope_Create_0", RopeCreate);
    table.AddEvent("qvs_Object_oRope_Step_0", RopeStep);
    table.AddEvent("qvs_Object_oRopeTop_Create_0", RopePiece);
}
