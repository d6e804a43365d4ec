// The gold-idol room's boulder trap: oGiantTikiHead's alarm lets out an oBoulder, which rolls
// at the idol's carrier, smashes the blocks in its way and stops.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

using namespace res::object;
using namespace res::sprite;
using namespace res::script;

// Releases a boulder from the head and rolls it through the level until friction or blocks stop
// it. The boulder drops with no aim of its own; its first contact with the ground picks a player
// and sets the rolling speed once, and bounced records that this is done. Each Step moves by the
// speeds left from the step before, then corrects them for gravity, level sides, ceiling and
// ground. Collisions with solids change the same xVel, so their effect on the movement shows in
// the next Step.
constexpr double kRollSpeed = 4.5;
constexpr double kFastestFall = 8;
constexpr double kFriction = 0.99;
constexpr double kSlowest = 0.5;
constexpr double kLeftSide = 33, kRightSide = 639;
constexpr double kFar = 2147483647;

void TikiHeadAlarm(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", sGTHHole);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Call(self, other, "instance_create", {x, y, oBoulder});
    Traps_SoundAt(self, other, "sndThump", x, y);
}

void BoulderCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Script(self, other, makeActive);
    gm::Script(self, other, setCollisionBounds, {-14, -16, 14, 16});
    gm::Set(self, "myGrav", 0.6);
    gm::Set(self, "dir", 0);
    gm::Set(self, "LEFT", 100);
    gm::Set(self, "RIGHT", 101);
    gm::Set(self, "invincible", 1);
    // Still 0 until the first landing: this is what lets OnGround call ChooseTarget.
    gm::Set(self, "bounced", 0);
    gm::Set(self, "viscidTop", 1);
}

bool CarriesIdol(CObjectInstance* player) {
    const gm::Value item = gm::Get(player, "holdItem");
    // An empty hand gives 0 or a negative number, which must not be used as an instance to read
    // from.
    if (item.Int() <= 0) return false;
    return gm::GetOn(item.Int(), "type").Is("Gold Idol");
}

// The idol's carrier, the last in instance order, else the nearest player.
void ChooseTarget(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* target = nullptr;
    double best = kFar;
    const int32_t id = gm::Id(self);
    gm::With(oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        const double d = gm::Call(player, self, "distance_to_object", {id}).Real();
        if (CarriesIdol(player)) {
            // A carrier is taken whatever its distance. With best at 0 no later player without the
            // idol can be nearer, but a later carrier still takes over.
            target = player;
            best = 0;
        } else if (Real_CompiledLt(d, best)) {
            target = player;
            best = d;
        }
    });
    if (target) {
        const double dx = gm::GetReal(target, "x") - gm::GetReal(self, "x");
        // Just the side counts, not the distance. A target at exactly the same x gives 0, and the
        // boulder stays where it landed.
        gm::Set(self, "xVel", (dx > 0 ? 1 : (dx < 0 ? -1 : 0)) * kRollSpeed);
    }
    // Set even when no player was found, so the choice is made once and a boulder that has rolled
    // to a stop does not aim again.
    gm::Set(self, "bounced", 1);
}

void OnGround(CObjectInstance* self, CObjectInstance* other) {
    // A fast landing bounces, 8.4 becoming -2.52. A slow one is set to 0, which also clears the
    // 0.6 that gravity adds in each step at rest.
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), 3))
        gm::Multiply(self, "yVel", -0.3);
    else
        gm::Set(self, "yVel", 0);
    if (Real_CompiledNe(gm::GetReal(self, "xVel"), 0)) gm::Multiply(self, "xVel", kFriction);
    if (!gm::Get(self, "bounced").Truth() && Real_CompiledEq(gm::GetReal(self, "xVel"), 0))
        ChooseTarget(self, other);
    // Multiplying by 0.99 alone would never reach 0. From 4.5 it takes 219 steps on the ground to
    // fall below 0.5, and there the roll ends.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), kSlowest)) gm::Set(self, "xVel", 0);
}

// Off a ledge, away from the quarter that still holds it.
void LedgeNudge(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Ground right under the centre carries the boulder, so there is no nudge and both results
    // keep the 0 that BoulderStep gave them.
    if (Traps_PointIn(self, other, x, y + 16, oSolid)) return;
    gm::Set(self, "colLeft",
            gm::Call(self, other, "collision_rectangle",
                     {x - 16, y - 16, x - 8, y + 16, oSolid, false, true}));
    gm::Set(self, "colRight",
            gm::Call(self, other, "collision_rectangle",
                     {x + 8, y - 16, x + 16, y + 16, oSolid, false, true}));
    // collision_rectangle answers an instance id, or a negative number when it finds nothing,
    // hence the test against 0.
    const bool left = gm::Get(self, "colLeft").Int() > 0;
    const bool right = gm::Get(self, "colRight").Int() > 0;
    // Solids on both sides, or on neither, leave it in place; a push would have no clear
    // direction.
    if (left && !right)
        gm::Increase(self, "x", 1);
    else if (right && !left)
        gm::Decrease(self, "x", 1);
}

