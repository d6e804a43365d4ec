// The blast that ends a lit item: the explosion where it lies, flames with high graphics, the
// holder's hands emptied, the item gone.
#pragma once

class CObjectInstance;

namespace item_blast {

// `bleeds`: a body's one burst of blood comes between the explosion and the flames.
void Explode(CObjectInstance* self, CObjectInstance* other, bool bleeds);

}  // namespace item_blast
