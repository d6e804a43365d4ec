// oDice, the dice house's dice: its own fall and bounce, hits when thrown hard, the tumbling
// face, the roll reported to the shopkeeper during a bet, the whip's knock and the marker of a
// dice waiting to be rolled.
#include <cmath>

#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/item_base.h"

namespace {

using gm::Value;
namespace obj = res::object;
namespace spr = res::sprite;

constexpr double kGravity = 0.6, kFallLimit = 6;
// The hit speed lies above the tumble speed, so a dice moving at 2.5 tumbles without hurting
// anyone.
constexpr double kHitSpeed = 3, kTumbleSpeed = 2;
constexpr double kLavaSink = 0.05;
constexpr double kThief = 0;
constexpr double kWhite = 16777215;
constexpr double kThrownDamsel = 2, kDeadDamsel = 99;
// Holds faces one to five only; FaceSprite supplies the sixth itself.
constexpr int kFaces[] = {spr::sDice1, spr::sDice2, spr::sDice3, spr::sDice4, spr::sDice5};

bool Flag(CObjectInstance* self, gm::Name name) {
    return gm::Get(self, name).Truth();
}

bool Edge(CObjectInstance* self, CObjectInstance* other, int script) {
    return gm::Script(self, other, script, {1}).Truth();
}

// True as soon as one player has a bet above 0, and false when there is no player at all.
bool AnOpenBet(CObjectInstance* self, CObjectInstance* other) {
    bool open = false;
    gm::With(obj::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        if (Real_CompiledGt(gm::GetReal(player, "bet"), 0)) open = true;
        return !open;
    });
    return open;
}

// A value is rolled at birth because RollAndFace shows it as soon as the dice is held or lies on
// the ground, which can happen before any tumble.
void DiceCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Dice", -6, 0, 6, 8);
    gm::Set(self, "heavy", 1);
    gm::Set(self, "rolled", 0);
    gm::Set(self, "rolling", 0);
    gm::Set(self, "value", gm::Script(self, other, res::script::rand, {1, 6}));
}

// Turns a landing into a bounce or a rest. A fall faster than 1 is reversed and scaled by
// bounceFactor; a slower or upward yVel becomes 0, so anything launching the dice must also get it
// off the ground.
void Ground(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "myGrav", kGravity);
    const double yVel = gm::GetReal(self, "yVel");
    gm::Set(self, "yVel",
            Real_CompiledGt(yVel, 1) ? -yVel * gm::GetReal(self, "bounceFactor") : 0.0);
    const double xVel = gm::GetReal(self, "xVel");
    // Friction alone only shrinks the speed by a factor, so a slide below 0.1 is cut to 0 to bring
    // the dice to a real stop.
    if (Real_CompiledLt(std::fabs(xVel), 0.1))
        gm::Set(self, "xVel", 0);
    else
        gm::Set(self, "xVel", xVel * gm::GetReal(self, "frictionFactor"));
    // A weak bounce counts as rest: with a bounceFactor of 0.5, a landing at 1.5 gives -0.75,
    // which is zeroed here. The dice also climbs one pixel if it would still touch ground there,
    // which works it out of a floor step by step.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 1)) {
        gm::Decrease(self, "y", 1);
        if (!Edge(self, other, res::script::isCollisionBottom)) gm::Increase(self, "y", 1);
        gm::Set(self, "yVel", 0);
    }
}

void Lava(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (gm::Call(self, other, "collision_rectangle", {x - 3, y - 3, x + 3, y + 3, obj::oLava, 0, 0})
            .Truth()) {
        // Lava stops the dice dead and lets it sink by 0.05 a step, so one pixel takes 20 steps.
        // It is destroyed once the point 5 above its origin is in lava too.
        gm::Set(self, "myGrav", 0);
        gm::Set(self, "xVel", 0);
        gm::Set(self, "yVel", 0);
        gm::Increase(self, "y", kLavaSink);
    } else {
        // Gravity comes back on every step outside lava, which undoes the 0 set above if the dice
        // gets out.
        gm::Set(self, "myGrav", kGravity);
    }
    // The rest of the step still runs for a dice that sank in.
    if (gm::Call(self, other, "collision_point",
                 {gm::Get(self, "x"), gm::GetReal(self, "y") - 5, obj::oLava, 0, 0})
            .Truth())
        gm::Call(self, other, "instance_destroy");
}

