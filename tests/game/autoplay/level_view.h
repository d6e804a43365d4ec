// The level as the autoplayer sees it: what the room holds now, read onto the walk grid.
#pragma once

#include "tests/game/autoplay/autoplay.h"

class CObjectInstance;

namespace autoplay {

// The room's blocks, platforms, ladders, water, lava and spikes, read as `self` sees them, on a
// grid of `columns` by `rows` tiles. Smash traps and thwomps leave their tiles to attack, so
// they are no ground; push blocks and trunks keep the grid's own flags.
walk::Grid ReadLevel(CObjectInstance* self, int columns, int rows);

// What the autoplayer reads of the player instance (none when null).
Body BodyOf(CObjectInstance* player);

}  // namespace autoplay
