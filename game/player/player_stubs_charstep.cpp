// The player's move the character step calls, standing in until the player's Step package
// lands: the plain mover.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* PlainMove(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    gm::Script(self, other, res::script::moveTo, {gm::Arg(argc, args, 0), gm::Arg(argc, args, 1)});
    return result;
}

}  // namespace

void Player_RegisterStubsCharstep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerMoveTo", PlainMove);
}
