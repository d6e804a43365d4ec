// oManTrap: a plant that shuffles along the floor, swallows players, damsels, cavemen and
// shopkeepers, sleeps and digests after a meal, and gives a swallowed shopkeeper back.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

// Protection given to a swallowed player. GhostTouch, for one, takes only a player whose
// protection is 0.
constexpr double kBody = 2147483647;

void ManTrapCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The order of these values matters: ManTrapStep treats everything below SLEEPY as awake and
    // everything from STUNNED up as helpless.
    SetAll(self, {{"IDLE", 0},
                  {"WALK", 1},
                  {"ATTACK", 2},
                  {"SLEEPY", 96},
                  {"EATING", 97},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"LEFT", 0},
                  {"RIGHT", 1}});
    gm::Set(self, "type", "ManTrap");
    // With the counter at 0 in IDLE, the plant picks a direction and starts to walk in its first
    // active step.
    SetAll(self, {{"hp", 3},
                  {"invincible", 0},
                  {"favor", 2},
                  {"status", 0},
                  {"counter", 0},
                  {"facing", 1},
                  {"ateShopkeeper", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"shakeCounter", 0}});
    gm::Script(self, other, res::script::makeActive);
    gm::Set(self, "xVel", 2.5);
    gm::Set(self, "image_speed", 0.5);
    // Leaves two pixels free on each side of the sprite, so the box is four narrower than the
    // picture.
    gm::Script(self, other, res::script::setCollisionBounds,
               {2, 0, gm::GetReal(self, "sprite_width") - 2, gm::Get(self, "sprite_height")});
}

bool SolidPrecise(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    return gm::MeetsPoint(self, other, px, py, res::object::oSolid, true, true);
}

void Leaf(CObjectInstance* self, CObjectInstance* other) {
    // y is drawn before x, in separate statements, to keep the order of the random numbers fixed.
    const double dy = Rand(self, other, 0, 16);
    const double dx = Rand(self, other, 0, 16);
    Make(self, other, gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") - 8 + dy,
         res::object::oLeaf);
}

void Burst(CObjectInstance* self, CObjectInstance* other) {
    for (int k = 0; k < 3; ++k)
        Leaf(self, other);
    Bleed(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8, 1);
}

// Out in his attack state and without his gun; the plant counts no kill for it.
void GiveBackShopkeeper(CObjectInstance* self, CObjectInstance* other) {
    // Does not remove the plant: both callers destroy it straight afterwards.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value keeper = Make(self, other, x, y, res::object::oShopkeeper);
    gm::Set(self, "obj", keeper);
    gm::SetOn(keeper.Int(), "status", 2);
    // EatsShopkeeper already dropped his shotgun when he was swallowed. This is set after Make, so
    // it stands over what his create event puts there.
    gm::SetOn(keeper.Int(), "hasGun", 0);
    Burst(self, other);
    Sound(self, other, "sndSmallExplode", x + 8, y + 8);
}

// The solids beside the plant's head and feet on either side, each asked at most once: the walk
// turns the plant between its tests but moves nothing.
class CWalkProbes {
public:
    // The position is copied once. The answers hold only for that spot, so a probe set must not
    // outlive one call of Walk.
    CWalkProbes(CObjectInstance* self, CObjectInstance* other, double x, double y)
        : self_(self), other_(other), x_(x), y_(y) {}
    bool Solid(bool right, bool feet) {
        // Gives each probe its own slot: left head 0, left feet 1, right head 2, right feet 3.
        const int k = (right ? 2 : 0) + (feet ? 1 : 0);
        if (!asked_[k]) {
            // The points lie just outside a 16-pixel plant. The feet point is at y + 16, one below
            // its lowest row, so it finds the ground beside it, not a wall.
            solid_[k] = SolidPrecise(self_, other_, right ? x_ + 16 : x_ - 1, feet ? y_ + 16 : y_);
            asked_[k] = true;
        }
        return solid_[k];
    }

private:
    CObjectInstance* self_;
    CObjectInstance* other_;
    double x_, y_;
    // Must start false, since the values in solid_ mean nothing until their probe has been made.
    bool asked_[4] = {};
    bool solid_[4] = {};
};

