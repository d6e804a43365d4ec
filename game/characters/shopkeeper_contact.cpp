// oShopkeeper's Collision events (taking a shotgun, whip and machete hits, a player's stomp,
// throw or ceiling strike) and the end of his throw.
#include <cmath>

#include "game/characters/position.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using characters::X;
using characters::Y;
using gm::Value;
namespace obj = res::object;
namespace spr = res::sprite;

// The platform character's jumping and falling states.
constexpr double kJumping = 15, kFalling = 16;
// Slot of the `enemyDeaths` global that counts players killed by a shopkeeper.
constexpr int kShopkeeperDeath = 19;
// Upper limit, in single pixels, on moving a thrown player out of a block.
constexpr int kMostPushes = 8;

// True for each status below STUNNED, including IDLE and FOLLOW, so it means "on his feet" rather
// than "angry".
bool Hostile(CObjectInstance* self) {
    return Below(self, "status", gm::GetReal(self, "STUNNED"));
}

// A keeper who lost his gun takes the next shotgun he runs into while chasing.
void TakeShotgun(CObjectInstance* self, CObjectInstance* gun) {
    if (!Above(self, "hp", 0) || !InState(self, "ATTACK") || !Equals(self, "hasGun", 0)) return;
    // A gun in someone's hands is released first, so that the holder is not left with a destroyed
    // item.
    if (gm::Get(gun, "held").Truth())
        gm::Script(self, gun, res::script::scrPlayerDropItem, {gm::Id(gun)});
    gm::Call(gun, self, "instance_destroy");
    gm::Set(self, "hasGun", 1);
}

// The knock of a swing; only the wind-up's machete cut spends a charge of blood.
void Swung(CObjectInstance* self, CObjectInstance* swing, bool windUp) {
    // Only the machete costs hp; other swings just knock him about.
    if (gm::Get(swing, "type").Is("Machete")) {
        gm::Decrease(self, "hp", gm::GetReal(swing, "damage"));
        Bleed(self, swing, X(self) + gm::GetReal(self, "sprite_width") * 0.5,
              Y(self) + gm::GetReal(self, "sprite_height") * 0.5, 1);
        if (windUp && Below(self, "hp", 0)) gm::Decrease(self, "bloodLeft", 1);
    }
    gm::Set(self, "yVel", -2);
    // Pushed away from the swing: one coming from his left sends him right.
    gm::Set(self, "xVel", Real_CompiledLt(X(swing), X(self)) ? 1 : -1);
    if (windUp)
        gm::Script(self, swing, res::script::playSound, {gm::Global("sndHit")});
    else
        Sound(self, swing, "sndHit", X(self), Y(self));
    // Blocks both swing handlers for 10 steps, until alarm 0 clears it, so the wind-up and the
    // swing proper do not both count within that time.
    gm::Set(self, "whipped", 1);
    gm::Set(self, "alarm", 10, 0);
    // Covers a peaceful keeper too: a single lash in IDLE makes him attack. A stunned or dead one
    // keeps his status.
    if (Hostile(self)) Enter(self, "ATTACK");
}

// Unlike the swing proper, the wind-up also hits a stunned or dead body.
void WhipPreHit(CObjectInstance* self, CObjectInstance* swing) {
    if (Equals(self, "whipped", 0)) Swung(self, swing, true);
}

void WhipHit(CObjectInstance* self, CObjectInstance* swing) {
    if (Equals(self, "whipped", 0) && Hostile(self)) Swung(self, swing, false);
}

void Stomped(CObjectInstance* self, CObjectInstance* player) {
    gm::Set(player, "yVel", gm::GetReal(player, "yVel") * -0.2 - 6);
    // Each started 16 of `fallTimer` costs one hp: 16 gives 1, 17 gives 2, and 0 gives none.
    const double damage = std::ceil(gm::GetReal(player, "fallTimer") / 16);
    // `hasSpikeShoes` is kept per player, and the stash found from the player's index selects the
    // entry.
    const Value stash =
        gm::Script(self, player, res::script::findStash, {gm::Get(player, "index")});
    if (gm::Global("hasSpikeShoes", stash.Int()).Truth()) {
        // Spiked shoes triple the damage: a `fallTimer` of 17 costs 6 hp instead of 2.
        gm::Decrease(self, "hp", 3 * damage);
        Make(self, player, X(player), Y(player) + 8, obj::oBlood);
    } else {
        gm::Decrease(self, "hp", damage);
    }
    // Cleared after the damage is worked out, so the same fall is not charged again.
    gm::Set(player, "fallTimer", 0);
    Enter(self, "STUNNED");
    // Restarts the stun. Stunned counts this down only while he is on the floor or held.
    gm::Set(self, "counter", gm::Get(self, "stunTime"));
    gm::Set(self, "yVel", -6);
    gm::Increase(self, "xVel", Real_CompiledLt(X(player), X(self) + 8) ? 1 : -1);
    gm::Set(self, "image_speed", 0.5);
    Sound(self, player, "sndHit", X(self), Y(self));
}

