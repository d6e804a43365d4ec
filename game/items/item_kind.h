// The opening of a plain item's Create: the parent's Create, then its kind, rest and box.
#pragma once

class CObjectInstance;

namespace item_kind {

void Become(CObjectInstance* self, CObjectInstance* other, const char* type, double left,
            double top, double right, double bottom);

}  // namespace item_kind
