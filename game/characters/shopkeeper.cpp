// oShopkeeper's Create, Alarm 0 and the frame of his Step: motion, crushing, the target search,
// the state dispatch and the tail every state shares.
#include <cmath>

#include "game/characters/position.h"
#include "game/characters/shopkeeper.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"

namespace {

using namespace creature;
using characters::X;
using characters::Y;
using gm::Value;
namespace obj = res::object;

// Start value of the nearest-player search and the `dist` stored when there is no player, which
// fails the range tests of the hostile states.
constexpr double kFar = 2147483647;
// Caps falling speed; upward speed is not limited by it.
constexpr double kTerminal = 8;
constexpr int kShopkeeperKill = 19;

// The inherited event runs first so that the values set here win over the parent's.
void ShopkeeperCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds,
               {2, 0, gm::GetReal(self, "sprite_width") - 2, gm::Get(self, "sprite_height")});
    SetAll(self, {{"xVel", 0}, {"image_speed", 0.5}, {"myGrav", 0.6}});
    gm::Set(self, "type", "Shopkeeper");
    gm::Set(self, "style", "General");
    // The state numbers are ordered: living states lie below STUNNED, and tests such as `status` <
    // STUNNED rely on it. PATROL at 4 passes, DEAD at 99 does not. A new living state needs a
    // number under 98.
    SetAll(self, {{"hp", 20},
                  {"invincible", 0},
                  {"favor", 12},
                  {"IDLE", 0},
                  {"WALK", 1},
                  {"ATTACK", 2},
                  {"THROW", 3},
                  {"PATROL", 4},
                  {"FOLLOW", 5},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"status", 0},
                  {"whipped", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"counter", 0},
                  {"turnTimer", 0},
                  {"stunTime", 5}});
    // Grows with the level: 1500 on level 1, 2500 on level 3.
    gm::Set(self, "betValue", gm::GlobalReal("currLevel") * 500 + 1000);
    SetAll(self, {{"LEFT", 0},
                  {"RIGHT", 1},
                  {"facing", 0},
                  {"welcomed", 0},
                  {"angered", 0},
                  {"hasGun", 1},
                  {"firing", 0},
                  {"firingMax", 30}});
}

// A whip or machete hit sets this alarm to 10 steps; until it fires, `whipped` shuts out further
// swings.
void ShopkeeperAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "whipped", 0);
}

// The gun lands as a free item, with no cost and not for sale. Clearing `hasGun` keeps the later
// checks from dropping a second one.
void DropGun(CObjectInstance* self, CObjectInstance* other) {
    const Value gun = Make(self, other, X(self) + 8, Y(self) + 8, obj::oShotgun);
    gm::SetOn(gun.Int(), "yVel", Rand(self, other, 4, 6));
    const double speed = Rand(self, other, 4, 6);
    // Tossed the way he moves: at xVel -3 a roll of 5 becomes -5. A standing keeper drops it to
    // the right.
    gm::SetOn(gun.Int(), "xVel", Below(self, "xVel", 0) ? -speed : speed);
    gm::SetOn(gun.Int(), "cost", 0);
    gm::SetOn(gun.Int(), "forSale", 0);
    gm::Set(self, "obj", gun);
    gm::Set(self, "hasGun", 0);
}

