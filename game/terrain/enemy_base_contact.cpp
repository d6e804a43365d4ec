// oEnemy's contacts: a whip's swing and pre-swing hurting it, and a player stomping on it or
// being hurt by it.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Settles what a touch does between oEnemy and a player or a whip. A player must first be near
// enough sideways; then his state, his height and whether he swims choose between a stomp, which
// costs the enemy hp, and a hurt, which goes through scrPlayerHurt. Both whip objects share one
// handler that takes the whip's own damage off the enemy. Nothing here tests the hp that it
// lowers.
constexpr double kReach = 12;
constexpr double kJumping = 15, kFalling = 16;
constexpr double kProtection = 30;
constexpr double kKnock = 6;

void Whipped(CObjectInstance* self, CObjectInstance* whip) {
    if (Real_CompiledEq(gm::GetReal(self, "hitItem"), gm::Id(whip))) return;
    gm::Set(self, "hp", gm::Minus(gm::Get(self, "hp"), gm::Get(whip, "damage")));
    gm::Set(self, "countsAsKill", 1);
    const double mx = gm::GetReal(self, "x") + gm::GetReal(self, "sprite_width") * 0.5;
    const double my = gm::GetReal(self, "y") + gm::GetReal(self, "sprite_height") * 0.5;
    gm::Script(self, whip, res::script::scrCreateBlood, {mx, my, 1});
    gm::Script(self, whip, res::script::playSoundAt, {gm::Global("sndHit"), mx, my});
}

void Stomped(CObjectInstance* self, CObjectInstance* player) {
    const double px = gm::GetReal(player, "x"), py = gm::GetReal(player, "y");
    // The faster the player was falling, the higher he bounces: yVel 5 gives -6 - 1 = -7, and
    // negative is up.
    gm::Set(player, "yVel", -6 - 0.2 * gm::GetReal(player, "yVel"));
    // Whole division: a fallTimer of 0 to 15 gives 1, 16 gives 2 and 40 gives 3. It has to be read
    // before the reset below.
    const int32_t n = Real_ToInt32(gm::GetReal(player, "fallTimer")) / 16 + 1;
    const Value stash =
        gm::Script(self, player, res::script::findStash, {gm::Get(player, "index")});
    // The shoes are a global array looked up at this player's stash number; they triple the
    // damage, so n = 2 takes 6 hp instead of 2.
    if (gm::Global("hasSpikeShoes", stash.Int()).Truth()) {
        gm::Decrease(self, "hp", 3.0 * n);
        gm::Script(self, player, res::script::scrCreateBlood, {px, py + 8, 1});
    } else {
        gm::Decrease(self, "hp", n);
    }
    gm::Set(player, "fallTimer", 0);
    gm::Script(self, player, res::script::playSoundAt, {gm::Global("sndHit"), px, py + 8});
}

void Hurts(CObjectInstance* self, CObjectInstance* player) {
    const double px = gm::GetReal(player, "x"), py = gm::GetReal(player, "y");
    gm::Set(player, "blink", kProtection);
    // Touched tests this value, so the player is not hurt again by contact until it is back at 0.
    gm::Set(player, "invincible", kProtection);
    // Pushes the player away from the enemy's x; when both are equal he goes right.
    gm::Set(player, "xVel", Real_CompiledLt(px, gm::GetReal(self, "x")) ? -kKnock : kKnock);
    const Value type = gm::Get(self, "type");
    gm::Script(self, player, res::script::scrPlayerHurt, {gm::Get(player, "index"), 1, type});
    // Inside the callback p is the player, so his position is read afresh after scrPlayerHurt has
    // run.
    if (type.Is("Bat") || type.Is("Piranha") || type.Is("Vampire"))
        gm::With(gm::Id(player), self, player, [](CObjectInstance* p, CObjectInstance* enemy) {
            gm::Script(p, enemy, res::script::scrCreateBlood,
                       {gm::GetReal(p, "x") + 4, gm::GetReal(p, "y") + 4, 1});
        });
    gm::Script(self, player, res::script::playSoundAt, {gm::Global("sndHurt"), px, py});
}

void Touched(CObjectInstance* self, CObjectInstance* player) {
    const double px = gm::GetReal(player, "x");
    // An enemy at x 100 has its middle at 108, so players from 96 to 120 count, both ends
    // included.
    if (Real_CompiledGt(std::fabs(px - (gm::GetReal(self, "x") + 8)), kReach)) return;
    const double state = gm::GetReal(player, "state");
    // All four conditions make a stomp. invincible is asked about only in the other branch, so a
    // player still protected can stomp.
    if (!gm::Get(player, "dead").Truth() &&
        (Real_CompiledEq(state, kJumping) || Real_CompiledEq(state, kFalling)) &&
        Real_CompiledLt(gm::GetReal(player, "y"), gm::GetReal(self, "y") + 8) &&
        !gm::Get(player, "swimming").Truth()) {
        Stomped(self, player);
    } else if (Real_CompiledEq(gm::GetReal(player, "invincible"), 0)) {
        Hurts(self, player);
    }
}

}  // namespace

void Terrain_RegisterEnemyBaseContact(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oEnemy_Collision_2", Touched);   // oCharacter
    table.AddEvent("qvs_Object_oEnemy_Collision_62", Whipped);  // oWhip
    table.AddEvent("qvs_Object_oEnemy_Collision_63", Whipped);  // oWhipPre
}
