// The framework script dp_start calls, standing in until the netplay package replaces it: the
// player this machine shows is the stand-in controller's followed player.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* FollowNext(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    const gm::Value follow = gm::GetOn(res::object::dp, "p_follow");
    return gm::Return(result, follow.IsNumber() ? follow.Real() : 0.0);
}

}  // namespace

void Netplay_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_follow_next", FollowNext);
}