// Under a low ceiling he cannot lift the player and strikes instead.
void Strike(CObjectInstance* self, CObjectInstance* player) {
    // PlayerContact turns away a player whose `invincible` is not zero, so this also spaces out
    // the strikes.
    SetAll(player, {{"blink", 30}, {"invincible", 30}});
    gm::Set(player, "xVel", Real_CompiledLt(X(player), X(self)) ? -6 : 6);
    Make(self, player, X(player), Y(player), obj::oBlood);
    const Value index = gm::Get(player, "index");
    // The hurt script runs first, and the death is counted only if it returns true and the level
    // is a real one.
    if (gm::Script(self, player, res::script::scrPlayerHurt, {index, 1}).Truth() &&
        gm::Script(self, player, res::script::isRealLevel).Truth())
        gm::SetGlobal("enemyDeaths", gm::Plus(gm::Global("enemyDeaths", kShopkeeperDeath), 1.0),
                      kShopkeeperDeath);
    gm::Script(self, player, res::script::playSoundLife, {gm::Global("sndHurt"), index});
}

// The player is lifted to his side of the keeper, pushed out of any block there and flung.
void Throw(CObjectInstance* self, CObjectInstance* player) {
    // Status and sprite belong together: the animation-end event recognises the throw by this
    // sprite and then enters ATTACK.
    Enter(self, "THROW");
    gm::Set(self, "xVel", 0);
    gm::Set(self, "sprite_index", spr::sShopThrowL);
    const bool right = Real_CompiledGt(X(player), X(self) + 8);
    const double side = right ? 1 : -1;
    Face(self, right ? "RIGHT" : "LEFT");
    // He starts from the keeper's opposite edge and flies across him: a player on the right is set
    // at the keeper's x and thrown right.
    gm::Set(player, "x", X(self) + (right ? 0 : 16));
    gm::Set(player, "y", Y(self));
    // Moves one pixel at a time in the direction of the throw and stops at the first free spot.
    // After eight pushes the throw goes ahead from wherever he is.
    for (int k = 0; k < kMostPushes; ++k) {
        if (!gm::Call(player, self, "collision_point", {X(player), Y(player), obj::oSolid, 0, 0})
                 .Truth())
            break;
        gm::Increase(player, "x", side);
    }
    gm::Set(player, "yVel", -6);
    gm::Set(player, "xVel", 6 * side);
    SetAll(player, {{"stunned", 1}, {"bounced", 0}, {"wallHurt", 1}});
    const Value held = gm::Get(player, "holdItem");
    // Nothing in his hands, so nothing to drop.
    if (!Real_CompiledGt(held.Real(), 0)) return;
    if (gm::GetOn(held.Int(), "type").Is("Gold Idol"))
        gm::SetOn(held.Int(), "y", gm::GetOn(held.Int(), "y").Real() - 8);
    // Uses the player's new speed, so it has to follow the lines that set it; the item flies along
    // with him.
    gm::Script(player, self, res::script::scrDropItem,
               {gm::Get(player, "xVel"), gm::Get(player, "yVel")});
}

// A peaceful or downed keeper ignores the touch, as he does a dead or stunned player. Otherwise
// the player must be within 8 px of his middle: for a keeper at x 100, from 100 to 116.
void PlayerContact(CObjectInstance* self, CObjectInstance* player) {
    if (InState(self, "IDLE") || InState(self, "FOLLOW") || !Hostile(self) ||
        Below(self, "hp", 1) || gm::Get(player, "dead").Truth() ||
        gm::Get(player, "stunned").Truth() ||
        Real_CompiledGt(std::abs(X(player) - (X(self) + 8)), 8))
        return;
    // The stomp is decided before visibility and invincibility are looked at, so an invincible
    // player can still stomp.
    const double state = gm::GetReal(player, "state");
    if ((Real_CompiledEq(state, kJumping) || Real_CompiledEq(state, kFalling)) &&
        Real_CompiledLt(Y(player), Y(self) + 5) && !gm::Get(player, "swimming").Truth()) {
        Stomped(self, player);
        return;
    }
    if (!gm::Get(player, "visible").Truth() || !Equals(player, "invincible", 0) ||
        gm::Get(player, "held").Truth())
        return;
    // The probe 4 px higher tells whether there is headroom for a throw. A throw already running
    // is not started again.
    if (SolidAt(self, player, X(self) + 8, Y(self) - 4))
        Strike(self, player);
    else if (!InState(self, "THROW"))
        Throw(self, player);
}

// The ends of other animations are ignored.
void ShopkeeperAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (!ShowsSprite(self, spr::sShopThrowL)) return;
    Enter(self, "ATTACK");
    gm::Set(self, "sprite_index", spr::sShopLeft);
}

}  // namespace

void Characters_RegisterShopkeeperContact(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oShopkeeper_Collision_2", PlayerContact);  // oCharacter
    table.AddEvent("qvs_Object_oShopkeeper_Collision_62", WhipHit);       // oWhip
    table.AddEvent("qvs_Object_oShopkeeper_Collision_63", WhipPreHit);    // oWhipPre
    table.AddEvent("qvs_Object_oShopkeeper_Collision_79", TakeShotgun);   // oShotgun
    table.AddEvent("qvs_Object_oShopkeeper_Other_7", ShopkeeperAnimationEnd);
}
