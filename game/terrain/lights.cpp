// The hanging lamps and the tiki torch: lights that only animate, at half a frame per step.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void AnimateHalfSpeed(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0.5);
}

}  // namespace

void Terrain_RegisterLights(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLamp_Create_0", AnimateHalfSpeed);
    // The red lamp's Create is its own, not inherited; it does the same.
    table.AddEvent("qvs_Object_oLampRed_Create_0", AnimateHalfSpeed);
    table.AddEvent("qvs_Object_oTikiTorch_Create_0", AnimateHalfSpeed);
}
