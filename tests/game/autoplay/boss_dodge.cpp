// Keeping out from under the boss room's head.
#include "tests/game/autoplay/boss_dodge.h"

#include <cmath>

namespace autoplay {

uint32_t Dodge(const walk::Grid& grid, const Body& body, const Head& head, double width) {
    // The head's box is 60 px wide about its middle and 64 high, the body's 10 wide and 16
    // high: clear of it at 40 px apart, or with its bottom over the body's top. A margin is kept
    // for the head's drift, and a wider one while it rests, for its next jump.
    constexpr double kClear = 56, kKeepOff = 112, kWall = 16, kUnder = 14;
    const double middle = head.x + 32, gap = body.x - middle;
    const bool aloft =
        head.status == kHeadAloft || head.status == kHeadHovers || head.status == kHeadSlams;
    const bool high = aloft && head.status != kHeadSlams && head.y + 64 < body.y - 8 - kUnder;
    // The side beside the head with more floor, to keep to.
    const double roomLeft = middle - 32 - kWall, roomRight = width - kWall - (middle + 32);
    const int side = roomLeft > roomRight ? -1 : 1;
    int dir = 0;
    if (aloft && std::fabs(gap) < kClear) {
        // Under it while it is high to the roomier side, else straight out from under it.
        dir = high ? side : gap < 0 ? -1 : 1;
    } else if (gap * side < 0 && high) {
        dir = side;  // cornered on the narrow side: through under it while it is high
    } else if (std::fabs(gap) < kKeepOff) {
        dir = gap < 0 ? -1 : 1;
    }
    if (dir == 0) return 0;
    uint32_t held = (dir < 0 ? kLeft : kRight) | kRun;
    // A hole the head slammed into the floor is jumped, and so is the wall of one the body is in.
    const walk::Spot at = SpotOf(body);
    const int ahead = int(std::floor((body.x + dir * 10) / 16));
    const auto solid = [&](int c, int r) {
        return c < 0 || c >= grid.columns || r >= grid.rows ||
               (r >= 0 && (grid.At(c, r) & walk::kSolid));
    };
    if (body.state != kClimbing && (!solid(ahead, at.row + 1) || solid(ahead, at.row)))
        held |= kJump;
    return held;
}

}  // namespace autoplay
