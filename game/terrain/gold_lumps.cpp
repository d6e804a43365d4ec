// oGold and oGoldBig, lumps of gold in the rock that always burst into loose gold, whatever
// the clean flags say.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/terrain/terrain_drops.h"

namespace {

using res::object::oGoldChunk, res::object::oGoldNugget;

void Throw(CObjectInstance* self, CObjectInstance* other, int piece) {
    Terrain_ThrowGold(self, other, piece, 2, 3, 6);
}

void GoldDestroy(CObjectInstance* self, CObjectInstance* other) {
    for (int k = 0; k < 3; ++k)
        Throw(self, other, oGoldChunk);
}

// The bound is drawn anew before each comparison: two chunks always, a third one time in two.
void GoldBigDestroy(CObjectInstance* self, CObjectInstance* other) {
    Throw(self, other, oGoldNugget);
    for (int k = 0; Real_CompiledLt(k, Terrain_Rand(self, other, 2, 3)); ++k)
        Throw(self, other, oGoldChunk);
}

}  // namespace

void Terrain_RegisterGoldLumps(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGold_Destroy_0", GoldDestroy);
    table.AddEvent("qvs_Object_oGoldBig_Destroy_0", GoldBigDestroy);
}
