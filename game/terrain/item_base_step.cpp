// oItem's Step: culling, depth, shop rules, the held and embedded cases, flight with walls,
// floor, ceiling and lava, then sticky bombs and the hits of a fast item on creatures and
// damsels.
#include <cmath>

#include "game/character/collision_box.h"
#include "game/character/kept_answers.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/item_base.h"

namespace {

using gm::Value;

// Fly clamps only yVel above this, so the limit holds for falling; rising speed is not capped
// here.
constexpr double kTerminal = 8;
constexpr double kGravity = 0.6;
constexpr double kFastArrow = 6;
constexpr double kLavaSink = 0.05;
constexpr double kRopeReach = 32;
// Written to throwY once Ceiling has disarmed a rope. The difference to y is then far above
// kRopeReach, so the test there does not pass again.
constexpr double kNoThrow = 2147483647;
constexpr double kFast = 2;
constexpr double kPush = 0.3;

// An operand of compiled `&&` and of a truncating test: above 0 once truncated.
bool Whole(const Value& value) {
    // 0.9 truncates to 0 and is false, 1 is true, and -1 is false, unlike a plain nonzero test.
    return Real_ToInt64(value.Real()) > 0;
}

bool Flag(CObjectInstance* self, gm::Name name) {
    return gm::Get(self, name).Truth();
}

bool TypeIs(CObjectInstance* self, const char* type) {
    return gm::Get(self, "type").Is(type);
}

bool Edge(CObjectInstance* self, CObjectInstance* other, int script) {
    return gm::Script(self, other, script, {1}).Truth();
}

struct Sides {
    bool left, right, bottom, top;
};

// Returns the contacts and also stores them in the item's col fields. The returned copy is a
// snapshot: it does not follow later changes to x or y.
Sides TestSides(CObjectInstance* self, CObjectInstance* other) {
    Sides s{};
    CSolidEdges edges(self, other);
    s.left = edges.Touches(ECollisionSide::kLeft);
    s.right = edges.Touches(ECollisionSide::kRight);
    s.bottom = edges.Touches(ECollisionSide::kBottom);
    s.top = edges.Touches(ECollisionSide::kTop);
    gm::Set(self, "colLeft", s.left);
    gm::Set(self, "colRight", s.right);
    gm::Set(self, "colBot", s.bottom);
    gm::Set(self, "colTop", s.top);
    return s;
}

void CountStolen(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Script(self, other, res::script::isRealLevel).Truth()) gm::AddGlobal("itemsStolen", 1);
}

// A dead or hostile shopkeeper's wares turn free; a ware carried out of the shop is theft.
void ShopRules(CObjectInstance* self, CObjectInstance* other) {
    // Both branches below set cost to 0, so this guard ends the function on the next step and one
    // ware is not counted as stolen twice.
    if (!Real_CompiledGt(gm::GetReal(self, "cost"), 0)) return;
    if (!gm::Call(self, other, "instance_exists", {res::object::oShopkeeper}).Truth() ||
        Whole(gm::Global("thiefLevel")) || Whole(gm::Global("murderer"))) {
        CountStolen(self, other);
        gm::Set(self, "cost", 0);
        gm::Set(self, "forSale", 0);
    } else if (Whole(gm::Get(self, "forSale")) &&
               !gm::Script(self, other, res::script::isInShop,
                           {gm::Get(self, "x"), gm::Get(self, "y")})
                    .Truth()) {
        // Here forSale is left as it is; clearing the cost is what keeps the count and the anger
        // from repeating each step.
        CountStolen(self, other);
        gm::Script(self, other, res::script::scrShopkeeperAnger, {0});
        gm::Set(self, "cost", 0);
    }
}

// An item whose origin lies in a solid is pushed out one pixel per step.
void PushOut(CObjectInstance* self, CObjectInstance* other) {
    const Sides s = TestSides(self, other);
    // A top contact without a bottom one wins over the sides and moves the item down. Otherwise a
    // single side contact moves it away from that side, and with both sides or neither it just
    // stops. Left and top together give y + 1; left, top and bottom give x + 1.
    if (!s.top || s.bottom) {
        if (s.left && !s.right) {
            gm::Increase(self, "x", 1);
        } else if (s.right && !s.left) {
            gm::Decrease(self, "x", 1);
        } else {
            gm::Set(self, "xVel", 0);
            gm::Set(self, "yVel", 0);
        }
    } else {
        gm::Increase(self, "y", 1);
    }
}