void Walk(CObjectInstance* self, CObjectInstance* other) {
    CWalkProbes probes(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"));
    // Turns away from a wall it has just run into. The else keeps the second test from undoing the
    // turn of the first.
    if (Facing(self, "LEFT") && gm::Get(self, "colLeft").Truth())
        Face(self, "RIGHT");
    else if (!Facing(self, "LEFT") && gm::Get(self, "colRight").Truth())
        Face(self, "LEFT");
    // No wall and no ground on the side it faces means a ledge, so it turns back before it can
    // walk off.
    if (Facing(self, "LEFT") && !probes.Solid(false, false) && !probes.Solid(false, true))
        Face(self, "RIGHT");
    else if (Facing(self, "RIGHT") && !probes.Solid(true, false) && !probes.Solid(true, true))
        Face(self, "LEFT");
    const bool wallLeft = probes.Solid(false, false);
    // Walking needs at least one side with ground and no wall above it. With neither, the plant is
    // boxed in or on a single block, and it stops.
    if ((probes.Solid(false, true) && !wallLeft) ||
        (probes.Solid(true, true) && !probes.Solid(true, false))) {
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
    } else {
        Face(self, wallLeft ? "RIGHT" : "LEFT");
        gm::Set(self, "xVel", 0);
    }
    // One step in a hundred, on average, it stops to idle for 20 to 50 steps.
    if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
        Enter(self, "IDLE");
        gm::Set(self, "counter", Rand(self, other, 20, 50));
        gm::Set(self, "xVel", 0);
    }
}

// False when the plant has burst and the step must end at once.
bool Stunned(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sManTrapStunL);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The bounced flag lets it bleed at its first landing only, not in every step on the floor.
    if (gm::Get(self, "colBot").Int() > 0 && !gm::Get(self, "bounced").Truth()) {
        gm::Set(self, "bounced", 1);
        Bleed(self, other, x + 8, y + 8, 1);
    }
    // The stun wears off only on the floor or in someone's hands; time in the air does not count.
    if (!(gm::Get(self, "held").Int() > 0 || gm::Get(self, "colBot").Int() > 0)) return true;
    if (Above(self, "counter", 0)) {
        gm::Decrease(self, "counter", 1);
        return true;
    }
    // Once the stun is over, a swallowed shopkeeper breaks out and the plant is gone. Without him
    // it wakes up again.
    if (gm::Get(self, "ateShopkeeper").Truth()) {
        GiveBackShopkeeper(self, other);
        Destroy(self, other);
        return false;
    }
    if (!Above(self, "hp", 0)) return true;
    Enter(self, "IDLE");
    gm::Set(self, "counter", Rand(self, other, 20, 50));
    if (!gm::Get(self, "held").Truth()) return true;
    // Put down beside the carrier, clear of the wall it was held against.
    const Value carrier = gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")});
    // The wall probes use the place where it was held. A wall on the right puts it 12 pixels left
    // of the carrier, one on the left only 4.
    if (SolidAt(self, other, x + 16, y + 8))
        gm::Set(self, "x", gm::GetOn(carrier.Int(), "x").Real() - 12);
    else if (SolidAt(self, other, x, y + 8))
        gm::Set(self, "x", gm::GetOn(carrier.Int(), "x").Real() - 4);
    gm::Set(self, "y", gm::GetOn(carrier.Int(), "y").Real() - 8);
    // Comes after the new position is set, so that the plant is let go where it should stand.
    gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
    return true;
}

void ManTrapStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The inherited step above has already run; all of the plant's own behaviour stops while it is
    // out of view.
    if (!Seen(self, other, 20)) return;
    MoveAndSense(self, other, !gm::Get(self, "held").Truth());
    if (Below(self, "hp", 1)) {
        CountKill(self, other, kManTrapKill, "mantraps");
        Burst(self, other);
        // A shopkeeper who was swallowed alive comes back even when the plant is killed during its
        // meal or sleep.
        if (gm::Get(self, "ateShopkeeper").Truth()) GiveBackShopkeeper(self, other);
        Destroy(self, other);
        return;
    }
    // The floor's test where the move's contacts were just taken gives their answer again.
    if (gm::Get(self, "colBot").Truth() && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    if (InState(self, "IDLE")) {
        if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
        if (Equals(self, "counter", 0)) {
            // The draw gives 0 or 1, the values stored as LEFT and RIGHT.
            gm::Set(self, "facing", Rand(self, other, 0, 1));
            Enter(self, "WALK");
        }
    } else if (InState(self, "WALK")) {
        Walk(self, other);
    } else if (InState(self, "STUNNED")) {
        // The plant no longer exists when this is false, so nothing below may touch it.
        if (!Stunned(self, other)) return;
    }
    const double status = gm::GetReal(self, "status");
    // Takes in STUNNED and DEAD only; EATING and SLEEPY are lower numbers.
    if (Real_CompiledGe(status, gm::GetReal(self, "STUNNED")))
        gm::Script(self, other, res::script::scrCheckCollisions);
    if (gm::Get(self, "colBot").Truth()) {
        // Friction on the ground. A speed of 2 goes to 0.6, 0.18 and 0.054, and is then set to 0.
        // It works on the walk too: Walk sets 1, and 0.3 is left for the next step.
        if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.1))
            gm::Set(self, "xVel", 0);
        else if (!Equals(self, "xVel", 0))
            gm::Multiply(self, "xVel", 0.3);
    }
    // If it has ended up inside a solid, it is lifted two pixels a step until it is free.
    if (gm::Script(self, other, res::script::isCollisionSolid).Truth()) gm::Decrease(self, "y", 2);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // An exact match works because image_speed is 0.5: counted from 0, the index lands on every
    // whole frame. The blood therefore comes in one step and not in several.
    if (InState(self, "EATING") && Equals(self, "image_index", 8)) Bleed(self, other, x + 8, y, 1);
    // A sleeping plant spits out a bone about once in eight passes of this frame, from the side it
    // faces.
    if (InState(self, "SLEEPY") && Equals(self, "image_index", 6) &&
        Real_CompiledEq(Rand(self, other, 1, 8), 1)) {
        const bool left = Facing(self, "LEFT");
        const Value bone = Make(self, other, x + (left ? 2 : 14), y + 4, res::object::oBone);
        gm::Set(self, "bone", bone);
        gm::SetOn(bone.Int(), "xVel", left ? -2 : 2);
    }
    // Eating, sleeping and stunned plants have sprites of their own, which this would overwrite in
    // every step.
    if (Real_CompiledLt(gm::GetReal(self, "status"), gm::GetReal(self, "SLEEPY")))
        gm::Set(self, "sprite_index", res::sprite::sManTrapLeft);
    gm::Script(self, other, res::script::scrEnemyStunWarn);
}

// One meal at a time: this gates each swallow and the bite, which is also why a sleeping or
// stunned plant can be touched without harm.
bool Busy(CObjectInstance* self) {
    return InState(self, "STUNNED") || InState(self, "EATING") || InState(self, "SLEEPY");
}

void StartEating(CObjectInstance* self, bool right) {
    gm::Set(self, "xVel", 0);
    Enter(self, "EATING");
    Face(self, right ? "RIGHT" : "LEFT");
}

void Swallow(CObjectInstance* self, CObjectInstance* victim, int sprite) {
    if (Busy(self)) return;
    StartEating(self, Real_CompiledGt(gm::GetReal(victim, "x"), gm::GetReal(self, "x")));
    // Set after StartEating and left alone by the step, since EATING is above SLEEPY; its
    // animation end leads to sleep.
    gm::Set(self, "sprite_index", sprite);
}

