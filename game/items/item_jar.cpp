// The jar and the skull: carried or flying with their breaking bounces, sinking in lava,
// striking creatures and the damsel, and shattering with the jar's one content at most.
#include <cmath>

#include "game/character/collision_box.h"
#include "game/character/kept_answers.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;
namespace scr = res::script;
using gm::Value;

// Runs two breakable throwables through one set of templates, with SKind holding their
// differences. A step clears the destroy and side flags, follows the holder or flies, then tests
// for a strike on a creature or the damsel. Impacts only raise the destroy flag, which the end of
// the step acts on; deep lava and the collision events destroy at once. The Destroy event scatters
// pieces, steered by the side flags left from flight, and a jar may also release a treasure or a
// creature.
struct SKind {
    double ceiling, wall;  // a break below this rising speed, above this sideways speed
    bool jar;
};
// Rising speed is negative, so a jar meeting a ceiling at -2.5 bounces whole while a skull breaks.
// The floor limit in Fly is 3 for both.
constexpr SKind kJar{-3, 3, true}, kSkull{-2, 2, false};

double Rand(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    return gm::Script(self, other, scr::rand, {low, high}).Real();
}
bool Flag(CObjectInstance* self, gm::Name name) {
    return gm::Get(self, name).Truth();
}
bool Edge(CObjectInstance* self, CObjectInstance* other, int script, double d) {
    return gm::Script(self, other, script, {d}).Truth();
}
Value Make(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "instance_create", {x, y, object});
}
// Tests a 6 by 6 square centred on the position, not the item's own collision bounds.
bool Meets(CObjectInstance* self, CObjectInstance* other, int object) {
    if (gm::FindsNone("collision_rectangle", object)) return false;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    return Kept_MeetsRectangle(self, other, x - 3, y - 3, x + 3, y + 3, object);
}
// Either axis alone is enough, and a speed of exactly 2 does not count.
bool Fast(CObjectInstance* self) {
    return Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), 2) ||
           Real_CompiledGt(std::fabs(gm::GetReal(self, "yVel")), 2);
}
void Sound(CObjectInstance* self, CObjectInstance* other, gm::Name sound, CObjectInstance* at) {
    gm::Script(self, other, scr::playSoundAt,
               {gm::Global(sound), gm::Get(at, "x"), gm::Get(at, "y")});
}

// The kind is a template argument because the event table takes plain functions of self and other,
// with no room for a third parameter.
template <const SKind& K>
void ItemCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", K.jar ? "Jar" : "Skull");
    gm::Script(self, other, scr::makeActive);
    if (K.jar)
        gm::Script(self, other, scr::setCollisionBounds, {-4, -6, 4, 6});
    else
        gm::Script(self, other, scr::setCollisionBounds, {-4, -4, 4, 4});
    // ItemDestroy reads this: at 0 the item vanishes without sound, smoke, pieces or contents.
    gm::Set(self, "breakPieces", 1);
    if (K.jar) {
        // Stands for no striker until JarStruck stores one; Contents copies it to the creature it
        // releases.
        gm::Set(self, "breakObject", -1);
    } else {
        for (const char* name : {"colTop", "colLeft", "colRight", "colBot"})
            gm::Set(self, name, 0);
    }
}

// In its holder's hands; a holder that is gone lets it fall.
void FollowHolder(CObjectInstance* self, CObjectInstance* other) {
    // The held value serves both as the carried flag and as the key that finds the holder.
    CObjectInstance* holder =
        gm::Instance(gm::Script(self, other, scr::findPlayer, {gm::Get(self, "held")}).Int());
    if (!holder) {
        // Clearing it here lets ItemStep's second test pass, so the item starts to fly in this
        // same step.
        gm::Set(self, "held", 0);
        return;
    }
    const double facing = gm::GetReal(holder, "facing"), hx = gm::GetReal(holder, "x");
    // A facing that matches neither value leaves x as it was.
    if (Real_CompiledEq(facing, gm::GetReal(self, "LEFT")))
        gm::Set(self, "x", hx - 4);
    else if (Real_CompiledEq(facing, gm::GetReal(self, "RIGHT")))
        gm::Set(self, "x", hx + 4);
    // y grows downwards, so a crouching holder at y 100 carries the item at 104. At a sideways
    // speed of 2 or more it stays at 100.
    const bool ducking =
        Real_CompiledEq(gm::GetReal(holder, "state"), gm::GetReal(self, "DUCKING")) &&
        Real_CompiledLt(std::fabs(gm::GetReal(holder, "xVel")), 2);
    gm::Set(self, "y", gm::GetReal(holder, "y") + (ducking ? 4 : 0));
    // Lower depths are drawn in front: 1 in the hands, 100 again once Fly runs.
    gm::Set(self, "depth", 1);
}

