// The held-item rules a player's exit shares with the special doors of the boss level.
#include "game/player/player_exit_items.h"

#include <cstring>

#include "game/resource_index.h"

namespace {

using gm::Value;

// Settles an ordinary held item when its holder leaves: the type and flags read from the item
// decide whether it is let go, counted back into a supply or destroyed. Supplies are addressed by
// the player's index, but the slot of global.pickupItem by dp_index, so the two must not be
// swapped.
void SetPickup(CObjectInstance* self, const Value& kind) {
    gm::SetGlobal("pickupItem", kind, gm::Get(self, "dp_index").Int());
}

void DestroyItem(CObjectInstance* self, CObjectInstance* other, int32_t item) {
    gm::With(item, self, other,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
}

// One more of a counter script's supply for the player.
void ReturnToSupply(CObjectInstance* self, CObjectInstance* other, int counter) {
    // The counter script reads with one argument and writes with two: a count of 3 is read, then 4
    // is stored.
    const Value index = gm::Get(self, "index");
    const Value count = gm::Script(self, other, counter, {index});
    gm::Script(self, other, counter, {index, gm::Plus(count, 1.0)});
}

}  // namespace

bool PlayerExit_TextIs(const Value& value, const char* text) {
    return value.IsString() && std::strcmp(value.Text(), text) == 0;
}

void PlayerExit_PutAwayItem(CObjectInstance* self, CObjectInstance* other, int32_t item) {
    const Value type = gm::GetOn(item, "type");
    if (gm::GetOn(item, "heavy").Truth()) {
        // The heavy branch leaves global.pickupItem alone, so whatever the caller put there
        // stands.
        gm::SetOn(item, "held", 0);
    } else if (PlayerExit_TextIs(type, "Bomb")) {
        if (gm::GetOn(item, "armed").Truth()) {
            gm::SetOn(item, "held", 0);  // a lit bomb stays in the level
        } else {
            ReturnToSupply(self, other, res::script::scrPlayerBombs);
            DestroyItem(self, other, item);
        }
        // Lit or not, the bomb itself is not recorded; the player's own pickupItemType goes into
        // the slot instead.
        SetPickup(self, gm::Get(self, "pickupItemType"));
    } else if (PlayerExit_TextIs(type, "Rope")) {
        ReturnToSupply(self, other, res::script::scrPlayerRopes);
        DestroyItem(self, other, item);
        SetPickup(self, gm::Get(self, "pickupItemType"));
    } else {
        SetPickup(self, type);
        gm::With(item, self, other, [](CObjectInstance* s, CObjectInstance* o) {
            // Set ahead of instance_destroy, because the item's destroy code runs inside that
            // call.
            gm::Set(s, "breakPieces", 0);
            gm::Call(s, o, "instance_destroy");
        });
    }
}
