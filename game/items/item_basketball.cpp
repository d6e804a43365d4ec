// oBasketball, the Moon room's ball: livelier bounces, glances off the rim edge, baskets worth
// 1, 2 or 3 into the room's score, and the dribble while carried over the ground.
#include <cmath>

#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
namespace obj = res::object;
namespace spr = res::sprite;

// Each glance adds 10 to `bounces` and each step takes 1 off. A ball glancing every step stands at
// 9, 18, 27, 36, then 45, after which it cannot glance until the count has drained below 40. This
// keeps it from jittering on the rim forever.
constexpr double kGlanceLimit = 40, kGlanceCost = 10;
constexpr double kEdgeHalf = 8;
constexpr double kFalling = 16;
constexpr double kClockDelay = 20;

bool Whole(const Value& value) {
    return Real_ToInt64(value.Real()) >= 1;
}

void BasketballCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Basketball", -4, -4, 4, 4);
    gm::Set(self, "bounceFactor", 0.7);
    gm::Set(self, "bounces", 0);
    gm::Set(self, "wallBounce", 0);
    gm::Set(self, "frictionFactor", 0.6);
    gm::Set(self, "goingIn", 0);
}

// Off the outer sides of the edge the ball is kicked away; near its centre it is nudged
// inward, the right half only slightly.
void Glance(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x");
    // This reversal survives only when the ball is 4 to 7 pixels off centre; the branches below
    // overwrite yVel in the other cases.
    gm::Multiply(self, "yVel", -0.8);
    const Value edge = gm::Call(self, other, "instance_nearest",
                                {gm::Get(self, "x"), gm::Get(self, "y"), obj::oRimDeflect});
    gm::Set(self, "obj", edge);
    // An edge at x 100 has its centre at 108. A ball at 100 is 8 off and is thrown left at 2; one
    // at 110 is 2 off and gets -0.2, as does one exactly on the centre.
    const double centre = gm::GetOn(edge.Int(), "x").Real() + kEdgeHalf;
    const double off = std::fabs(centre - x);
    if (Real_CompiledLt(x, centre) && Real_CompiledGt(off, 7)) {
        gm::Set(self, "xVel", -2);
        gm::Set(self, "yVel", -0.5);
    } else if (Real_CompiledGt(x, centre) && Real_CompiledGt(off, 7)) {
        gm::Set(self, "xVel", 2);
        gm::Set(self, "yVel", -0.5);
    } else if (Real_CompiledLt(off, 4)) {
        gm::Set(self, "xVel", Real_CompiledLt(x, centre) ? 1 : -0.2);
        gm::Set(self, "yVel", -0.5);
    }
    gm::Set(self, "bounces", gm::Plus(gm::Get(self, "bounces"), kGlanceCost));
}

// The probe is a thin strip 4 to 5 pixels below the ball's centre, right at the bottom of its
// collision box, so touching the edge from the side or from beneath does not count.
bool OnRimEdge(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    return gm::Call(self, other, "collision_rectangle",
                    {x - 1, y + 4, x + 1, y + 5, obj::oRimDeflect, 0, 0})
        .Truth();
}

void Score(CObjectInstance* self, CObjectInstance* other) {
    gm::With(obj::oMoonRoom, self, other, [](CObjectInstance* room, CObjectInstance*) {
        gm::Set(room, "alarm", kClockDelay, 0);
    });
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    // While this is set the ball can neither score again nor glance off the edge. Hoop clears it
    // once the ball's centre has left the rim.
    gm::Set(self, "goingIn", 1);
    const Value net = gm::Call(self, other, "instance_nearest",
                               {gm::Get(self, "x"), gm::Get(self, "y"), obj::oBasket});
    gm::Set(self, "obj", net);
    // Only the net's animation depends on finding a basket; the points are added either way.
    if (CObjectInstance* basket = gm::Instance(net.Int())) {
        gm::Set(basket, "sprite_index", spr::sBasketSwoosh);
        gm::Set(basket, "image_index", 0);
    }
    // The carried state is read before the drop, which may change `held`. A dunk earns 1 even
    // after a wall bounce; a throw earns 3 off a wall and 2 otherwise.
    const bool carried = gm::Get(self, "held").Truth();
    const double points = carried ? 1 : (gm::Get(self, "wallBounce").Truth() ? 3 : 2);
    gm::SetOn(obj::oMoonRoom, "baskets", gm::Plus(gm::GetOn(obj::oMoonRoom, "baskets"), points));
    if (carried) gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
    gm::Set(self, "held", 0);
}

// A basket counts once per pass through the rim: moving down, or dunked by a falling carrier.
void Hoop(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Call(self, other, "collision_point",
                  {gm::Get(self, "x"), gm::Get(self, "y"), obj::oRim, 0, 0})
             .Truth()) {
        gm::Set(self, "goingIn", 0);
        return;
    }
    const Value held = gm::Get(self, "held");
    const Value carrier = gm::Script(self, other, res::script::findPlayer, {held});
    const double state = gm::GetOn(carrier.Int(), "state").Real();
    // The carrier's state counts only while the ball is really held, so whatever the lookup gives
    // for a loose ball cannot make a dunk.
    const bool dunk = Whole(held) && Real_CompiledEq(state, kFalling);
    if (!gm::Get(self, "goingIn").Truth() &&
        (Real_CompiledGt(gm::GetReal(self, "yVel"), 0) || dunk))
        Score(self, other);
}

void BasketballStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Wall contact wins over floor contact in the same step. The mark then lasts through the
    // flight until the ball touches the floor clear of any wall.
    if (Whole(gm::Get(self, "colLeft")) || Whole(gm::Get(self, "colRight")))
        gm::Set(self, "wallBounce", 1);
    else if (gm::Get(self, "colBot").Truth())
        gm::Set(self, "wallBounce", 0);
    if (OnRimEdge(self, other) && !gm::Get(self, "goingIn").Truth() &&
        Real_CompiledLt(gm::GetReal(self, "bounces"), kGlanceLimit))
        Glance(self, other);
    const Value bounces = gm::Get(self, "bounces");
    if (bounces.IsNumber() && Real_CompiledGt(bounces.Real(), 0))
        gm::Set(self, "bounces", bounces.Real() - 1);
    // The hoop is tested after the glance, so a falling ball that has just been turned upward by
    // the edge does not score in that step.
    Hoop(self, other);
    // The point lies 6 pixels below the centre, 2 below the collision box, so the dribble begins
    // slightly before contact. The sprite is assigned on every step and reverts as soon as the
    // ball is let go.
    const bool dribbling =
        Whole(gm::Get(self, "held")) &&
        gm::Call(self, other, "collision_point",
                 {gm::Get(self, "x"), gm::GetReal(self, "y") + 6, obj::oSolid, 0, 0})
            .Truth();
    gm::Set(self, "sprite_index", dribbling ? spr::sDribble : spr::sBasketball);
}

}  // namespace

void Items_RegisterBasketball(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBasketball_Create_0", BasketballCreate);
    table.AddEvent("qvs_Object_oBasketball_Step_0", BasketballStep);
}
