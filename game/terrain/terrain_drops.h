// What the terrain pieces share: draws from the game's rand, creations scattered around a
// block's centre, gold thrown out of a broken block or lump, and a block's three rubble pieces.
#pragma once

#include "game/resource_index.h"
#include "game/shared/runtime.h"

double Terrain_Rand(CObjectInstance* self, CObjectInstance* other, double low, double high);
void Terrain_Destroy(CObjectInstance* self, CObjectInstance* other);
// The block goes without debris or drops: its own flag, or the game clearing solids.
bool Terrain_Clean(CObjectInstance* self);

// The object at (x + 8 + rand(0, add) - rand(0, sub), y + 8 + ...): y's two draws first, the
// added before the subtracted, then x's. Answers the new instance's id.
gm::Value Terrain_CreateScattered(CObjectInstance* self, CObjectInstance* other, int object,
                                  double add, double sub);
// A gold piece scattered `spread` around the centre, thrown sideways by rand(0, 3) - rand(0, 3)
// and down by rand(fallLow, fallHigh).
void Terrain_ThrowGold(CObjectInstance* self, CObjectInstance* other, int object, double spread,
                       double fallLow, double fallHigh);
// A broken gold-bearing block: three chunks, then a nugget when asked.
void Terrain_BlockGold(CObjectInstance* self, CObjectInstance* other, bool nugget);

struct STerrainRubble {
    int large, small;
    int largeSprite = -1, smallSprite = -1;  // -1 keeps the object's own sprite
    double sub = 8;                          // the subtracted draw's upper end
};
// One large and two small pieces, each at its own scattered point.
void Terrain_Rubble(CObjectInstance* self, CObjectInstance* other, const STerrainRubble& rubble);
// The lush blocks' rubble, which several other blocks share.
inline constexpr STerrainRubble kTerrainLushRubble{res::object::oRubble, res::object::oRubbleSmall,
                                                   res::sprite::sRubbleLush,
                                                   res::sprite::sRubbleLushSmall};