// onGround was measured before this move, while the left, right and top contacts are measured
// after it. The floor response therefore belongs to the position the step began with.
void FreeMotion(CObjectInstance* self, CObjectInstance* other, bool onGround) {
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    const bool left = Edge(self, other, res::script::isCollisionLeft);
    const bool right = Edge(self, other, res::script::isCollisionRight);
    const bool top = Edge(self, other, res::script::isCollisionTop);
    gm::Set(self, "colLeft", left);
    gm::Set(self, "colRight", right);
    gm::Set(self, "colTop", top);
    // The limit is tested before gravity is added, so the fall can end slightly above it: 5.8
    // becomes 6.4 and then stays there.
    if (!onGround && Real_CompiledLt(gm::GetReal(self, "yVel"), kFallLimit))
        gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    const double xVel = gm::GetReal(self, "xVel");
    // Only motion into the wall is reversed. At 4 against a right wall the dice leaves at -2, and
    // if it still touches the wall on the next step it is not turned back into it.
    if ((left && Real_CompiledLt(xVel, 0)) || (right && Real_CompiledGt(xVel, 0)))
        gm::Set(self, "xVel", xVel * -0.5);
    if (onGround) Ground(self, other);
    // One pixel out of the wall; with contact on both sides neither direction would help, so x
    // stays.
    if (left != right) gm::Increase(self, "x", left ? 1 : -1);
    if (top) {
        // A rising dice rebounds at 0.8 of its speed, -5 becoming 4. One already falling or still
        // is pushed down a pixel to free it from the ceiling.
        if (Real_CompiledLt(gm::GetReal(self, "yVel"), 0))
            gm::Multiply(self, "yVel", -0.8);
        else
            gm::Increase(self, "y", 1);
    }
    // GameMaker draws greater depths first, so without the spectacles the dice lies behind
    // everything of depth below 101.
    gm::Set(self, "depth", gm::Global("hasSpectacles").Truth() ? 0 : 101);
    Lava(self, other);
}

// Finds an instance of the given object within 2 pixels of the dice's origin. The result also goes
// into the dice's obj field, so the damsel search overwrites the creature search. A miss is noone,
// a negative number that counts as false, and gives nullptr.
CObjectInstance* InSquare(CObjectInstance* self, CObjectInstance* other, int object) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value found =
        gm::Call(self, other, "collision_rectangle", {x - 2, y - 2, x + 2, y + 2, object, 0, 0});
    gm::Set(self, "obj", found);
    return found.Truth() ? gm::Instance(found.Int()) : nullptr;
}

// The victim keeps the id of a single item, so one throw does not hurt it again on each step of
// contact, but a marked hit by another item makes it open to this one again.
bool HitBefore(CObjectInstance* victim, CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(victim, "hitItem"), gm::Id(self));
}

// Pushes the victim along with 0.3 of the dice's speed: a dice at 5 gives 1.5.
void Mark(CObjectInstance* victim, CObjectInstance* self) {
    gm::Set(victim, "hitItem", gm::Id(self));
    gm::Set(victim, "countsAsKill", 0);
    gm::Set(victim, "xVel", gm::GetReal(self, "xVel") * 0.3);
}

void HitCreature(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* creature = InSquare(self, other, obj::oEnemy);
    if (!creature || Flag(creature, "invincible") || gm::Get(creature, "type").Is("Magma Man") ||
        HitBefore(creature, self))
        return;
    // The id is taken before the hit because scrItemHit can destroy the creature, as it does a
    // UFO. The existence test then keeps Mark from writing to a destroyed instance.
    const int32_t victim = gm::Id(creature);
    gm::Script(self, other, res::script::scrItemHit, {victim});
    if (gm::Call(self, other, "instance_exists", {victim}).Truth()) Mark(creature, self);
}

void HitDamsel(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* damsel = InSquare(self, other, obj::oDamsel);
    if (!damsel || Flag(damsel, "invincible")) return;
    const double status = gm::GetReal(damsel, "status");
    if (Real_CompiledEq(status, kThrownDamsel) || Real_CompiledEq(status, kDeadDamsel) ||
        !Real_CompiledEq(gm::GetReal(damsel, "hit"), 0) || HitBefore(damsel, self))
        return;
    // Inside the block the damsel is self and the dice other. A held damsel is dropped first, so
    // the yVel and status written afterwards win over whatever the drop leaves in them. The
    // nonzero hit keeps further dice hits off until it is back at 0.
    gm::With(gm::Id(damsel), self, other, [](CObjectInstance* d, CObjectInstance* dice) {
        gm::Script(d, dice, res::script::scrCreateBlood, {gm::Get(d, "x"), gm::Get(d, "y"), 1});
        if (Flag(d, "held")) gm::Script(d, dice, res::script::scrPlayerDropItem, {gm::Id(d)});
        gm::Decrease(d, "hp", 1);
        gm::Set(d, "yVel", -6);
        gm::Set(d, "status", kThrownDamsel);
        gm::Set(d, "counter", 120);
        gm::Set(d, "hit", 10);
    });
    Mark(damsel, self);
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndHit"), gm::Get(self, "x"), gm::Get(self, "y")});
}

// Each axis is tested alone, not the combined speed: 2.9 across and 2.9 down is not faster than 3.
bool Faster(CObjectInstance* self, double speed) {
    return Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), speed) ||
           Real_CompiledGt(std::fabs(gm::GetReal(self, "yVel")), speed);
}

