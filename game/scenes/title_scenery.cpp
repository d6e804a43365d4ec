// The title room's start door: a drawn sprite with a ladder bound under it, as every door has.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void StartDoorCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Script(self, other, res::script::scrDoorBind);
}

}  // namespace

void Scenes_RegisterTitleScenery(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oXStart_Create_0", StartDoorCreate);
}
