// The terrain blocks' Create events: gold veins and the gems or rare item a block may hide,
// the city of gold's golden look, frozen cavemen in ice, indestructible blocks, and the two
// cave backdrops.
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/terrain_drops.h"

namespace {

using namespace res::object;
using namespace res::sprite;

// One area's vein sprites and the odds (one in N) of its three embedded gems.
struct SVeins {
    int gold, goldBig;
    double sapphire, emerald, ruby;
};

constexpr SVeins kBrick{sBrickGold, sBrickGoldBig, 100, 120, 140};
constexpr SVeins kLush{sLushGold, sLushGoldBig, 80, 100, 120};
constexpr SVeins kDark{sDarkGold, sDarkGoldBig, 40, 60, 80};
constexpr SVeins kTemple{sTempleGold, sTempleGoldBig, 60, 80, 100};

constexpr double kRareItemOdds = 1200;
constexpr double kRareItemKind = 2;

void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

bool OneIn(CObjectInstance* self, CObjectInstance* other, double n) {
    return Real_CompiledEq(Terrain_Rand(self, other, 1, n), 1);
}

// The room's outer ring is the level's border wall, which hides nothing.
bool MayHideFind(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    return Real_CompiledGt(x, 1) && Real_CompiledLt(x, gm::GetReal(self, "room_width") - 16) &&
           Real_CompiledGt(y, 1) && Real_CompiledLt(y, gm::GetReal(self, "room_height") - 16) &&
           gm::Script(self, other, res::script::isLevel).Truth();
}

// The first find whose chance comes up is made inside the block.
void HideFind(CObjectInstance* self, CObjectInstance* other, const SVeins& veins) {
    const double cx = gm::GetReal(self, "x") + 8, cy = gm::GetReal(self, "y") + 8;
    const std::pair<double, int> gems[] = {
        {veins.sapphire, oSapphireBig}, {veins.emerald, oEmeraldBig}, {veins.ruby, oRubyBig}};
    for (const auto& [odds, gem] : gems) {
        if (OneIn(self, other, odds)) {
            gm::Call(self, other, "instance_create", {cx, cy, gem});
            return;
        }
    }
    if (OneIn(self, other, kRareItemOdds))
        gm::Script(self, other, res::script::scrGenerateItem, {cx, cy, kRareItemKind});
}

// A vein or a find, by the draw n already made.
void VeinsOrFind(CObjectInstance* self, CObjectInstance* other, double n, const SVeins& veins) {
    if (Real_CompiledLt(n, 20)) {
        gm::Set(self, "sprite_index", veins.gold);
    } else if (Real_CompiledLt(n, 30)) {
        gm::Set(self, "sprite_index", veins.goldBig);
    } else if (MayHideFind(self, other)) {
        HideFind(self, other, veins);
    }
}

double DrawVein(CObjectInstance* self, CObjectInstance* other) {
    return Terrain_Rand(self, other, 1, 100);
}

void BrickCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (OneIn(self, other, 10)) gm::Set(self, "sprite_index", sBrick2);
    VeinsOrFind(self, other, DrawVein(self, other), kBrick);
}

void LushCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "cleanDeath", 0);
    VeinsOrFind(self, other, DrawVein(self, other), kLush);
}

// The intro's dark blocks are scenery and stay plain; the draw is made all the same.
void DarkCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    const double n = DrawVein(self, other);
    const gm::Value name = gm::Call(self, other, "room_get_name", {gm::Get(self, "room")});
    if (name.Is("rIntro")) return;
    VeinsOrFind(self, other, n, kDark);
}

void TempleCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "cleanDeath", 0);
    const double n = DrawVein(self, other);
    if (gm::Global("cityOfGold").Truth()) {
        gm::Set(self, "sprite_index", sGTemple);
        return;
    }
    VeinsOrFind(self, other, n, kTemple);
}

void BlockCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "cleanDeath", 0);
    if (gm::Global("cityOfGold").Truth()) gm::Set(self, "sprite_index", sGoldBlock);
}

void ColorBlockCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "cleanDeath", 0);
}

// The room template names the treasure right after the block is made.
void QueshBlockCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "cleanDeath", 0);
    gm::Set(self, "treasure", "");
}

void IceCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (OneIn(self, other, 80))
        gm::Call(self, other, "instance_create",
                 {gm::Get(self, "x"), gm::Get(self, "y"), oFrozenCaveman});
}

void InvincibleCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "invincible", 1);
}

void CaveBackdropCreate(CObjectInstance* self, CObjectInstance* other) {
    const int32_t k = Real_ToInt32(Terrain_Rand(self, other, 1, 2));
    if (k == 1) gm::Set(self, "sprite_index", sCaveBG1);
    if (k == 2) gm::Set(self, "sprite_index", sCaveBG2);
}

// The picture over a temple trap door turns into a real block once the door is gone.
void TempleFakeStep(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (gm::Call(self, other, "collision_point", {x + 8, y + 8, oDoor, false, false}).Truth())
        return;
    gm::Call(self, other, "instance_create", {x, y, oTemple});
    Terrain_Destroy(self, other);
}

}  // namespace

void Terrain_RegisterBlocksCreate(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBrick_Create_0", BrickCreate);
    table.AddEvent("qvs_Object_oLush_Create_0", LushCreate);
    table.AddEvent("qvs_Object_oDark_Create_0", DarkCreate);
    table.AddEvent("qvs_Object_oTemple_Create_0", TempleCreate);
    table.AddEvent("qvs_Object_oBlock_Create_0", BlockCreate);
    table.AddEvent("qvs_Object_oColorBlock_Create_0", ColorBlockCreate);
    table.AddEvent("qvs_Object_oQueshBlock_Create_0", QueshBlockCreate);
    table.AddEvent("qvs_Object_oIce_Create_0", IceCreate);
    table.AddEvent("qvs_Object_oAlienShip_Create_0", Inherit);
    table.AddEvent("qvs_Object_oAlienShipFloor_Create_0", Inherit);
    for (const char* name : {"qvs_Object_oHardBlock_Create_0", "qvs_Object_oMoai_Create_0",
                             "qvs_Object_oMoai2_Create_0", "qvs_Object_oMoai3_Create_0",
                             "qvs_Object_oMoaiInside_Create_0"})
        table.AddEvent(name, InvincibleCreate);
    table.AddEvent("qvs_Object_oCaveBG_Create_0", CaveBackdropCreate);
    table.AddEvent("qvs_Object_oTempleFake_Step_0", TempleFakeStep);
}
