// Putting things into the level around the players: a new player, a ball and chain fastened
// to a player, and the ghost let in at the edge of a player's view.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

VMValue* SpawnPlayer(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    return gm::Return(
        result, gm::Call(self, other, "instance_create",
                         {gm::Arg(argc, args, 0), gm::Arg(argc, args, 1), res::object::oPlayer1}));
}

VMValue* PlayerChains(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    const Value ball = gm::Call(self, other, "instance_create", {x, y, res::object::oBall});
    gm::Set(gm::Instance(ball.Int()), "owner", gm::Get(self, "index"));
    for (int link = 1; link <= 4; ++link) {
        const Value chain = gm::Call(self, other, "instance_create", {x, y, res::object::oChain});
        CObjectInstance* made = gm::Instance(chain.Int());
        gm::Set(made, "ball", ball);
        gm::Set(made, "linkVal", link);
    }
    return result;
}

// The target is the qualifying player farthest from the room's vertical centre line; the first
// found keeps a tie, and one on the line is never chosen.
VMValue* SpawnGhost(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    CObjectInstance* target = nullptr;
    double bestOffset = 0;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        if (Real_ToInt64(gm::GetReal(p, "visible")) < 1) return;
        if (VMValue_Equal(gm::Get(p, "sprite_index").Raw(), gm::Get(p, "sprExit").Raw())) return;
        const double offset = gm::GetReal(p, "x") - gm::GetReal(p, "room_width") * 0.5;
        if (Real_CompiledGt(std::fabs(offset), std::fabs(bestOffset))) {
            target = p;
            bestOffset = offset;
        }
    });
    if (!target) return result;
    const int view = gm::Get(target, "dp_index").Int();
    const double left = gm::GetReal(target, "view_xview", view);
    const double x = Real_CompiledGt(bestOffset, 0)
                         ? left + gm::GetReal(target, "view_wview", view) + 8
                         : left - 32;
    const double y = gm::GetReal(target, "view_yview", view) +
                     std::floor(gm::GetReal(target, "view_hview", view) * 0.5);
    gm::Call(self, other, "instance_create", {x, y, res::object::oGhost});
    gm::SetGlobal("ghostExists", 1);
    return result;
}

}  // namespace

void Player_RegisterSpawning(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrSpawnPlayer", SpawnPlayer);
    table.AddScript("qvs_Script_scrPlayerChains", PlayerChains);
    table.AddScript("qvs_Script_scrSpawnGhost", SpawnGhost);
}
