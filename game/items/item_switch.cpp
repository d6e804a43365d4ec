// scrPlayerSwitchItem: the hands cycle from the carried item to a bomb, a rope and back, each
// bomb or rope counted out of its stock and back in, the carried item kept by its kind name.
#include "game/items/item_use.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using namespace item_use;

struct SStock {
    int script;  // scrPlayerBombs or scrPlayerRopes
    int object;
    bool sticks;  // made sticky for a stash that owns the paste
};

constexpr SStock kBombs{res::script::scrPlayerBombs, res::object::oBomb, true};
constexpr SStock kRopes{res::script::scrPlayerRopes, res::object::oRopeThrow, false};

Value Count(CObjectInstance* self, CObjectInstance* other, const SStock& stock) {
    return gm::Script(self, other, stock.script, {gm::Get(self, "index")});
}
bool Available(CObjectInstance* self, CObjectInstance* other, const SStock& stock) {
    return Count(self, other, stock).Truth();
}
void Change(CObjectInstance* self, CObjectInstance* other, const SStock& stock, double by) {
    const Value count = Count(self, other, stock);
    gm::Script(self, other, stock.script, {gm::Get(self, "index"), gm::Plus(count, by)});
}

// One out of the stock into the hands; its Step run at once when the hands were empty.
void TakeOut(CObjectInstance* self, CObjectInstance* other, const SStock& stock, bool step) {
    const Value made = gm::Call(self, other, "instance_create",
                                {gm::Get(self, "x"), gm::Get(self, "y"), stock.object});
    gm::Set(self, "holdItem", made);
    CObjectInstance* taken = gm::Instance(made.Int());
    if (stock.sticks && gm::Global("hasStickyBombs", gm::Get(self, "stash").Int()).Truth())
        gm::Set(taken, "sticky", 1);
    gm::Set(taken, "held", gm::Get(self, "index"));
    Change(self, other, stock, -1);
    gm::Set(self, "whoaTimer", gm::Get(self, "whoaTimerMax"));
    if (step && taken) gm::Call(taken, self, "event_perform", {3, 0});
}

void PutAway(CObjectInstance* self, CObjectInstance* item) {
    gm::Set(item, "held", 0);
    if (item) gm::Call(item, self, "instance_destroy");
}

void BringBackCarried(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrHoldItem, {gm::Get(self, "pickupItemType")});
}

// An item of the player's own goes away by name for the first bomb or rope in stock.
void SwitchFromItem(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item) {
    if (gm::Get(item, "heavy").Truth() || Real_CompiledNe(gm::GetReal(item, "cost"), 0)) return;
    bool away = false;
    if (Available(self, other, kBombs) || Available(self, other, kRopes)) {
        const Value type = gm::Get(item, "type");
        gm::Set(self, "pickupItemType", type);
        if (type.Is("Bow") && Real_ToInt64(gm::GetReal(self, "bowArmed")) > 0)
            gm::Script(self, other, res::script::scrFireBow);
        gm::Set(item, "held", 0);
        gm::Set(item, "breakPieces", 0);  // a jar or skull vanishes whole
        if (item) gm::Call(item, self, "instance_destroy");
        away = true;
    }
    // Read again: a bomb arrow may have taken the last bomb.
    if (Available(self, other, kBombs))
        TakeOut(self, other, kBombs, false);
    else if (Available(self, other, kRopes))
        TakeOut(self, other, kRopes, false);
    else if (away)
        gm::Set(self, "holdItem", 0);  // the hands must not name the item just destroyed
}

VMValue* SwitchItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    if (!gm::Get(self, "holdItem").Truth()) {
        if (Available(self, other, kBombs))
            TakeOut(self, other, kBombs, true);
        else if (Available(self, other, kRopes))
            TakeOut(self, other, kRopes, true);
        return result;
    }
    CObjectInstance* item = Held(self);
    const Value sprite = gm::Get(item, "sprite_index");
    if (Equal(sprite, res::sprite::sBombArmed)) return result;
    if (Equal(sprite, res::sprite::sBomb)) {
        Change(self, other, kBombs, 1);
        PutAway(self, item);
        if (Available(self, other, kRopes))
            TakeOut(self, other, kRopes, false);
        else
            BringBackCarried(self, other);
    } else if (Equal(sprite, res::sprite::sRopeEnd)) {
        Change(self, other, kRopes, 1);
        PutAway(self, item);
        BringBackCarried(self, other);
        gm::Script(self, other, res::script::trace, {gm::Get(self, "pickupItemType")});
    } else {
        SwitchFromItem(self, other, item);
    }
    return result;
}

}  // namespace

void Items_RegisterItemSwitch(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerSwitchItem", SwitchItem);
}
