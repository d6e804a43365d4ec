// The wronged shopkeeper's states: standing watch, walking, the chase with its shotgun and
// jumps, the stun, and the dead body with its loot.
#include <cmath>

#include "game/characters/position.h"
#include "game/characters/shopkeeper.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using characters::X;
using characters::Y;
using gm::Value;
using shopkeeper::STarget;
namespace obj = res::object;
namespace spr = res::sprite;

constexpr int kBullets = 6;
// The star room's kill counter stops rising here.
constexpr double kMostStarsKills = 99;

// collision_point with the solids as the hostile keeper probes ahead (not precise, self kept).
bool SolidAhead(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    return gm::Call(self, other, "collision_point", {px, py, obj::oSolid, -1, -1}).Truth();
}

void TurnAround(CObjectInstance* self) {
    Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
}

void TurnAtWall(CObjectInstance* self, CObjectInstance* other) {
    if (WallLeft(self, other) || WallRight(self, other)) TurnAround(self);
}

// Patrol spends this count before he sets off again.
void StandWatch(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "PATROL");
    gm::Set(self, "counter", Rand(self, other, 20, 50));
}

// Needs a target; callers test for one first. The gap is measured from the keeper's middle, y + 8.
double HeightGap(CObjectInstance* self, const STarget& target) {
    return std::abs(Y(target.player) - (Y(self) + 8));
}

// Towards a target on his own level, at most once per `turnTimer` of 20 steps.
void TurnToTarget(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    if (Above(self, "turnTimer", 0)) {
        gm::Decrease(self, "turnTimer", 1);
        return;
    }
    // The target test must stay first, since HeightGap reads the player. Requiring more than 16 px
    // of distance keeps him from flipping about when they are almost touching.
    if (target.player && Real_CompiledLt(HeightGap(self, target), 8) && Floor(self, other) &&
        Above(self, "dist", 16)) {
        Face(self, Real_CompiledLt(X(target.player), X(self)) ? "LEFT" : "RIGHT");
        gm::Set(self, "turnTimer", 20);
    }
}

// Which way a volley leaves: the blast's place and object, the bullets' start and side.
struct SVolley {
    double blastDx;
    int blast;
    double bulletDx;
    // Multiplied into the speeds, so the same code fires and recoils in both directions.
    double side;  // -1 left, 1 right
};
// The offsets of the two volleys mirror each other about his middle at x + 8: blasts at 0 and 16,
// bullets at 4 and 12.
constexpr SVolley kLeftVolley{0, obj::oShotgunBlastLeft, 4, -1};
constexpr SVolley kRightVolley{16, obj::oShotgunBlastRight, 12, 1};

// Six pellets at least 6 px per step to his side; one born inside a block is gone at once.
void Fire(CObjectInstance* self, CObjectInstance* other, const SVolley& volley) {
    const double x = X(self), y = Y(self);
    Make(self, other, x + volley.blastDx, y + 9, volley.blast);
    for (int i = 0; i < kBullets; ++i) {
        gm::Set(self, "i", i);
        const Value shot = Make(self, other, x + volley.bulletDx, y + 8, obj::oBullet);
        gm::Set(self, "obj", shot);
        CObjectInstance* bullet = gm::Instance(shot.Int());
        // A bullet that could not be resolved is skipped and the volley goes on.
        if (!bullet) continue;
        gm::Set(bullet, "owner", gm::Id(self));
        // His own speed carries over: running left at -3, a roll of 7 gives -10.
        double speed = gm::GetReal(self, "xVel") + volley.side * Rand(self, other, 6, 8);
        // Multiplying by `side` tests both directions at once. With xVel 3, a left volley and a
        // roll of 7, the speed is -4, the product 4, so it becomes -6.
        if (!Real_CompiledGt(speed * volley.side, 6)) speed = 6 * volley.side;
        gm::Set(bullet, "xVel", speed);
        // The difference of two rolls spreads the pellets between -1 and 1, mostly near level
        // flight.
        const double up = gm::Call(self, other, "random", {1}).Real();
        gm::Set(bullet, "yVel", up - gm::Call(self, other, "random", {1}).Real());
        gm::Set(bullet, "safe", 1);
        if (gm::Call(bullet, self, "collision_point", {X(bullet), Y(bullet), obj::oSolid, 0, 0})
                .Truth())
            gm::Call(bullet, self, "instance_destroy");
    }
    gm::Set(self, "i", kBullets);
    gm::Decrease(self, "yVel", 1);
    // Recoil against the shot: chasing left at -3, he is brought to 0.
    gm::Increase(self, "xVel", -3 * volley.side);
    Sound(self, other, "sndShotgun", x, y);
    // Starts the reload that Shoot counts down: with 30, the next volley can come on the 31st
    // step.
    gm::Set(self, "firing", gm::Get(self, "firingMax"));
}

