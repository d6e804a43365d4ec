// scrUseWhip: a swing object of the whip, machete or mattock made beside the player, bound to
// it by number and brought into place at once.
#include "game/items/item_use.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;

VMValue* UseWhip(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    const double side = gm::ArgReal(argc, args, 0);
    const Value made =
        gm::Call(self, other, "instance_create",
                 {gm::GetReal(self, "x") + side * 16, gm::Get(self, "y"), gm::Arg(argc, args, 1)});
    CObjectInstance* swing = gm::Instance(made.Int());
    gm::Set(swing, "sprite_index", gm::Arg(argc, args, 2));
    gm::Set(swing, "owner", gm::Get(self, "index"));
    if (swing) gm::Call(swing, self, "event_perform", {3, 0});
    if (gm::Arg(argc, args, 3).Truth()) item_use::PlayAt(self, other, "sndWhip");
    return gm::Return(result, made);
}

}  // namespace

void Items_RegisterMeleeSwing(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrUseWhip", UseWhip);
}
