// scrFireBow: the drawn bow lets its arrow go to the facing side, faster the longer the draw,
// a bomb arrow taking a bomb from the stock, and the bow is undrawn.
#include "game/items/item_use.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using namespace item_use;

// The arrow at 14 px ahead, or at the player where a wall stands there; null when the player
// faces neither way.
CObjectInstance* Loose(CObjectInstance* self, CObjectInstance* other) {
    int side = 0;
    if (FacingLeft(self))
        side = -1;
    else if (FacingRight(self))
        side = 1;
    if (side == 0) return nullptr;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double from = SolidAt(self, x + 14 * side, y) ? x : x + 14 * side;
    CObjectInstance* arrow = Make(self, other, from, y, res::object::oArrow);
    const double strength = gm::GetReal(self, "bowStrength");
    double xVel = side < 0 ? gm::GetReal(self, "xVel") - 1 - strength
                           : gm::GetReal(self, "xVel") + 1 + strength;
    // Always at least 1 pixel per step the way the bow points.
    if (side < 0 && Real_CompiledGe(xVel, -1)) xVel = -1;
    if (side > 0 && Real_CompiledLt(xVel, 1)) xVel = 1;
    gm::Set(arrow, "xVel", xVel);
    gm::Set(arrow, "yVel", 0);
    gm::Set(arrow, "direction", side < 0 ? 180 : 0);
    gm::Set(arrow, "safe", 1);
    gm::Set(arrow, "alarm", 10, 2);
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndArrowTrap"), gm::Get(self, "x"), gm::Get(self, "y")});
    gm::Set(self, "firing", 10);
    return arrow;
}

// A bomb arrow with a bomb in stock carries the fuse left on it; else the arrow is plain.
void ArmArrow(CObjectInstance* self, CObjectInstance* other, CObjectInstance* arrow) {
    if (!Is(self, "holdArrow", "ARROW_BOMB")) return;
    const Value index = gm::Get(self, "index");
    const Value bombs = gm::Script(self, other, res::script::scrPlayerBombs, {index});
    if (!bombs.Truth()) return;
    gm::Script(self, other, res::script::scrPlayerBombs, {index, gm::Minus(bombs, 1)});
    gm::Set(arrow, "sprite_index", res::sprite::sBombArrowRight);
    gm::Set(arrow, "alarm", gm::Get(self, "bombArrowCounter"), 1);
    gm::Set(self, "bombArrowCounter", 80);
}

VMValue* FireBow(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    if (!gm::Get(self, "holdItem").Truth() || !gm::Get(Held(self), "type").Is("Bow")) return result;
    if (CObjectInstance* arrow = Loose(self, other)) {
        ArmArrow(self, other, arrow);
        gm::Set(arrow, "owner", gm::Id(self));
        gm::Set(self, "holdArrow", 0);
        const Value arrows = gm::Global("arrows");
        if (arrows.IsNumber()) gm::SetGlobal("arrows", arrows.Real() - 1);
        // Shot from a crouch, the arrow leaves lower.
        if (Is(self, "sprite_index", "sprDuck")) gm::Increase(arrow, "y", 4);
    }
    gm::Set(self, "bowArmed", 0);
    gm::Set(self, "bowStrength", 0);
    const Value pull = gm::Global("sndBowPull");
    if (gm::Script(self, other, res::script::SS_IsSoundPlaying, {pull}).Truth())
        gm::Script(self, other, res::script::SS_StopSound, {pull});
    return result;
}

}  // namespace

void Items_RegisterBowRelease(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrFireBow", FireBow);
}