// Moves by the speed left from the last step, then adds gravity, then probes the solids around the
// new position. The break tests read each speed before the bounce changes it.
template <const SKind& K>
void Fly(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, scr::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // Gravity stops once the speed reaches 6, so the final speed can pass 6 by less than one
    // myGrav.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 6))
        gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    CSolidEdges edges(self, other);
    // The flags are only raised here; ItemStep must have cleared them first, or an old contact
    // would bounce the item again.
    if (edges.Touches(ECollisionSide::kTop)) gm::Set(self, "colTop", 1);
    if (edges.Touches(ECollisionSide::kLeft)) gm::Set(self, "colLeft", 1);
    if (edges.Touches(ECollisionSide::kRight)) gm::Set(self, "colRight", 1);
    if (edges.Touches(ECollisionSide::kBottom)) gm::Set(self, "colBot", 1);
    const bool top = Flag(self, "colTop"), left = Flag(self, "colLeft"),
               right = Flag(self, "colRight"), bottom = Flag(self, "colBot");
    // Only a rising item bounces. A jar at -4 is marked to break and turned to 3.2, one at -2.5
    // just turns to 2.
    if (top && Real_CompiledLt(gm::GetReal(self, "yVel"), 0)) {
        if (Real_CompiledLt(gm::GetReal(self, "yVel"), K.ceiling)) gm::Set(self, "destroy", 1);
        gm::Set(self, "yVel", gm::GetReal(self, "yVel") * -0.8);
    }
    // With solids on both sides the speed is still reversed only once. A jar at exactly 3 survives
    // and leaves at -1.5.
    if (left || right) {
        if (Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), K.wall))
            gm::Set(self, "destroy", 1);
        gm::Set(self, "xVel", gm::GetReal(self, "xVel") * -0.5);
    }
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A jar whose centre lies inside a solid breaks at any speed, even at rest.
    if (K.jar && Kept_MeetsPoint(self, other, x, y, obj::oSolid)) gm::Set(self, "destroy", 1);
    if (bottom) {
        const double yVel = gm::GetReal(self, "yVel");
        if (Real_CompiledGt(yVel, 3)) gm::Set(self, "destroy", 1);
        // A landing at 2 rebounds at -1; a landing at 1 or less stops.
        gm::Set(self, "yVel", Real_CompiledGt(yVel, 1) ? yVel * -0.5 : 0.0);
        const double xVel = gm::GetReal(self, "xVel");
        // Friction applies on each step with floor contact: 1 becomes 0.3, then 0.09, then 0, as
        // the cutoff ends the endless shrinking.
        gm::Set(self, "xVel", Real_CompiledLt(std::fabs(xVel), 0.1) ? 0.0 : xVel * 0.3);
    }
    // One pixel away from the wall; between two walls there is no free side, so x stays.
    if (left && !right) gm::Increase(self, "x", 1);
    if (right && !left) gm::Decrease(self, "x", 1);
    // This also cancels a rebound set above from the floor or the ceiling.
    if (left || right) gm::Set(self, "yVel", 0);
    // Not pushed off a wall, the jar is where its edges were probed and nothing has moved
    // since: the test inside its bottom row is one of theirs.
    const bool inFloor = left == right ? edges.Touches(ECollisionSide::kBottom, 0)
                                       : Edge(self, other, scr::isCollisionBottom, 0);
    // Ends small rebounds: a landing at 1.5 leaves -0.75, which is zeroed here, while a landing at
    // 2 leaves -1 and goes on.
    if (inFloor && Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 1)) {
        if (K.jar) gm::Decrease(self, "y", 1);
        gm::Set(self, "yVel", 0);
    }
    gm::Set(self, "depth", 100);
    // With gravity and both speeds at zero, the sinking is the 0.05 added per step, one pixel in
    // 20 steps.
    if (Meets(self, other, obj::oLava)) {
        gm::Set(self, "myGrav", 0);
        gm::Set(self, "xVel", 0);
        gm::Set(self, "yVel", 0);
        gm::Increase(self, "y", 0.05);
    }
    // Gone once a point 5 above the centre is in lava. Contact starts 3 below the centre, so under
    // a flat surface the item sinks about 8 pixels, some 160 steps.
    if (!gm::FindsNone("collision_point", obj::oLava) &&
        Kept_MeetsPoint(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y") - 5,
                        obj::oLava))
        gm::Call(self, other, "instance_destroy");
}

bool OneOf(const Value& type, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds)
        if (type.Is(kind)) return true;
    return false;
}