void Floor(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "myGrav", kGravity);
    const double yVel = gm::GetReal(self, "yVel");
    // A fall at 4 with a bounceFactor of 0.5 rebounds at -2. Any yVel of 1 or less, negative
    // values included, becomes 0.
    if (Real_CompiledGt(yVel, 1))
        gm::Set(self, "yVel", -yVel * gm::GetReal(self, "bounceFactor"));
    else
        gm::Set(self, "yVel", 0);
    // Friction alone would only bring xVel ever closer to zero, so a remainder under 0.1 is cut
    // off.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.1))
        gm::Set(self, "xVel", 0);
    else
        gm::Multiply(self, "xVel", gm::GetReal(self, "frictionFactor"));
    // Small rebounds end here too: 1.6 with a bounceFactor of 0.5 gives -0.8, which is zeroed. The
    // item is lifted a pixel and put back only if that breaks the floor contact, so one sunk into
    // the floor rises a pixel per step until it just rests on it.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 1)) {
        gm::Decrease(self, "y", 1);
        if (!Edge(self, other, res::script::isCollisionBottom)) gm::Increase(self, "y", 1);
        gm::Set(self, "yVel", 0);
    }
}

void StopDead(CObjectInstance* self) {
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
}

// Sticky bombs stick where they touch, fast arrows lodge two pixels into the wall they
// meet, and anything else pressed against one wall is pushed a pixel away from it.
void SecondWalls(CObjectInstance* self, const Sides& s, bool stickyArmed) {
    // Returns before the arrow and push cases, since pushing the bomb off the wall would undo the
    // sticking.
    if (stickyArmed) {
        if (s.left || s.right || s.top || s.bottom) StopDead(self);
        if (s.bottom) gm::Increase(self, "y", 1);
        return;
    }
    // Fly has already multiplied xVel by -0.5 on side contact, so the speed compared here is the
    // halved one. An arrow with 16 at the wall arrives here with 8 and lodges; one with 10 arrives
    // with 5 and is pushed away like other items.
    if (TypeIs(self, "Arrow") &&
        Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), kFastArrow)) {
        if (s.left) {
            gm::Decrease(self, "x", 2);
            StopDead(self);
        } else if (s.right) {
            gm::Increase(self, "x", 2);
            StopDead(self);
        }
        // Set for an arrow this fast even without a side contact; Fly resets it to 0 on the next
        // step that touches no side wall.
        gm::Set(self, "stuck", 1);
        return;
    }
    // A lodged arrow has xVel 0 and so skips the branch above on later steps, while its wall
    // contact remains. This flag is what then keeps it from being pushed back out.
    const bool stuck = Flag(self, "stuck");
    if (s.left && !stuck) {
        // With walls on both sides the item stays put instead of being shoved into the other one.
        if (!s.right) gm::Increase(self, "x", 1);
    } else if (s.right && !stuck) {
        gm::Decrease(self, "x", 1);
    }
}

void Ceiling(CObjectInstance* self) {
    // y grows downward, so throwY - y is the height gained. With throwY 200, a ceiling met at y
    // 180 is a rise of 20 and disarms the rope; at y 160 the rise is 40 and it stays armed.
    if (TypeIs(self, "Rope") &&
        Real_CompiledLt(gm::GetReal(self, "throwY") - gm::GetReal(self, "y"), kRopeReach)) {
        gm::Set(self, "armed", 0);
        gm::Set(self, "throwY", kNoThrow);
    }
    // A rise at -5 turns into a fall at 4. An item that is not rising is moved down a pixel
    // instead, to part it from the ceiling.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 0))
        gm::Multiply(self, "yVel", -0.8);
    else
        gm::Increase(self, "y", 1);
    gm::Set(self, "myGrav", kGravity);
}

void Lava(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // When both lookups report no lava, the two position tests are skipped and the item simply
    // gets normal gravity.
    const bool noLava = gm::FindsNone("collision_rectangle", res::object::oLava) &&
                        gm::FindsNone("collision_point", res::object::oLava);
    if (!noLava &&
        Kept_MeetsRectangle(self, other, x - 3, y - 3, x + 3, y + 3, res::object::oLava)) {
        // Speed and gravity are cancelled on each step in lava, so the item goes down by kLavaSink
        // alone, one pixel in 20 steps.
        gm::Set(self, "myGrav", 0);
        StopDead(self);
        gm::Increase(self, "y", kLavaSink);
    } else {
        // Lava comes last in Fly and writes myGrav on both paths, replacing what Floor, Ceiling or
        // a wall contact set earlier in the step.
        gm::Set(self, "myGrav", kGravity);
    }
    // Read again because the sinking above may have changed y. The item is consumed once the point
    // five pixels above its origin is in lava; a Sceptre is exempt and keeps sinking.
    const double sunk = gm::GetReal(self, "y");
    if (noLava || !Kept_MeetsPoint(self, other, x, sunk - 5, res::object::oLava) ||
        TypeIs(self, "Sceptre"))
        return;
    if (TypeIs(self, "Bomb")) {
        gm::Call(self, other, "instance_create", {x, sunk, res::object::oExplosion});
        for (int k = 0; k < 3; ++k)
            gm::Call(self, other, "instance_create", {x, sunk, res::object::oFlame});
        gm::Script(self, other, res::script::playSoundAt, {gm::Global("sndExplosion"), x, sunk});
    }
    gm::Call(self, other, "instance_destroy");
}

