// The held instance as the Step's upkeep and limp body reach it, and putting it down.
#include "game/player/player_step_hold.h"

#include <cstring>

#include "game/resource_index.h"

namespace player_step {

bool Holding(CObjectInstance* self) {
    return gm::Get(self, "holdItem").Truth();
}

gm::Value HeldGet(CObjectInstance* self, const char* name) {
    return gm::GetOn(gm::Get(self, "holdItem").Int(), name);
}

// The engine's write to an id without an instance is a run error; a load that is gone (used
// up, destroyed by its own events) must not stop the game, so the write is left out.
void HeldSet(CObjectInstance* self, const char* name, const gm::Value& value) {
    gm::Set(gm::Instance(gm::Get(self, "holdItem").Int()), name, value);
}

bool SameValue(const gm::Value& a, const gm::Value& b) {
    if (a.IsString() && b.IsString()) return std::strcmp(a.Text(), b.Text()) == 0;
    return VMValue_Equal(a.Raw(), b.Raw());
}

bool HeldTypeIs(CObjectInstance* self, const char* type) {
    return SameValue(HeldGet(self, "type"), gm::Value(type));
}

void PutDownHeld(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value pickup = gm::Get(self, "pickupItemType");
    if (SameValue(HeldGet(self, "type"), pickup)) {
        gm::Set(self, "holdItem", 0);
        gm::Set(self, "pickupItemType", "");
    } else {
        gm::Script(self, other, res::script::scrHoldItem, {pickup});
    }
}

}  // namespace player_step
