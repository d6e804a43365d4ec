// oMagmaTrail: a blob's flame mark, gone at the end of its animation.
#include "game/creatures/creature.h"
#include "game/shared/game_code.h"

namespace {

void TrailCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.4);
}

}  // namespace

void Bosses_RegisterMagmaTrail(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMagmaTrail_Create_0", TrailCreate);
    table.AddEvent("qvs_Object_oMagmaTrail_Other_7", creature::Destroy);
}