void BoulderStep(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    gm::Set(self, "colLeft", 0);
    gm::Set(self, "colRight", 0);
    gm::Script(self, other, moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // The limit is tested before adding, so a fall from rest peaks at 8.4, not at 8.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), kFastestFall))
        gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    // The sides of the level turn it back.
    if (Real_CompiledLe(gm::GetReal(self, "x"), kLeftSide) &&
        Real_CompiledLt(gm::GetReal(self, "xVel"), 0)) {
        // Reversed only while moving outwards. At x 32 and speed -3 it goes to 33 and speed 3; it
        // may still be inside the limit next step, but the sign keeps it from being turned again.
        gm::Increase(self, "x", 1);
        gm::Set(self, "xVel", -gm::GetReal(self, "xVel"));
    }
    if (Real_CompiledGe(gm::GetReal(self, "x"), kRightSide) &&
        Real_CompiledGt(gm::GetReal(self, "xVel"), 0)) {
        gm::Decrease(self, "x", 1);
        gm::Set(self, "xVel", -gm::GetReal(self, "xVel"));
    }
    if (Traps_Side(self, other, isCollisionTop, 1) && Real_CompiledLt(gm::GetReal(self, "yVel"), 0))
        gm::Multiply(self, "yVel", -0.8);
    if (Traps_Side(self, other, isCollisionBottom, 1)) OnGround(self, other);
    LedgeNudge(self, other);
    // Read after all the corrections above, so the picture matches the final speed: 4.5 turns at
    // 0.9 frames a step, and 0 shows the still sprite.
    const double xVel = gm::GetReal(self, "xVel");
    gm::Set(self, "image_speed", std::fabs(xVel) / 5);
    gm::Set(self, "sprite_index",
            Real_CompiledLt(xVel, 0) ? sBoulderRotateL
                                     : (Real_CompiledGt(xVel, 0) ? sBoulderRotateR : sBoulder));
}

// The block goes with the spikes on it.
void Smash(CObjectInstance* solid, CObjectInstance* boulder) {
    // One pixel above the block's top edge, at the middle of a block 16 pixels wide.
    const gm::Value spikes =
        gm::Call(solid, boulder, "instance_position",
                 {gm::GetReal(solid, "x") + 8, gm::GetReal(solid, "y") - 1, oSpikes});
    if (spikes.Int() > 0) {
        gm::With(spikes.Int(), solid, boulder,
                 [](CObjectInstance* s, CObjectInstance* o) { Traps_Destroy(s, o); });
    }
    Traps_Destroy(solid, boulder);
}

// Once for every solid it overlaps: too slow or against an unbreakable one it bounces back,
// a low one lifts it, any other breaks.
void BoulderMeetsSolid(CObjectInstance* self, CObjectInstance* other) {
    const double xVel = gm::GetReal(self, "xVel");
    // Halved and reversed: 4.5 against an unbreakable block becomes -2.25. The return skips both
    // the smashing and the slowing below.
    if (gm::Get(other, "invincible").Int() > 0 || Real_CompiledLt(std::fabs(xVel), 1)) {
        gm::Multiply(self, "xVel", -0.5);
        return;
    }
    // The boulder's box ends 16 below its centre, so this is a block it has sunk into by less than
    // 3 pixels, such as the floor. With the centre at 100, a block at 114 lifts it and one at 113
    // is smashed.
    if (Real_CompiledGt(gm::GetReal(other, "y"), gm::GetReal(self, "y") + 13)) {
        gm::Decrease(self, "y", 1);
    } else {
        // Run in the block's context, with the boulder as the other instance.
        gm::With(gm::Id(other), self, other,
                 [](CObjectInstance* solid, CObjectInstance* boulder) { Smash(solid, boulder); });
        Traps_SoundAt(self, other, "sndCrunch", gm::GetReal(self, "x"), gm::GetReal(self, "y"));
    }
    // Lifting and smashing both cost 0.1 of speed, towards 0 from either side. Under 1 it stops:
    // 1.05 becomes 0.95 and then 0.
    if (Real_CompiledGt(xVel, 0))
        gm::Decrease(self, "xVel", 0.1);
    else if (Real_CompiledLt(xVel, 0))
        gm::Increase(self, "xVel", 0.1);
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 1)) gm::Set(self, "xVel", 0);
}

}  // namespace

void Traps_RegisterBoulder(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGiantTikiHead_Alarm_0", TikiHeadAlarm);
    table.AddEvent("qvs_Object_oBoulder_Create_0", BoulderCreate);
    table.AddEvent("qvs_Object_oBoulder_Step_0", BoulderStep);
    table.AddEvent("qvs_Object_oBoulder_Collision_14", BoulderMeetsSolid);  // oSolid
}
