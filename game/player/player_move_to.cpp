// scrPlayerMoveTo: the player's mover, which slips past a ceiling corner it jumps into.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

bool CeilingAbove(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isCollisionTop, {1}).Truth();
}

// Tries 3 pixels left, then 3 right, and keeps the first free place; blocked at both, the
// player stays where it was.
VMValue* PlayerMoveTo(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    const gm::Value dx = gm::Arg(argc, args, 0), dy = gm::Arg(argc, args, 1);
    if (Real_CompiledLt(dy.Real(), 0) && CeilingAbove(self, other)) {
        gm::Increase(self, "x", -3);
        if (CeilingAbove(self, other)) {
            gm::Increase(self, "x", 6);
            if (CeilingAbove(self, other)) gm::Increase(self, "x", -3);
        }
    }
    gm::Script(self, other, res::script::moveTo, {dx, dy});
    return result;
}

}  // namespace

void Player_RegisterMoveTo(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerMoveTo", PlayerMoveTo);
}