void EatsShopkeeper(CObjectInstance* self, CObjectInstance* keeper) {
    // Asked here although Swallow asks it too: Swallow would merely return, and the lines below
    // would still destroy the shopkeeper.
    if (Busy(self)) return;
    Swallow(self, keeper, res::sprite::sManTrapEatShopkeeperL);
    // Only one swallowed alive is given back; a dead one is simply eaten.
    if (Above(keeper, "hp", 0)) gm::Set(self, "ateShopkeeper", 1);
    if (gm::Get(keeper, "hasGun").Truth()) {
        const Value gun = Make(keeper, self, gm::GetReal(keeper, "x") + 8,
                               gm::GetReal(keeper, "y") + 8, res::object::oShotgun);
        gm::Set(keeper, "obj", gun);
        // The y speed is drawn before the x speed, and being positive it points downward.
        gm::SetOn(gun.Int(), "yVel", Rand(keeper, self, 4, 6));
        const double speed = Rand(keeper, self, 4, 6);
        // The gun flies on the way he was moving; if he stood still it goes right.
        gm::SetOn(gun.Int(), "xVel", Below(keeper, "xVel", 0) ? -speed : speed);
        // Price and sale mark are cleared, so the gun lies there free to take.
        gm::SetOn(gun.Int(), "cost", 0);
        gm::SetOn(gun.Int(), "forSale", 0);
        gm::Set(keeper, "hasGun", 0);
    }
    // Comes last, because the gun's place and speed are read from him.
    Destroy(keeper, self);
}

void EatsDamsel(CObjectInstance* self, CObjectInstance* damsel) {
    if (Busy(self)) return;
    Swallow(self, damsel, res::sprite::sManTrapEatDamselL);
    // Whoever carries her has to let go before she is destroyed, or would be left holding
    // something that no longer exists.
    if (gm::Get(damsel, "held").Truth())
        gm::Script(damsel, self, res::script::scrPlayerDropItem, {gm::Get(damsel, "id")});
    Destroy(damsel, self);
}

void EatsCaveman(CObjectInstance* self, CObjectInstance* caveman) {
    if (Busy(self)) return;
    Swallow(self, caveman, res::sprite::sManTrapEatCavemanL);
    Destroy(caveman, self);
}

void ManTrapWhipped(CObjectInstance* self, CObjectInstance* whip) {
    // The whip and its wind-up both call this handler, so the state is also what keeps one swing
    // from hurting twice.
    if (InState(self, "STUNNED")) return;
    const double damage = gm::GetReal(whip, "damage");
    // A machete does double damage: a whip damage of 1 takes 2 of the 3 hit points.
    gm::Decrease(self, "hp", gm::Get(whip, "type").Is("Machete") ? 2 * damage : damage);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "countsAsKill", 1);
    // A hit also ends a meal or a sleep. Anyone kept inside comes out when this stun has run down,
    // in Stunned.
    Enter(self, "STUNNED");
    gm::Set(self, "counter", gm::Get(self, "stunTime"));
    gm::Set(self, "yVel", -3);
    // Knocked away from the whip: with x at 100, a whip at 105 sends it right and one at 108 sends
    // it left.
    gm::Set(self, "xVel", Real_CompiledLt(gm::GetReal(whip, "x"), x + 8) ? 2 : -2);
    gm::Set(self, "image_speed", 0.5);
    Leaf(self, whip);
    Sound(self, whip, "sndHit", x + 8, y + 8);
}

// The player inside is gone from view; an item in hand flies out the way the plant faces.
void Bite(CObjectInstance* self, CObjectInstance* player) {
    StartEating(self, Real_CompiledGt(gm::GetReal(player, "x"), gm::GetReal(self, "x") + 8));
    gm::Set(self, "sprite_index", gm::Get(player, "sprEaten"));
    // The meal must start at its first frame, since the step waits for a certain frame to shed
    // blood.
    gm::Set(self, "image_index", 0);
    SetAll(player, {{"visible", 0}, {"invincible", kBody}, {"bounced", 1}});
    // The bite costs a life; when none is left the on-screen display is switched off.
    if (Real_CompiledEq(gm::Script(self, player, res::script::scrPlayerLife, {-1}).Real(), 0))
        gm::SetGlobal("drawHUD", 0);
    if (!gm::Get(player, "holdItem").Truth()) return;
    // A player may be carrying this very plant. It is put down first, and holdItem is read again
    // afterwards because the drop can have emptied it.
    if (gm::Get(self, "held").Truth())
        gm::Script(self, player, res::script::scrPlayerDropItem, {gm::Id(self)});
    const Value item = gm::Get(player, "holdItem");
    if (!item.Truth()) return;
    // The speeds are set after the drop, so that nothing the drop does to them remains.
    gm::Script(self, player, res::script::scrPlayerDropItem, {item});
    gm::SetOn(item.Int(), "xVel",
              gm::Script(self, player, res::script::select, {Facing(self, "LEFT") ? 1 : 0, 2, -2}));
    gm::SetOn(item.Int(), "yVel", -4);
}

