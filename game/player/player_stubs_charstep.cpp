// Player scripts the character step calls, standing in until the player package lands:
// every player reads the first stash, and the player's move is the plain mover.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* FirstStash(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

VMValue* PlainMove(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    gm::Script(self, other, res::script::moveTo, {gm::Arg(argc, args, 0), gm::Arg(argc, args, 1)});
    return result;
}

}  // namespace

void Player_RegisterStubsCharstep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_findStash", FirstStash);
    table.AddScript("qvs_Script_scrPlayerMoveTo", PlainMove);
}
