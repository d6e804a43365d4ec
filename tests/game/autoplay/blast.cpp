// A bomb set down leaves the hands at the body's middle with a tenth of a throw's speed and
// rolls some 4 px the way the body faces before it rests, 4 px over its tile's floor, or stops
// against a block beside it. The blast is a picture 48 px across round the bomb's middle that
// breaks every block its frames touch: in the bomb's row and the one under it a tile to one side
// and two to the side it rolled to, a little less in the row over it, and the middle two or three
// tiles two rows down.
#include "tests/game/autoplay/blast.h"

#include <algorithm>
#include <cmath>

namespace autoplay {
namespace {

using walk::Grid;
using walk::Spot;

constexpr uint8_t kBreaks = walk::kSolid | walk::kPush;
// The blast's reach in pixels left and right of the bomb's middle, by tile row from the bomb's.
struct Reach {
    int row, left, right;
};
constexpr Reach kReach[] = {{-1, 20, 21}, {0, 24, 23}, {1, 24, 23}, {2, 13, 16}};
// A body walked to a tile stands up to 2 px off its middle; a bomb rolls 4 px, or stops with its
// middle this far inside the tile beside a block.
constexpr int kStandsOff = 2, kRoll = 4, kStopLeft = 6, kStopRight = 11;

bool Solid(const Grid& g, int c, int r) {
    return c >= 0 && r >= 0 && c < g.columns && r < g.rows && (g.At(c, r) & kBreaks) != 0;
}
bool Breakable(const Grid& g, int c, int r) {
    return c > 0 && r > 0 && c < g.columns - 1 && r < g.rows - 1 && Solid(g, c, r);
}

// The blocks broken by a bomb at rest with its middle `low` to `high` px from its tile's left
// edge: from every such rest (`surely`), or from some.
std::vector<Spot> BrokenFrom(const Grid& g, Spot at, int low, int high, bool surely) {
    std::vector<Spot> out;
    for (const Reach& reach : kReach) {
        const int r = at.row + reach.row;
        for (int c = at.column - 2; c <= at.column + 2; ++c) {
            // The tile's pixels from the bomb's tile's left edge, against the blast's reach from
            // every place the bomb may rest (`surely`) or from some place.
            const int left = 16 * (c - at.column), right = left + 15;
            const bool reached = surely ? high - reach.left <= right && low + reach.right >= left
                                        : low - reach.left <= right && high + reach.right >= left;
            if (reached && Breakable(g, c, r)) out.push_back({c, r});
        }
    }
    return out;
}

// Where the bomb's middle rests, in px from its tile's left edge, set down by a body whose middle
// is `x` px from it facing `side`: rolled 4 px that way, or stopped against a block beside it.
int RestOf(const Grid& g, Spot at, int x, int side) {
    int rest = x + (side < 0 ? -kRoll : kRoll);
    if (side < 0 && Solid(g, at.column - 1, at.row)) rest = std::max(rest, kStopLeft);
    if (side > 0 && Solid(g, at.column + 1, at.row)) rest = std::min(rest, kStopRight);
    return rest;
}

}  // namespace

std::vector<Spot> BlastBreaksFrom(const Grid& g, Spot at, double x, int facing) {
    const int rest = RestOf(g, at, int(std::lround(x)) - 16 * at.column, facing);
    return BrokenFrom(g, at, rest - 1, rest + 1, true);
}

std::vector<Spot> BlastBreaks(const Grid& g, Spot at, int side, bool surely) {
    if (side == 0) {
        // Either way: what both ways break surely, or what either may.
        const std::vector<Spot> left = BlastBreaks(g, at, -1, surely),
                                right = BlastBreaks(g, at, 1, surely);
        const auto inLeft = [&](Spot s) {
            return std::find(left.begin(), left.end(), s) != left.end();
        };
        std::vector<Spot> out = surely ? std::vector<Spot>{} : left;
        for (const Spot& s : right)
            if (surely == inLeft(s)) out.push_back(s);
        return out;
    }
    // The bomb's middle at rest, in pixels from the tile's left edge, at its lowest and highest.
    return BrokenFrom(g, at, RestOf(g, at, 8 - kStandsOff, side),
                      RestOf(g, at, 8 + kStandsOff, side), surely);
}

Grid WithBlast(const Grid& g, Spot at, int side, bool surely) {
    Grid out = g;
    for (const Spot& s : BlastBreaks(g, at, side, surely))
        out.Set(s.column, s.row, uint8_t(g.At(s.column, s.row) & ~kBreaks));
    return out;
}

}  // namespace autoplay
