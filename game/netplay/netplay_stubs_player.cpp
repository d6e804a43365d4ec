// The follow query the player's key lookup calls, standing until the netplay package replaces
// it: the thin controller follows the one player in its `p_follow`, so the next followed
// player after `after` (default -1) is that one when it comes later and is a player, else -1.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* FollowNext(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const double after = argc >= 1 ? gm::ArgReal(argc, args, 0) : -1;
    const double followed = gm::GetOn(res::object::dp, "p_follow").Real();
    const double players = gm::GetOn(res::object::dp, "players").Real();
    const bool next = Real_CompiledGt(followed, after) && Real_CompiledGe(followed, 0) &&
                      Real_CompiledLt(followed, players);
    return gm::Return(result, next ? followed : -1);
}

}  // namespace

void Netplay_RegisterStubsPlayer(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_follow_next", FollowNext);
}
