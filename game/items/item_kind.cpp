// The opening every plain item's Create shares.
#include "game/items/item_kind.h"

#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace item_kind {

// Runs the inherited Create first, so the type and box set afterwards replace whatever the parent
// assigned. An item with further fields sets them after this call.
void Become(CObjectInstance* self, CObjectInstance* other, const char* type, double left,
            double top, double right, double bottom) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", type);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {left, top, right, bottom});
}

}  // namespace item_kind