int FaceSprite(double value) {
    // Value 1 reads kFaces[0] and 5 reads kFaces[4]. Anything outside that range, 6 included,
    // shows the sixth face and never indexes the array.
    const int64_t face = Real_ToInt64(value);
    return face >= 1 && face <= 5 ? kFaces[face - 1] : spr::sDice6;
}

// A roll made during a bet ends when the dice rests or is caught; ending a second roll before
// the bet is settled is cheating.
void RollAndFace(CObjectInstance* self, CObjectInstance* other) {
    if (Faster(self, kTumbleSpeed)) {
        gm::Set(self, "sprite_index", spr::sDiceRoll);
        // Rolled anew on each fast step, so the last draw before the dice slows down is the
        // result.
        gm::Set(self, "value", gm::Script(self, other, res::script::rand, {1, 6}));
        if (AnOpenBet(self, other)) gm::Set(self, "rolling", 1);
        return;
    }
    // A slow dice in mid-air, as at the top of a bounce, keeps its tumbling picture and does not
    // end the roll. The ground is tested afresh because the dice has moved since DiceStep looked.
    if (!Flag(self, "held") && !Edge(self, other, res::script::isCollisionBottom)) return;
    if (Flag(self, "rolling") && Real_CompiledEq(gm::GetReal(self, "yVel"), 0)) {
        // The old rolled must be read before it is set, or the first roll would already count as
        // the second. The first end sets it to 1; another end while it is still 1 angers the
        // shopkeeper.
        if (Real_CompiledEq(gm::GetReal(self, "rolled"), 1))
            gm::Script(self, other, res::script::scrShopkeeperAnger, {kThief});
        gm::Set(self, "rolled", 1);
        gm::Set(self, "rolling", 0);
    }
    gm::Set(self, "sprite_index", FaceSprite(gm::GetReal(self, "value")));
}

void DiceStep(CObjectInstance* self, CObjectInstance* other) {
    // When this test fails the whole step is skipped: no motion, no hits and no end of a roll.
    if (!Shared_Seen(self, other, 16)) return;
    if (Real_CompiledGt(gm::GetReal(self, "cost"), 0) &&
        !gm::Call(self, other, "instance_exists", {obj::oShopkeeper}).Truth())
        gm::Set(self, "cost", 0);
    if (gm::Script(self, other, res::script::isLevel).Truth() &&
        !gm::Script(self, other, res::script::isInShop, {gm::Get(self, "x"), gm::Get(self, "y")})
             .Truth())
        gm::Script(self, other, res::script::scrShopkeeperAnger, {kThief});
    const bool onGround = Edge(self, other, res::script::isCollisionBottom);
    gm::Set(self, "colBot", onGround);
    if (Flag(self, "held"))
        gm::Script(self, other, res::script::scrItemUpdateHeld);
    else
        FreeMotion(self, other, onGround);
    // Hits and the roll come after the motion, so they use the position and speed left by this
    // step's bounces and friction.
    if (Faster(self, kHitSpeed)) {
        HitCreature(self, other);
        HitDamsel(self, other);
    }
    RollAndFace(self, other);
}

void DiceWhipped(CObjectInstance* self, CObjectInstance* whip) {
    CObjectInstance* swinger = item_base::KnockedBy(self, whip);
    if (!swinger) return;
    gm::Set(self, "xVel", item_base::AwayFrom(self, swinger) * 1.2);
    gm::Set(self, "yVel", -3);
    // The lift helps the knock survive the next step: if the dice still counted as on the ground,
    // Ground would zero the upward speed.
    gm::Decrease(self, "y", 1);
}

void DiceDraw(CObjectInstance* self, CObjectInstance* other) {
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    // An object with its own Draw event is not drawn by GameMaker, so the dice must draw itself
    // before the marker.
    gm::Call(
        self, other, "draw_sprite_ext",
        {gm::Get(self, "sprite_index"), gm::Get(self, "image_index"), x, y,
         gm::Get(self, "image_xscale"), gm::Get(self, "image_yscale"), gm::Get(self, "image_angle"),
         gm::Get(self, "image_blend"), gm::Get(self, "image_alpha")});
    // The arrow stands 12 pixels above the dice and vanishes once RollAndFace sets rolled.
    if (Real_CompiledEq(gm::GetReal(self, "rolled"), 0) && AnOpenBet(self, other))
        gm::Call(self, other, "draw_sprite_ext",
                 {spr::sRedArrowDown, 0, x, y.Real() - 12, 1, 1, 0, kWhite, 1});
}

}  // namespace

void Items_RegisterDice(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDice_Create_0", DiceCreate);
    table.AddEvent("qvs_Object_oDice_Step_0", DiceStep);
    table.AddEvent("qvs_Object_oDice_Collision_62", DiceWhipped);  // oWhip
    table.AddEvent("qvs_Object_oDice_Draw_0", DiceDraw);
}
