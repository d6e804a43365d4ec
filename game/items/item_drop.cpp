// scrDropItem: a holder lets go of its item at given speeds, a drawn bow shooting first, and
// its own kind of item comes back into the hands.
#include "game/items/item_use.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;

VMValue* DropItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    if (!gm::Get(self, "holdItem").Truth()) return gm::Return(result, 0);
    CObjectInstance* item = item_use::Held(self);
    gm::Set(item, "held", 0);
    gm::Set(item, "xVel", gm::Arg(argc, args, 0));
    gm::Set(item, "yVel", gm::Arg(argc, args, 1));
    if (gm::Get(self, "bowArmed").Truth()) gm::Script(self, other, res::script::scrFireBow);
    const Value type = gm::Get(item, "type");
    const Value own = gm::Get(self, "pickupItemType");
    if (item_use::Equal(own, type)) {
        gm::Set(self, "holdItem", 0);
        gm::Set(self, "pickupItemType", "");
    } else {
        gm::Script(self, other, res::script::scrHoldItem, {own});
    }
    return result;
}

}  // namespace

void Items_RegisterItemDrop(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDropItem", DropItem);
}