// Strikes the enemy nearest to the item's position, which need not be the one whose overlap led
// here.
void HitCreature(CObjectInstance* self, CObjectInstance* other) {
    const Value id = gm::Call(self, other, "instance_nearest",
                              {gm::Get(self, "x"), gm::Get(self, "y"), obj::oEnemy});
    gm::Set(self, "enemy", id);
    CObjectInstance* enemy = gm::Instance(id.Int());
    // An invincible creature is left untouched, yet the item still breaks on it.
    if (enemy && !Real_CompiledGt(gm::GetReal(enemy, "invincible"), 0.5)) {
        const double ex = gm::GetReal(enemy, "x"), ey = gm::GetReal(enemy, "y");
        const Value type = gm::Get(enemy, "type");
        // These kinds are stunned and tossed upwards without losing hp; the others lose one hp and
        // shake.
        if (OneOf(type, {"Caveman", "ManTrap", "Yeti", "Hawkman", "Shopkeeper"})) {
            // A creature in this status is not stunned again but still takes the sideways push
            // below.
            if (!Real_CompiledEq(gm::GetReal(enemy, "status"), 98)) {
                if (!type.Is("ManTrap")) Make(enemy, self, ex, ey, obj::oBlood);
                gm::Set(enemy, "status", gm::Get(enemy, "STUNNED"));
                gm::Set(enemy, "counter", gm::Get(enemy, "stunTime"));
                gm::Set(enemy, "yVel", -6);
                Sound(enemy, self, "sndHit", enemy);
            }
        } else {
            Make(enemy, self, ex + 8, ey + 8, obj::oBlood);
            gm::Decrease(enemy, "hp", 1);
            gm::Set(enemy, "shakeCounter", 10);
            Sound(enemy, self, "sndHit", enemy);
        }
        // Three tenths of the item's own speed, sign included, so an item at -10 pushes the
        // creature to the left at 3.
        gm::Set(enemy, "xVel", gm::GetReal(self, "xVel") * 0.3);
    }
    gm::Set(self, "destroy", 1);
}

void HitDamsel(CObjectInstance* self, CObjectInstance* other) {
    const Value id = gm::Call(self, other, "instance_nearest",
                              {gm::Get(self, "x"), gm::Get(self, "y"), obj::oDamsel});
    gm::Set(self, "enemy", id);
    CObjectInstance* damsel = gm::Instance(id.Int());
    if (damsel) {
        if (!gm::Get(damsel, "invincible").Truth())
            Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), obj::oBlood);
        // Released before her speeds and status are set, so the values below stand whatever the
        // drop does to them.
        if (gm::Get(damsel, "held").Truth())
            gm::Script(damsel, self, scr::scrPlayerDropItem, {gm::Id(damsel)});
        gm::Decrease(damsel, "hp", 1);
        gm::Set(damsel, "yVel", -6);
        gm::Set(damsel, "status", 2);
        gm::Set(damsel, "counter", 120);
        gm::Set(damsel, "xVel", gm::GetReal(self, "xVel") * 0.3);
    }
    // As with a creature, the item breaks even when the lookup gives no instance.
    gm::Set(self, "destroy", 1);
}

template <const SKind& K>
void ItemStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "destroy", 0);
    // Written from sites of their own, which keep each name's slot.
    gm::Set(self, "colTop", 0);
    gm::Set(self, "colLeft", 0);
    gm::Set(self, "colRight", 0);
    gm::Set(self, "colBot", 0);
    // Fly alone raises the side flags, so they stay 0 while the item is carried.
    if (Real_CompiledGt(gm::GetReal(self, "held"), 0.5)) FollowHolder(self, other);
    // Asked afresh rather than as an else, because FollowHolder may just have cleared it.
    if (!Real_CompiledGt(gm::GetReal(self, "held"), 0.5)) Fly<K>(self, other);
    // The speed is asked before the room: both only read, and a jar at rest meets no one.
    if (Fast(self) && Meets(self, other, obj::oEnemy)) HitCreature(self, other);
    // HitCreature leaves the item's own speed alone, so one throw can strike a creature and the
    // damsel in the same step.
    if (Fast(self) && Meets(self, other, obj::oDamsel)) HitDamsel(self, other);
    if (!Flag(self, "destroy")) return;
    // The drop has to come before the destroy, while the holder's item still exists.
    if (gm::Get(self, "held").Truth())
        gm::Script(self, other, scr::scrPlayerDropItem, {gm::Id(self)});
    gm::Call(self, other, "instance_destroy");
}