void Fly(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // Taken after the move and used for the rest of the step, so Floor, SecondWalls and Ceiling
    // are chosen by the same contacts even when one of them has shifted the item.
    const Sides s = TestSides(self, other);
    if (!s.bottom) gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    if (s.left || s.right) {
        gm::Multiply(self, "xVel", -0.5);
        gm::Set(self, "myGrav", kGravity);
    } else {
        gm::Set(self, "stuck", 0);
    }
    // Clamped after gravity but before Floor, so a bounce is computed from at most kTerminal.
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), kTerminal)) gm::Set(self, "yVel", kTerminal);
    if (s.bottom) Floor(self, other);
    const bool stickyArmed =
        Whole(gm::Get(self, "sticky")) && TypeIs(self, "Bomb") &&
        Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sBombArmed);
    SecondWalls(self, s, stickyArmed);
    if (!stickyArmed && s.top) Ceiling(self);
    Lava(self, other);
}

bool Fast(CObjectInstance* self) {
    // Each axis is tested by itself: 1.9 on both is not fast, although the combined speed is above
    // 2.
    return Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), kFast) ||
           Real_CompiledGt(std::fabs(gm::GetReal(self, "yVel")), kFast);
}

// The first instance of `object` under the item's hit square, or null.
CObjectInstance* InSquare(CObjectInstance* self, CObjectInstance* other, int object, bool notMe) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value found = gm::Call(self, other, "collision_rectangle",
                                 {x - 2, y - 2, x + 2, y + 2, object, 0, notMe ? 1 : 0});
    // A miss yields GameMaker's negative noone, which does not count as true, so the caller gets
    // null.
    return found.Truth() ? gm::Instance(found.Int()) : nullptr;
}

// Links both instances by id. The offsets are victim minus bomb: a bomb at x 100 on a victim at
// 108 stores 8, so the bomb's place is the victim's position minus the offset.
void Attach(CObjectInstance* bomb, CObjectInstance* victim) {
    gm::Set(bomb, "enemyID", gm::Id(victim));
    gm::Set(victim, "bombID", gm::Id(bomb));
    gm::Set(bomb, "stickyXDiff", gm::GetReal(victim, "x") - gm::GetReal(bomb, "x"));
    gm::Set(bomb, "stickyYDiff", gm::GetReal(victim, "y") - gm::GetReal(bomb, "y"));
    StopDead(bomb);
}

// A sticky bomb glues itself to the nearest creature, or else to a damsel, it flies into;
// one a player carries is left alone.
void Stick(CObjectInstance* self, CObjectInstance* other) {
    // An enemyID of 0 means the bomb is not attached yet; Attach overwrites it, so a bomb does not
    // change victims here.
    if (!Fast(self) || !Real_CompiledEq(gm::GetReal(self, "enemyID"), 0)) return;
    if (InSquare(self, other, res::object::oEnemy, false)) {
        // The square only shows that some creature is touched. The one taken is nearest by
        // position and need not be the one found.
        const Value nearest =
            gm::Call(self, other, "instance_nearest",
                     {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oEnemy});
        CObjectInstance* creature = gm::Instance(nearest.Int());
        if (creature && !Flag(creature, "held")) Attach(self, creature);
        // With a creature in the square, damsels are not tried, even if that creature was held and
        // nothing was attached.
        return;
    }
    CObjectInstance* damsel = InSquare(self, other, res::object::oDamsel, false);
    if (damsel && !Flag(damsel, "held")) Attach(self, damsel);
}

// hitItem keeps only the latest item, so one item overlapping its victim for several steps hits
// once, while a hit by another item in between lets the first count again.
bool SameId(CObjectInstance* victim, CObjectInstance* item) {
    return Real_CompiledEq(gm::GetReal(victim, "hitItem"), gm::Id(item));
}

void MarkHit(CObjectInstance* victim, CObjectInstance* item) {
    gm::Set(victim, "hitItem", gm::Id(item));
    gm::Set(victim, "hitTimer", 0);
    gm::Set(victim, "xVel", gm::GetReal(item, "xVel") * kPush);
}

