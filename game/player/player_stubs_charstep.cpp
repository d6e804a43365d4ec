// Player scripts the character step calls, standing in until the player package lands:
// every player reads the first stash.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* FirstStash(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Player_RegisterStubsCharstep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_findStash", FirstStash);
}
