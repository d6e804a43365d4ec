// The drips, leaves and dark rubble: the rubble base moves and ends the small pieces; the large
// dark rubble falls by itself through everything but bricks and blocks.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

// Only the type is set here; the drip's speeds are whatever the inherited Create leaves, so its
// motion is tuned there.
void DripCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "type", "Drip");
}

void LavaDripCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "image_speed", 0.4);
}

void LeafCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "type", "Leaf");
    // These come after Inherit so that they replace any value the inherited Create gave the same
    // fields; called first, they could be overwritten.
    gm::Set(self, "yVel", 0.4);
    gm::Set(self, "yAcc", 0.01);
    gm::Set(self, "image_speed", 0.2);
}

void RubbleDarkCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0.6);
}

void RubbleDarkStep(CObjectInstance* self, CObjectInstance* other) {
    // The move uses the speed from before this step's increase: from rest the piece moves 0, 0.6
    // and then 1.2 pixels, 1.8 in all after three steps.
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    gm::Increase(self, "yVel", gm::GetReal(self, "yAcc"));
    if (Here(self, other, obj::oBrick) || Here(self, other, obj::oBlock)) Destroy(self, other);
}

}  // namespace

void Traps_RegisterRubble(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDrip_Create_0", DripCreate);
    table.AddEvent("qvs_Object_oLavaDrip_Create_0", LavaDripCreate);
    // In GameMaker's numbering Other_7 is the end of the animation and Other_0 is leaving the
    // room.
    table.AddEvent("qvs_Object_oLavaDrip_Other_7", Kill);
    table.AddEvent("qvs_Object_oLeaf_Create_0", LeafCreate);
    table.AddEvent("qvs_Object_oRubbleDarkSmall_Other_0", Kill);
    table.AddEvent("qvs_Object_oRubbleDark_Create_0", RubbleDarkCreate);
    table.AddEvent("qvs_Object_oRubbleDark_Step_0", RubbleDarkStep);
    table.AddEvent("qvs_Object_oRubbleDark_Other_0", Kill);
}
