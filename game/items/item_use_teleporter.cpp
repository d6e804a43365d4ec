// The teleporter branch of item use: the target up or to the facing side, lifted out of solid
// ground, the jump with its sparks, the chained ball brought along, and the telefrag.
#include "game/items/item_use.h"
#include "game/resource_index.h"

namespace {

using gm::Value;
using namespace item_use;

// Moves the player to a target kept in `tx` and `ty` on the player instance. Teleport either has
// ChooseTarget write a fresh target or reuses the last one, lifts it out of solids, then sets the
// player's position. The sparks are made before that move, so they mark the place left; the ball
// and the telefrag come after it, since both read the new `x` and `y`. Distances are 16 times a
// rand(4, 8) draw, so a draw of 5 is 80 pixels.
double Steps(CObjectInstance* self, CObjectInstance* other) {
    return 16 * gm::Script(self, other, res::script::rand, {4, 8}).Real();
}

// A new target in `tx`, `ty`, or false when this use chooses none.
bool ChooseTarget(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Up is tested first and returns before the ducking and `firing` tests, so neither holds back
    // an upward jump.
    if (Key(self, "kUp")) {
        double ty = y - Steps(self, other);
        // A target above the limit comes back down in steps of 16: from y 40 a draw of 4 gives
        // -24, then -8, 8 and 24. Whole steps keep the target in line with the player's own y.
        while (Real_CompiledLt(ty, 16))
            ty += 16;
        gm::Set(self, "tx", x);
        gm::Set(self, "ty", ty);
        return true;
    }
    if (Ducking(self, other)) return false;
    const bool ready = Real_CompiledEq(gm::GetReal(self, "firing"), 0);
    if (FacingLeft(self) && ready) {
        double tx = x - Steps(self, other);
        // Sideways the target is clamped instead of stepped: from x 50 a draw of 4 gives -14,
        // which becomes 8. The right limit is likewise 8 pixels inside the room's width.
        if (Real_CompiledLt(tx, 8)) tx = 8;
        gm::Set(self, "tx", tx);
    } else if (FacingRight(self) && ready) {
        double tx = x + Steps(self, other);
        const double edge = gm::GetReal(self, "room_width") - 8;
        if (Real_CompiledGt(tx, edge)) tx = edge;
        gm::Set(self, "tx", tx);
    } else {
        return false;
    }
    gm::Set(self, "ty", y);
    return true;
}

// At most three lifts of 16 pixels, never above 16 pixels from the top.
void LiftOutOfSolids(CObjectInstance* self) {
    gm::Set(self, "n", 0);
    const double tx = gm::GetReal(self, "tx");
    double ty = gm::GetReal(self, "ty");
    // The box reaches 4 pixels each way from the target. With solids all the way up, a `ty` of 100
    // goes to 84, 68 and 52 and stays there, because `n` has reached 3.
    while (gm::Call(self, self, "collision_rectangle",
                    {tx - 4, ty - 4, tx + 4, ty + 4, res::object::oSolid, 0, 0})
               .Truth() &&
           Real_CompiledLt(gm::GetReal(self, "n"), 3) && Real_CompiledGt(ty, 16)) {
        ty -= 16;
        gm::Increase(self, "n", 1);
    }
    gm::Set(self, "ty", ty);
}

void LeaveSparks(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    for (int k = 0; k < 3; ++k) {
        const double dy = gm::Script(self, other, res::script::rand, {0, 8}).Real();
        const double dx = gm::Script(self, other, res::script::rand, {0, 8}).Real();
        gm::Call(self, other, "instance_create",
                 {x - 4 + dx, y - 4 + dy, res::object::oFlareSpark});
    }
}

void BringBall(CObjectInstance* self, CObjectInstance* other) {
    const Value index = gm::Get(self, "index");
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    gm::With(res::object::oBall, self, other, [&](CObjectInstance* ball, CObjectInstance* o) {
        // A ball's `owner` holds the player's `index`, not an instance id, while a chain link's
        // `ball` holds the ball's id, hence the two different comparisons.
        if (!Equal(gm::Get(ball, "owner"), index)) return;
        gm::Script(ball, o, res::script::instance_move, {x, y});
        const Value id = gm::Id(ball);
        gm::With(res::object::oChain, ball, o, [&](CObjectInstance* link, CObjectInstance* b) {
            if (Equal(gm::Get(link, "ball"), id))
                gm::Script(link, b, res::script::instance_move, {x, y});
        });
    });
}

void Telefrag(CObjectInstance* self, CObjectInstance* other) {
    const Value found = gm::Call(self, other, "instance_place",
                                 {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oEnemy});
    gm::Set(self, "obj", found);
    // instance_place gives a negative number when no enemy overlaps, and that counts as false.
    if (!found.Truth()) return;
    gm::With(found.Int(), self, other, [](CObjectInstance* creature, CObjectInstance* player) {
        gm::Script(creature, player, res::script::scrCreateBlood,
                   {gm::Get(player, "x"), gm::Get(player, "y"), 3});
        gm::Decrease(creature, "hp", 99);
        gm::Call(creature, player, "instance_destroy");
    });
}

}  // namespace

namespace item_use {

void Teleport(CObjectInstance* self, CObjectInstance* other) {
    // The first use with no target to go back to stays where it is.
    if (ChooseTarget(self, other))
        gm::Set(self, "teleTarget", 1);
    else if (!Key(self, "teleTarget"))
        return;
    // This runs for a reused target too, as the solids around it may have changed since it was
    // chosen.
    LiftOutOfSolids(self);
    LeaveSparks(self, other);
    gm::Set(self, "x", gm::Get(self, "tx"));
    gm::Set(self, "y", gm::Get(self, "ty"));
    BringBall(self, other);
    Telefrag(self, other);
    PlayAt(self, other, "sndTeleport");
    gm::Set(self, "state", 16);
}

}  // namespace item_use
