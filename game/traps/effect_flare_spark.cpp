// The flare spark: a speck that rises a tenth of a pixel a step and goes out at its animation's
// end or inside a solid.
#include "game/traps/effects.h"

namespace {

using namespace effects;

void FlareSparkCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", -0.1);
    gm::Set(self, "image_speed", 0.4);
}

void FlareSparkStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (Here(self, other, res::object::oSolid)) Destroy(self, other);
}

}  // namespace

void Traps_RegisterFlareSpark(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oFlareSpark_Create_0", FlareSparkCreate);
    table.AddEvent("qvs_Object_oFlareSpark_Step_0", FlareSparkStep);
    table.AddEvent("qvs_Object_oFlareSpark_Other_7", Destroy);
}
