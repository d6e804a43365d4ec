// oPlayer1's collisions: the kapala soaking up blood, another player's whip, and thrown items
// that hit the player or land in its mitt.
#include <cmath>

#include "game/player/player_actions_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using player_actions::Operand;
using namespace res::object;

constexpr double kDropsPerHeal = 8;

// Gives 0 for 0, though both uses below first require a distance of more than 4 or 8 pixels, so a
// push always has a direction.
double Sign(double d) {
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Moves the player up one pixel only when something lies directly below, so a player in the air
// keeps its height.
void Lift(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Script(self, other, res::script::isCollisionBottom, {1}).Truth())
        gm::Decrease(self, "y", 1);
}

void Stun(CObjectInstance* self) {
    gm::Set(self, "stunned", 1);
    gm::Set(self, "stunTimer", 20);
}

// A heal after every 8 drops past the first: the level must pass 8, and 1 stays over.
void SoakBlood(CObjectInstance* self, CObjectInstance* drop) {
    if (!Operand(gm::Global("hasKapala")) || !Operand(gm::Get(drop, "collectible")) ||
        gm::Get(self, "dead").Truth())
        return;
    // The blood level is kept per stash, not per player, so players with the same stash number
    // fill one level together.
    const int32_t stash = gm::Get(self, "stash").Int();
    gm::SetGlobal("bloodLevel", gm::Plus(gm::Global("bloodLevel", stash), 1), stash);
    // The spark takes its place from the drop, so it is made before the drop is destroyed.
    gm::Call(self, drop, "instance_create",
             {gm::Get(drop, "x"), gm::Get(drop, "y"), res::object::oBloodSpark});
    // `With` swaps the roles: inside, the drop is the acting instance, so it is the drop and not
    // the player that `instance_destroy` removes.
    gm::With(kTargetOther, self, drop, [](CObjectInstance* gone, CObjectInstance* player) {
        gm::Call(gone, player, "instance_destroy");
    });
    // Counting from 0, the ninth drop makes 9, heals and leaves 1; the seventeenth makes 9 again.
    if (Real_CompiledGt(gm::GlobalReal("bloodLevel", stash), kDropsPerHeal)) {
        gm::SetGlobal("bloodLevel", gm::Minus(gm::Global("bloodLevel", stash), kDropsPerHeal),
                      stash);
        const Value index = gm::Get(self, "index");
        gm::Script(self, drop, res::script::scrPlayerHeal, {index, 1});
        gm::Call(self, drop, "instance_create",
                 {gm::Get(self, "x"), gm::GetReal(self, "y") - 8, res::object::oHeart});
        gm::Script(self, drop, res::script::playSoundLife, {gm::Global("sndKiss"), index});
    }
    // The red tint grows with each drop, healing or not, and stops at the limit: 50 becomes 55 and
    // then stays.
    if (Real_CompiledLt(gm::GetReal(self, "redColor"), 55)) gm::Increase(self, "redColor", 5);
    gm::Set(self, "redToggle", 0);
}

void CollisionBlood(CObjectInstance* self, CObjectInstance* other) {
    SoakBlood(self, other);
}

// In player-versus-player play the whip stuns and throws the player away from the swinger;
// otherwise it only nudges. An owner number with no player has nobody to measure from.
void CollisionWhip(CObjectInstance* self, CObjectInstance* other) {
    const Value found = gm::Script(self, other, res::script::findPlayer, {gm::Get(other, "owner")});
    CObjectInstance* swinger = gm::Instance(found.Int());
    if (!swinger) return;
    // Positive when the player is to the right of the swinger: at 110 against 100, d is 10 and the
    // push goes right.
    const double d = gm::GetReal(self, "x") - gm::GetReal(swinger, "x");
    if (gm::Global("pvp").Truth()) {
        // The stunned test also keeps one swing from throwing the player again on each step the
        // whip still overlaps, since `Stun` sets it below.
        if (Real_CompiledGt(std::fabs(d), 4) && !gm::Get(self, "stunned").Truth() &&
            !gm::Get(self, "held").Truth() && Real_CompiledLe(gm::GetReal(self, "invincible"), 0) &&
            Operand(gm::Get(self, "visible"))) {
            gm::Set(self, "xVel", 2 * Sign(d));
            gm::Set(self, "yVel", -4);
            Lift(self, other);
            Stun(self);
            gm::Set(self, "wallHurt", -1);
        }
    } else if (Real_CompiledGt(std::fabs(d), 8) && Real_CompiledGe(gm::GetReal(self, "yVel"), 0) &&
               Real_CompiledNe(gm::GetReal(self, "sprite_index"), gm::GetReal(self, "sprHang"))) {
        // The nudge adds to the speed instead of replacing it: 1 becomes 1.5 when pushed right.
        // Setting `yVel` to -1 means the player is rising, so the next contact is refused until it
        // is no longer moving up.
        gm::Increase(self, "xVel", 0.5 * Sign(d));
        gm::Set(self, "yVel", -1);
        gm::Decrease(self, "y", 1);
    }
}

// Compares the exact object, so an instance of a child object does not match its parent.
bool IsObject(CObjectInstance* instance, int object) {
    return Real_CompiledEq(gm::GetReal(instance, "object_index"), object);
}

