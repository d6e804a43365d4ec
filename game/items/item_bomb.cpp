// oBomb and oBombArmed: the two-stage fuse, the blast, the shop rule, depth while armed or sticky
// and the sticky bomb riding its enemy.
#include <cmath>

#include "game/items/item_blast.h"
#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr double kFirstStage = 80, kSecondStage = 40;
constexpr double kSlowBlink = 0.2, kFastBlink = 1;
constexpr double kArmedDepth = 49, kStickyDepth = 1;
constexpr double kShopAngerGap = 96;
constexpr double kTerrorist = 2;

void BombCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Bomb", -4, -4, 4, 4);
}

// A bomb made already lit, not armed by a player.
void BombArmedCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "armed", 1);
    gm::Set(self, "alarm", kFirstStage, 0);
    gm::Set(self, "image_speed", kSlowBlink);
}

void FuseBurnsDown(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", kFastBlink);
    gm::Set(self, "alarm", kSecondStage, 1);
}

void Explode(CObjectInstance* self, CObjectInstance* other) {
    item_blast::Explode(self, other, false);
}

// A lit bomb lying close to a shopkeeper in his shop makes every shopkeeper hostile.
void ShopRule(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledLt(std::floor(gm::GetReal(self, "armed")), 1)) return;
    if (!gm::Call(self, other, "instance_exists", {res::object::oShopkeeper}).Truth()) return;
    if (!gm::Script(self, other, res::script::isInShop, {gm::Get(self, "x"), gm::Get(self, "y")})
             .Truth())
        return;
    const double gap =
        gm::Call(self, other, "distance_to_object", {res::object::oShopkeeper}).Real();
    if (!Real_CompiledLt(gap, kShopAngerGap)) return;
    gm::With(res::object::oShopkeeper, self, other,
             [](CObjectInstance* keeper, CObjectInstance* bomb) {
                 gm::Script(keeper, bomb, res::script::scrShopkeeperAnger, {kTerrorist});
             });
}

void BombStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sBombArmed))
        gm::Set(self, "depth", kArmedDepth);
    if (gm::Get(self, "sticky").Truth()) gm::Set(self, "depth", kStickyDepth);
    ShopRule(self, other);
}

// Placed after the enemy has moved this step, at the offset it had when it stuck.
void BombEndStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const Value enemy = gm::Get(self, "enemyID");
    if (!gm::Call(self, other, "instance_exists", {enemy}).Truth()) gm::Set(self, "enemyID", 0);
    if (!Real_CompiledNe(gm::GetReal(self, "enemyID"), 0)) return;
    CObjectInstance* host = gm::Instance(enemy.Int());
    if (!host) return;
    gm::Set(self, "x", gm::GetReal(host, "x") - gm::GetReal(self, "stickyXDiff"));
    gm::Set(self, "y", gm::GetReal(host, "y") - gm::GetReal(self, "stickyYDiff"));
}

// Replaces the item base's Destroy: the enemy a sticky bomb rode is freed of it.
void BombDestroy(CObjectInstance* self, CObjectInstance*) {
    const Value enemy = gm::Get(self, "enemyID");
    if (enemy.Truth()) gm::SetOn(enemy.Int(), "bombID", 0);
}

}  // namespace

namespace item_blast {

void Explode(CObjectInstance* self, CObjectInstance* other, bool bleeds) {
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    gm::Call(self, other, "instance_create", {x, y, res::object::oExplosion});
    if (bleeds) gm::Script(self, other, res::script::scrCreateBlood, {x, y, 3});
    if (gm::Global("graphicsHigh").Truth())
        gm::Script(self, other, res::script::scrCreateFlame, {x, y, 3});
    if (gm::Get(self, "held").Truth())
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
    gm::Call(self, other, "instance_destroy");
}

}  // namespace item_blast

void Items_RegisterBomb(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBomb_Create_0", BombCreate);
    table.AddEvent("qvs_Object_oBomb_Destroy_0", BombDestroy);
    table.AddEvent("qvs_Object_oBomb_Alarm_0", FuseBurnsDown);
    table.AddEvent("qvs_Object_oBomb_Alarm_1", Explode);
    table.AddEvent("qvs_Object_oBomb_Step_0", BombStep);
    table.AddEvent("qvs_Object_oBomb_Step_2", BombEndStep);
    table.AddEvent("qvs_Object_oBombArmed_Create_0", BombArmedCreate);
}
