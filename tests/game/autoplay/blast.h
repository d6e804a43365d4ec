// Where a bomb a body sets down comes to rest, and which blocks its blast breaks there.
#pragma once

#include <vector>

#include "tests/game/templates/walk_grid.h"

namespace autoplay {

// The blocks broken by a bomb set down by a body standing at `at` facing `side` (-1 left, 1
// right, 0 either): those broken wherever in its tile the body stands (`surely`), or those broken
// from somewhere in it. The level's edge holds.
std::vector<walk::Spot> BlastBreaks(const walk::Grid& grid, walk::Spot at, int side, bool surely);
// The blocks surely broken by a bomb set down by a body whose middle is at `x` px facing `facing`
// in the tile `at`, within a pixel either way of where it rests from there.
std::vector<walk::Spot> BlastBreaksFrom(const walk::Grid& grid, walk::Spot at, double x,
                                        int facing);
// The grid after that blast, with only the blocks it surely breaks gone (or, not `surely`, every
// block it may break).
walk::Grid WithBlast(const walk::Grid& grid, walk::Spot at, int side, bool surely = true);

}  // namespace autoplay
