// The explosion: shakes the screen and, in every step of overlap, hurts, throws and burns
// creatures and the damsel, sets off bombs, flings items and treasure, breaks boulders, blocks
// and their decoration tiles, and removes webs and barrier emitters.
#include "game/shared/instance_seen.h"
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

double Sign(double d) {
    return Real_CompiledGt(d, 0) ? 1 : (Real_CompiledLt(d, 0) ? -1 : 0);
}

double X(CObjectInstance* instance) {
    return gm::GetReal(instance, "x");
}
double Y(CObjectInstance* instance) {
    return gm::GetReal(instance, "y");
}

// rand(low, high), negated when the blast lies right of (or level with) the struck instance.
double AwayFrom(CObjectInstance* blast, CObjectInstance* struck, double low, double high) {
    const double speed = Rand(blast, struck, low, high);
    return Real_CompiledLt(X(blast), X(struck)) ? speed : -speed;
}

void RemoveOther(CObjectInstance* blast, CObjectInstance* struck) {
    Destroy(struck, blast);
}

void ExplosionCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.8);
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndExplosion"), gm::Get(self, "x"), gm::Get(self, "y")});
    gm::Script(self, other, res::script::scrShake, {5});
}

void CollisionDamsel(CObjectInstance* self, CObjectInstance* other) {
    if (Invincible(other)) return;
    gm::Decrease(other, "hp", 100);
    gm::Set(other, "xVel", AwayFrom(self, other, 4, 6));
    gm::Set(other, "yVel", -6);
    gm::Set(other, "burning", 50);
    gm::Set(other, "status", 2);
}

// Up to 15 px either way around the boulder's origin, the y numbers drawn first.
gm::Value AroundBoulder(CObjectInstance* self, CObjectInstance* boulder, int object) {
    const double yAdd = Rand(self, boulder, 0, 15);
    const double ySub = Rand(self, boulder, 0, 15);
    const double xAdd = Rand(self, boulder, 0, 15);
    const double xSub = Rand(self, boulder, 0, 15);
    return Make(self, boulder, X(boulder) + xAdd - xSub, Y(boulder) + yAdd - ySub, object);
}

void CollisionBoulder(CObjectInstance* self, CObjectInstance* other) {
    for (int k = 0; k < 3; ++k) {
        gm::SetOn(AroundBoulder(self, other, obj::oRubble).Int(), "sprite_index",
                  res::sprite::sRubbleTan);
        if (Real_CompiledEq(Rand(self, other, 1, 3), 1)) AroundBoulder(self, other, obj::oRock);
    }
    for (int k = 0; k < 6; ++k)
        gm::SetOn(AroundBoulder(self, other, obj::oRubbleSmall).Int(), "sprite_index",
                  res::sprite::sRubbleTanSmall);
    RemoveOther(self, other);
}

// A treasure level with the blast on an axis gets no push on it; the draw is made all the same.
void CollisionTreasure(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(other, "yVel", Sign(Y(other) - Y(self)) * 6);
    const double side = Sign(X(other) - X(self));
    gm::Increase(other, "xVel", side * gm::Call(self, other, "random_range", {4, 6}).Real());
}

// A bomb's fuse is lit again for 4 to 8 steps and it comes loose and flies clear.
void SetOffBomb(CObjectInstance* self, CObjectInstance* bomb) {
    gm::Set(bomb, "sprite_index", res::sprite::sBombArmed);
    gm::Set(bomb, "image_speed", 1);
    gm::Set(bomb, "alarm", Rand(self, bomb, 4, 8), 1);
    gm::Set(bomb, "enemyID", 0);
    if (Real_CompiledLt(Y(bomb), Y(self))) gm::Set(bomb, "yVel", -Rand(self, bomb, 2, 4));
    const double speed = Rand(self, bomb, 2, 4);
    gm::Set(bomb, "xVel", Real_CompiledLt(X(bomb), X(self)) ? -speed : speed);
}

