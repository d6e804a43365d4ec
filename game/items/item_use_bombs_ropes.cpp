// The bomb and rope branches of item use: arming the bomb in the hands, throwing the rope up or
// hanging it down the ledge beside the player, and the carried item coming back after a rope.
#include "game/items/item_use.h"
#include "game/resource_index.h"
#include "game/shared/rope_anchor.h"

namespace {

using gm::Value;
using namespace item_use;

double X(CObjectInstance* instance) {
    return gm::GetReal(instance, "x");
}
double Y(CObjectInstance* instance) {
    return gm::GetReal(instance, "y");
}

// The strip of 1 x 16 pixels from `left`, below the rope, is free of solids.
bool StripFree(CObjectInstance* rope, double left) {
    const double y = Y(rope);
    return !gm::Call(rope, rope, "collision_rectangle",
                     {left, y, left + 1, y + 16, res::object::oSolid, 0, 0})
                .Truth();
}

// From the rope: snapped to its column, then half a cell toward a side with open space below;
// `t` 0 when both sides are blocked.
void FindHangingPlace(CObjectInstance* rope, CObjectInstance* player) {
    gm::Set(rope, "t", 1);
    gm::Call(rope, player, "move_snap", {16, 1});
    const double px = X(player), py = Y(player);
    auto leftFree = [&] { return StripFree(rope, X(rope) - 8); };
    auto rightFree = [&] { return StripFree(rope, X(rope) + 7); };
    if (Real_CompiledLt(px, X(rope)) && !SolidAt(rope, px + 2, py)) {
        if (leftFree())
            gm::Decrease(rope, "x", 8);
        else if (rightFree())
            gm::Increase(rope, "x", 8);
        else
            gm::Set(rope, "t", 0);
    } else if (!SolidAt(rope, px - 2, py)) {
        if (rightFree())
            gm::Increase(rope, "x", 8);
        else if (leftFree())
            gm::Decrease(rope, "x", 8);
        else
            gm::Set(rope, "t", 0);
    }
}

void HangRope(CObjectInstance* self, CObjectInstance* other, CObjectInstance* held) {
    const double side = FacingLeft(self) ? -12 : 12;
    Make(self, other, X(self) + side, Y(self), res::object::oRopeThrow);
    gm::With(gm::Get(self, "obj").Int(), self, other,
             [held](CObjectInstance* rope, CObjectInstance* player) {
                 FindHangingPlace(rope, player);
                 if (gm::Get(rope, "t").Truth()) {
                     Shared_AnchorRope(rope, player);
                     return;
                 }
                 // Nowhere to hang: a rope flies off sideways from the hands instead.
                 gm::Set(rope, "obj", gm::Id(held));
                 const Value thrown = gm::Call(rope, player, "instance_create",
                                               {X(held), Y(held), res::object::oRopeThrow});
                 gm::Set(rope, "obj", thrown);
                 CObjectInstance* sideways = gm::Instance(thrown.Int());
                 gm::Set(sideways, "xVel",
                         Real_CompiledEq(gm::GetReal(player, "facing"), 18) ? -3.2 : 3.2);
                 gm::Set(sideways, "yVel", 0.5);
                 gm::Call(rope, player, "instance_destroy");
             });
    gm::Call(held, self, "instance_destroy");
    gm::Set(self, "holdItem", 0);
}

}  // namespace

namespace item_use {

void ArmBomb(CObjectInstance* item) {
    gm::Set(item, "sprite_index", res::sprite::sBombArmed);
    gm::Set(item, "armed", 1);
    gm::Set(item, "alarm", 80, 0);
    gm::Set(item, "image_speed", 0.2);
}

void UseRope(CObjectInstance* self, CObjectInstance* other, CObjectInstance* rope) {
    const bool down = Key(self, "kDown");
    if (!down && Key(self, "colTop")) return;
    gm::Set(rope, "held", 0);
    gm::Set(rope, "armed", 1);
    if (OnGround(self, other)) gm::Set(rope, "throwY", gm::Get(self, "y"));
    gm::Set(rope, "px", gm::Get(self, "x"));
    gm::Set(rope, "py", gm::Get(self, "y"));
    if (down) {
        HangRope(self, other, rope);
    } else {
        gm::Set(rope, "x", gm::Get(self, "x"));
        gm::Set(rope, "xVel", 0);
        gm::Set(rope, "yVel", -12);
    }
    gm::Script(self, other, res::script::scrHoldItem, {gm::Get(self, "pickupItemType")});
    PlayAt(self, other, "sndThrow");
}

}  // namespace item_use
