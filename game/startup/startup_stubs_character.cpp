// The game controller's Step, standing until the controller package builds it in full: here
// it runs only the world step.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void GameStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::gameStepEvent);
}

}  // namespace

void Startup_RegisterStubsCharacter(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGame_Step_0", GameStep);
}