// Level with the blast an item goes down and to the right.
void Fling(CObjectInstance* self, CObjectInstance* item) {
    if (Real_CompiledLt(Y(item), Y(self)))
        gm::Decrease(item, "yVel", 6);
    else
        gm::Increase(item, "yVel", 6);
    const double speed = Rand(self, item, 4, 6);
    if (Real_CompiledGt(X(self), X(item)))
        gm::Decrease(item, "xVel", speed);
    else
        gm::Increase(item, "xVel", speed);
}

void CollisionItem(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value type = gm::Get(other, "type");
    if (type.Is("Arrow") || type.Is("Fish Bone") || type.Is("Jar") || type.Is("Skull"))
        RemoveOther(self, other);
    else if (type.Is("Bomb"))
        SetOffBomb(self, other);
    else if (!type.Is("Rope") || !gm::Get(other, "falling").Truth())
        Fling(self, other);
    if (gm::Get(other, "held").Truth())
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Get(other, "id")});
}

// A magma man splits into two blobs whatever its protection.
void SplitMagmaMan(CObjectInstance* man, CObjectInstance* blast) {
    for (int k = 0; k < 2; ++k) {
        const gm::Value blob = Make(man, blast, X(man) + 8, Y(man) - 4, obj::oMagma);
        gm::SetOn(blob.Int(), "yVel", -Rand(man, blast, 1, 3));
    }
    Destroy(man, blast);
}

void CollisionEnemy(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(other, "type").Is("Magma Man")) {
        SplitMagmaMan(other, self);
        return;
    }
    if (Invincible(other)) return;
    gm::Decrease(other, "hp", 30);
    gm::Set(other, "xVel", AwayFrom(self, other, 4, 6));
    gm::Set(other, "yVel", -6);
    gm::Set(other, "burning", 50);
}

void DeleteTile(CObjectInstance* block, CObjectInstance* blast, double x, double y) {
    const gm::Value tile = gm::Call(block, blast, "tile_layer_find", {3, x, y});
    if (tile.Truth()) gm::Call(block, blast, "tile_delete", {tile});
}

void BreakBlock(CObjectInstance* block, CObjectInstance* blast) {
    if (Invincible(block)) return;
    DeleteTile(block, blast, X(block) + 1, Y(block) - 1);
    DeleteTile(block, blast, X(block) + 1, Y(block) + 16);
    Destroy(block, blast);
}

// Outside the level rooms only a blast within 20 px of a view breaks blocks; whenever it
// does, the room's treasure wakes and spikes left without a block go.
void CollisionSolid(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Script(self, other, res::script::isLevel).Truth() && !Shared_Seen(self, other, 20))
        return;
    BreakBlock(other, self);
    gm::SetOn(obj::oTreasure, "state", 1);
    gm::With(obj::oSpikes, self, other, [](CObjectInstance* spikes, CObjectInstance* blast) {
        if (!At(spikes, blast, X(spikes), Y(spikes) + 16, obj::oSolid)) Destroy(spikes, blast);
    });
}

}  // namespace

void Traps_RegisterExplosion(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oExplosion_Create_0", ExplosionCreate);
    table.AddEvent("qvs_Object_oExplosion_Collision_14", CollisionSolid);     // oSolid
    table.AddEvent("qvs_Object_oExplosion_Collision_16", CollisionEnemy);     // oEnemy
    table.AddEvent("qvs_Object_oExplosion_Collision_17", CollisionItem);      // oItem
    table.AddEvent("qvs_Object_oExplosion_Collision_18", CollisionTreasure);  // oTreasure
    table.AddEvent("qvs_Object_oExplosion_Collision_239", RemoveOther);       // oWeb
    table.AddEvent("qvs_Object_oExplosion_Collision_261", CollisionBoulder);  // oBoulder
    table.AddEvent("qvs_Object_oExplosion_Collision_326", RemoveOther);       // oBarrierEmitter
    table.AddEvent("qvs_Object_oExplosion_Collision_344", CollisionDamsel);   // oDamsel
    table.AddEvent("qvs_Object_oExplosion_Other_7", Kill);
}