// Items that pass the player by: dice and damsels, carried or slow things, the player's own
// throw, anything but an arrow on a dead body, and outside pvp a fellow player's throw.
bool Ignored(CObjectInstance* item, CObjectInstance* player) {
    if (IsObject(item, oDice) || IsObject(item, oDamsel) || gm::Get(item, "held").Truth())
        return true;
    const Value xVel = gm::Get(item, "xVel"), yVel = gm::Get(item, "yVel");
    // The limit is on the squared speed, which saves a square root: speeds of 4 and 4 give 32 and
    // are ignored, 5 and 3 give 34 and may hit. The test is skipped when either speed is not a
    // real number.
    if (xVel.IsReal() && yVel.IsReal() &&
        Real_CompiledLt(xVel.Real() * xVel.Real() + yVel.Real() * yVel.Real(), 33))
        return true;
    const Value owner = gm::Get(item, "owner");
    if (Real_CompiledEq(owner.Real(), gm::Id(player)) && owner.IsNumber()) return true;
    if (!IsObject(item, oArrow) && Operand(gm::Get(player, "dead"))) return true;
    // The owner must exist before its kind is asked for, as the thrower may be gone by now. An
    // item without a positive owner number can hit in either mode.
    return !gm::Global("pvp").Truth() && Operand(owner) &&
           gm::Call(item, player, "instance_exists", {owner}).Truth() &&
           gm::Script(item, player, res::script::instance_is, {oPlayer, owner}).Truth();
}

bool Touches(CObjectInstance* item, CObjectInstance* player) {
    const double px = gm::GetReal(player, "x"), py = gm::GetReal(player, "y");
    // A fixed box, 12 wide and 13 high, is used instead of the player's own mask. The item itself
    // runs this call, so the last argument must stay 0; otherwise the item would be left out of
    // its own test.
    if (!gm::Call(item, player, "collision_rectangle",
                  {px - 6, py - 6, px + 6, py + 7, gm::Id(item), 0, 0})
             .Truth())
        return false;
    const Value x = gm::Get(item, "x"), y = gm::Get(item, "y");
    // An item overlapping a damsel spares the player, and so does an arrow overlapping a whip.
    if (gm::Call(item, player, "place_meeting", {x, y, oDamsel}).Truth()) return false;
    return !(IsObject(item, oArrow) &&
             (gm::Call(item, player, "place_meeting", {x, y, oWhip}).Truth() ||
              gm::Call(item, player, "place_meeting", {x, y, oWhipPre}).Truth()));
}

// Needs a rock, empty hands and a mitt in the player's stash. It runs just before `Hit`, and true
// means the rock is now held and does no harm.
bool Catch(CObjectInstance* item, CObjectInstance* player) {
    if (!IsObject(item, oRock) || gm::Get(player, "holdItem").Truth()) return false;
    const Value stash =
        gm::Script(item, player, res::script::findStash, {gm::Get(player, "index")});
    if (!gm::Global("hasMitt", stash.Int()).Truth()) return false;
    // The link is stored on both sides in different terms: the player keeps the item's id, the
    // item keeps the player's index.
    gm::Set(player, "holdItem", gm::Id(item));
    gm::Set(player, "pickupItemType", gm::Get(item, "type"));
    gm::Set(item, "held", gm::Get(player, "index"));
    return true;
}

void Hit(CObjectInstance* item, CObjectInstance* player) {
    gm::Set(player, "xVel", gm::Get(item, "xVel"));
    gm::Set(player, "yVel", -4);
    const double damage = IsObject(item, oRock) || IsObject(item, oArrow) ? 2 : 1;
    // The damage is dealt inside this condition, so the order counts: a dead player is not hurt
    // again, and a death is counted only when the hurt script returns true on a real level.
    if (!gm::Get(player, "dead").Truth() &&
        gm::Script(player, item, res::script::scrPlayerHurt, {gm::Get(player, "index"), damage})
            .Truth() &&
        gm::Script(player, item, res::script::isRealLevel).Truth())
        gm::SetGlobal("miscDeaths", gm::Plus(gm::Global("miscDeaths", 0), 1), 0);
    gm::Script(player, item, res::script::scrCreateBlood,
               {gm::Get(player, "x"), gm::Get(player, "y"), 3});
    gm::Script(player, item, res::script::playSoundAt,
               {gm::Global("sndHurt"), gm::Get(player, "x"), gm::Get(player, "y")});
    Lift(player, item);
    Stun(player);
    // Breakable items go last, because the steps above still read the item's speed and kind. A
    // rock survives and flies on.
    if (IsObject(item, oJar) || IsObject(item, oSkull) || IsObject(item, oArrow) ||
        IsObject(item, oFishBone))
        gm::Call(item, player, "instance_destroy");
}

void CollisionItem(CObjectInstance* self, CObjectInstance* other) {
    // Stun and invincibility shield only the living; a dead body goes on to the item tests
    // whatever these two hold.
    if (!Operand(gm::Get(self, "dead")) &&
        (gm::Get(self, "stunned").Truth() || !Real_CompiledLe(gm::GetReal(self, "invincible"), 0)))
        return;
    gm::With(kTargetOther, self, other, [](CObjectInstance* item, CObjectInstance* player) {
        if (Ignored(item, player) || !Touches(item, player) || Catch(item, player)) return;
        Hit(item, player);
    });
}

}  // namespace

// The number ending each event name stands for the object collided with, so it has to change along
// with that object's index.
void Player_RegisterCollisions(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Collision_199", CollisionBlood);  // oBlood
    table.AddEvent("qvs_Object_oPlayer1_Collision_17", CollisionItem);    // oItem
    table.AddEvent("qvs_Object_oPlayer1_Collision_62", CollisionWhip);    // oWhip
}