// Arrows and fish bones are spent by their first hit; a spent one is not destroyed again.
void Spend(CObjectInstance* self, CObjectInstance* other, bool* spent) {
    if (*spent || !(TypeIs(self, "Arrow") || TypeIs(self, "Fish Bone"))) return;
    *spent = true;
    gm::Call(self, other, "instance_destroy");
}

void HitCreature(CObjectInstance* self, CObjectInstance* other, bool* spent) {
    CObjectInstance* creature = InSquare(self, other, res::object::oEnemy, false);
    if (!creature || Flag(creature, "invincible") || gm::Get(creature, "type").Is("Magma Man") ||
        SameId(creature, self))
        return;
    // The id is taken before the hit script, which may destroy the creature; MarkHit writes to it
    // only if it still exists.
    const int32_t victim = gm::Id(creature);
    gm::Script(self, other, res::script::scrItemHit, {victim});
    if (gm::Call(self, other, "instance_exists", {victim}).Truth()) MarkHit(creature, self);
    if (TypeIs(self, "Arrow") &&
        Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sBombArrowRight)) {
        const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
        gm::Call(self, other, "instance_create", {x, y, res::object::oExplosion});
        if (gm::Global("graphicsHigh").Truth())
            gm::Script(self, other, res::script::scrCreateFlame, {x, y, 3});
    }
    Spend(self, other, spent);
}

void HitDamsel(CObjectInstance* self, CObjectInstance* other, bool* spent) {
    // The last argument leaves the item itself out of the search, so it cannot strike itself.
    CObjectInstance* damsel = InSquare(self, other, res::object::oDamsel, true);
    if (!damsel || Flag(damsel, "invincible") ||
        Real_CompiledEq(gm::GetReal(damsel, "status"), 99) ||
        !Real_CompiledEq(gm::GetReal(damsel, "hit"), 0) || SameId(damsel, self) ||
        (Flag(damsel, "held") && Whole(gm::Get(self, "safe"))))
        return;
    // Runs with the damsel as self and the item as other. A held damsel is dropped first, so the
    // speed and status written afterwards are the ones that stand.
    gm::With(gm::Id(damsel), self, other, [](CObjectInstance* d, CObjectInstance* item) {
        gm::Script(d, item, res::script::scrCreateBlood, {gm::Get(d, "x"), gm::Get(d, "y"), 1});
        if (Flag(d, "held")) gm::Script(d, item, res::script::scrPlayerDropItem, {gm::Id(d)});
        gm::Decrease(d, "hp", 1);
        gm::Set(d, "yVel", -6);
        gm::Set(d, "status", 2);
        gm::Set(d, "counter", 120);
        gm::Set(d, "hit", 10);
    });
    // Adds the sideways push to the upward -6: an item flying at xVel 10 sends the damsel off with
    // xVel 3.
    MarkHit(damsel, self);
    Spend(self, other, spent);
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndHit"), gm::Get(damsel, "x"), gm::Get(damsel, "y")});
    if (Flag(damsel, "forSale")) gm::Script(self, other, res::script::scrShopkeeperAnger, {3});
}

void Hits(CObjectInstance* self, CObjectInstance* other) {
    if (TypeIs(self, "Bomb") && Whole(gm::Get(self, "sticky"))) {
        Stick(self, other);
        return;
    }
    if (!Fast(self)) return;
    // Shared by both tests: an arrow spent on a creature can still hit a damsel in this step, yet
    // is destroyed only once.
    bool spent = false;
    HitCreature(self, other, &spent);
    HitDamsel(self, other, &spent);
}

void ItemStep(CObjectInstance* self, CObjectInstance* other) {
    // An unseen item stands still: no shop rule, movement or hit runs for it. Ropes carry on
    // regardless.
    if (!Shared_Seen(self, other, 16) && !TypeIs(self, "Rope")) return;
    gm::Set(self, "depth", item_base::BaseDepth() + gm::GetReal(self, "layer"));
    // Comes before the held test so that a ware in the player's hands is checked too; otherwise
    // carrying it out would go unnoticed.
    ShopRules(self, other);
    if (Flag(self, "held")) {
        gm::Script(self, other, res::script::scrItemUpdateHeld);
    } else if (Kept_MeetsPoint(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"),
                               res::object::oSolid)) {
        PushOut(self, other);
    } else {
        Fly(self, other);
    }
    // Uses the speeds left by the branch above. An item that meets a wall at xVel 3 leaves it at
    // -1.5, and unless its yVel is fast it hits nothing.
    Hits(self, other);
}

}  // namespace

void Terrain_RegisterItemBaseStep(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oItem_Step_0", ItemStep);
}