// The reload runs even without a target. A volley then needs a height gap under 32 px, a distance
// under 96 and the target on the side he faces.
void Shoot(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    if (Above(self, "firing", 0)) {
        gm::Decrease(self, "firing", 1);
        return;
    }
    if (!target.player || !Real_CompiledLt(HeightGap(self, target), 32)) return;
    const double tx = X(target.player), centre = X(self) + 8;
    const bool inRange = Below(self, "dist", 96);
    if (Facing(self, "LEFT") && Real_CompiledLt(tx, centre) && inRange)
        Fire(self, other, kLeftVolley);
    else if (Facing(self, "RIGHT") && Real_CompiledGt(tx, centre) && inRange)
        Fire(self, other, kRightVolley);
}

// Relies on the floor flag from Move in this step and refuses when a ceiling is within 4 px. The
// lift takes effect at his next movement.
void JumpIfFree(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "colBot").Truth() && !Ceiling(self, other, 4))
        gm::Set(self, "yVel", -Rand(self, other, 7, 8));
}

// Over a wall ahead, or over a gap ahead when the target is not far below; never when the
// target is below him close by.
void Jump(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    const double x = X(self), y = Y(self);
    // With the target lower and less than 64 px to the side he stays down, so that he can drop
    // after it.
    if (target.player && Real_CompiledGt(Y(target.player), y) &&
        Real_CompiledLt(std::abs(X(target.player) - (x + 8)), 64))
        return;
    const bool left = Facing(self, "LEFT"), right = Facing(self, "RIGHT");
    // Both probes look 16 px beyond his edges, x and x + 16, which leaves room to take off before
    // the wall.
    if ((left && SolidAhead(self, other, x - 16, y)) ||
        (right && SolidAhead(self, other, x + 32, y))) {
        JumpIfFree(self, other);
        return;
    }
    // For a gap, a target more than 16 px lower means he runs off the edge instead of jumping.
    if (!target.player || Real_CompiledGt(Y(target.player), y + 16)) return;
    if ((left && !SolidAhead(self, other, x - 16, y + 16)) ||
        (right && !SolidAhead(self, other, x + 32, y + 16)))
        JumpIfFree(self, other);
}

// Every ware of the room becomes free.
void FreeTheGoods(CObjectInstance* self, CObjectInstance* other) {
    gm::With(obj::oItem, self, other, [](CObjectInstance* item, CObjectInstance*) {
        SetAll(item, {{"cost", 0}, {"forSale", 0}});
    });
}

void DropNuggets(CObjectInstance* self, CObjectInstance* other) {
    const double count = Rand(self, other, 1, 4);
    for (int k = 0; Real_CompiledLt(k, count); ++k) {
        const Value nugget = Make(self, other, X(self) + 8, Y(self) + 8, obj::oGoldNugget);
        gm::Set(self, "obj", nugget);
        gm::SetOn(nugget.Int(), "yVel", -1);
        // Subtracting a second roll lets a nugget go either way, between -2 and 2, with no side
        // favoured.
        const double toss = Rand(self, other, 1, 3);
        gm::SetOn(nugget.Int(), "xVel", toss - Rand(self, other, 1, 3));
    }
}

}  // namespace

namespace shopkeeper {

void Approach(CObjectInstance* self, CObjectInstance*, const STarget& target) {
    if (!target.player) return;
    // Negative when the target is higher, so the limit of 16 in the first test bounds only how far
    // below it may be.
    const double below = Y(target.player) - (Y(self) + 8);
    const bool near = !gm::Get(target.player, "dead").Truth() && Below(self, "dist", 64) &&
                      Real_CompiledLt(below, 16);
    // Asks for neither a living target nor `dist`: within 4 px sideways and 64 px of height is
    // enough.
    const bool inLine = Real_CompiledLt(std::abs(X(target.player) - (X(self) + 8)), 4) &&
                        Real_CompiledLt(std::abs(below), 64);
    if (near || inLine) Enter(self, "ATTACK");
}

void Patrol(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "bounced", 0);
    if (Below(self, "yVel", 0) && Ceiling(self, other)) gm::Set(self, "yVel", 0);
    // The wait runs down only on the floor, so time in the air does not shorten it.
    if (gm::Get(self, "colBot").Truth() && Above(self, "counter", 0))
        gm::Decrease(self, "counter", 1);
    if (!Below(self, "counter", 1)) return;
    // The roll uses the values of LEFT and RIGHT set at creation, 0 and 1.
    gm::Set(self, "facing", Rand(self, other, 0, 1));
    Enter(self, "WALK");
}