// Thrown away from the wall it struck, towards the floor from a ceiling.
void Fling(CObjectInstance* self, CObjectInstance* other, CObjectInstance* piece) {
    double xVel;
    // The left flag wins when both sides are set.
    if (Flag(self, "colLeft")) {
        xVel = Rand(self, other, 1, 3);
    } else if (Flag(self, "colRight")) {
        xVel = -Rand(self, other, 1, 3);
    } else {
        // Drawn in its own statement because C++ does not fix the order in which the two operands
        // of a subtraction are evaluated. The result lies between -2 and 2.
        const double a = Rand(self, other, 1, 3);
        xVel = Rand(self, other, 1, 3) - a;
    }
    gm::Set(piece, "xVel", xVel);
    // Drawn before the ceiling flag is read, so both outcomes use one draw.
    const double yVel = Rand(self, other, 0, 3);
    gm::Set(piece, "yVel", Flag(self, "colTop") ? yVel : -yVel);
}

void Piece(CObjectInstance* self, CObjectInstance* other, int object) {
    const Value piece =
        Make(self, other, gm::GetReal(self, "x") - 2, gm::GetReal(self, "y") - 2, object);
    gm::Set(self, "piece", piece);
    if (CObjectInstance* made = gm::Instance(piece.Int())) Fling(self, other, made);
}

// Tries the treasures in order and stops at the first hit, so a creature is possible only when
// every treasure draw has failed.
void Contents(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    struct SChance {
        double oneIn;
        int object;
    };
    // Each chance applies only to what the earlier ones left. With even draws of whole numbers,
    // the chunk comes 1 time in 3, the nugget 2/3 of 1/6, or 1 in 9, and the emerald 5/9 of 1/12,
    // or 5 in 108. Reordering the rows changes these odds.
    constexpr SChance kTreasure[] = {{3, obj::oGoldChunk},
                                     {6, obj::oGoldNugget},
                                     {12, obj::oEmeraldBig},
                                     {12, obj::oSapphireBig},
                                     {12, obj::oRubyBig}};
    for (const SChance& c : kTreasure)
        if (Real_CompiledEq(Rand(self, other, 1, c.oneIn), 1)) {
            Make(self, other, x, y, c.object);
            return;
        }
    Value creature;
    if (Real_CompiledEq(Rand(self, other, 1, 6), 1)) {
        creature = Make(self, other, x - 8, y - 8, obj::oSpider);
    } else if (Real_CompiledEq(Rand(self, other, 1, 12), 1)) {
        // Shifted 8 away from a wall that was touched: for a jar at x 100 the snake appears at 92
        // in the open, at 100 with a wall on the left and at 84 with one on the right.
        const double sx = Flag(self, "colLeft") ? x : Flag(self, "colRight") ? x - 16 : x - 8;
        creature = Make(self, other, sx, y - 8, obj::oSnake);
    } else {
        return;
    }
    // The shot or whip that broke the jar leaves what came out of it alone.
    gm::Set(gm::Instance(creature.Int()), "hitItem", gm::Get(self, "breakObject"));
}

// The inherited event runs even when breakPieces then stops the rest.
template <const SKind& K>
void ItemDestroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Real_CompiledGt(gm::GetReal(self, "breakPieces"), 0.5)) return;
    Sound(self, other, "sndBreak", self);
    Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), obj::oSmokePuff);
    if (K.jar) {
        for (int k = 0; k < 3; ++k)
            Piece(self, other, obj::oRubbleSmall);
        Contents(self, other);
        return;
    }
    // The limit is drawn anew at each test: 0 is below any draw from 1 to 2, 1 only below a higher
    // one, and 2 below none, so one or two bones appear.
    for (int made = 0; made < Rand(self, other, 1, 2); ++made)
        Piece(self, other, obj::oBone);
}

// The striker must be stored before the destroy, since the Destroy event reads it in Contents.
void JarStruck(CObjectInstance* self, CObjectInstance* striker) {
    gm::Set(self, "breakObject", gm::Id(striker));
    gm::Call(self, striker, "instance_destroy");
}

// No striker is stored, because a skull has no contents to protect from it.
void SkullShot(CObjectInstance* self, CObjectInstance* bullet) {
    gm::Call(self, bullet, "instance_destroy");
}

}  // namespace

// Both of the jar's collision events share one handler.
void Items_RegisterJar(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oJar_Create_0", ItemCreate<kJar>);
    table.AddEvent("qvs_Object_oJar_Step_0", ItemStep<kJar>);
    table.AddEvent("qvs_Object_oJar_Destroy_0", ItemDestroy<kJar>);
    table.AddEvent("qvs_Object_oJar_Collision_225", JarStruck);
    table.AddEvent("qvs_Object_oJar_Collision_62", JarStruck);
    table.AddEvent("qvs_Object_oSkull_Create_0", ItemCreate<kSkull>);
    table.AddEvent("qvs_Object_oSkull_Step_0", ItemStep<kSkull>);
    table.AddEvent("qvs_Object_oSkull_Destroy_0", ItemDestroy<kSkull>);
    table.AddEvent("qvs_Object_oSkull_Collision_225", SkullShot);
}