bool SpikeShoes(CObjectInstance* self, CObjectInstance* player) {
    const Value stash =
        gm::Script(self, player, res::script::findStash, {gm::Get(player, "index")});
    // The shoes belong to the player's own stash, so the global is read at that stash's index.
    return gm::Global("hasSpikeShoes", stash.Int()).Truth();
}

// Only an eating plant can be jumped on, unless the player wears spike shoes.
void ManTrapTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = gm::GetReal(player, "x");
    // Ignores a touch more than 8 pixels from the middle: with x at 100, only a player from 100 to
    // 116 counts.
    if (Real_CompiledGt(std::fabs(px - (x + 8)), 8)) return;
    if ((SpikeShoes(self, player) || InState(self, "EATING")) &&
        !gm::Get(player, "stunned").Truth() && Stomping(player, y + 5)) {
        // The player bounces off, higher after a faster fall: a fall speed of 10 gives -8.
        gm::Set(player, "yVel", -0.2 * gm::GetReal(player, "yVel") - 6);
        StompBlow(self, player, FallBlow(player));
        gm::Set(self, "countsAsKill", 1);
        Enter(self, "STUNNED");
        gm::Set(self, "counter", gm::Get(self, "stunTime"));
        gm::Set(self, "yVel", -6);
        // Pushed away from the player by one, on top of the speed it already had; the whip
        // replaces the speed instead.
        if (Real_CompiledLt(px, x + 8))
            gm::Increase(self, "xVel", 1);
        else
            gm::Decrease(self, "xVel", 1);
        gm::Set(self, "image_speed", 0.5);
        Sound(self, player, "sndHit", x + 8, y + 8);
        // A stomp that worked must not go on to the bite below.
        return;
    }
    if (Busy(self)) return;
    // A dead body still in view is swallowed without asking for harm. A living player is first
    // dealt 200 points, and if that harm is refused there is no bite.
    const bool body = gm::Get(player, "visible").Int() > 0 && gm::Get(player, "dead").Int() > 0;
    if (body || gm::Script(self, player, res::script::scrPlayerHarm,
                           {gm::Id(player), 200, gm::Get(self, "type")})
                    .Truth())
        Bite(self, player);
}

void ManTrapAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (InState(self, "EATING")) {
        gm::Set(self, "sprite_index", res::sprite::sManTrapSleepL);
        gm::Set(self, "image_index", 0);
        // First half of the digestion: the meal leads to sleep, and the sleep, when its animation
        // ends, to the stun below.
        Enter(self, "SLEEPY");
    } else if (ShowsSprite(self, res::sprite::sManTrapSleepL)) {
        gm::Set(self, "sprite_index", res::sprite::sManTrapStunL);
        Enter(self, "STUNNED");
        // Waking from a meal takes twice the usual stun. Stunned counts it down, then frees the
        // shopkeeper or sends the plant back to IDLE.
        gm::Set(self, "counter", 2 * gm::GetReal(self, "stunTime"));
    }
}

}  // namespace

void Creatures_RegisterManTrap(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oManTrap_Create_0", ManTrapCreate);
    table.AddEvent("qvs_Object_oManTrap_Step_0", ManTrapStep);
    table.AddEvent("qvs_Object_oManTrap_Collision_2", ManTrapTouch);      // oCharacter
    table.AddEvent("qvs_Object_oManTrap_Collision_46", EatsCaveman);      // oCaveman
    table.AddEvent("qvs_Object_oManTrap_Collision_62", ManTrapWhipped);   // oWhip
    table.AddEvent("qvs_Object_oManTrap_Collision_63", ManTrapWhipped);   // oWhipPre
    table.AddEvent("qvs_Object_oManTrap_Collision_344", EatsDamsel);      // oDamsel
    table.AddEvent("qvs_Object_oManTrap_Collision_346", EatsShopkeeper);  // oShopkeeper
    table.AddEvent("qvs_Object_oManTrap_Other_7", ManTrapAnimationEnd);
}
