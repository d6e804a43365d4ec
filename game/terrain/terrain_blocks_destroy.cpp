// The terrain blocks' Destroy events: rubble in the colours of the block's area, the gold of
// its veins, the city of gold's gold blocks and their treasure, drips from broken ice, and the
// alien ship's hull, which always leaves dark rubble.
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/terrain_drops.h"

namespace {

using namespace res::object;
using namespace res::sprite;

constexpr int kNoVein = -1;

void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

bool SpriteIs(CObjectInstance* self, int sprite) {
    return Real_CompiledEq(gm::GetReal(self, "sprite_index"), sprite);
}

bool CityOfGold() {
    return gm::Global("cityOfGold").Truth();
}

void CreateAtCentre(CObjectInstance* self, CObjectInstance* other, int object) {
    gm::Call(self, other, "instance_create",
             {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8, object});
}

// The sprite tested is the one the block has now: a vein the wall set-up painted over is lost.
void VeinGold(CObjectInstance* self, CObjectInstance* other, int gold, int goldBig) {
    if (gold != kNoVein && SpriteIs(self, gold)) Terrain_BlockGold(self, other, false);
    if (goldBig != kNoVein && SpriteIs(self, goldBig)) Terrain_BlockGold(self, other, true);
}

// An area's rubble and the sprites of its two veins.
struct SArea {
    STerrainRubble rubble;
    int gold = kNoVein, goldBig = kNoVein;
};

constexpr SArea kBrick{{oRubble, oRubbleSmall}, sBrickGold, sBrickGoldBig};
constexpr SArea kSmooth{{oRubble, oRubbleSmall, sRubbleTan, sRubbleTanSmall}};
constexpr SArea kLush{kTerrainLushRubble, sLushGold, sLushGoldBig};
constexpr SArea kColour{kTerrainLushRubble};
// Dark rubble subtracts rand(0, -8), so it lands right of and below the centre.
constexpr SArea kDark{{oRubbleDark, oRubbleDarkSmall, -1, -1, -8}, sDarkGold, sDarkGoldBig};

// The common shape: the solid's clean-up, then, unless the block goes clean, its rubble and the
// gold of its veins.
template <const SArea& kArea>
void AreaBlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (Terrain_Clean(self)) return;
    Terrain_Rubble(self, other, kArea.rubble);
    VeinGold(self, other, kArea.gold, kArea.goldBig);
}

void TempleDestroy(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (Terrain_Clean(self)) return;
    Terrain_Rubble(self, other, kTerrainLushRubble);
    if (SpriteIs(self, sTempleGold))
        Terrain_BlockGold(self, other, false);
    else if (SpriteIs(self, sTempleGoldBig) || CityOfGold())
        Terrain_BlockGold(self, other, true);
    if (gm::Get(self, "treasure").Is("Big Ruby")) CreateAtCentre(self, other, oRubyBig);
}

void BlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    if (Terrain_Clean(self)) return;
    if (CityOfGold())
        Terrain_BlockGold(self, other, true);
    else
        Terrain_Rubble(self, other, kTerrainLushRubble);
}

// Two gems of the named kind; the name must match exactly.
void QueshTreasure(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value treasure = gm::Get(self, "treasure");
    const std::pair<const char*, int> kinds[] = {{"Diamond", oDiamond},
                                                 {"Ruby", oRubyBig},
                                                 {"Sapphire", oSapphireBig},
                                                 {"Emerald", oEmeraldBig}};
    for (const auto& [name, gem] : kinds) {
        if (!treasure.Is(name)) continue;
        CreateAtCentre(self, other, gem);
        CreateAtCentre(self, other, gem);
    }
}

// Only its own flag keeps the gold block clean; the carved picture laid over it always goes.
void QueshBlockDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Get(self, "cleanDeath").Truth()) {
        if (CityOfGold()) {
            Terrain_BlockGold(self, other, true);
            QueshTreasure(self, other);
        } else {
            Terrain_Rubble(self, other, kTerrainLushRubble);
        }
    }
    const double tile =
        gm::Call(self, other, "tile_layer_find", {99, gm::Get(self, "x"), gm::Get(self, "y")})
            .Real();
    if (Real_CompiledNe(tile, -1)) gm::Call(self, other, "tile_delete", {tile});
    Inherit(self, other);
}

// Broken ice leaves drips and frees nothing of the solid's clean-up.
void IceDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (Terrain_Clean(self)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    for (int k = 0; k < 3; ++k) {
        const double dy = Terrain_Rand(self, other, 0, 16);
        const double dx = Terrain_Rand(self, other, 0, 16);
        gm::Call(self, other, "instance_create", {x + dx, y + dy, oDrip});
    }
    if (!gm::Call(self, other, "collision_point", {x + 8, y + 8, oFrozenCaveman, false, false})
             .Truth())
        return;
    const gm::Value caveman =
        gm::Call(self, other, "instance_place", {x + 8, y + 8, oFrozenCaveman});
    gm::With(caveman.Int(), self, other,
             [](CObjectInstance* s, CObjectInstance* o) { Terrain_Destroy(s, o); });
}

// The hull's rubble ignores both clean flags; each axis of each piece takes a fresh offset.
template <typename Offset>
void HullRubble(CObjectInstance* self, CObjectInstance* other, Offset&& offset) {
    for (int object : {oRubbleDark, oRubbleDarkSmall, oRubbleDarkSmall}) {
        const double dy = offset();
        const double dx = offset();
        gm::Call(self, other, "instance_create",
                 {gm::GetReal(self, "x") + 8 + dx, gm::GetReal(self, "y") + 8 + dy, object});
    }
}

void AlienShipDestroy(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    HullRubble(self, other, [&] { return gm::Call(self, other, "random_range", {-8, 8}).Real(); });
}

void AlienShipFloorDestroy(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    HullRubble(self, other,
               [&] { return gm::Script(self, other, res::script::irandom_subt, {8}).Real(); });
}

}  // namespace

void Terrain_RegisterBlocksDestroy(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBrick_Destroy_0", AreaBlockDestroy<kBrick>);
    table.AddEvent("qvs_Object_oBrickSmooth_Destroy_0", AreaBlockDestroy<kSmooth>);
    table.AddEvent("qvs_Object_oLush_Destroy_0", AreaBlockDestroy<kLush>);
    table.AddEvent("qvs_Object_oColorBlock_Destroy_0", AreaBlockDestroy<kColour>);
    table.AddEvent("qvs_Object_oDark_Destroy_0", AreaBlockDestroy<kDark>);
    table.AddEvent("qvs_Object_oTemple_Destroy_0", TempleDestroy);
    table.AddEvent("qvs_Object_oBlock_Destroy_0", BlockDestroy);
    table.AddEvent("qvs_Object_oQueshBlock_Destroy_0", QueshBlockDestroy);
    table.AddEvent("qvs_Object_oIce_Destroy_0", IceDestroy);
    table.AddEvent("qvs_Object_oAlienShip_Destroy_0", AlienShipDestroy);
    table.AddEvent("qvs_Object_oAlienShipFloor_Destroy_0", AlienShipFloorDestroy);
}