// Moves by the speeds left from the previous step, then applies gravity, then reads the walls at
// the new position. The state code uses these flags, so they must be refreshed before it runs.
void Move(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // While carried he gathers no falling speed.
    if (!gm::Get(self, "held").Truth()) gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    if (Above(self, "yVel", kTerminal)) gm::Set(self, "yVel", kTerminal);
    gm::Set(self, "colLeft", WallLeft(self, other));
    gm::Set(self, "colRight", WallRight(self, other));
    gm::Set(self, "colBot", Floor(self, other));
    gm::Set(self, "colTop", Ceiling(self, other));
    // A stunned body keeps its falling speed here; Tail runs scrCheckCollisions on it instead.
    if (gm::Get(self, "colBot").Truth() && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
}

// True when a solid crushed him; he is gone then.
bool Crushed(CObjectInstance* self, CObjectInstance* other) {
    // A body lying down is probed lower, at y + 12 instead of y + 8. Being held spares a keeper on
    // his feet, but not a stunned or dead one.
    const bool down = !Below(self, "status", gm::GetReal(self, "STUNNED"));
    if (!down && gm::Get(self, "held").Truth()) return false;
    const double py = Y(self) + (down ? 12 : 8);
    if (!gm::Call(self, other, "collision_point", {X(self) + 8, py, obj::oSolid, 0, 0}).Truth())
        return false;
    Bleed(self, other, X(self) + 8, Y(self) + 8, 3);
    Sound(self, other, "sndCavemanDie", X(self), Y(self));
    // A body already out of hp is not booked here, so a kill that Dead has counted does not count
    // twice.
    if (Above(self, "hp", 0)) shopkeeper::BookKill(self, other);
    gm::SetGlobal("murderer", 1);
    // For a downed keeper Tail does this instead.
    if (!down && gm::Get(self, "hasGun").Truth()) DropGun(self, other);
    gm::Call(self, other, "instance_destroy");
    return true;
}

// The nearest player, height weighing 1.3 times; a living one wins over a dead one.
shopkeeper::STarget FindTarget(CObjectInstance* self, CObjectInstance* other) {
    shopkeeper::STarget target;
    double best = kFar;
    const int count = gm::Call(self, other, "instance_number", {obj::oPlayer}).Int();
    for (int k = 0; k < count; ++k) {
        CObjectInstance* player =
            gm::Instance(gm::Call(self, other, "instance_find", {obj::oPlayer, k}).Int());
        // An instance that cannot be resolved is skipped.
        if (!player) continue;
        // A player 80 px above weighs 104 and loses to one 100 px to the side.
        const double dx = X(player) - X(self), dy = (Y(player) - Y(self)) * 1.3;
        const double d = std::sqrt(dx * dx + dy * dy);
        const bool targetDead = target.player && gm::Get(target.player, "dead").Truth();
        // A dead player is taken only while there is no target yet. A living one then replaces him
        // even from farther away, and `best` restarts from the living player's distance.
        if ((!gm::Get(player, "dead").Truth() || !target.player) &&
            (Real_CompiledLt(d, best) || targetDead)) {
            target.player = player;
            best = d;
        }
    }
    // The stored distance is the engine's own, without the height weight, and is what the range
    // tests of the states read.
    gm::Set(self, "dist",
            target.player
                ? gm::Call(self, other, "distance_to_object", {gm::Id(target.player)}).Real()
                : kFar);
    return target;
}

// Runs after the state code, so friction and sprites act on the speed and status which that code
// has just set.
void Tail(CObjectInstance* self, CObjectInstance* other) {
    if (!Below(self, "status", gm::GetReal(self, "STUNNED"))) {
        if (gm::Get(self, "hasGun").Truth()) DropGun(self, other);
        gm::Script(self, other, res::script::scrCheckCollisions);
        // A downed body without hp becomes DEAD only once it lies still. Dead sends it back to
        // STUNNED if it moves again.
        if (Equals(self, "xVel", 0) && Equals(self, "yVel", 0) && Below(self, "hp", 1))
            Enter(self, "DEAD");
    }
    if (Above(self, "xVel", 0)) gm::Decrease(self, "xVel", 0.1);
    if (Below(self, "xVel", 0)) gm::Increase(self, "xVel", 0.1);
    // Ends the friction cleanly: 0.55 drops to 0.45 and then to 0. Without it a small speed would
    // keep flipping around zero.
    if (Real_CompiledLt(std::abs(gm::GetReal(self, "xVel")), 0.5)) gm::Set(self, "xVel", 0);
    // THROW keeps its own sprite, because the end of that animation is what returns him to ATTACK.
    if (Below(self, "status", gm::GetReal(self, "STUNNED")) && !InState(self, "THROW"))
        gm::Set(self, "sprite_index",
                Equals(self, "xVel", 0) ? res::sprite::sShopLeft : res::sprite::sShopRunLeft);
    // Comes last so that the carried look overrides the sprites chosen before.
    if (gm::Get(self, "held").Truth())
        gm::Set(self, "sprite_index",
                Above(self, "hp", 0) ? res::sprite::sShopHeldL : res::sprite::sShopDHeldL);
}

// Order matters: movement refreshes the collision flags, the crush test may remove him, and the
// target search stores `dist` before the states use it.
void ShopkeeperStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Shared_Seen(self, other, 20)) return;
    Move(self, other);
    // He has been destroyed, so nothing below may touch him.
    if (Crushed(self, other)) return;
    // A stunned keeper is left out; Tail declares him dead when he comes to rest.
    if (!InState(self, "DEAD") && !InState(self, "STUNNED") && Below(self, "hp", 1))
        Enter(self, "DEAD");
    const shopkeeper::STarget target = FindTarget(self, other);
    if (InState(self, "IDLE") || InState(self, "FOLLOW"))
        shopkeeper::PurchasePrompt(self, other, target);
    else if (InState(self, "PATROL") || InState(self, "WALK"))
        shopkeeper::Approach(self, other, target);
    // The status is read afresh, so a keeper whom Approach has just set to ATTACK attacks in this
    // same step.
    if (InState(self, "IDLE"))
        shopkeeper::Idle(self, other, target);
    else if (InState(self, "FOLLOW"))
        shopkeeper::Follow(self, other, target);
    else if (InState(self, "PATROL"))
        shopkeeper::Patrol(self, other);
    else if (InState(self, "WALK"))
        shopkeeper::Walk(self, other);
    else if (InState(self, "ATTACK"))
        shopkeeper::Attack(self, other, target);
    else if (InState(self, "STUNNED"))
        shopkeeper::Stunned(self, other);
    else if (InState(self, "DEAD"))
        shopkeeper::Dead(self, other);
    Tail(self, other);
}

}  // namespace

namespace shopkeeper {

// Adds the keeper's index and counter name to the general booking, for both the crush and the
// ordinary death.
void BookKill(CObjectInstance* self, CObjectInstance* other) {
    creature::BookKill(self, other, kShopkeeperKill, "shopkeepers");
}

}  // namespace shopkeeper

void Characters_RegisterShopkeeper(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oShopkeeper_Create_0", ShopkeeperCreate);
    table.AddEvent("qvs_Object_oShopkeeper_Alarm_0", ShopkeeperAlarm0);
    table.AddEvent("qvs_Object_oShopkeeper_Step_0", ShopkeeperStep);
}
