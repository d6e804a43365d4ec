// oShopkeeper's Draw (mirrored when facing right, the gun only when hostile) and oShopkeeper2,
// the challenge room's unarmed keeper whose body bursts after lying dead 200 steps.
#include "game/characters/position.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using characters::X;
using characters::Y;

// White as the blend colour leaves the gun sprite untinted.
constexpr double kWhite = 16777215;

// A negative scale flips the sprite about its origin, so facing right the drawing position moves
// 16 px to keep the body in place.
void ShopkeeperDraw(CObjectInstance* self, CObjectInstance* other) {
    const bool right = Facing(self, "RIGHT");
    gm::Call(
        self, other, "draw_sprite_ext",
        {gm::Get(self, "sprite_index"), gm::Get(self, "image_index"), X(self) + (right ? 16 : 0),
         Y(self), right ? -1 : 1, gm::Get(self, "image_yscale"), gm::Get(self, "image_angle"),
         gm::Get(self, "image_blend"), gm::Get(self, "image_alpha")});
    // A peaceful keeper hides the gun even though `hasGun` is set from creation.
    if (Real_ToInt64(gm::GetReal(self, "hasGun")) <= 0 || InState(self, "IDLE") ||
        InState(self, "FOLLOW"))
        return;
    if (Facing(self, "LEFT"))
        gm::Call(self, other, "draw_sprite_ext",
                 {res::sprite::sShotgunLeft, 0, X(self) + 6, Y(self) + 10, 1, 1, 0, kWhite, 1});
    else
        gm::Call(self, other, "draw_sprite_ext",
                 {res::sprite::sShotgunRight, 0, X(self) + 10, Y(self) + 10, 1, 1, 0, kWhite, 1});
}

// The inherited Create makes an idle, armed keeper, so these values must be set after it. Without
// a gun he neither shoots nor drops one.
void Shopkeeper2Create(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    Enter(self, "ATTACK");
    SetAll(self, {{"hasGun", 0}, {"deathTimer", 200}});
}

void Shopkeeper2Step(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // The inherited step may have destroyed him, for example when crushed, so his existence is
    // checked before his status.
    if (!gm::Call(self, other, "instance_exists", {gm::Id(self)}).Truth() || !InState(self, "DEAD"))
        return;
    // Counts only steps spent in DEAD. A body knocked back to STUNNED keeps the remaining count
    // and continues from it later.
    if (Above(self, "deathTimer", 0)) {
        gm::Decrease(self, "deathTimer", 1);
        return;
    }
    // Placed from his position, so it comes before he is destroyed.
    Bleed(self, other, X(self) + 8, Y(self) + 8, 3);
    gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Characters_RegisterShopkeeperDraw(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oShopkeeper_Draw_0", ShopkeeperDraw);
    table.AddEvent("qvs_Object_oShopkeeper2_Create_0", Shopkeeper2Create);
    table.AddEvent("qvs_Object_oShopkeeper2_Step_0", Shopkeeper2Step);
}
