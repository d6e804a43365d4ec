// What the item base's events and the treasure base share: the depth behind the blocks, and
// the whip's knock on a resting piece.
#pragma once

class CObjectInstance;

namespace item_base {

// 101 behind the blocks, 51 in front of them while the player wears spectacles.
double BaseDepth();
// The player who swung the whip, when the whip knocks this piece: it is free, not moving
// sideways, not rising and not inside a solid; else null.
CObjectInstance* KnockedBy(CObjectInstance* self, CObjectInstance* whip);
// -1, 0 or 1: the side of `from` that the piece lies on.
double AwayFrom(CObjectInstance* self, CObjectInstance* from);

}  // namespace item_base
