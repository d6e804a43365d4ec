// Scattered creations, thrown gold and rubble, shared by the blocks, push blocks and lumps.
#include "game/terrain/terrain_drops.h"

#include "game/shared/random_draw.h"

// Builds debris and loot for breaking terrain from one chain: gold and rubble both go through the
// scattered creation, which takes its offsets from the shared random draw. The created instance's
// id comes back up the chain, so speeds or a sprite are set on the piece after it exists.
double Terrain_Rand(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    return Shared_Rand(self, other, low, high);
}

void Terrain_Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

bool Terrain_Clean(CObjectInstance* self) {
    return gm::Get(self, "cleanDeath").Truth() || gm::Global("cleanSolids").Truth();
}

gm::Value Terrain_CreateScattered(CObjectInstance* self, CObjectInstance* other, int object,
                                  double add, double sub) {
    // Separate locals pin the draw order; inside one expression C++ would leave it unspecified,
    // and the same random sequence could give other positions.
    const double yAdd = Terrain_Rand(self, other, 0, add);
    const double ySub = Terrain_Rand(self, other, 0, sub);
    const double xAdd = Terrain_Rand(self, other, 0, add);
    const double xSub = Terrain_Rand(self, other, 0, sub);
    // With x = 100, add = 8 and sub = 8 the piece lands between 100 and 116; a sub of -8 shifts
    // that to 108 to 124.
    const double x = gm::GetReal(self, "x") + 8 + xAdd - xSub;
    const double y = gm::GetReal(self, "y") + 8 + yAdd - ySub;
    return gm::Call(self, other, "instance_create", {x, y, object});
}

void Terrain_ThrowGold(CObjectInstance* self, CObjectInstance* other, int object, double spread,
                       double fallLow, double fallHigh) {
    const gm::Value piece = Terrain_CreateScattered(self, other, object, spread, spread);
    // The difference of two draws runs from -3 to 3 and favours small speeds: 3 and 1 give 2.
    const double right = Terrain_Rand(self, other, 0, 3);
    const double left = Terrain_Rand(self, other, 0, 3);
    gm::SetOn(piece.Int(), "xVel", right - left);
    gm::SetOn(piece.Int(), "yVel", Terrain_Rand(self, other, fallLow, fallHigh));
}

void Terrain_BlockGold(CObjectInstance* self, CObjectInstance* other, bool nugget) {
    // Each throw makes seven draws, so a nugget raises the total from 21 to 28.
    for (int k = 0; k < 3; ++k)
        Terrain_ThrowGold(self, other, res::object::oGoldChunk, 4, 2, 4);
    if (nugget) Terrain_ThrowGold(self, other, res::object::oGoldNugget, 4, 2, 4);
}

void Terrain_Rubble(CObjectInstance* self, CObjectInstance* other, const STerrainRubble& rubble) {
    for (int k = 0; k < 3; ++k) {
        const bool large = k == 0;
        const gm::Value piece = Terrain_CreateScattered(
            self, other, large ? rubble.large : rubble.small, 8, rubble.sub);
        const int sprite = large ? rubble.largeSprite : rubble.smallSprite;
        if (sprite >= 0) gm::SetOn(piece.Int(), "sprite_index", sprite);
    }
}
