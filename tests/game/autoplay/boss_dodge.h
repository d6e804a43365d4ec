// The boss room's fight as the autoplayer plays it: it does not fight the stone head, it keeps
// out from under it. The head jumps at the player, hovers over it and slams down; a body still
// under it then is crushed, protected or not.
#pragma once

#include <cstdint>

#include "tests/game/autoplay/autoplay.h"

namespace autoplay {

// The head as the player sees it: its top left (it is four tiles wide and high) and its state.
struct Head {
    double x = 0, y = 0;
    int status = 0;
};
inline constexpr int kHeadAloft = 2, kHeadHovers = 5, kHeadSlams = 6;

// The buttons for the next frame: at a run out from under the head while it is aloft, hovers
// or comes down near the body, under it to the side with more floor while it is high enough,
// else straight out; on the narrow side, under it to the other while it is high; away from it
// while it rests near; jumping where the floor ahead ends or a wall stands; nothing held
// otherwise. `width` is the room's; `grid` the room as last looked at (the head breaks its
// floor). A jump held on is the caller's to let go and press again.
uint32_t Dodge(const walk::Grid& grid, const Body& body, const Head& head, double width);

}  // namespace autoplay
