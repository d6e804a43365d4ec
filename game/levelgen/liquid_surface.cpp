// scrCheckWaterTop: a liquid surface spreads along its row to every touching water or lava
// block, each taking the surface sprite of its own kind.
#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;

bool IsSurface(Inst* water) {
    return SpriteIs(water, res::sprite::sWaterTop) || SpriteIs(water, res::sprite::sLavaTop);
}

void Spread(Inst* self, double x, double y) {
    const int32_t found = Place(self, x, y, res::object::oWater);
    gm::Set(self, "obj", found);
    Inst* beside = gm::Instance(found);
    if (!beside || IsSurface(beside)) return;
    const bool lava = IsText(beside, "type", "Lava");
    gm::Set(beside, "sprite_index", lava ? res::sprite::sLavaTop : res::sprite::sWaterTop);
    gm::Script(beside, self, res::script::scrCheckWaterTop);
}

VMValue* ScrCheckWaterTop(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    const double x = X(self), y = Y(self);
    Spread(self, x - 16, y);
    Spread(self, x + 16, y);
    return result;
}

}  // namespace

void Levelgen_RegisterLiquidSurface(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrCheckWaterTop", ScrCheckWaterTop);
}