// He walks on only while a solid stands just ahead of his head.
void Walk(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_speed", 0.5);
    TurnAtWall(self, other);
    const double x = X(self), y = Y(self);
    if (Facing(self, "LEFT")) {
        if (!SolidAhead(self, other, x - 1, y)) StandWatch(self, other);
        // Set even when he has just begun to stand watch, so he glides on until the friction in
        // Tail stops him.
        gm::Set(self, "xVel", -1.5);
    } else if (Facing(self, "RIGHT")) {
        if (!SolidAhead(self, other, x + 16, y)) StandWatch(self, other);
        gm::Set(self, "xVel", 1.5);
    }
    // A roll of about one in a hundred per step ends the walk, this time with an immediate stop.
    if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) {
        StandWatch(self, other);
        gm::Set(self, "xVel", 0);
    }
}

void Attack(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    gm::Set(self, "image_speed", 1);
    // `angered` makes this happen once, on the first step of his first attack.
    if (!gm::Get(self, "angered").Truth()) {
        FreeTheGoods(self, other);
        gm::Set(self, "angered", 1);
    }
    // Turning comes before the speed and the shot, which both follow his facing. The wall check
    // runs second and so has the last word.
    TurnToTarget(self, other, target);
    TurnAtWall(self, other);
    const bool left = Facing(self, "LEFT");
    // Set before shooting, because the recoil is added to it.
    gm::Set(self, "xVel", left ? -3 : 3);
    if (gm::Get(self, "hasGun").Truth()) Shoot(self, other, target);
    Jump(self, other, target);
    // Airborne above the target he slows to half speed, which also replaces a recoil from this
    // step and makes his fall steeper.
    if (!gm::Get(self, "colBot").Truth() && target.player &&
        Real_CompiledGt(Y(target.player), Y(self) + 8))
        gm::Set(self, "xVel", left ? -1.5 : 1.5);
    if (target.player && gm::Get(target.player, "dead").Truth()) Enter(self, "WALK");
}

void Stunned(CObjectInstance* self, CObjectInstance* other) {
    const bool onFloor = gm::Get(self, "colBot").Truth();
    const bool bounced = gm::Get(self, "bounced").Truth();
    int sprite = Below(self, "xVel", 0) ? spr::sShopDieLL : spr::sShopDieLR;
    if (onFloor)
        sprite = spr::sShopStunL;
    else if (bounced)
        sprite = Below(self, "yVel", 0) ? spr::sShopBounceL : spr::sShopFallL;
    gm::Set(self, "sprite_index", sprite);
    // The first landing bleeds and sets `bounced`, so lying on the floor does not bleed again;
    // Patrol clears the flag.
    if (onFloor && !bounced) {
        gm::Set(self, "bounced", 1);
        Bleed(self, other, X(self) + 8, Y(self) + 8, 3);
    }
    const bool held = gm::Get(self, "held").Truth();
    // In free flight the stun does not run down.
    if (!held && !onFloor) return;
    if (Above(self, "counter", 0)) {
        gm::Decrease(self, "counter", 1);
    } else if (Above(self, "hp", 0)) {
        Enter(self, "ATTACK");
        // On waking in a player's hands he is dropped by the holder.
        if (held) gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
    }
}

void Dead(CObjectInstance* self, CObjectInstance* other) {
    // A body can go to STUNNED and back many times; `dead` keeps the booking, the loot and the cry
    // to the first rest.
    if (!gm::Get(self, "dead").Truth()) {
        // In the star room a kill raises that room's own counter, without the murderer mark or
        // nuggets.
        if (gm::Script(self, other, res::script::isRoom, {"rStars"}).Truth()) {
            const Value kills = gm::GetOn(obj::oStarsRoom, "shopkeeperKills");
            if (Real_CompiledLt(kills.Real(), kMostStarsKills))
                gm::SetOn(obj::oStarsRoom, "shopkeeperKills", kills.Real() + 1);
        } else {
            BookKill(self, other);
            gm::SetGlobal("murderer", 1);
            DropNuggets(self, other);
        }
        Sound(self, other, "sndCavemanDie", X(self), Y(self));
        gm::Set(self, "dead", 1);
    }
    gm::Set(self, "sprite_index", spr::sShopDieL);
    // A body pushed or thrown needs the stunned motion again; Tail returns it to DEAD when it has
    // come to rest.
    if (!Equals(self, "xVel", 0) || !Equals(self, "yVel", 0)) Enter(self, "STUNNED");
}

}  // namespace shopkeeper
