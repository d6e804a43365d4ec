// The autoplayer's planner over the walk grid and its executor of moves on the player's buttons.
#include "tests/game/autoplay/autoplay.h"

#include "tests/game/autoplay/blast.h"
#include "tests/game/autoplay/creatures.h"
#include "tests/game/autoplay/hazards.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <queue>
#include <sstream>

namespace autoplay {
namespace {

using walk::Grid;
using walk::Spot;

constexpr uint8_t kWall = walk::kSolid | walk::kPush | walk::kLava | walk::kTree;
constexpr uint8_t kUnder = walk::kSolid | walk::kPush | walk::kTree | walk::kPlatform;
constexpr int kLongestJump = 7, kDeepestLanding = 8, kMostRunUp = 3, kRopeTiles = 7,
              kRopeTries = 24, kBombTries = 40, kFarthestOffLine = 3;
// A bomb's fuse burns 120 frames; its blast hurts a body within about two tiles of it.
constexpr int kFuse = 120, kBlastClear = 3;
// The most a move waits for a creature closing in to come into the whip's reach.
constexpr int kGuardFrames = 90;
// A jump rises as long as it is held, this many frames at most.
constexpr int kFullJumpFrames = 10;
constexpr double kHalfWidth = 5;  // the player's box reaches this far either side of x
constexpr double kAirDrift = 4;   // a body let go aloft drifts on this many times its speed

// Thrown out of a move the body broke off to run from a strike.
struct BrokenOff {};

// A yeti king in the middle of its roar.
bool Roaring(const Hazards& now) {
    return std::any_of(now.begin(), now.end(), [](const Hazard& h) {
        return h.kind == Hazard::kYeti && h.status == kYetiRoars;
    });
}

bool Inside(const Grid& g, Spot s) {
    return s.column >= 0 && s.column < g.columns && s.row >= 0 && s.row < g.rows;
}
bool Blocked(const Grid& g, int c, int r) {
    return r >= g.rows || (g.At(c, r) & kWall) != 0;
}
bool Deadly(const Grid& g, int c, int r) {
    return (g.At(c, r) & (walk::kLava | kSpikes)) != 0;
}
// A spring pad, kept clear as lava is, but flown over as spikes are (see ReadLevel).
bool Spring(const Grid& g, int c, int r) {
    return (g.At(c, r) & (walk::kLava | kSpikes)) == (walk::kLava | kSpikes);
}
bool Climbable(const Grid& g, int c, int r) {
    return !Blocked(g, c, r) && (g.At(c, r) & walk::kClimb) != 0;
}
bool Water(const Grid& g, int c, int r) {
    return !Blocked(g, c, r) && (g.At(c, r) & walk::kWater) != 0;
}
// Ground under the tile: a block or a platform (a ladder's top is one; a rope's or vine's is
// not).
bool Floor(const Grid& g, int c, int r) {
    return r + 1 < g.rows && (g.At(c, r + 1) & kUnder) != 0;
}
// Spikes impale only a body falling onto them: they are walked into and along, never landed on.
bool Stand(const Grid& g, int c, int r) {
    return r >= 0 && !Blocked(g, c, r) && (g.At(c, r) & walk::kLava) == 0 && Floor(g, c, r);
}
bool Landing(const Grid& g, int c, int r) {
    return Stand(g, c, r) && !Deadly(g, c, r);
}

// Where a body dropped into (c, r) comes to rest: the first tile down with ground under it or
// water in it; -1 when it falls out of the level or onto something deadly. How far is the
// caller's to weigh (see FallCost).
int FallTo(const Grid& g, int c, int r) {
    for (int y = r;; ++y) {
        if (y >= g.rows || Blocked(g, c, y) || Deadly(g, c, y)) return -1;
        if (Stand(g, c, y) || Water(g, c, y)) return y;
    }
}

// The tiles a jump from (c, r) to (tc, tr) passes must be open: the take-off column up to the
// jump's top, every column between at the top, and the landing column down from it. Spikes kill
// a protected player too, so an arc keeps clear of them but for those on the floor it flies over,
// as it does a spring pad there.
bool ArcOpen(const Grid& g, int c, int r, int tc, int tr) {
    const int d = tc > c ? 1 : -1, m = std::abs(tc - c);
    // A jump rises a tile over its lower end at least, but one up onto a ledge beside it need
    // not clear the tile over the ledge.
    const int top = std::min(r, tr) - (m >= 3 || tr >= r ? 1 : 0);
    for (int i = 0; i <= m; ++i) {
        const int column = c + d * i;
        const bool between = i > 0 && i < m;
        const int low = i == 0 ? r : i == m ? tr : std::min(r, tr);
        for (int y = top; y <= low; ++y) {
            if (y < 0 || (Blocked(g, column, y) && !(between && y == low && Spring(g, column, y))))
                return false;
            // A platform on the way down the landing column catches the body above its mark.
            if (i == m && y < tr && (g.At(column, y + 1) & kUnder)) return false;
            // Spikes on the floor between are flown over, and those taken off from left.
            if (Deadly(g, column, y) && !(between && y == low) && !(i == 0 && y == r)) return false;
        }
    }
    return true;
}

// Frame k of a measured path, the path's last speed kept on past its end.
double Along(const std::vector<float>& path, int k) {
    const int n = int(path.size());
    if (k < n) return path[size_t(k)];
    const double speed = n > 1 ? path[size_t(n - 1)] - path[size_t(n - 2)] : path[0];
    return path[size_t(n - 1)] + speed * (k - n + 1);
}

// The body's middle frame by frame through a jump from (c, r) toward column tc: steered flat out
// toward the landing column's middle, then held there, along the player's measured paths for the
// run-up it takes. `visit(x, y, rising, over)` is told each frame (`over` once the body is above
// the landing column's middle) until it answers false. A run-up of kOffLadder is a jump off a
// ladder or rope from its line, which rises as one off a hang.
constexpr int kOffLadder = -1;
template <typename F>
void Fly(int c, int r, int tc, int runUp, F visit) {
    const walk::Moves& p = walk::PlayerMoves();
    const int d = tc > c ? 1 : -1, m = std::abs(tc - c);
    const bool run = runUp > 0, fast = run && m >= 4, ladder = runUp == kOffLadder;
    const std::vector<float>& xs = !run ? p.restX : fast ? p.runX : p.walkX;
    const std::vector<float>& ys = ladder ? p.hangJumpY
                                   : !run ? p.restJumpY
                                   : fast ? p.runJumpY
                                          : p.walkJumpY;
    const double x0 = 16.0 * c + 8 + d * (ladder ? 0 : run ? 4 : m == 1 ? 2 : 3), y0 = 16.0 * r + 8;
    const double far = std::fabs(16.0 * tc + 8 - x0);
    for (int k = 1; k < 120; ++k) {
        const double dx = std::min(Along(xs, k), far);
        if (!visit(x0 + d * dx, y0 + Along(ys, k), Along(ys, k) <= Along(ys, k - 1), dx >= far))
            return;
    }
}

// A jump down comes down over the columns before its mark, and a floor met there on the way
// down holds the body instead.
bool ComesDownThere(const Grid& g, int c, int r, int tc, int tr, int runUp) {
    bool there = true;
    Fly(c, r, tc, runUp, [&](double x, double y, bool rising, bool over) {
        if (over || y > 16.0 * tr + 8) return false;  // the landing column's own fall is ArcOpen's
        if (rising) return true;
        const int feet = int(std::floor((y + 8) / 16));
        for (int column = int(std::floor((x - 5) / 16)); column <= int(std::floor((x + 4.99) / 16));
             ++column)
            if (column != tc && feet >= 0 && feet < g.rows && (g.At(column, feet) & kUnder) &&
                !(g.At(column, feet - 1) & kWall))
                there = false;
        return there;
    });
    return there;
}

// Spikes impale a body that comes down onto their points (the tile's lowest 13 rows) with its
// box, which reaches 4 pixels either side of its middle and from 4 over it to its feet, 8 under.
// A jump whose path comes down so on its way, with two pixels either side for the steering's
// error, is not planned; over the landing column the executor holds the body at the middle.
bool SpikedOnTheWayDown(const Grid& g, int c, int r, int tc, int tr, int runUp) {
    constexpr double kMargin = 2;
    bool met = false;
    Fly(c, r, tc, runUp, [&](double x, double y, bool rising, bool over) {
        if (y > 16.0 * tr + 8) return false;
        if (rising) return true;
        const double side = 4 + (over ? 0 : kMargin);
        for (int column = int(std::floor((x - side) / 16));
             column <= int(std::floor((x + side) / 16)); ++column)
            for (int row = int(std::floor((y - 4) / 16)); row <= int(std::floor((y + 8) / 16));
                 ++row)
                if (Inside(g, {column, row}) && (g.At(column, row) & kSpikes) &&
                    y + 8 >= 16.0 * row + 3 && y - 4 <= 16.0 * row + 15)
                    met = true;
        return !met;
    });
    return met;
}

// A block met by the head on the way up ends the rise: the body falls from where it touched. One
// met by its corner, ahead of the column the body is in, stops it sideways too, and it sets off
// again from rest; one met from under goes on sideways as it was. A jump so bumped that comes
// down to its mark's height before its middle is over the landing column falls short of it, into
// the gap where no floor there holds it (on a floor short of the mark the body looks again). A
// ceiling over the take-off itself is left to the executor, which jumps short or from the floor's
// edge under it.
bool BumpedShort(const Grid& g, int c, int r, int tc, int tr, int runUp) {
    if (Blocked(g, c, r - 2)) return false;
    const walk::Moves& p = walk::PlayerMoves();
    const int d = tc > c ? 1 : -1;
    const double mark = 16.0 * tr + 8, landing = 16.0 * tc + 8;
    double lastX = 16.0 * c + 8, lastY = 16.0 * r + 8, topX = 0, topY = 0;
    int since = -1;  // frames since the bump; -1 while the rise goes on
    bool stopped = false, shortOf = false;
    Fly(c, r, tc, runUp, [&](double x, double y, bool rising, bool) {
        if (since < 0 && rising && y < lastY) {
            const int head = int(std::floor((y - 8) / 16));
            for (int column = int(std::floor((x - 5) / 16));
                 column <= int(std::floor((x + 4.99) / 16)) && since < 0; ++column)
                if (column != c && head >= 0 && Blocked(g, column, head)) {
                    since = 0;
                    topX = lastX, topY = lastY;
                    stopped = d * (column - int(std::floor(lastX / 16))) > 0;
                }
        }
        lastX = x, lastY = y;
        if (since < 0) return rising;
        const double atY = topY + (since > 0 ? Along(p.fallY, since - 1) : 0);
        double atX = stopped ? topX + d * Along(p.restX, since) : x;
        if (d * (atX - landing) > 0) atX = landing;
        ++since;
        if (atY < mark) return true;
        const int down = int(std::floor(atX / 16));
        shortOf = down != tc && !Stand(g, down, tr) && !Stand(g, down, r);
        return false;
    });
    return shortOf;
}

// A jump up onto a platform (a branch, a ladder's top) with no block under it lands only when the
// body is over the landing column before its feet come down past the platform's top: later it
// falls on past it.
bool OverThePlatformInTime(const Grid& g, int c, int r, int tc, int tr, int runUp) {
    if (tr >= r || Blocked(g, tc, tr + 1)) return true;
    bool made = false;
    Fly(c, r, tc, runUp, [&](double, double y, bool rising, bool over) {
        if (over) {
            made = y <= 16.0 * tr + 8;
            return false;
        }
        return rising || y <= 16.0 * tr + 8;
    });
    return made;
}

// Under a ceiling two tiles over its take-off a jump level or down is a hop (see PlayMove): its
// head meets the ceiling some 18 px up and it is back down at its take-off's height in ten frames,
// not the full jump's sixteen, whatever the ceiling beyond. It lands where its middle is over the
// landing column by the time it comes down to the landing's height; short of it, over a floor
// there, the body looks again from that floor, but over a gap it falls.
bool HopReaches(const Grid& g, int c, int r, int tc, int tr, int runUp) {
    const int d = tc > c ? 1 : -1, m = std::abs(tc - c);
    if (!Blocked(g, c, r - 2) || m < 2 || tr < r) return true;
    // The body's middle from the jump's first frame, measured on the player under such a ceiling.
    static const std::vector<float> kHopY = {-4,  -8, -12, -15, -17, -18, -16, -14,
                                             -10, -6, 0,   6,   14,  22,  32,  42};
    const walk::Moves& p = walk::PlayerMoves();
    const bool run = runUp > 0, fast = run && m >= 4;
    const std::vector<float>& xs = !run ? p.restX : fast ? p.runX : p.walkX;
    const double x0 = 16.0 * c + 8 + d * (run ? 4 : 3), landing = 16.0 * tc + 8;
    // The body leaves the floor some 4 px behind the path measured from its mark.
    constexpr double kLag = 4;
    for (int k = 1; k < 60; ++k) {
        const double x = x0 + d * (Along(xs, k) - kLag);
        if (Along(kHopY, k) > 16.0 * (tr - r)) {
            const int down = int(std::floor(x / 16));
            return down == tc || Stand(g, down, tr) || Stand(g, down, r);
        }
        if (d * (x - landing) >= -4) return true;
    }
    return false;
}

// Spikes or lava under the columns a jump from (c, r) to (tc, tr) passes between, within a few
// tiles under its lower end.
bool OverDeadly(const Grid& g, int c, int r, int tc, int tr) {
    const int d = tc > c ? 1 : -1;
    for (int column = c + d; column != tc; column += d)
        for (int y = std::min(r, tr); y <= std::max(r, tr) + 3 && y < g.rows; ++y) {
            if (Blocked(g, column, y)) break;
            if (Deadly(g, column, y)) return true;
        }
    return false;
}

// Spikes, lava or the level's open bottom where a body falls down any column a jump from
// (c, r) to column tc passes after its take-off, the landing column's too.
bool FallsOntoDeadly(const Grid& g, int c, int r, int tc, int tr) {
    const int d = tc > c ? 1 : -1;
    for (int column = c + d;; column += d) {
        int y = std::min(r, tr);
        while (y < g.rows && !Blocked(g, column, y) && !Deadly(g, column, y))
            ++y;
        if (y >= g.rows || Deadly(g, column, y)) return true;
        if (column == tc) return false;
    }
}

// A jump three tiles across or more comes in too fast to stop on its landing's tile for sure: with
// spikes or lava just past it in its row, a way round is worth a long detour (a jump that lands
// a tile beyond is a death, not a miss).
int Overshoot(const Grid& g, int tc, int tr, int d, int across) {
    constexpr int kDetour = 60;
    return across >= 3 && Inside(g, {tc + d, tr}) && Deadly(g, tc + d, tr) ? kDetour : 0;
}

// The row a jump with up held catches the ladder, rope or vine of column tc at: the first frame
// the body's middle is within 4 pixels of the climbing line with the climbable a half tile over
// it (-1: none, or the body stopped on the way by a block's corner). A rise cut short by a
// ceiling comes to the line lower.
int CatchRow(const Grid& g, int c, int r, int tc, int runUp) {
    const walk::Moves& p = walk::PlayerMoves();
    const int d = tc > c ? 1 : -1;
    int row = -1;
    bool unsure = false;
    double lastX = 16.0 * c + 8, lastY = 16.0 * r + 8, topY = 0;
    int since = -1;  // frames since the head met a block; -1 while the rise goes on
    Fly(c, r, tc, runUp, [&](double x, double flown, bool rising, bool over) {
        // A block met by the head on the way up ends the rise: the body falls from there, going
        // on sideways as it was, but for a block met by its corner ahead, which stops it too.
        if (since < 0 && rising && flown < lastY) {
            const int head = int(std::floor((flown - 8) / 16));
            for (int column = int(std::floor((x - 5) / 16));
                 column <= int(std::floor((x + 4.99) / 16)) && since < 0; ++column)
                if (column != c && head >= 0 && Blocked(g, column, head)) {
                    if (d * (column - int(std::floor(lastX / 16))) > 0) unsure = true;
                    since = 0;
                    topY = lastY;
                }
            if (unsure) return false;
        }
        lastX = x;
        const double y = since < 0 ? flown : topY + (since > 0 ? Along(p.fallY, since - 1) : 0);
        if (since >= 0) ++since;
        if (since < 0) lastY = flown;
        if (std::fabs(x - (16.0 * tc + 8)) >= 4) return !over;
        const int hand = int(std::floor((y - 8) / 16));
        if (hand >= 0 && hand < g.rows && (g.At(tc, hand) & walk::kClimb))
            row = int(std::floor(y / 16));
        return row < 0 && y < 16.0 * g.rows;
    });
    return unsure ? -1 : row;
}

// The row a jump off a ladder or rope at (c, r) toward column tc comes down in: from the first
// frame it falls over the landing column's middle, straight down to what holds it (-1: nothing
// does, or the body is already below the floor it would land on).
int LineJumpRow(const Grid& g, int c, int r, int tc) {
    int row = -1;
    Fly(c, r, tc, kOffLadder, [&](double, double y, bool rising, bool over) {
        if (!over || rising) return y < 16.0 * g.rows;
        const int at = int(std::floor(y / 16));
        if (at < 0 || at >= g.rows || Blocked(g, tc, at)) return false;
        const int down = FallTo(g, tc, at);
        if (down >= 0 && !(down == at && y > 16.0 * at + 12)) row = down;
        return false;
    });
    return row;
}

// A landing hurts a protected player too: a drop of 8 tiles takes a life, of 18 two, and one far
// longer all of them. No move drops farther than kDeadlyFall but where a player with three lives
// or more has no other way left (kTwoLivesFall). A life is worth a long way round: four of them
// end the run.
constexpr int kHurtingFall = 8, kDeadlyFall = 17, kTwoLivesFall = 25;
int FallCost(int tiles) {
    return tiles + (tiles >= kHurtingFall ? 400 : 0) + (tiles > kDeadlyFall ? 800 : 0);
}

double Middle(int column) {
    return 16.0 * column + 8;
}

// A rope is taken hold of by a body from this far left of its column's middle to just short of
// this far right.
constexpr double kRopeReach = 2;

uint32_t Toward(int dir) {
    return dir < 0 ? kLeft : dir > 0 ? kRight : 0u;
}

// A jump that lands beside the exit, heading for it, may carry on into the door's tile: the
// door is held on the way, so the body goes in there rather than lingering by the spears.
bool CarriesInto(const Move& m, Spot goal) {
    return m.kind == MoveKind::kJump && m.dir != 0 && m.to.row == goal.row &&
           goal.column - m.to.column == m.dir;
}

bool OnGround(const Body& b) {
    return (b.state == kStanding || b.state == kRunning || b.state == kDucking || b.state == 13) &&
           std::fabs(b.yVel) < 0.01;
}

// The grid as its text shows it, spikes drawn as lava.
Grid Shown(const Grid& g) {
    Grid out = g;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (g.At(c, r) & kSpikes) out.Set(c, r, uint8_t(g.At(c, r) | walk::kLava));
    return out;
}

}  // namespace

walk::Spot SpotOf(const Body& body) {
    return {int(std::floor(body.x / 16)), int(std::floor(body.y / 16))};
}

const char* Name(MoveKind kind) {
    switch (kind) {
        case MoveKind::kWalk:
            return "walk";
        case MoveKind::kWalkOff:
            return "walk off";
        case MoveKind::kCrawlOff:
            return "crawl off";
        case MoveKind::kJump:
            return "jump";
        case MoveKind::kClimb:
            return "climb";
        case MoveKind::kLadderOff:
            return "jump off ladder";
        case MoveKind::kSwim:
            return "swim";
        case MoveKind::kCatch:
            return "catch";
    }
    return "?";
}

std::string Describe(const Move& move) {
    std::ostringstream out;
    out << Name(move.kind) << " (" << move.from.column << "," << move.from.row << ")->("
        << move.to.column << "," << move.to.row << ")";
    if (move.runUp) out << " run " << move.runUp;
    return out.str();
}

std::vector<std::pair<double, double>> Path(const Grid& g, const Move& move) {
    std::vector<std::pair<double, double>> out;
    const int c = move.from.column, r = move.from.row, tc = move.to.column;
    const int runUp = (move.kind == MoveKind::kCatch || move.kind == MoveKind::kLadderOff) &&
                              Climbable(g, c, r) && !Stand(g, c, r)
                          ? kOffLadder
                          : move.runUp;
    const double mark = 16.0 * move.to.row + 8;
    Fly(c, r, tc, runUp, [&](double x, double y, bool rising, bool over) {
        out.push_back({x, y});
        return !(over && !rising && y >= mark) && y < 16.0 * g.rows;
    });
    return out;
}

Steering SteeringIn(const Grid& g) {
    return g.area == kTempleArea ? Steering::kDrift : Steering::kBrake;
}

int JumpReach(int rise, int runUp, Steering steering) {
    // Tiles aside the jump lands at, measured on the player: from a standstill, after one tile
    // of run, after two or more (the running speed). Let go on its drift the body keeps its
    // speed to the end, where the brake's last frames take it off: a tile farther mostly.
    static constexpr int kBraked[3][3] = {{4, 6, 6}, {4, 5, 5}, {3, 5, 4}};
    static constexpr int kDrifting[3][3] = {{5, 7, 7}, {4, 6, 6}, {4, 6, 6}};
    if (rise < 0) rise = 0;
    if (rise > 2) return 0;
    const auto& reach = steering == Steering::kDrift ? kDrifting : kBraked;
    return reach[rise][std::min(runUp, 2)];
}

std::pair<int, int> ReachOverAWall(int wall, int rise, Steering steering) {
    // Measured on the player. Two up over a block one high, a landing two tiles aside is met
    // too late: the body comes down on the block's top. Let go on its drift, the body goes a
    // tile farther over a block one high.
    const int farther = steering == Steering::kDrift ? 1 : 0;
    if (wall == 1 && rise == 1) return {2, 3 + farther};
    if (wall == 1 && rise == 2) return {3, 3 + farther};
    if (wall == 2 && rise == 2) return {2, 2};
    return {0, 0};
}

std::vector<Move> MovesFrom(const Grid& g, Spot s, int deepest) {
    std::vector<Move> out;
    const int c = s.column, r = s.row;
    if (!Inside(g, s) || Blocked(g, c, r)) return out;
    const auto add = [&](MoveKind kind, Spot to, int dir, int cost, int runUp = 0) {
        out.push_back({kind, s, to, dir, runUp, cost});
    };
    if (Stand(g, c, r)) {
        for (int d : {-1, 1}) {
            if (Blocked(g, c + d, r)) continue;
            if (Stand(g, c + d, r)) {
                add(MoveKind::kWalk, {c + d, r}, d, 1);
                continue;
            }
            const int y = FallTo(g, c + d, r);
            if (y < 0) continue;
            if (y - r > deepest) continue;
            add(MoveKind::kWalkOff, {c + d, y}, d, 2 + FallCost(y - r));
            add(MoveKind::kCrawlOff, {c + d, y}, d, 8 + FallCost(y - r - 1));
        }
        for (int d : {-1, 1})
            for (int m = 1; m <= kLongestJump; ++m)
                for (int tr = r - 2; tr <= r + kDeepestLanding; ++tr) {
                    const int tc = c + d * m, rise = r - tr;
                    if (m == 1 && rise <= 0) continue;  // a walk or a walk off
                    if (!Landing(g, tc, tr) || !ArcOpen(g, c, r, tc, tr)) continue;
                    // A jump over spikes or lava, where falling short kills, keeps a tile of
                    // its reach spare.
                    // So does one two tiles up over a deadly fall: it comes down short at
                    // the far end of its reach. Nor is a jump down over them given the carry
                    // of its longer fall, which comes short of it as often as not.
                    const int spare = OverDeadly(g, c, r, tc, tr) ||
                                              (rise >= 2 && FallsOntoDeadly(g, c, r, tc, tr))
                                          ? 1
                                          : 0;
                    // From a standstill a jump one up carries a pixel or so past the near edge
                    // of its farthest landing: over a fall into spikes, lava or the open bottom
                    // it keeps a tile spare too, and a run-up gives it the margin.
                    const int standingSpare =
                        rise == 1 && !spare && FallsOntoDeadly(g, c, r, tc, tr) ? 1 : 0;
                    // Over a block beside the take-off a run-up carries nothing (a spring pad
                    // there is flown over, no block).
                    const auto walled = [&](int y) {
                        return Blocked(g, c + d, y) && !Spring(g, c + d, y);
                    };
                    const int wall = m >= 2 && walled(r) ? (walled(r - 1) ? 2 : 1) : 0;
                    const std::pair<int, int> over = ReachOverAWall(wall, rise, SteeringIn(g));
                    if (wall > 0 && m < over.first) continue;
                    int runUp = 0;
                    const auto reach = [&](int k) {
                        return (wall > 0 ? over.second : JumpReach(rise, k, SteeringIn(g))) +
                               (rise < 0 && !spare ? -rise / 2 : 0) - spare -
                               (k == 0 ? standingSpare : 0);
                    };
                    while (runUp <= kMostRunUp &&
                           (reach(runUp) < m || !OverThePlatformInTime(g, c, r, tc, tr, runUp) ||
                            !HopReaches(g, c, r, tc, tr, runUp)))
                        ++runUp;
                    if (runUp > kMostRunUp || (wall > 0 && runUp > 0)) continue;
                    bool room = true;  // the run-up is ground the body runs along
                    for (int k = 1; k <= runUp && room; ++k)
                        room = Stand(g, c - d * k, r);
                    if (!room) continue;
                    if (rise < 0 && !ComesDownThere(g, c, r, tc, tr, runUp)) continue;
                    if (SpikedOnTheWayDown(g, c, r, tc, tr, runUp)) continue;
                    // Bumped short by a block over the way, a faster run-up may still carry the
                    // body over.
                    if (BumpedShort(g, c, r, tc, tr, runUp)) {
                        if (wall > 0) continue;
                        const auto carries = [&](int k) {
                            return !BumpedShort(g, c, r, tc, tr, k) &&
                                   (rise >= 0 || ComesDownThere(g, c, r, tc, tr, k)) &&
                                   !SpikedOnTheWayDown(g, c, r, tc, tr, k);
                        };
                        int faster = runUp + 1;
                        while (faster <= kMostRunUp && Stand(g, c - d * faster, r) &&
                               !carries(faster))
                            ++faster;
                        if (faster > kMostRunUp || !Stand(g, c - d * faster, r)) continue;
                        runUp = faster;
                    }
                    // A jump down falls from above its take-off: about two tiles more.
                    if (rise < 0 && 2 - rise > deepest) continue;
                    const int fall = rise < 0 ? FallCost(2 - rise) + rise - 2 : 0;
                    add(MoveKind::kJump, {tc, tr}, d,
                        m + 3 + std::max(rise, 0) + 2 * runUp + fall + Overshoot(g, tc, tr, d, m),
                        runUp);
                }
        // Up held on the way catches a ladder, rope or vine wherever the body meets its column:
        // the least run-up that meets it.
        for (int d : {-1, 1})
            for (int m = 1; m <= kLongestJump; ++m) {
                const int tc = c + d * m;
                // A run-up stops dead against a block beside the take-off (a spring pad there is
                // flown over): the catch over it is taken standing.
                const bool walled = m >= 2 && Blocked(g, c + d, r) && !Spring(g, c + d, r);
                for (int runUp = 0; runUp <= kMostRunUp; ++runUp) {
                    if (runUp > 0 && (walled || !Stand(g, c - d * runUp, r))) break;
                    const int tr = CatchRow(g, c, r, tc, runUp);
                    if (tr < 0 || tr > r + kDeepestLanding || Stand(g, tc, tr) ||
                        !ArcOpen(g, c, r, tc, tr) ||
                        (tr > r && !ComesDownThere(g, c, r, tc, tr, runUp)))
                        continue;
                    // Far across and two up, a catch is missed as often as made: not over a
                    // deadly fall.
                    if (m >= 4 && r - tr >= 2 && FallsOntoDeadly(g, c, r, tc, tr)) break;
                    add(MoveKind::kCatch, {tc, tr}, d, m + 3 + std::max(r - tr, 0) + 2 * runUp,
                        runUp);
                    break;
                }
            }
    }
    const bool onLadder = Climbable(g, c, r);
    if (onLadder || Climbable(g, c, r + 1)) {
        if (onLadder && (Climbable(g, c, r - 1) || Stand(g, c, r - 1)))
            add(MoveKind::kClimb, {c, r - 1}, 0, 2);
        if (Climbable(g, c, r + 1)) add(MoveKind::kClimb, {c, r + 1}, 0, 2);
    }
    // A ladder ending a tile or two over the floor is taken hold of by a hop with up held.
    if (Stand(g, c, r) && !onLadder)
        for (int up = 1; up <= 2 && !Blocked(g, c, r - up); ++up)
            if (Climbable(g, c, r - up)) {
                add(MoveKind::kClimb, {c, r - up}, 0, 2 + up);
                break;
            }
    // Off a ladder or rope with up held, onto another one met in the air.
    if (onLadder && !Stand(g, c, r))
        for (int d : {-1, 1})
            for (int m = 1; m <= kLongestJump; ++m) {
                const int tc = c + d * m;
                if (Blocked(g, c + d, r)) break;
                const int tr = CatchRow(g, c, r, tc, kOffLadder);
                if (tr < 0 || tr > r + kDeepestLanding || Stand(g, tc, tr) ||
                    !ArcOpen(g, c, r, tc, tr) ||
                    (tr > r && !ComesDownThere(g, c, r, tc, tr, kOffLadder)))
                    continue;
                add(MoveKind::kCatch, {tc, tr}, d, m + 4 + std::max(r - tr, 0));
            }
    if (onLadder && !Stand(g, c, r))
        for (int d : {-1, 1}) {
            if (Blocked(g, c + d, r)) continue;
            if (Landing(g, c + d, r - 1) && !Blocked(g, c, r - 1)) {
                add(MoveKind::kLadderOff, {c + d, r - 1}, d, 4);
                continue;
            }
            const int y = FallTo(g, c + d, r);
            if (y >= 0 && y - r <= deepest)
                add(MoveKind::kLadderOff, {c + d, y}, d, 4 + FallCost(y - r));
        }
    // Off a ladder or rope with jump held, over a tile or two beside it onto ground further
    // aside: past a gap, or past a tile beside the line a body must not stop in.
    if (onLadder && !Stand(g, c, r))
        for (int d : {-1, 1})
            for (int m = 2; m <= kFarthestOffLine && !Blocked(g, c + d, r); ++m) {
                const int tc = c + d * m, tr = LineJumpRow(g, c, r, tc);
                // Three aside the body is over the landing only as it comes down past its row
                // (measured on the player): no higher landing.
                if (tr < 0 || (m >= 3 && tr < r) || tr - r > std::min(deepest, kDeepestLanding) ||
                    !Landing(g, tc, tr) || !ArcOpen(g, c, r, tc, tr) ||
                    (tr > r && !ComesDownThere(g, c, r, tc, tr, kOffLadder)) ||
                    SpikedOnTheWayDown(g, c, r, tc, tr, kOffLadder))
                    continue;
                add(MoveKind::kLadderOff, {tc, tr}, d, 4 + m + FallCost(std::max(tr - r, 0)));
            }
    if (Water(g, c, r)) {
        for (const auto& [dc, dr] :
             {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}}) {
            const int tc = c + dc, tr = r + dr;
            // A swim up aside rises in its own column first: no squeezing past a corner.
            if (dc != 0 && dr < 0 && Blocked(g, c, r - 1)) continue;
            if (Water(g, tc, tr) || Stand(g, tc, tr)) add(MoveKind::kSwim, {tc, tr}, dc, 3);
        }
        // At the surface a kick held leaps out, onto a ledge a tile over the water or into a
        // hang on it.
        if (!Water(g, c, r - 1) && !Blocked(g, c, r - 1) && !Blocked(g, c, r - 2))
            for (int d : {-1, 1})
                if (Landing(g, c + d, r - 2)) add(MoveKind::kSwim, {c + d, r - 2}, d, 6);
    }
    return out;
}

namespace {

// The moves from each tile of a grid, found once a tile: a search meets a tile many times and
// a level is searched again after every missed move.
class MoveTable {
public:
    explicit MoveTable(const Grid& g, const NoStop* noStop = nullptr, int deepest = kDeadlyFall)
        : g_(g),
          noStop_(noStop),
          deepest_(deepest),
          at_(size_t(g.columns) * size_t(g.rows)),
          done_(at_.size(), 0) {}
    const std::vector<Move>& From(Spot s) {
        const size_t k = size_t(s.row) * size_t(g_.columns) + size_t(s.column);
        if (!done_[k]) {
            at_[k] = MovesFrom(g_, s, deepest_);
            if (noStop_) noStop_->Adjust(g_, at_[k]);
            done_[k] = 1;
        }
        return at_[k];
    }
    const NoStop* noStop() const { return noStop_; }
    int deepest() const { return deepest_; }
    // A tile a body must not stay in: to use an item, to wait out a blast.
    bool Lingers(Spot s) const { return noStop_ && (noStop_->At(s) || noStop_->Brief(s)); }

private:
    const Grid& g_;
    const NoStop* noStop_;
    int deepest_;
    std::vector<std::vector<Move>> at_;
    std::vector<char> done_;
};

// The cheapest ways from `from`, to `to` or (when it is outside) to everywhere: each tile's cost
// and the move that reached it.
struct Ways {
    std::vector<int> best, via;
    std::vector<Move> edges;
};

Ways Search(MoveTable& table, const Grid& g, Spot from, Spot to, const Banned& banned,
            uint32_t kinds) {
    const auto key = [&](Spot s) { return size_t(s.row) * size_t(g.columns) + size_t(s.column); };
    Ways w;
    w.best.assign(size_t(g.columns) * size_t(g.rows), 1 << 30);
    w.via.assign(w.best.size(), -1);
    using Open = std::pair<int, Spot>;
    const auto later = [](const Open& a, const Open& b) { return a.first > b.first; };
    std::priority_queue<Open, std::vector<Open>, decltype(later)> open(later);
    w.best[key(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        const auto [cost, s] = open.top();
        open.pop();
        if (cost > w.best[key(s)]) continue;
        if (s == to) break;
        for (const Move& m : table.From(s)) {
            if (!Inside(g, m.to) || !(kinds & (1u << int(m.kind)))) continue;
            if (banned.count({m.from.column, m.from.row, m.to.column, m.to.row, int(m.kind)}))
                continue;
            const int next = cost + m.cost;
            if (next >= w.best[key(m.to)]) continue;
            w.best[key(m.to)] = next;
            w.via[key(m.to)] = int(w.edges.size());
            w.edges.push_back(m);
            open.push({next, m.to});
        }
    }
    return w;
}

std::vector<Move> Plan(MoveTable& table, const Grid& g, Spot from, Spot to, const Banned& banned,
                       uint32_t kinds) {
    if (!Inside(g, from) || !Inside(g, to)) return {};
    const Ways w = Search(table, g, from, to, banned, kinds);
    const auto key = [&](Spot s) { return size_t(s.row) * size_t(g.columns) + size_t(s.column); };
    std::vector<Move> route;
    if (w.via[key(to)] < 0) return route;
    for (Spot s = to; !(s == from);) {
        const Move& m = w.edges[size_t(w.via[key(s)])];
        route.push_back(m);
        s = m.from;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace

std::vector<Move> Plan(const Grid& g, Spot from, Spot to, const Banned& banned, uint32_t kinds) {
    MoveTable table(g);
    return Plan(table, g, from, to, banned, kinds);
}

// The grid for a rough look at what an item would open: a smash trap's row, which a body only
// falls through, closed.
Grid Rough(Grid g, const MoveTable& table) {
    if (table.noStop()) table.noStop()->CloseFallOnly(g);
    return g;
}

// A rope thrown from `at` (up, `dir` 0) hangs in the column `dir` aside from as high as it flies
// (about seven tiles, less under a ceiling) down to the thrower's row.
Grid WithRope(const Grid& g, Spot at, int dir, int* top) {
    Grid out = g;
    const int column = at.column + dir;
    *top = at.row + 1;
    for (int y = at.row; y >= at.row - kRopeTiles && !Blocked(g, column, y); --y) {
        out.Set(column, y, uint8_t(g.At(column, y) | walk::kClimb));
        *top = y;
    }
    return out;
}

std::vector<int> DigDistance(const Grid& g, Spot goal);

// A rope is thrown where it leads somewhere new beside its upper part: of those places the
// nearest few first, and failing them those whose new ground lies nearest the goal (a rope by the
// goal at the far end of the level).
bool RopePlace(MoveTable& table, const Grid& g, Spot here, Spot goal, const Banned& banned,
               const std::set<std::pair<int, int>>& tried, Spot* at, int* dir) {
    const auto index = [&](int c, int r) { return size_t(r) * size_t(g.columns) + size_t(c); };
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    const auto reached = [&](int c, int r) {
        return Inside(g, {c, r}) && w.best[index(c, r)] < (1 << 30);
    };
    const std::vector<int> far = DigDistance(g, goal);
    // How near the goal the new ground beside a rope thrown up from `s` lies, by the dig distance
    // (none: it leads nowhere new), up to `aside` tiles aside (a jump off the rope reaches two). A
    // rope thrown up anchors over the thrower's own column.
    const auto fresh = [&](Spot s, int aside) {
        int top = s.row + 1;
        for (int y = s.row; y >= s.row - kRopeTiles && !Blocked(g, s.column, y); --y)
            top = y;
        int nearest = 1 << 30;
        for (int y = top; y < s.row - 1; ++y)
            for (int side = -aside; side <= aside; ++side)
                if (side != 0 && Stand(g, s.column + side, y) && !reached(s.column + side, y))
                    nearest = std::min(nearest, far[index(s.column + side, y)]);
        return nearest;
    };
    std::vector<std::pair<int, Spot>> spots;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (reached(c, r) && Stand(g, c, r) && !tried.count({c, r}) && !table.Lingers({c, r}))
                spots.push_back({w.best[index(c, r)], {c, r}});
    std::sort(spots.begin(), spots.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each try is a search of the whole level: a few places of each order are enough. A way on up
    // the rope that keeps to the hazards' rules, as the way played will, is looked for first;
    // failing one, one by the blocks alone (a trap may have moved off it once the body is there).
    for (const bool aware : {true, false}) {
        std::vector<std::pair<int, Spot>> byGoal;
        std::set<std::pair<int, int>> planned;
        const auto works = [&](Spot s) {
            planned.insert({s.column, s.row});
            int top = 0;
            const Grid roped = Rough(WithRope(g, s, 0, &top), table);
            MoveTable ropedMoves(roped, aware ? table.noStop() : nullptr);
            if (Plan(ropedMoves, roped, s, goal, banned, kEveryKind).empty()) return false;
            *at = s;
            *dir = 0;
            return true;
        };
        int tries = 0;
        for (const auto& [cost, s] : spots) {
            const int near = fresh(s, aware ? 2 : 1);
            if (near == (1 << 30)) continue;
            byGoal.push_back({near, s});
            if (tries < kRopeTries && ++tries && works(s)) return true;
        }
        std::stable_sort(byGoal.begin(), byGoal.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        tries = 0;
        for (const auto& [near, s] : byGoal) {
            if (planned.count({s.column, s.row})) continue;
            if (++tries > kRopeTries) break;
            if (works(s)) return true;
        }
    }
    return false;
}

// How far each tile is from the goal for a body that could break blocks, a broken block costing
// as much as a dozen tiles of walking: the blasts that bring the reach nearest by it lead on.
std::vector<int> DigDistance(const Grid& g, Spot goal) {
    constexpr int kBlock = 12;
    const auto index = [&](int c, int r) { return size_t(r) * size_t(g.columns) + size_t(c); };
    std::vector<int> far(size_t(g.columns) * size_t(g.rows), 1 << 30);
    using Open = std::pair<int, Spot>;
    const auto later = [](const Open& a, const Open& b) { return a.first > b.first; };
    std::priority_queue<Open, std::vector<Open>, decltype(later)> open(later);
    far[index(goal.column, goal.row)] = 0;
    open.push({0, goal});
    while (!open.empty()) {
        const auto [d, s] = open.top();
        open.pop();
        if (d > far[index(s.column, s.row)]) continue;
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int c = s.column + dc, r = s.row + dr;
            if (c <= 0 || r <= 0 || c >= g.columns - 1 || r >= g.rows - 1) continue;
            const int next = d + (Blocked(g, c, r) ? kBlock : 1);
            if (next >= far[index(c, r)]) continue;
            far[index(c, r)] = next;
            open.push({next, {c, r}});
        }
    }
    return far;
}

int Nearest(const Ways& w, const std::vector<int>& far) {
    int best = 1 << 30;
    for (size_t k = 0; k < w.best.size(); ++k)
        if (w.best[k] < (1 << 30)) best = std::min(best, far[k]);
    return best;
}

// How far a body goes to wait out a blast, in tiles of walking.
constexpr int kShelterCost = 40;

// Ground at (c, r) that a blast may take away (its `broken` blocks): the block under it, or one
// under a stack of push blocks or spear blocks it stands on, which fall or collapse once the one
// under them goes.
bool Undermined(const MoveTable& table, const Grid& g, int c, int r,
                const std::vector<Spot>& broken) {
    if (!Stand(g, c, r) || Climbable(g, c, r)) return false;
    for (int below = r + 1; below < g.rows; ++below) {
        if (std::find(broken.begin(), broken.end(), Spot{c, below}) != broken.end()) return true;
        const bool falls = (g.At(c, below) & walk::kPush) != 0 ||
                           (table.noStop() && table.noStop()->SpearBlock({c, below}));
        if (!falls) break;
    }
    return false;
}

// The nearest spot from `s` out of a blast's reach there that a body holds still at (on the
// ground, or on a ladder or rope), within `most`, by moves of `kinds`, on ground the blast
// leaves, and out of every tomb lord's rows but for `lordsRows`; {-1, -1} when there is none.
Spot Shelter(MoveTable& table, const Grid& g, Spot s, const Banned& banned, int most,
             Spot blast = {-1, -1}, uint32_t kinds = kEveryKind, bool lordsRows = true) {
    if (blast.column < 0) blast = s;
    const Ways from = Search(table, g, s, {-1, -1}, banned, kinds);
    const std::vector<Spot> broken = BlastBreaks(g, blast, 0, false);
    Spot best{-1, -1};
    int bestCost = most + 1;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const int k = from.best[size_t(r) * size_t(g.columns) + size_t(c)];
            if (k >= bestCost || !(Stand(g, c, r) || Climbable(g, c, r)) || table.Lingers({c, r}))
                continue;
            if (!lordsRows && table.noStop() && table.noStop()->InLordsRows({c, r})) continue;
            if (std::max(std::abs(c - blast.column), std::abs(r - blast.row)) < kBlastClear ||
                Undermined(table, g, c, r, broken))
                continue;
            best = {c, r};
            bestCost = k;
        }
    return best;
}

// A shelter from a blast at `s` along the floor, a few tiles' walk away, where there is one: a
// jump, climb or drop on the way out of the blast that lands elsewhere leaves the body in it as
// the fuse burns down.
constexpr uint32_t kWalks = 1u << int(MoveKind::kWalk);
Spot WalkedShelter(MoveTable& table, const Grid& g, Spot s, const Banned& banned,
                   bool lordsRows = true) {
    constexpr int kMostWalked = 8;
    return Shelter(table, g, s, banned, kMostWalked, {-1, -1}, kWalks, lordsRows);
}

// Where a body that sets a bomb down at `s` waits out its blast: along the floor, else by any
// moves; out of every tomb lord's rows first, where the body held still through the fuse draws
// a volley and its flight from the flies may take it back into the blast.
Spot BombShelter(MoveTable& table, const Grid& g, Spot s, const Banned& banned) {
    for (const bool lordsRows : {false, true}) {
        if (const Spot walked = WalkedShelter(table, g, s, banned, lordsRows); walked.column >= 0)
            return walked;
        if (const Spot any =
                Shelter(table, g, s, banned, kShelterCost, {-1, -1}, kEveryKind, lordsRows);
            any.column >= 0)
            return any;
    }
    return {-1, -1};
}

// Neither the shelter planned nor any other out of a blast at `at` is reached from there.
bool NoWayOutOfTheBlast(MoveTable& table, const Grid& g, Spot at, Spot shelter,
                        const Banned& banned) {
    return Plan(table, g, at, shelter, banned, kEveryKind).empty() &&
           Shelter(table, g, at, banned, kShelterCost).column < 0;
}

// The spots reached on foot (`w`) worth a bomb: those whose blast breaks a block with open ground
// beyond it not reached yet, or one nearer the goal by the dig distance (`far`) than the reach
// is (`nearest`), so that a wall too thick for one blast is dug through blast by blast. Nearest
// the goal by the dig distance of the blocks broken first, then nearest here. Each with the way
// the body faces there, come by the last move to it (0 when that move has no side, or none).
std::vector<std::tuple<int, int, Spot, int>> BlastSpots(
    const MoveTable& table, const Grid& g, const Ways& w, const std::vector<int>& far, int nearest,
    const std::set<std::pair<int, int>>& tried) {
    const auto index = [&](int c, int r) { return size_t(r) * size_t(g.columns) + size_t(c); };
    const auto reached = [&](int c, int r) {
        return Inside(g, {c, r}) && w.best[index(c, r)] < (1 << 30);
    };
    std::vector<std::tuple<int, int, Spot, int>> spots;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            if (!reached(c, r) || !Stand(g, c, r) || tried.count({c, r}) || table.Lingers({c, r}))
                continue;
            bool fresh = false;
            int dig = 1 << 30;
            const int via = w.via[index(c, r)];
            const int side = via >= 0 ? w.edges[size_t(via)].dir : 0;
            for (const Spot& broken : BlastBreaks(g, {c, r}, side, true)) {
                const int x = broken.column, y = broken.row;
                dig = std::min(dig, far[index(x, y)]);
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    fresh = fresh || (Inside(g, {x + dx, y + dy}) && !Blocked(g, x + dx, y + dy) &&
                                      !reached(x + dx, y + dy));
            }
            if (fresh || dig < nearest) spots.push_back({dig, w.best[index(c, r)], {c, r}, side});
        }
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    return spots;
}

// Whether the goal is reached from `from` by the blocks alone while the hazards bar the way (as
// `table` keeps to them). A search after a blast by the blocks alone then finds that same way,
// whatever the blast breaks: such searches keep to the hazards' rules, as the look after the
// blast will.
bool HazardsBar(const MoveTable& table, const Grid& g, Spot from, Spot goal, const Banned& banned) {
    if (!table.noStop()) return false;
    MoveTable blind(g);
    const Ways w = Search(blind, g, from, goal, banned, kEveryKind);
    return w.best[size_t(goal.row) * size_t(g.columns) + size_t(goal.column)] < (1 << 30);
}

// A bomb set down at `at` by a body facing `side`: where its blast is waited out (up a rope
// thrown first, for `rope`, at the bottom of a shaft with no other spot out of its reach, when
// the player has a rope), and the grid after it. None where there is nowhere to wait.
struct Blast {
    Spot shelter;
    bool rope = false;
    Grid after;
    Grid widest;  // with every block the blast may break gone, wherever the bomb rests
};
std::optional<Blast> BlastAt(MoveTable& table, const Grid& g, Spot at, int side,
                             const Banned& banned, bool haveRope) {
    Blast out;
    out.shelter = BombShelter(table, g, at, banned);
    Grid before = g;
    if (out.shelter.column < 0 && haveRope) {
        int top = 0;
        before = Rough(WithRope(g, at, 0, &top), table);
        MoveTable climbed(before);
        out.shelter = Shelter(climbed, before, at, banned, kShelterCost);
        out.rope = true;
    }
    if (out.shelter.column < 0) return std::nullopt;
    out.after = Rough(WithBlast(before, at, side), table);
    out.widest = Rough(WithBlast(before, at, 0, false), table);
    return out;
}

// The goal is reached from the blast's shelter with every block it may break gone. Where the body
// stands in its tile and the way it faces move the bomb's rest by a few pixels, and a blast from
// a little off breaks a block more: the floor tile two rows down beside the bomb's, or one beside
// it. A way that takes off from that block is gone then (in a den whose ice floor a roar has
// broken into a gap, the one tile widens the gap past a jump).
bool ReachedWhereverItRests(const Blast& blast, const NoStop* kept, const MoveTable& table,
                            Spot goal, const Banned& banned) {
    MoveTable wide(blast.widest, kept, table.deepest());
    const Ways w = Search(wide, blast.widest, blast.shelter, goal, banned, kEveryKind);
    return w.best[size_t(goal.row) * size_t(blast.widest.columns) + size_t(goal.column)] <
           (1 << 30);
}

// Where to set a bomb down and where to wait for its blast: a spot reached on foot whose blast
// breaks into somewhere not reached yet, and the nearest spot from it out of the blast's reach.
// At the bottom of a shaft with no such spot a rope thrown up first is climbed out of the blast
// (`*rope`), when the player has one. The first blast after which the goal can be reached wins;
// else the one that opens the way nearest the goal, for a bomb or rope after it to go on from.
bool BombPlace(MoveTable& table, const Grid& g, Spot here, Spot goal, const Banned& banned,
               const std::set<std::pair<int, int>>& tried, bool haveRope, Spot* at, Spot* shelter,
               bool* rope) {
    const auto index = [&](int c, int r) { return size_t(r) * size_t(g.columns) + size_t(c); };
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    const std::vector<int> far = DigDistance(g, goal);
    int nearest = Nearest(w, far), tries = 0;
    const std::vector<std::tuple<int, int, Spot, int>> spots =
        BlastSpots(table, g, w, far, nearest, tried);
    bool found = false;
    // Failing a blast that brings the reach nearer the goal, the one whose blocks lie nearest
    // the goal that brings the reach around it nearer: the way on is dug past a dead end that
    // lies nearer the goal elsewhere.
    const auto nearAround = [&](const Ways& ways, Spot s) {
        int out = 1 << 30;
        for (int r = s.row - kBlastClear; r <= s.row + kBlastClear; ++r)
            for (int c = s.column - kBlastClear; c <= s.column + kBlastClear; ++c)
                if (Inside(g, {c, r}) && ways.best[index(c, r)] < (1 << 30))
                    out = std::min(out, far[index(c, r)]);
        return out;
    };
    std::optional<std::tuple<Spot, Spot, bool>> dugOn;
    for (const auto& [dig, cost, s, way] : spots) {
        if (++tries > kBombTries) break;
        const std::optional<Blast> blast = BlastAt(table, g, s, way, banned, haveRope);
        if (!blast) continue;
        MoveTable after(blast->after);
        const Ways then = Search(after, blast->after, blast->shelter, goal, banned, kEveryKind);
        const int near = Nearest(then, far);
        if (near >= nearest) {
            if (!dugOn && nearAround(then, s) < nearAround(w, s))
                dugOn = {s, blast->shelter, blast->rope};
            continue;
        }
        nearest = near;
        *at = s;
        *shelter = blast->shelter;
        *rope = blast->rope;
        found = true;
        if (near == 0) break;
    }
    if (!found && dugOn) {
        std::tie(*at, *shelter, *rope) = *dugOn;
        found = true;
    }
    return found;
}

// The fewest blasts, `bombs` at most, after which the goal is reached on foot, each set down where
// BombPlace would look for one: where each is set down in turn, and where the first one's blast
// is waited out. At each further blast only the few ways on that bring the reach nearest the
// goal are followed, by the dig distance of the level as the blasts before left it. The later
// blasts keep to the hazards as they stand before the first where they bar the way, or for
// `hazardsLater`; else they are planned on the blocks alone.
struct BombWay {
    std::vector<Spot> at;
    Spot shelter;
    bool rope = false;
};
std::optional<BombWay> BombRoute(MoveTable& table, const Grid& g, Spot here, Spot goal,
                                 const Banned& banned, const std::set<std::pair<int, int>>& tried,
                                 bool haveRope, int bombs, bool hazardsLater = false) {
    constexpr int kMostBlasts = 3, kLaterTries = 15, kKept = 4;
    struct Way {
        Grid grid;
        Spot from;
        BombWay blasts;
        int near;
    };
    std::vector<Way> ways{{g, here, {}, 0}};
    // A way that opens only where the bomb rests as planned, kept for want of one that opens
    // wherever it rests.
    std::optional<BombWay> onItsRest;
    const bool barred = HazardsBar(table, g, here, goal, banned);
    const NoStop* kept = barred || hazardsLater ? table.noStop() : nullptr;
    const size_t goalAt = size_t(goal.row) * size_t(g.columns) + size_t(goal.column);
    for (int count = 1; count <= std::min(bombs, kMostBlasts) && !ways.empty(); ++count) {
        const bool first = count == 1;
        std::vector<Way> next;
        for (const Way& way : ways) {
            std::optional<MoveTable> own;
            if (!first) own.emplace(way.grid, kept, table.deepest());
            MoveTable& moves = first ? table : *own;
            const Ways w = Search(moves, way.grid, way.from, {-1, -1}, banned, kEveryKind);
            const std::vector<int> far = DigDistance(way.grid, goal);
            // A spot given up (used, or with no way to it that holds) is given up for a later
            // blast too: a way on through one is a bomb spent on the blast before it for nothing.
            const std::vector<std::tuple<int, int, Spot, int>> spots =
                BlastSpots(moves, way.grid, w, far, Nearest(w, far), tried);
            int tries = 0;
            for (const auto& [dig, cost, s, side] : spots) {
                if (++tries > (first ? kBombTries : kLaterTries)) break;
                const std::optional<Blast> blast =
                    BlastAt(moves, way.grid, s, side, banned, haveRope && first);
                if (!blast) continue;
                MoveTable after(blast->after, kept, table.deepest());
                const Ways then =
                    Search(after, blast->after, blast->shelter, goal, banned, kEveryKind);
                Way on{blast->after, blast->shelter, way.blasts,
                       Nearest(then, DigDistance(blast->after, goal))};
                on.blasts.at.push_back(s);
                if (first) {
                    on.blasts.shelter = blast->shelter;
                    on.blasts.rope = blast->rope;
                }
                if (then.best[goalAt] < (1 << 30)) {
                    if (ReachedWhereverItRests(*blast, kept, table, goal, banned)) return on.blasts;
                    if (!onItsRest) onItsRest = on.blasts;
                }
                next.push_back(std::move(on));
            }
        }
        if (onItsRest) return onItsRest;
        std::stable_sort(next.begin(), next.end(),
                         [](const Way& a, const Way& b) { return a.near < b.near; });
        if (next.size() > size_t(kKept)) next.resize(size_t(kKept));
        ways = std::move(next);
    }
    return std::nullopt;
}

// The rest of a bombs plan begun, `planned` in turn, when it still opens the way: each spot
// reached on foot from where the blast before is waited out, a shelter for each blast, and the
// goal reached after the last. Kept to, a plan's later blasts finish the way its first began,
// where a fresh plan would go another way and spend the bombs that way needed. The later blasts
// keep to the hazards as BombRoute does, or always for `withHazards`.
std::optional<BombWay> KeptBombs(MoveTable& table, const Grid& g, Spot here, Spot goal,
                                 const Banned& banned, const std::set<std::pair<int, int>>& tried,
                                 bool haveRope, const std::vector<Spot>& planned,
                                 bool withHazards = false) {
    if (planned.empty()) return std::nullopt;
    const bool barred = HazardsBar(table, g, here, goal, banned);
    const NoStop* kept = barred || withHazards ? table.noStop() : nullptr;
    const auto index = [&](Spot s) { return size_t(s.row) * size_t(g.columns) + size_t(s.column); };
    BombWay out;
    Grid grid = g;
    Spot from = here;
    for (size_t k = 0; k < planned.size(); ++k) {
        const Spot s = planned[k];
        const bool first = k == 0;
        if (!Inside(grid, s) || !Stand(grid, s.column, s.row) || tried.count({s.column, s.row}))
            return std::nullopt;
        std::optional<MoveTable> own;
        if (!first) own.emplace(grid, kept, table.deepest());
        MoveTable& moves = first ? table : *own;
        if (moves.Lingers(s)) return std::nullopt;
        const Ways w = Search(moves, grid, from, s, banned, kEveryKind);
        if (w.best[index(s)] >= (1 << 30)) return std::nullopt;
        const int via = w.via[index(s)];
        const int side = via >= 0 ? w.edges[size_t(via)].dir : 0;
        const std::optional<Blast> blast = BlastAt(moves, grid, s, side, banned, haveRope && first);
        if (!blast) return std::nullopt;
        if (first) {
            out.shelter = blast->shelter;
            out.rope = blast->rope;
        }
        out.at.push_back(s);
        grid = blast->after;
        from = blast->shelter;
    }
    MoveTable after(grid, kept, table.deepest());
    if (Plan(after, grid, from, goal, banned, kEveryKind).empty()) return std::nullopt;
    return out;
}

// A fresh bombs plan. Later blasts planned on the blocks alone may lie where the hazards keep the
// body from them (a spear block's top by a smash trap): a plan of several blasts whose later ones
// cannot be reached as the hazards stand is planned again keeping to the hazards, and kept when
// that finds one; its first blast would else be spent on a way that never opens.
std::optional<BombWay> BombsPlanned(MoveTable& table, const Grid& g, Spot here, Spot goal,
                                    const Banned& banned,
                                    const std::set<std::pair<int, int>>& tried, bool haveRope,
                                    int bombs) {
    std::optional<BombWay> way = BombRoute(table, g, here, goal, banned, tried, haveRope, bombs);
    if (!way || way->at.size() < 2 ||
        KeptBombs(table, g, here, goal, banned, tried, haveRope, way->at, true))
        return way;
    if (std::optional<BombWay> careful =
            BombRoute(table, g, here, goal, banned, tried, haveRope, bombs, true))
        return careful;
    return way;
}

// A bombs plan whose first blast is set down in a tomb lord's rows and waited out up a rope
// thrown there: the rope hangs in the hands a second on the lord's floor, which it paces to and
// fro, turning to the body, and its flies come before the climb out of their rows. A plan whose
// bombs are all set down out of every lord's rows instead, where there is one.
std::optional<BombWay> BombsOffALordsFloor(MoveTable& table, const Grid& g, Spot here, Spot goal,
                                           const Banned& banned,
                                           std::set<std::pair<int, int>> tried, bool haveRope,
                                           int bombs, const BombWay& way) {
    const NoStop* rows = table.noStop();
    if (!way.rope || !rows || !rows->InLordsRows(way.at.front())) return std::nullopt;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (rows->InLordsRows({c, r})) tried.insert({c, r});
    return BombsPlanned(table, g, here, goal, banned, tried, haveRope, bombs);
}

// A bomb whose blast breaks a smash trap at rest or a spear block, after which the goal is
// reached: a trap is a block to a blast, and the reach it barred goes with it (BombRoute keeps
// the hazards of the level before the blast). Set down from a spot reached within two tiles of
// the trap that lies out of every trap's reach, and waited out as any bomb is.
std::optional<BombWay> BombAtTrap(MoveTable& table, const Grid& g, const Hazards& hazards,
                                  Spot here, Spot goal, const Banned& banned,
                                  const std::set<std::pair<int, int>>& tried, bool haveRope) {
    const auto index = [&](int c, int r) { return size_t(r) * size_t(g.columns) + size_t(c); };
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    for (const Hazard& trap : hazards) {
        if (!(trap.kind == Hazard::kSmash && trap.status == 0) && trap.kind != Hazard::kSpears)
            continue;
        const Spot t = trap.Tile();
        for (int r = t.row - 2; r <= t.row + 1; ++r)
            for (int c = t.column - 2; c <= t.column + 2; ++c) {
                if (!Inside(g, {c, r}) || w.best[index(c, r)] >= (1 << 30) || !Stand(g, c, r) ||
                    tried.count({c, r}) || table.Lingers({c, r}))
                    continue;
                const int via = w.via[index(c, r)];
                const int side = via >= 0 ? w.edges[size_t(via)].dir : 0;
                const std::vector<Spot> broken = BlastBreaks(g, {c, r}, side, true);
                if (std::find(broken.begin(), broken.end(), t) == broken.end()) continue;
                const std::optional<Blast> blast =
                    BlastAt(table, g, {c, r}, side, banned, haveRope);
                if (!blast) continue;
                // The level after it: the blocks it surely breaks gone, and with them every
                // trap and spear block whose tile they held.
                int top = 0;
                const Grid after =
                    WithBlast(blast->rope ? WithRope(g, {c, r}, 0, &top) : g, {c, r}, side);
                Hazards left;
                for (const Hazard& h : hazards)
                    if (std::find(broken.begin(), broken.end(), h.Tile()) == broken.end() ||
                        (h.kind != Hazard::kSmash && h.kind != Hazard::kSpears))
                        left.push_back(h);
                const NoStop rules(after, left, goal);
                MoveTable then(after, &rules, table.deepest());
                if (Plan(then, after, blast->shelter, goal, banned, kEveryKind).empty()) continue;
                return BombWay{{{c, r}}, blast->shelter, blast->rope};
            }
    }
    return std::nullopt;
}

Spot BlastShelter(const Grid& grid, const Hazards& hazards, Spot at) {
    const NoStop rules(grid, hazards);
    MoveTable table(grid, &rules);
    const std::optional<Blast> blast = BlastAt(table, grid, at, 0, {}, false);
    return blast ? blast->shelter : Spot{-1, -1};
}

std::vector<Spot> BombsToGoal(const Grid& grid, Spot from, Spot goal, int bombs) {
    MoveTable table(grid);
    const std::optional<BombWay> way = BombRoute(table, grid, from, goal, {}, {}, false, bombs);
    return way ? way->at : std::vector<Spot>{};
}

std::vector<Spot> KeptBombsToGoal(const Grid& grid, Spot from, Spot goal,
                                  const std::vector<Spot>& planned) {
    MoveTable table(grid);
    const std::optional<BombWay> way = KeptBombs(table, grid, from, goal, {}, {}, false, planned);
    return way ? way->at : std::vector<Spot>{};
}

// The column a smash trap set sliding along its row the way `d` comes to rest in: the last open
// tile before a wall.
int SlideEnd(const Grid& g, Spot trap, int d) {
    int end = trap.column;
    while (Inside(g, {end + d, trap.row}) && !Blocked(g, end + d, trap.row))
        end += d;
    return end;
}

// A body stepped into a smash trap's row at `at`, facing the trap the way `toward`, has the floor
// and two tiles of open air over it there and a tile on toward the trap, to jump it as it comes.
bool StepsInUnder(const Grid& g, Spot at, int toward) {
    for (const int c : {at.column, at.column + toward})
        if (!Stand(g, c, at.row) || Blocked(g, c, at.row - 1) || Blocked(g, c, at.row - 2))
            return false;
    return true;
}

// A smash trap at rest is set off by a hop from under its row: it slides along the row over the
// body to the first wall, and the way it stood in may open. The spot to hop from is reached on
// foot, one row under the trap's, two tiles aside at least (the trap starts slowly, and a tap of
// the jump is down again before it comes) and near enough for the trap to see the body (its top
// left within 90 pixels of the body's middle), with the row open from the trap to over it. Where no
// such spot is, it is set off by a step into its row from the floor just out of its sight there,
// and jumped over as it comes (`*step` the way of the step, 0 for a hop), with room over the
// body to jump and the row going on behind it for the trap to pass. The first whose trap, moved
// to the wall it slides to, leaves a way to the goal (up a rope, when the player has one) is
// taken.
bool BaitPlace(MoveTable& table, const Grid& g, const Hazards& hazards, Spot here, Spot goal,
               const Banned& banned, bool haveRope, Spot* at, int* step) {
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    const auto reached = [&](int c, int r) {
        return Inside(g, {c, r}) && w.best[size_t(r) * size_t(g.columns) + size_t(c)] < (1 << 30);
    };
    // A trap that comes to rest in line with the goal and near it may strike there: one that
    // does not is sought first.
    for (const bool clear : {true, false})
        for (const bool hop : {true, false})
            for (size_t k = 0; k < hazards.size(); ++k) {
                const Hazard& h = hazards[k];
                if (h.kind != Hazard::kSmash || h.status != 0) continue;
                const Spot s = h.Tile();
                for (int d : {-1, 1})
                    for (int m = 1; m <= 6; ++m) {
                        const int c = s.column + d * m;
                        if (std::fabs(16.0 * c + 8 - h.x) >= (hop ? 88 : 90)) break;
                        bool open = true;
                        for (int i = 1; i <= m && open; ++i)
                            open = !Blocked(g, s.column + d * i, s.row);
                        if (!open) break;
                        if (m < (hop ? 2 : 3)) continue;
                        const Spot from = hop ? Spot{c, s.row + 1} : Spot{c + d, s.row};
                        if (!reached(from.column, from.row) || !Stand(g, from.column, from.row) ||
                            table.Lingers(from))
                            continue;
                        // The step ends about the tile's middle, or a little past it, and the
                        // trap is jumped toward: the floor and open air over it there and a tile
                        // on.
                        if (!hop && !StepsInUnder(g, {c, s.row}, -d)) continue;
                        const int end = SlideEnd(g, s, d);
                        Grid moved = g;
                        moved.Set(s.column, s.row, uint8_t(g.At(s.column, s.row) & ~walk::kSolid));
                        moved.Set(end, s.row, uint8_t(g.At(end, s.row) | walk::kSolid));
                        if (clear && goal.row == s.row &&
                            std::fabs(16.0 * goal.column + 8 - 16.0 * end) < 90)
                            continue;
                        Hazards after = hazards;
                        after[k].x = 16.0 * end;
                        NoStop noStop(moved, after, goal);
                        MoveTable then(moved, &noStop);
                        // The body is where it hopped, or where it jumped the trap; in the
                        // row of the trap come to rest, it walks out of its sight first.
                        Spot left = hop ? from : Spot{c, s.row};
                        if (const std::optional<Move> out = noStop.WayOut(moved, left))
                            left = out->to;
                        // A way on after it may take a rope the player still has.
                        Spot ropeAt;
                        int ropeDir = 0;
                        if (Plan(then, moved, left, goal, banned, kEveryKind).empty() &&
                            !(haveRope &&
                              RopePlace(then, moved, left, goal, banned, {}, &ropeAt, &ropeDir)))
                            continue;
                        *at = from;
                        *step = hop ? 0 : -d;
                        return true;
                    }
            }
    return false;
}

const Body& Executor::Frame(uint32_t held) {
    if (fight_) held = Reflexes(held);
    held_ = held | also_;
    pad_.Frame(held | also_);
    body_ = pad_.Read();
    ++frames_;
    if (watchCraft_) CountShots();
    if (watchCraft_ && !fleeing_) RunFromStrikes();
    if (watchLords_ && !fleeing_) RunFromFlies();
    if (watchKings_ && !fleeing_) RunFromRoar();
    return body_;
}

uint32_t Executor::Reflexes(uint32_t held) {
    if (whipBusy_ > 0) --whipBusy_;
    if (!body_.present || body_.dead || body_.stunned) return held;
    const Creatures around = pad_.Around();
    if (around.empty()) return held;
    // Over an arrow coming along the row, from the ground.
    if (OnGround(body_) && !(held_ & kJump) && ArrowComing(body_, around, 8)) held |= kJump;
    // A walk's key turns the body before the whip's facing is taken.
    const int facing = held & kLeft ? -1 : held & kRight ? 1 : body_.facing;
    // No whip from a ladder, a hang or a duck (down with the whip picks a thing up instead), nor
    // while one is still out: the press that starts the next comes after it.
    if (whipBusy_ > 0 || (held & kDown) || body_.state == kClimbing || body_.state == kHanging ||
        body_.state == kDucking)
        return held;
    if (std::any_of(around.begin(), around.end(),
                    [&](const Creature& c) { return WhipMeets(body_, facing, c); })) {
        held |= kAttack;
        whipBusy_ = kWhipWindUp + kWhipLash + 2;
        ++whips_;
    }
    return held;
}

bool Executor::StandGuard(int limit) {
    constexpr double kGuardReach = 56;
    bool stood = false;
    for (int k = 0; k < limit && body_.present && !body_.dead && OnGround(body_); ++k) {
        const int from = Closing(body_, pad_.Around(), kGuardReach);
        if (from == 0) break;
        stood = true;
        // One swooping down that a jump's lash meets before it bites the head: the jump with the
        // whip, held to its top.
        const Creatures around = pad_.Around();
        if (from == body_.facing && whipBusy_ == 0 &&
            std::any_of(around.begin(), around.end(), [&](const Creature& c) {
                return Swoops(c) && !WhipMeets(body_, from, c) && JumpWhipMeets(body_, from, c);
            })) {
            Frame(kJump | kAttack);
            whipBusy_ = kWhipWindUp + kWhipLash + 2;
            ++whips_;
            for (int j = 0; j < kFullJumpFrames && body_.present; ++j)
                Frame(kJump);
            Settle(60);
            continue;
        }
        // Turned toward it by a tap of its way, else held still for the whip to meet it.
        Frame(from != body_.facing && whipBusy_ == 0 ? Toward(from) : 0u);
    }
    return stood;
}

// A jump clears a smash trap's box only while the body is some 16 px up, eight frames of it, a
// pixel more or less by the game's clock; the trap, at four pixels a frame, takes seven to pass
// under a body jumping in place, which leaves no frame to spare, and four under one jumping toward
// it at a walk. Either jump is taken once the trap, coming on alone, is this many frames off
// (measured on the player).
constexpr int kDodgeFrames = 6, kDodgeToward = 12;
// A jump toward a trap fewer frames off than this is still rising when the trap comes (measured
// on the player with the trap at its full speed; in place from six frames off it clears).
constexpr int kDodgeTowardLeast = 8;

namespace {

// Open air over the body's box two tiles up, or over it pushed three pixels aside, as a jump up
// into a block's corner pushes it: a jump under a block is cut short.
bool Headroom(const Grid& g, double x, int row) {
    const auto open = [&](double at) {
        for (int c = int(std::floor((at - kHalfWidth) / 16));
             c <= int(std::floor((at + kHalfWidth) / 16)); ++c)
            if (Blocked(g, c, row - 1) || Blocked(g, c, row - 2)) return false;
        return true;
    };
    return open(x) || open(x - 3) || open(x + 3);
}

}  // namespace

const Body& Executor::Wait() {
    const bool ground = OnGround(body_);
    if (dodge_ > 0 && dodge_ < 14 && !ground && body_.present) {
        ++dodge_;
        ++dodged_;
        return Frame(kJump | Toward(dodgeWay_));  // held to the jump's top
    }
    dodge_ = 0;
    uint32_t keys = ground && body_.onIce ? uint32_t(kDown) : 0u;
    const std::optional<Oncoming> trap = SlidingAt(pad_.Threats(), body_.x, body_.y);
    if (trap && ground) {
        const Spot s = SpotOf(body_);
        if (trap->dir == 0 || trap->dir == 2) {
            const int away = trap->dir == 0 ? 1 : -1;
            // Over the trap toward where it came from, onto the floor it slid along: the row
            // that way is its path, open but for where it stood when the level was looked at.
            // A trap already under way when the body comes to rest in its row may be too near
            // for the jump toward it to rise over it: that one is jumped in place.
            const bool across = Blocked(grid_, s.column - away, s.row + 1) &&
                                Blocked(grid_, s.column - 2 * away, s.row + 1) &&
                                Headroom(grid_, body_.x - 16 * away, s.row) &&
                                trap->frames >= kDodgeTowardLeast;
            if (!Headroom(grid_, body_.x, s.row)) {
                keys = Toward(away) | kRun;  // no room over it: away
            } else if (trap->frames <= (across ? kDodgeToward : kDodgeFrames)) {
                dodge_ = 1;
                dodgeWay_ = across ? -away : 0;
                keys = kJump | Toward(dodgeWay_);
            }
        } else if (trap->dir == 1) {
            // Out of its column, on the side the body is on unless a wall is there.
            int side = body_.x >= trap->middle ? 1 : -1;
            if (Blocked(grid_, s.column + side, s.row)) side = -side;
            keys = Toward(side) | kRun;
        }
    }
    if (keys & (kLeft | kRight | kJump)) ++dodged_;
    return Frame(keys);
}

void Executor::CountShots() {
    const Hazards now = pad_.Threats();
    const int shots = int(std::count_if(now.begin(), now.end(),
                                        [](const Hazard& h) { return h.kind == Hazard::kLaser; }));
    struck_ = struck_ || shots < shots_;
    shots_ = shots;
}

namespace {

// A body aloft comes straight down onto spikes or lava, or out of the level's open bottom, under
// both ends of its box.
bool DropKills(const Grid& g, const Body& b) {
    const int row = std::max(0, int(std::floor(b.y / 16)));
    for (const double at : {b.x - kHalfWidth, b.x + kHalfWidth}) {
        const int c = int(std::floor(at / 16));
        int r = row;
        while (r < g.rows && !Blocked(g, c, r) && !Deadly(g, c, r) && !Water(g, c, r))
            ++r;
        if (r < g.rows && !Deadly(g, c, r)) return false;
    }
    return true;
}

}  // namespace

// A stomped craft's wreck blows up on the floor under it, and a blast takes every life a player
// has: the body runs from it at once, whatever the move was. Off a ladder or out of a hang it
// jumps.
void Executor::RunFromStrikes() {
    fleeing_ = true;
    bool ran = false;
    for (int k = 0; k < 120 && body_.present && !body_.dead; ++k) {
        const int dir = Flee(grid_, pad_.Threats(), body_.x, body_.y, body_.xVel);
        if (dir == 0) break;
        ran = true;
        const uint32_t off = body_.state == kHanging    ? LetGo()
                             : body_.state == kClimbing ? kJump
                                                        : 0u;
        Frame(Toward(dir) | kRun | off);
    }
    fleeing_ = false;
    fled_ = fled_ || ran;
    // The move set out toward the strike: it is not taken up again. But aloft over a fall that
    // kills, let go of the move the body comes straight down into it: the move's steering takes
    // it on to its landing, where a shot takes some lives at most.
    if (ran && playing_ && (OnGround(body_) || !DropKills(grid_, body_))) throw BrokenOff{};
}

// A tomb lord's flies leave its front and go on level or rising to the first block, and two of
// them take a protected player's four lives. A body near the lord runs past it, behind its
// front, where none goes; one farther off backs off along its floor (or off it, onto ground that
// does not hurt), and holds still with no room to. The tile beside a spear block is no room: a
// body backed up there stands in its sight, and its spears strike before the flies come.
constexpr double kPastLord = 40, kBehindLord = 14;

void Executor::RunFromFlies() {
    fleeing_ = true;
    bool ran = false, dropped = false;
    int sought = 0;
    for (int k = 0; k < 150 && body_.present && !body_.dead; ++k) {
        const Hazards now = pad_.Threats();
        const std::optional<LordShot> shot = LordAiming(grid_, now, body_.x, body_.y);
        if (!shot) break;
        ran = true;
        int dir = shot->dir;
        const Spot s = SpotOf(body_);
        // In the exit the door takes the body out of their way: pressed anew till it does.
        if (s == goal_ && OnGround(body_)) {
            doored_ = true;
            Frame(held_ & kDoor ? 0u : uint32_t(kDoor));
            continue;
        }
        // A smash trap's blow takes every life the flies would: one sliding at the body, or a
        // jump over it under way, is dodged first.
        if (dodge_ > 0 || SlidingAt(now, body_.x, body_.y)) {
            Wait();
            continue;
        }
        // Flies go straight and end on the first block: where none of them reaches, the body
        // holds still till they are gone. Elsewhere it goes to such a place a move or two off,
        // before it backs off along the floor, in the rows they follow.
        const bool steady = OnGround(body_) || body_.state == kClimbing || body_.state == kHanging;
        if (steady && !FliesReach(grid_, now, body_.x, body_.y)) {
            Frame(0);
            continue;
        }
        if (steady && body_.state != kHanging && sought < 4) {
            ++sought;
            if (TakeRefuge()) continue;
        }
        if (!std::isnan(shot->centre) && std::fabs(body_.x - shot->centre) < kPastLord &&
            !Blocked(grid_, int(std::floor((shot->centre - dir * kBehindLord) / 16)), s.row))
            dir = -dir;
        const int down = FallTo(grid_, s.column + dir, s.row);
        const bool speared = std::any_of(now.begin(), now.end(), [&](const Hazard& h) {
            return Beside(h, {s.column + dir, s.row});
        });
        // Nor over or under a smash trap, nor down onto one, nor beside such a tile, where a bite
        // of the flies knocks the body on into it.
        const bool trapped = InSmashColumn(grid_, now, {s.column + dir, s.row}) ||
                             InSmashColumn(grid_, now, {s.column + 2 * dir, s.row}) ||
                             (down >= 0 && InSmashColumn(grid_, now, {s.column + dir, down}));
        const bool room = !Blocked(grid_, s.column + dir, s.row) && !speared && !trapped &&
                          ((down >= 0 && down - s.row < kHurtingFall) || dir != shot->dir);
        // With no room to back off, a drop that may take a life is better than bites that take
        // two each, where its landing is out of their reach.
        if (!room && steady && body_.state != kHanging && !dropped && body_.life > 1) {
            dropped = true;
            if (TakeRefuge(true)) continue;
        }
        const uint32_t off = body_.state == kHanging    ? LetGo()
                             : body_.state == kClimbing ? room ? kJump : 0u
                                                        : 0u;
        Frame(room ? Toward(dir) | kRun | off : off);
    }
    fleeing_ = false;
    fliesRun_ += ran ? 1 : 0;
    fled_ = fled_ || ran;
    if (ran && playing_) throw BrokenOff{};
}

// A refuge is a few cheap moves off (a ladder climbed up through a ceiling, a drop into a hole),
// none of them a drop that stuns, and is not in the lord's own tiles, whose touch hurts. The way
// there is timed at a walk's and a climb's pace, a jump along its arc.
constexpr int kRefugeCost = 10, kRefugeDrop = 5, kRefugesTried = 8;
constexpr double kWalkPace = 2.5, kClimbPace = 1.5;

namespace {

// A walk off a ledge goes at a walk's pace till the body's box is past the edge, then falls:
// gravity adds a pixel a frame to the fall's speed, up to ten, a long drop quick at its end.
std::vector<std::pair<double, double>> WalkedOff(const Move& m) {
    const auto [x0, y0] = StandingAt(m.from);
    const auto [x1, y1] = StandingAt(m.to);
    const double edge = 16.0 * m.from.column + 8 + m.dir * (8 + kHalfWidth);
    std::vector<std::pair<double, double>> path;
    double x = x0, y = y0, fall = 0;
    const auto toward = [&](double to) {
        x = m.dir * (to - x) > kWalkPace ? x + m.dir * kWalkPace : to;
    };
    while (m.dir * (edge - x) > 0) {
        path.push_back({x, y});
        toward(edge);
    }
    while (y < y1) {
        path.push_back({x, y});
        fall = std::min(fall + 1, 10.0);
        y = std::min(y + fall, y1);
        toward(x1);
    }
    path.push_back({x, y});
    return path;
}

// The way's points frame by frame; `falls`: a walk off a ledge falls as the body does (else it
// goes at a walk's pace all the way down, which keeps a way in the flies' rows the longer).
std::vector<std::pair<double, double>> Timed(const Grid& grid, const std::vector<Move>& way,
                                             bool falls = false) {
    std::vector<std::pair<double, double>> path;
    for (const Move& m : way) {
        const auto [x0, y0] = StandingAt(m.from);
        if (m.kind == MoveKind::kJump || m.kind == MoveKind::kCatch ||
            m.kind == MoveKind::kLadderOff) {
            path.insert(path.end(), size_t(16 * m.runUp / kWalkPace), {x0, y0});
            const std::vector<std::pair<double, double>> arc = Path(grid, m);
            path.insert(path.end(), arc.begin(), arc.end());
            continue;
        }
        const auto [x1, y1] = StandingAt(m.to);
        if (falls && m.kind == MoveKind::kWalkOff) {
            const std::vector<std::pair<double, double>> off = WalkedOff(m);
            path.insert(path.end(), off.begin(), off.end());
            continue;
        }
        const double pace = m.kind == MoveKind::kClimb ? kClimbPace : kWalkPace;
        const int frames = std::max(1, int(std::hypot(x1 - x0, y1 - y0) / pace));
        for (int k = 0; k <= frames; ++k)
            path.push_back({x0 + (x1 - x0) * k / frames, y0 + (y1 - y0) * k / frames});
    }
    return path;
}

// How far NearestWay looks: drops of `deepest` rows at most, ways of `dearest` at most, and
// `tries` places that fit tried; moves into the reach of the smash traps of `traps` left out.
struct RefugeBounds {
    int deepest = kRefugeDrop, dearest = kRefugeCost, tries = kRefugesTried;
    const Hazards* traps = nullptr;
};

// In a tomb lord's own tiles, whose touch hurts.
bool InLord(const Hazards& hazards, Spot s) {
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        return h.kind == Hazard::kLord && s.column >= int(std::floor((h.x + 6) / 16)) &&
               s.column <= int(std::floor((h.x + 25) / 16)) && s.row >= int(h.y / 16) &&
               s.row <= int(std::floor((h.y + 31) / 16));
    });
}

// The way to the cheapest place a few moves off from `here` (within `bounds`: by default
// kRefugeCost at most, none of them a drop that stuns) where `fits` holds and whose way `safe`
// takes. Empty when none is.
std::vector<Move> NearestWay(const Grid& grid, Spot here, const std::function<bool(Spot)>& fits,
                             const std::function<bool(const std::vector<Move>&)>& safe,
                             const RefugeBounds& bounds = {}) {
    // The places reached, cheapest first, and the move each was reached by.
    std::map<std::pair<int, int>, std::pair<int, Move>> reached;
    using Entry = std::pair<int, std::pair<int, int>>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const std::pair<int, int> start{here.column, here.row};
    open.push({0, start});
    reached[start] = {0, Move{}};
    int tried = 0;
    while (!open.empty() && tried < bounds.tries) {
        const auto [cost, at] = open.top();
        open.pop();
        if (cost > reached[at].first) continue;
        if (cost > 0 && fits({at.first, at.second})) {
            ++tried;
            std::vector<Move> way;
            for (std::pair<int, int> p = at; p != start;) {
                const Move& m = reached[p].second;
                way.insert(way.begin(), m);
                p = {m.from.column, m.from.row};
            }
            if (safe(way)) return way;
        }
        for (const Move& m : MovesFrom(grid, {at.first, at.second}, bounds.deepest)) {
            const int next = cost + m.cost;
            const std::pair<int, int> to{m.to.column, m.to.row};
            if (next > bounds.dearest || !Inside(grid, m.to) ||
                (bounds.traps && IntoSmashReach(grid, *bounds.traps, m)))
                continue;
            if (const auto it = reached.find(to); it != reached.end() && it->second.first <= next)
                continue;
            reached[to] = {next, m};
            open.push({next, to});
        }
    }
    return {};
}

void JoinWalks(std::vector<Move>& route);

// A way run from flies without a stop on it: its walks along a floor joined, and a walk that
// ends where a walk off the floor's end begins left to the walk off, which walks there anyway
// (a stop at the end tile's middle first costs the frames the flies take to come).
std::vector<Move> Hastened(std::vector<Move> way) {
    JoinWalks(way);
    for (size_t k = 0; k + 1 < way.size();) {
        const Move &walk = way[k], &off = way[k + 1];
        if (walk.kind == MoveKind::kWalk && off.kind == MoveKind::kWalkOff && off.dir == walk.dir &&
            off.from == walk.to)
            way.erase(way.begin() + std::ptrdiff_t(k));
        else
            ++k;
    }
    return way;
}

// No move of `way` comes into a smash trap's reach: its blow takes every life the flies would.
bool ClearOfTraps(const Grid& grid, const Hazards& hazards, const std::vector<Move>& way) {
    return std::none_of(way.begin(), way.end(),
                        [&](const Move& m) { return IntoSmashReach(grid, hazards, m); });
}

}  // namespace

bool Executor::TakeRefuge(bool hurting) {
    const Spot here = SpotOf(body_);
    const Hazards now = pad_.Threats();
    const auto clear = [&](Spot s) {
        if ((grid_.At(s.column, s.row) & kSpikes) != 0 || InLord(now, s) ||
            InSmashReach(grid_, now, s))
            return false;
        const auto [x, y] = StandingAt(s);
        return !FliesReachOnceDrawn(grid_, now, x, y);
    };
    // A drop that may take a life is dear beside any way on foot: the places ahead of it are
    // many.
    const RefugeBounds bounds = hurting
                                    ? RefugeBounds{kDeadlyFall, kRefugeCost + FallCost(kDeadlyFall),
                                                   4 * kRefugesTried, &now}
                                    : RefugeBounds{};
    // A landing that stuns the body is out of every lord's rows: it lies there a second.
    const NoStop rows = hurting ? NoStop(grid_, now) : NoStop();
    const auto stuns = [&](const std::vector<Move>& w) {
        return std::any_of(w.begin(), w.end(),
                           [&](const Move& m) { return rows.StunnedByALord(m); });
    };
    const std::vector<Move> way = NearestWay(
        grid_, here, clear,
        [&](const std::vector<Move>& w) {
            if (hurting && stuns(w)) return false;
            return !FliesMeetOnTheWay(grid_, now, Timed(grid_, w, hurting)) &&
                   ClearOfTraps(grid_, now, w);
        },
        bounds);
    if (way.empty()) return false;
    // Played from within a move being played: that move is broken off once the flies are gone.
    // The walks on the way are run.
    const bool playing = playing_, hurry = hurry_, onTheRun = onTheRun_;
    hurry_ = onTheRun_ = true;
    for (const Move& m : Hastened(way))
        if (!(Play(m) == m.to)) break;
    playing_ = playing;
    hurry_ = hurry;
    onTheRun_ = onTheRun;
    return true;
}

// A tomb lord's volley is drawn where a body in its rows ahead of it stands out of every fly's
// way (behind a block, under the flies' lowest line); the rest after it is the time to cross.
constexpr int kVolleyWait = 90;

bool Executor::LureVolley() {
    const Spot here = SpotOf(body_);
    const Hazards now = pad_.Threats();
    if (std::none_of(now.begin(), now.end(), [](const Hazard& h) { return LordReady(h); }))
        return false;
    const auto lure = [&](Spot s) {
        if ((grid_.At(s.column, s.row) & kSpikes) != 0 || InLord(now, s)) return false;
        const auto [x, y] = StandingAt(s);
        return DrawsVolley(now, x, y) && !FliesReach(grid_, now, x, y);
    };
    const std::vector<Move> way = NearestWay(grid_, here, lure, [&](const std::vector<Move>& w) {
        return !FliesMeetOnTheWay(grid_, now, Timed(grid_, w));
    });
    if (way.empty()) return false;
    for (const Move& m : way)
        if (!(Play(m) == m.to)) return true;
    // Held still there (the flies run from, should they come) till the lord has loosed them.
    const auto loosed = [&] {
        const Hazards seen = pad_.Threats();
        return !DrawsVolley(seen, body_.x, body_.y);
    };
    for (int k = 0; k < kVolleyWait && body_.present && !body_.dead && !loosed(); ++k)
        Frame(0);
    TakeFled();
    return true;
}

// A roar shakes the ice loose some fourteen frames after it begins: a move on the ground in its
// reach gives way to the run for the refuge from it at once.
void Executor::RunFromRoar() {
    if (!OnGround(body_)) return;
    const Hazards now = pad_.Threats();
    if (!Roaring(now) || std::isnan(RoarRefuge(pad_.Look(), now, body_.x, body_.y))) return;
    fleeing_ = true;
    WaitOutRoar();
    fleeing_ = false;
    fled_ = true;
    if (playing_) throw BrokenOff{};
}

bool Executor::Settle(int limit) {
    body_ = pad_.Read();
    int unmoved = 0;  // frames the body has kept its place, in whatever state
    for (int k = 0; k <= limit; ++k) {
        if (!body_.present || body_.dead) return false;
        const bool still = std::fabs(body_.yVel) < 0.01 && !body_.stunned;
        if (OnGround(body_) && std::fabs(body_.xVel) < 0.5 && still) return true;
        if ((body_.state == kClimbing || body_.state == kHanging) && still) return true;
        if (body_.swimming && std::fabs(body_.yVel) < 1) return true;
        // Held up in the air by something the game keeps it on: it is where it stays.
        if (unmoved >= 8 && !body_.stunned) return true;
        if (k < limit) {
            const double x = body_.x, y = body_.y;
            Frame(SettleKeys());
            unmoved =
                std::fabs(body_.x - x) < 0.01 && std::fabs(body_.y - y) < 0.01 ? unmoved + 1 : 0;
        }
    }
    return false;
}

// Let go on the ground, a body keeps three fifths of its speed a frame: it slides on some two and
// a half times its speed (a key against the slide changes nothing for two frames; a duck stops it
// within two). One landed at speed by a floor's edge (a jump come down short on a ledge's lip, a
// drop onto a step's corner) slides off it into a fall nobody planned: where that fall comes into
// a smash trap's reach, the body ducks.
constexpr double kSlideOn = 2.5;

uint32_t Executor::SettleKeys() {
    if (!OnGround(body_)) {
        uint32_t held = DriftKeys();
        if (held == 0) held = SpikeDriftKeys();
        return held != 0 ? held : ShaftDriftKeys();
    }
    if (body_.onIce) return kDown;
    const double v = body_.xVel;
    if (std::fabs(v) < 0.5) return 0;
    // Where the slide leaves the body's box: off the floor when neither of its ends is over any.
    const double to = body_.x + kSlideOn * v;
    const int row = SpotOf(body_).row;
    const auto floored = [&](double x) {
        const int c = int(std::floor(x / 16));
        return Floor(grid_, c, row) || Blocked(grid_, c, row);
    };
    if (floored(to - kHalfWidth) || floored(to + kHalfWidth)) return 0;
    const int column = int(std::floor(to / 16)), down = FallTo(grid_, column, row);
    const Hazards now = pad_.Threats();
    for (int r = row; r < grid_.rows && (down < 0 ? !Blocked(grid_, column, r) : r <= down); ++r)
        if (InSmashReach(grid_, now, {column, r})) return kDown;
    return 0;
}

namespace {

// Falling, aloft and drifting sideways, with nothing holding it.
bool DriftsUnsteered(const Body& b) {
    return b.state != kClimbing && b.state != kHanging && !b.swimming && !b.stunned && b.yVel > 0 &&
           std::fabs(b.xVel) >= 0.2;
}

// The key that holds a body whose drift takes its middle to `drifted` over `column`: short of
// the column's middle by what the drift leaves, a key against the motion stops the body dead
// aloft, and one is held only while the drift would take the box past the column.
uint32_t HoldOver(int column, double drifted) {
    const double shortBy = Middle(column) - drifted;
    if (std::fabs(shortBy) <= 16 / 2.0 - kHalfWidth - 1) return 0;
    return Toward(shortBy > 0 ? 1 : -1);
}

// A walk off a ledge down a fall that stuns, where the body is braked aloft (see Steering).
// Braked against its motion the body swings some 5 px to and fro about its column's middle all
// the way down, and its box comes down on the corner of a block beside the column, short of the
// landing, where it lies stunned and slides off, or lands stunned still sliding, over the hole
// beside it. Held over the column by its drift it comes down straight.
bool LongWalkOff(const Grid& g, const Move& m) {
    return m.kind == MoveKind::kWalkOff && m.to.row - m.from.row >= kHurtingFall &&
           SteeringIn(g) == Steering::kBrake;
}

}  // namespace

// A body falling with no move to steer it (one broken off aloft to run from a strike, a landing
// on a ledge's corner slid off) drifts on with what speed it had, and comes down a column or two
// aside, where nothing was planned: beside a smash trap, or in its row, the trap strikes as the
// body lands, or lies stunned by the fall. Where the drift's column comes down so and the column
// the body is over falls clear of every trap's reach, the body is held over its column.
uint32_t Executor::DriftKeys() {
    if (!DriftsUnsteered(body_)) return 0;
    const Hazards now = pad_.Threats();
    if (std::none_of(now.begin(), now.end(),
                     [](const Hazard& h) { return h.kind == Hazard::kSmash; }))
        return 0;
    const int row = SpotOf(body_).row;
    // Down the column to what holds it, out of every trap's reach there, and never down a trap's
    // column (a fall through a trap's row is past before the trap comes).
    const auto clear = [&](int column) {
        const int down = FallTo(grid_, column, row);
        if (down < 0 || down - row > kDeadlyFall || InSmashReach(grid_, now, {column, down}))
            return false;
        for (int r = std::max(row, 0); r <= down; ++r)
            if (InSmashColumn(grid_, now, {column, r})) return false;
        return true;
    };
    // The column held: the one the body is over, or, drifted already into one that comes down in
    // a trap's reach, the one it came from.
    const int dir = body_.xVel > 0 ? 1 : -1;
    int column = SpotOf(body_).column;
    if (!clear(column)) column -= dir;
    // Where the drift takes the body's box: its middle drifts on about four times its speed.
    const double drifted = body_.x + kAirDrift * body_.xVel;
    const int to = int(std::floor((drifted + dir * kHalfWidth) / 16));
    // Come down on the same floor either way, the body lands where the route goes on from.
    if (to == column || Blocked(grid_, to, row) || Blocked(grid_, column, row) ||
        FallTo(grid_, to, row) == FallTo(grid_, column, row) || clear(to) || !clear(column))
        return 0;
    return HoldOver(column, drifted);
}

// A landing on a block's corner slid off drifts on over the column beside, which may be a shaft
// down a fall that hurts (or out of the level) where the column the body is over comes down
// short of one: the body is held over its column.
uint32_t Executor::ShaftDriftKeys() {
    if (!DriftsUnsteered(body_)) return 0;
    const int row = SpotOf(body_).row, dir = body_.xVel > 0 ? 1 : -1;
    // The columns the box's back end is over now and drifts over: past the first, no part of the
    // box comes down there.
    const int column = int(std::floor((body_.x - dir * kHalfWidth) / 16));
    const double drifted = body_.x + kAirDrift * body_.xVel;
    const int to = int(std::floor((drifted - dir * kHalfWidth) / 16));
    if (to == column || Blocked(grid_, to, row) || Blocked(grid_, column, row)) return 0;
    const int down = FallTo(grid_, column, row), beside = FallTo(grid_, to, row);
    if (down < 0 || down - row >= kHurtingFall || (beside >= 0 && beside - row < kHurtingFall))
        return 0;
    return HoldOver(column, drifted);
}

// Spikes impale a box that comes down on them by a pixel (it reaches 4 px either side of the
// body's middle): a fall no move steers, off a ledge's corner the body landed on and slid from,
// drifts on some four times its speed and comes down with its box over spikes beside the tile
// it was over (an exit by spikes, in a den). The body is held over the nearest column that comes
// down clear of them, as over a column clear of a smash trap (see DriftKeys).
uint32_t Executor::SpikeDriftKeys() {
    constexpr double kSpikeSide = 4;
    if (!DriftsUnsteered(body_)) return 0;
    const int row = SpotOf(body_).row;
    // Down the middle's column to what holds it, the box meeting spikes on the way or there.
    const auto spiked = [&](double x) {
        const int middle = int(std::floor(x / 16));
        for (int r = std::max(row, 0); r < grid_.rows && !Blocked(grid_, middle, r); ++r) {
            for (int c = int(std::floor((x - kSpikeSide) / 16));
                 c <= int(std::floor((x + kSpikeSide) / 16)); ++c)
                if (Inside(grid_, {c, r}) && (grid_.At(c, r) & kSpikes)) return true;
            if (Stand(grid_, middle, r) || Water(grid_, middle, r)) break;
        }
        return false;
    };
    const double drifted = body_.x + kAirDrift * body_.xVel;
    if (!spiked(drifted)) return 0;
    // The nearest column that comes down clear: the body's own, or one beside it.
    const int at = SpotOf(body_).column;
    int column = -1;
    for (const int c : {at, at - 1, at + 1})
        if (Inside(grid_, {c, row}) && !Blocked(grid_, c, row) && !spiked(Middle(c)) &&
            (column < 0 || std::fabs(Middle(c) - body_.x) < std::fabs(Middle(column) - body_.x)))
            column = c;
    if (column < 0) return 0;
    return HoldOver(column, drifted);
}

bool Executor::SetBombDown() {
    const int had = body_.bombs;
    for (int k = 0; k < 4 && body_.bombs == had && body_.present; ++k) {
        // A hard landing stuns for a while, and a stunned player throws nothing.
        StillUntil([](const Body& body) { return !body.stunned; }, 200);
        Frame(kDown);
        Frame(kDown | kBomb);
        Frame(0);
    }
    return body_.bombs < had;
}

void Executor::SquareUp(int column, int facing) {
    // Where tomb lords pace, the frames spent squaring up by one draw its flies.
    if (!OnGround(body_) || watchLords_) return;
    const Spot at{column, SpotOf(body_).row};
    const std::vector<Spot> planned = BlastBreaks(grid_, at, facing, true),
                            fromHere = BlastBreaksFrom(grid_, at, body_.x, body_.facing);
    if (std::all_of(planned.begin(), planned.end(), [&](Spot s) {
            return std::find(fromHere.begin(), fromHere.end(), s) != fromHere.end();
        }))
        return;
    GoX(Middle(column), 60);
    if (facing == 0 || body_.facing == facing || !body_.present) return;
    // A press the other way turns the body round in a frame, and it has barely moved.
    Frame(Toward(facing));
    for (int k = 0; k < 20 && body_.present && std::fabs(body_.xVel) > 0.01; ++k)
        Frame(body_.onIce ? uint32_t(kDown) : 0u);
}

void Executor::StillUntil(const std::function<bool(const Body&)>& done, int limit) {
    for (int k = 0; k < limit && body_.present && !done(body_); ++k)
        Frame(0);
}

constexpr int kPressedIntoWall = 8;

bool Executor::GoX(double x, int limit) {
    // Frames short of the mark with the body kept where it is, pressed toward it (a duck on ice
    // between the presses): a wall stands before the mark (the move's mark lies a few pixels
    // past the floor's last free spot), and by a lit bomb pressing on spends the fuse's time.
    const bool fuse = BombNear(pad_.Threats(), SpotOf(body_), kBlastClear);
    int pressed = 0;
    for (int k = 0; k < limit; ++k) {
        const double err = x - body_.x, v = body_.xVel;
        if (std::fabs(err) <= 2 && std::fabs(v) < 0.3) return true;
        if (!OnGround(body_) && body_.state != kClimbing) return false;
        if (pressed >= kPressedIntoWall) return false;
        int dir = err > 0 ? 1 : -1;
        // Let go once the slide alone carries the body to the mark; on ice a duck stops it.
        if (std::fabs(err) <= 2 || (v * err > 0 && std::fabs(err) <= v * v / 1.2 + 1)) dir = 0;
        const double was = body_.x;
        Frame(dir == 0 && body_.onIce && std::fabs(v) > 0.3 ? uint32_t(kDown) : Toward(dir));
        if (!body_.present || body_.dead) return false;
        pressed = fuse && std::fabs(body_.x - was) < 0.01 && OnGround(body_) && !body_.stunned
                      ? pressed + 1
                      : 0;
    }
    return std::fabs(x - body_.x) <= 3;
}

// A refuge's jump from a standstill goes from anywhere in the front of its take-off tile, the
// body still or already going its way: brought to rest on the mark first, the body takes off
// some twelve frames later than the way to the refuge was timed for, and the flies meet it.
// False (nothing pressed) where the body is past that part of the tile, or off the ground.
bool Executor::ReachTakeOff(int column, int dir) {
    constexpr double kBehind = 4, kAhead = 6;
    const auto along = [&] { return (body_.x - Middle(column)) * dir; };
    if (!OnGround(body_) || along() > kAhead) return false;
    for (int k = 0; k < 120 && body_.present && !body_.dead && OnGround(body_); ++k) {
        if (along() > kAhead) return false;
        if (along() >= -kBehind && body_.xVel * dir > -0.5) return true;
        Frame(Toward(dir));
    }
    return false;
}

void Executor::WaitOutRoar() {
    // The ice the roar broke falls for a while after it: the refuge is kept till it is down.
    constexpr int kFallingIce = 20;
    Hazards kings;  // those roaring, as they were while they roared
    for (int k = 0, after = 0; k < 90 + kFallingIce && body_.present && !body_.dead; ++k) {
        Hazards now = pad_.Threats();
        if (Roaring(now)) {
            kings.clear();
            std::copy_if(now.begin(), now.end(), std::back_inserter(kings),
                         [](const Hazard& h) { return h.kind == Hazard::kYeti; });
        } else if (kings.empty() || ++after > kFallingIce) {
            return;
        }
        std::erase_if(now, [](const Hazard& h) { return h.kind == Hazard::kYeti; });
        now.insert(now.end(), kings.begin(), kings.end());
        // The ice broken so far is gone from the level as it is now.
        const double to =
            OnGround(body_) ? RoarRefuge(pad_.Look(), now, body_.x, body_.y) : std::nan("");
        const double err = to - body_.x, v = body_.xVel;
        uint32_t keys = OnGround(body_) && body_.onIce && std::fabs(v) > 0.3 ? uint32_t(kDown) : 0u;
        // Flat out there, coasting the last of the way; but once the ice shakes, a run longer
        // than the shaking has left crosses more loose ice than it spares: the body holds still.
        if (!std::isnan(to) && std::fabs(err) > 3 && !HoldsThroughTheShake(kings, err, v))
            keys =
                v * err > 0 && std::fabs(err) <= v * v / 1.2 ? 0u : Toward(err > 0 ? 1 : -1) | kRun;
        Frame(keys);
    }
}

namespace {

// The frames a body falling from `body` takes to come down to `y` (gravity adds a pixel a frame
// to the fall's speed, up to ten).
int FramesDownTo(const Body& body, double y) {
    double at = body.y, v = body.yVel;
    int n = 0;
    for (; n < 60 && (at < y || v < 0); ++n) {
        v = std::min(v + 1, 10.0);
        at += v;
    }
    return n;
}

// A body on a ladder or vine beside a spear block climbs about a pixel a frame, a tile in some
// twenty frames: climbing past the block's row it is still beside the block when the spears its
// coming set off come out. The way it climbs from `body` toward `dir` (-1 up, 1 down) for the
// next half second: on, held still (0) or back (-dir), the first of them the spears miss.
int ClimbPastSpears(const Hazards& hazards, const Body& body, int dir) {
    constexpr int kLook = 30;
    constexpr double kClimbSpeed = 0.9;
    for (int way : {dir, 0, -dir}) {
        std::vector<std::pair<double, double>> path;
        for (int k = 1; k <= kLook; ++k)
            path.push_back({body.x, body.y + way * kClimbSpeed * k});
        if (!SpearedAlong(hazards, path, 0)) return way;
    }
    return dir;
}

// Spikes or lava beside the mark impale a body whose middle comes down within 4 px of them, and a
// key pressed aloft swings the body ten pixels or so, more than the few it corrects. So where
// they lie on one side only, a drift set to come down on the mark, off its middle away from
// them, is let be rather than steered back toward them, and one set to come down near them is
// steered away. `landing` is where the drift sets the body down; `dir` the steering's own choice.
int AwayFromADeadlySide(const Grid& g, int column, int row, double landing, int dir) {
    const bool left = Deadly(g, column - 1, row), right = Deadly(g, column + 1, row);
    if (left == right || !Inside(g, {column, row})) return dir;
    // The spikes' reach, and what the drift's guess misses by.
    constexpr double kClear = 4 + 3;
    // Short of the mark's far side: a body set down past it is elsewhere than planned.
    constexpr double kShortOfTheFarSide = 1;
    const int away = left ? 1 : -1;
    const double near = left ? 16.0 * column : 16.0 * (column + 1);
    const double beyond = away * (landing - near);
    if (beyond < kClear) return away;
    if (beyond <= 16 - kShortOfTheFarSide) return 0;
    return dir;
}

}  // namespace

// Toward the mark flat out, braking once the air would carry the body there. Beside spikes, and
// in the levels steered by the drift (see Steering), the body is let go once its drift alone
// carries it to the mark (aloft the sideways speed keeps four fifths of itself each frame, so it
// drifts on up to four times its speed), and a direction is held only while that drift falls short
// of the mark or carries the body past it. The drift is what is left of it by the time the body
// comes down to `y`, the landing's height: let go on the whole drift, a body falling fast still
// hangs over the spikes beside its landing as its feet reach them.
void Executor::Steer(double x, uint32_t extra, double y) {
    const double err = x - body_.x, v = body_.xVel, mark = y;
    const int column = int(std::floor(x / 16)), row = int(std::floor(body_.y / 16));
    bool spikes = false;
    int passed = -1;  // the top row of spikes the body is over or beyond, off the mark's column
    const int at = int(std::floor(body_.x / 16));
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 3; ++r) {
            if (!Inside(grid_, {c, r}) || !(grid_.At(c, r) & kSpikes)) continue;
            spikes = true;
            if (c != column && (at - c) * (c - column) >= 0 && (passed < 0 || r < passed))
                passed = r;
        }
    int dir = err > 0 ? 1 : -1;
    if (spikes || SteeringIn(grid_) == Steering::kDrift) {
        // Spikes on the way to the mark are passed over: the body is over the mark's column by
        // the time its feet come down to them.
        if (const double over = 16.0 * passed - 8; passed >= 0 && over > body_.y)
            y = std::isnan(y) ? over : std::min(y, over);
        const double left =
            std::isnan(y) ? 1 : 1 - std::pow(kAirDrift / (kAirDrift + 1), FramesDownTo(body_, y));
        const double shortBy = x - (body_.x + kAirDrift * v * left);
        // A key against the motion stops the body dead aloft: a small overshoot is let be.
        const bool slight = std::fabs(shortBy) <= (shortBy * v < 0 ? 5 : 2);
        dir = slight ? 0 : shortBy > 0 ? 1 : -1;
        if (!std::isnan(mark))
            dir = AwayFromADeadlySide(grid_, column, int(std::floor(mark / 16)), x - shortBy, dir);
    } else if (std::fabs(err) <= 2 && std::fabs(v) < 1) {
        dir = 0;
    } else if (v * err > 0 && std::fabs(err) <= v * v / 0.8) {
        dir = -dir;
    }
    Frame(Toward(dir) | extra);
}

walk::Spot Executor::Landed() {
    if (!Settle()) return {-1, -1};
    return SpotOf(body_);
}

// The climb is a jump up off the hang with the key toward the ledge held; held on once the body
// is over the ledge it carries the body past a ledge one tile wide, down the far side. So on such
// a ledge, once over its face, the body is steered onto the middle of its tile, and lands there.
void Executor::ClimbFromHang(int dir) {
    const Spot hang = SpotOf(body_);
    const int ledge = hang.column + dir;
    const bool narrow = !Stand(grid_, ledge + dir, hang.row - 1);
    const double face = dir > 0 ? 16.0 * ledge : 16.0 * (ledge + 1);
    Frame(Toward(dir));
    Frame(Toward(dir) | kJump);
    bool over = false;
    for (int k = 0; k < (over ? 30 : 8) && body_.present && !body_.dead; ++k) {
        if (k > 2 && over && OnGround(body_)) break;
        over = over || (narrow && (body_.x - face) * dir >= 0);
        if (over)
            Steer(Middle(ledge), kJump);
        else
            Frame(Toward(dir) | kJump);
    }
}

// A craft hovering three tiles over the body when it came to the hang is met by the head on the
// climb, which rises two and a half, and it blows up by the body. The hang is held while its
// sweep takes it off the climb's way, but for one that would come over the body on its way,
// where it stops and fires down: the climb goes at once, as it would.
void Executor::WaitOutCraftOverHang(int dir) {
    constexpr double kClimbRise = 40, kSweepOn = 20, kSweepReach = 64, kFiresWithin = 12;
    // Its sweep turns back 64 px from where it began, or at a wall.
    const auto comesOver = [&](const Hazard& h) {
        const int way = h.back ? -1 : 1;
        double turn = h.back ? h.x - (h.sweep + kSweepReach) : h.x + (kSweepReach - h.sweep);
        const int r0 = int(std::floor(h.y / 16)), r1 = int(std::floor((h.y + 15) / 16));
        for (double x = h.x; (turn - x) * way > 0; x += way) {
            const int lead = int(std::floor(way < 0 ? (x - 1) / 16 : (x + 16) / 16));
            if (Blocked(grid_, lead, r0) || Blocked(grid_, lead, r1)) {
                turn = x;
                break;
            }
        }
        return (body_.x - (h.x + 8)) * way > 0 && (turn + 8 - body_.x) * way > -kFiresWithin;
    };
    const auto inWay = [&] {
        const double x0 = std::min(body_.x, Middle(SpotOf(body_).column + dir)) - kHalfWidth;
        const double x1 = std::max(body_.x, Middle(SpotOf(body_).column + dir)) + kHalfWidth;
        const Hazards now = pad_.Threats();
        return std::any_of(now.begin(), now.end(),
                           [&](const Hazard& h) {
                               return h.kind == Hazard::kUfo && h.x + 16 > x0 - kSweepOn &&
                                      h.x < x1 + kSweepOn && h.y + 16 > body_.y - kClimbRise - 6 &&
                                      h.y < body_.y;
                           }) &&
               std::none_of(now.begin(), now.end(), [&](const Hazard& h) {
                   return h.kind == Hazard::kUfo && h.y < body_.y && h.y + 16 > body_.y - 96 &&
                          std::fabs(h.x + 8 - body_.x) < 2 * kSweepReach && comesOver(h);
               });
    };
    for (int k = 0; k < 60 && watchCraft_ && body_.state == kHanging && inWay(); ++k)
        Frame(0);
}

void Executor::Unhang() {
    const Spot s = SpotOf(body_);
    const int dir = Blocked(grid_, s.column + 1, s.row)   ? 1
                    : Blocked(grid_, s.column - 1, s.row) ? -1
                                                          : 0;
    if (dir != 0 && Stand(grid_, s.column + dir, s.row - 1)) ClimbFromHang(dir);
    if (body_.state == kHanging) {
        Frame(kDown | kJump);
        Frame(0);
    }
    Settle();
}

// Water holds no one still: the body sinks unless kicked, and a kick (jump pressed anew with
// water over the head) sends it up about a tile and a half, farther while jump is held. The
// direction keys move it as in the air. So a swim is steered every frame toward the middle of its
// tile, kicking whenever the body is under it and no longer rising; out of the water onto a
// ledge, the last kick is held and a hang on the ledge is climbed.
void Executor::Swim(const Move& move) {
    const double tx = Middle(move.to.column), ty = Middle(move.to.row);
    const bool out = !Water(grid_, move.to.column, move.to.row);
    const bool leap =
        out && move.from.row - move.to.row >= 2 && !Blocked(grid_, move.to.column, move.from.row);
    int held = 0;  // frames the jump has been held; -1 once let go
    for (int k = 0; k < 120 && body_.present && !body_.dead; ++k) {
        if (body_.state == kHanging) {
            if (move.to.row <= SpotOf(body_).row)
                ClimbFromHang(move.dir != 0 ? move.dir : tx > body_.x ? 1 : -1);
            else
                Frame(LetGo());
            continue;
        }
        const Spot at = SpotOf(body_);
        if (at == move.to && (out ? OnGround(body_) : std::fabs(body_.y - ty) <= 5)) return;
        if (out && OnGround(body_) && at.row == move.to.row && !body_.swimming) {
            GoX(tx);
            return;
        }
        // Under the mark: kick when the last kick is spent; out of the water, hold it longer.
        const bool low = body_.y > ty + (out ? 0 : 3);
        uint32_t jump = 0;
        if (low && held >= 0 && held < (out ? 10 : 3) && (held > 0 || body_.yVel > -1)) {
            jump = kJump;
            ++held;
        } else {
            held = held > 0 ? -1 : 0;  // a frame up before the next press
        }
        // A leap out onto a ledge over the water rises in its own column until the feet clear
        // the ledge's top (a ledge with a wall under it is grabbed from the side).
        const bool under = leap && body_.y + 8 > 16.0 * (move.to.row + 1);
        const double err = (under ? Middle(move.from.column) : tx) - body_.x, v = body_.xVel;
        int dir = std::fabs(err) <= 2 ? 0 : err > 0 ? 1 : -1;
        if (dir != 0 && v * err > 0 && std::fabs(err) <= 4 * std::fabs(v)) dir = 0;
        // A kick lifts the body out of the water by less than a block over the surface: rising
        // level with the block under the ledge, the key toward it takes hold of its corner, and
        // the hang is climbed. (Lower down the key would take the body in under the block.)
        const double blockBottom = 16.0 * (move.to.row + 2);
        if (under && body_.y < blockBottom && body_.yVel < 0) dir = move.dir;
        Frame(Toward(dir) | jump);
    }
}

walk::Spot Executor::Play(const Move& move) {
    playing_ = true;
    try {
        const Spot at = PlayMove(move);
        playing_ = false;
        return at;
    } catch (const BrokenOff&) {
        playing_ = false;
        Settle();
        return SpotOf(body_);
    }
}

namespace {

// A body dropped into (c, r) falls out of the level's open bottom.
bool FallsOut(const Grid& g, int c, int r) {
    for (int y = r; y < g.rows; ++y)
        if (Blocked(g, c, y) || Stand(g, c, y) || Water(g, c, y)) return false;
    return true;
}

// Where a jump cut short at `x` in `row` comes down, steered toward its mark (`mark`): the mark's
// column, or, where a block stands between in the rows down to the mark's, which the body now
// meets on its way down, the last column before the first that falls out of the level's open
// bottom (the mark's when the body's own does, or a wall in the body's row comes first: coming
// down short beside a block onto ground costs only the way round).
int ShortLanding(const Grid& g, double x, int row, Spot mark) {
    const int from = int(std::floor(x / 16)), d = mark.column > from ? 1 : -1;
    bool met = false;
    for (int c = from + d; c != mark.column && !met; c += d)
        for (int r = std::max(row, 0); r <= mark.row && !met; ++r)
            met = Inside(g, {c, r}) && Blocked(g, c, r);
    if (!met) return mark.column;
    int last = mark.column;
    for (int c = from; c != mark.column; c += d) {
        if (!Inside(g, {c, row})) return last;
        if (Blocked(g, c, row)) return mark.column;
        if (FallsOut(g, c, row)) return last;
        last = c;
    }
    return mark.column;
}

// A block a row up beside the jump's take-off overhangs it.
bool Overhung(const Grid& g, const Move& m) {
    return Blocked(g, m.from.column + m.dir, m.from.row - 1) &&
           !Blocked(g, m.from.column + m.dir, m.from.row);
}

}  // namespace

walk::Spot Executor::PlayMove(const Move& move) {
    body_ = pad_.Read();
    const int d = move.dir;
    double tx = Middle(move.to.column);
    // A hop under a low ceiling across to a floor level with it is down again too soon for a
    // brake's carry: flat out till over its mark, but where spikes or lava lie past the mark. (One
    // down into a hole is braked as ever: flat out it flies over the hole or drifts past it.)
    bool hop = false;
    const auto flatOut = [&] {
        return hop && d * (tx - body_.x) > 2 && !Deadly(grid_, move.to.column + d, move.to.row);
    };
    // A jump whose rise a block over the way cut short comes down short of its mark: steered on
    // to it past a block it was to clear, it comes down on the block, or against its side and
    // down beside it, into the hole the jump was to fly over. So once the head has met a block
    // the jump is steered down short of such a block (see ShortLanding).
    double rising = body_.yVel;
    const auto bumped = [&] {
        const bool cut = rising < -1 && body_.yVel - rising > 2.5;
        rising = body_.yVel;
        if (!cut || move.kind != MoveKind::kJump) return;
        const int column = ShortLanding(grid_, body_.x, SpotOf(body_).row, move.to);
        if (column == move.to.column) return;
        tx = Middle(column);
        hop = false;
    };
    const auto air = [&](uint32_t extra, int limit) {
        for (int k = 0; k < limit && body_.present && !body_.dead; ++k) {
            if (body_.state == kHanging) {
                if (move.to.row < SpotOf(body_).row) {
                    WaitOutCraftOverHang(d);
                    if (body_.state == kHanging) ClimbFromHang(d);
                } else
                    Frame(LetGo());
                continue;
            }
            if (k > 2 && (OnGround(body_) || body_.state == kClimbing || body_.swimming)) break;
            if (body_.state == kClimbing && (extra & kUp)) break;
            bumped();
            if (extra & kUp)
                Frame(CatchKeys(move.to.column) | (extra & ~uint32_t(kUp)));
            else if (flatOut())
                Frame(Toward(d) | extra);
            else if (LongWalkOff(grid_, move))
                Frame(HoldOver(move.to.column, body_.x + kAirDrift * body_.xVel) | extra);
            else
                Steer(tx, extra, Middle(move.to.row));
        }
    };
    // A catch takes hold a few pixels off the row it was planned for: along the line to it.
    const auto holdOn = [&] {
        if (move.kind != MoveKind::kCatch || !Climbable(grid_, move.to.column, move.to.row)) return;
        const double mark = Middle(move.to.row);
        for (int k = 0, held = 0;
             k < 60 && body_.present && body_.state == kClimbing &&
             SpotOf(body_).column == move.to.column && std::fabs(body_.y - mark) > 2;
             ++k) {
            const int toward = body_.y > mark ? -1 : 1;
            const int way = held < 40 ? ClimbWay(toward) : toward;
            if (way != toward) {
                ++held;
                --k;
            }
            Frame(way < 0 ? kUp : way > 0 ? kDown : 0u);
        }
    };
    // Off a ladder sideways is a jump off it; for a catch, up is held once the body is clear of
    // the line it left, which it would take hold of again. A catch's jump is held as long as the
    // arc it was planned on: let go early it rises half as high and comes down short.
    if (body_.state == kClimbing && move.kind != MoveKind::kClimb) {
        const uint32_t grab = move.kind == MoveKind::kCatch ? kUp : 0u;
        // So is one onto ground two tiles aside or more, planned on the full rise.
        const bool far = std::abs(move.to.column - move.from.column) >= 2;
        const int hold = grab || far ? 10 : 3;
        // Far across, run is held as for a jump off the ground.
        const uint32_t hurry = grab && std::abs(move.to.column - move.from.column) >= 3 ? kRun : 0u;
        Frame(0);
        Frame(Toward(d));
        for (int k = 0; k < hold && body_.present && !body_.dead; ++k) {
            const bool clear = std::fabs(body_.x - Middle(move.from.column)) >= 8;
            if (k >= 3 && clear && body_.state == kClimbing) break;
            Frame(Toward(d) | kJump | hurry |
                  (k >= 3 && clear && grab ? CatchKeys(move.to.column) & kUp : 0u));
        }
        for (int k = 0; k < 30 && grab && body_.present && !body_.dead &&
                        std::fabs(body_.x - Middle(move.from.column)) < 8;
             ++k)
            Frame(Toward(d) | hurry);
        air(grab | hurry, 200);
        holdOn();
        return Settled(move);
    }
    switch (move.kind) {
        case MoveKind::kWalk:
            for (int k = 0; k < 240 && hurry_ && OnGround(body_) && (tx - body_.x) * d > 40; ++k)
                Frame(Toward(d) | kRun);
            GoX(tx);
            break;
        case MoveKind::kWalkOff: {
            const double edge = d > 0 ? 16.0 * (move.from.column + 1) + kHalfWidth + 1
                                      : 16.0 * move.from.column - kHalfWidth - 1;
            for (int k = 0; k < 120 && OnGround(body_) && (edge - body_.x) * d > 0; ++k)
                Frame(Toward(d));
            air(0, 200);
            break;
        }
        case MoveKind::kCrawlOff:
            for (int k = 0; k < 20 && body_.state != kDucking; ++k)
                Frame(kDown);
            for (int k = 0; k < 120 && body_.state != kHanging && OnGround(body_); ++k)
                Frame(kDown | Toward(d));
            for (int k = 0; k < 30 && body_.state != kHanging && body_.present; ++k)
                Frame(kDown);
            if (body_.state == kHanging) Frame(kDown | kJump);
            Frame(0);
            air(0, 200);
            break;
        case MoveKind::kJump:
        case MoveKind::kCatch: {
            const int m = std::abs(move.to.column - move.from.column);
            const uint32_t grab = move.kind == MoveKind::kCatch ? kUp : 0u;
            const bool run = move.runUp > 0, up = move.to.row < move.from.row;
            const bool low = Blocked(grid_, move.from.column, move.from.row - 2) && m >= 2;
            if (run) {
                GoX(Middle(move.from.column - d * move.runUp));
            } else if (onTheRun_ && !(up && low) && !Overhung(grid_, move) &&
                       ReachTakeOff(move.from.column, d)) {
                // To a refuge from flies: off from where the body is (see ReachTakeOff).
            } else if (m == 1) {
                GoX(Middle(move.from.column) + d * 2);
            } else if (up && low) {
                // A ceiling over the take-off cuts the rise short: from the floor's edge the
                // body is over the ledge before it comes down past its top.
                GoX(Middle(move.from.column) + d * 7);
            } else if (Overhung(grid_, move)) {
                // A block a row up beside the take-off overhangs it: three pixels on, the head
                // is under the block's corner, which stops the rise at once.
                GoX(Middle(move.from.column) + d);
            } else {
                GoX(Middle(move.from.column) + d * 3);
            }
            // Run is held from three tiles aside: at walking speed the body, held back a few
            // frames by a block beside its take-off, comes down a tile short.
            const uint32_t hurry = m >= 3 ? kRun : 0u;
            const double takeoff = Middle(move.from.column) + d * 4;
            for (int k = 0; k < 80 && run && OnGround(body_) && (takeoff - body_.x) * d > 0; ++k)
                Frame(Toward(d) | hurry);
            WaitOutSpears(move, run ? std::fabs(takeoff - body_.x) : 0);
            if (!run) WaitOutShots(move);
            // A low ceiling over the take-off takes a short jump, but for one up onto a ledge,
            // which needs all the rise the ceiling leaves. A craft held low over the take-off is
            // met by the head at a full jump's top: a jump down to its landing needs no rise, and
            // a tap of the key keeps the head under the craft.
            const bool craftLow = watchCraft_ && move.to.row > move.from.row &&
                                  CraftOverTheRise(pad_.Threats(), move);
            const int hold = craftLow ? 1 : low && !up ? 3 : 10;
            hop = low && !grab && move.to.row == move.from.row;
            if (!run && up) RiseClearOfAPushBlock(move);
            Frame(Toward(d) | hurry | kJump);
            for (int k = 1; k < hold && body_.present; ++k) {
                if (body_.state == kHanging || (grab && body_.state == kClimbing)) break;
                bumped();
                if (grab)
                    Frame(CatchKeys(move.to.column) | hurry | kJump);
                else if (m == 1 || flatOut())
                    Frame(Toward(d) | hurry | kJump);
                else
                    Steer(tx, hurry | kJump, Middle(move.to.row));
            }
            air(hurry | grab, 200);
            holdOn();
            break;
        }
        case MoveKind::kClimb: {
            // From a floor a shot is about to break the ladder is taken from where the body
            // stands in its column: a step to the middle, on ice, slides on past it.
            const bool floorGoes = watchCraft_ && move.to.row < move.from.row && OnGround(body_) &&
                                   SpotOf(body_).column == move.from.column &&
                                   ShotBreaksTheFloor(grid_, pad_.Threats(), body_.x, body_.y);
            if (body_.state != kClimbing && !floorGoes) {
                GoX(Middle(move.from.column));
                // Down onto a ladder from its top takes a body at rest.
                for (int k = 0; k < 30 && std::fabs(body_.xVel) > 1e-9; ++k)
                    Frame(0);
            }
            if (floorGoes) HopPastAShot(move.from.column);
            const uint32_t key = move.to.row < move.from.row ? kUp : kDown;
            const double mark = Middle(move.to.row);
            if (key == kDown && OnGround(body_)) {
                // Down through the ladder's top, then up to catch the ladder in the fall.
                for (int k = 0; k < 20 && OnGround(body_); ++k)
                    Frame(kDown);
                for (int k = 0; k < 20 && body_.state != kClimbing && body_.present; ++k)
                    Frame(kUp);
            }
            double lastY = body_.y;
            for (int k = 0, held = 0; k < 90 && body_.present; ++k) {
                if (body_.state == kClimbing && std::fabs(body_.y - mark) <= 2) break;
                if (key == kUp && body_.state != kClimbing && k > 4 && OnGround(body_) &&
                    SpotOf(body_).row == move.to.row)
                    break;
                // A rope ends a few pixels over the floor it hangs to: from the ground under it
                // a hop takes hold of it. Its box is four pixels wide about the column's middle
                // (a ladder's spans the tile), narrower than a step can place a body: the hop is
                // steered toward the middle, and up held on the way takes hold as it passes.
                const bool hop = key == kUp && k >= 3 && OnGround(body_) &&
                                 SpotOf(body_).row == move.from.row &&
                                 Climbable(grid_, move.to.column, move.to.row);
                const double off = body_.x - Middle(move.to.column);
                const uint32_t steer = key == kUp && body_.state != kClimbing && !floorGoes &&
                                               (hop || !OnGround(body_)) &&
                                               (off < -kRopeReach || off >= kRopeReach)
                                           ? Toward(off < 0 ? 1 : -1)
                                           : 0u;
                // To a rung two rows up the hop takes its full rise: jump held while it rises.
                const bool rising = key == kUp && move.from.row - move.to.row >= 2 &&
                                    body_.state != kClimbing && !OnGround(body_) && body_.yVel < 0;
                // Taken hold of past the mark (down through a ladder's top the hands catch it a
                // little below the rung), the climb goes back to it.
                const uint32_t toward = body_.state == kClimbing
                                            ? body_.y > mark ? uint32_t(kUp) : uint32_t(kDown)
                                            : key;
                if (body_.state == kClimbing && held < 40) {
                    const int way = ClimbWay(toward == kUp ? -1 : 1);
                    if (way != (toward == kUp ? -1 : 1)) {
                        ++held;
                        --k;
                        Frame(way < 0 ? kUp : way > 0 ? kDown : 0u);
                        continue;
                    }
                }
                // A door's ladder top left over air (the block under the door shot away) gives
                // no climb up onto it: a jump off the ladder's top lands on it.
                const bool stuck = key == kUp && body_.state == kClimbing && k >= 8 &&
                                   body_.y > mark + 2 && std::fabs(body_.y - lastY) < 0.01 &&
                                   !Climbable(grid_, move.to.column, move.to.row);
                lastY = body_.y;
                if (stuck) {
                    for (int j = 0; j < 10 && body_.present && !body_.dead; ++j)
                        Frame(kUp | kJump);
                    break;
                }
                Frame((hop || rising ? toward | kJump : toward) | steer);
            }
            break;
        }
        case MoveKind::kLadderOff:
            Frame(Toward(d));
            for (int k = 0; k < 6; ++k)
                Frame(Toward(d) | kJump);
            air(0, 200);
            break;
        case MoveKind::kSwim:
            Swim(move);
            break;
    }
    return Settled(move);
}

// A ladder taken hold of pulls the body to its middle, which may be in the reach of a shot coming
// down beside it: off a floor the shot is about to break, the body hops straight up, jump held,
// and takes hold only once the shot has struck (see the climb in PlayMove).
void Executor::HopPastAShot(int column) {
    constexpr double kShotReach = 16;  // a shot this near the ladder's middle meets a climber
    const double floor = 16.0 * (SpotOf(body_).row + 1);
    const auto shotBy = [&] {
        const Hazards now = pad_.Threats();
        return std::any_of(now.begin(), now.end(), [&](const Hazard& h) {
            return h.kind == Hazard::kLaser && h.y + 8 < floor &&
                   std::fabs(h.x + 8 - Middle(column)) < kShotReach;
        });
    };
    for (int k = 0; k < 30 && body_.present && !body_.dead && shotBy(); ++k)
        Frame(kJump);
}

// A push block beside a standing jump's take-off, in its row, moves under a key toward it, and a
// body pushing one does not rise: pressed toward it as it jumps, the body pushes it a few pixels
// and stays on the floor. So a jump up onto the block's top goes straight up till the feet are
// over it.
void Executor::RiseClearOfAPushBlock(const Move& move) {
    const int column = move.from.column + move.dir;
    if (!(grid_.At(column, move.from.row) & walk::kPush) ||
        !(move.to == Spot{column, move.from.row - 1}))
        return;
    const double top = 16.0 * move.from.row;
    for (int k = 0; k < 12 && body_.present && !body_.dead && body_.y + 8 > top; ++k)
        Frame(kJump);
}

// A catch takes hold only within a few pixels of the climbing line, of the piece the body's box,
// raised 8 px, meets first: a climbable beside the line, whose piece reaches into the line's tile
// (a vine's end fills its tile), may be met first, and the body, off that piece's middle, falls
// on. So the body is steered flat out at the line and braked to stop at it, on the side away from
// such a climbable (the box over the line's middle reaches into neither side), and up is held
// only near the line: over another line on the way it would take hold there.
uint32_t Executor::CatchKeys(int column) const {
    constexpr double kNear = 8;
    const double line = Middle(column);
    bool left = false, right = false;
    for (int r = int(std::floor((body_.y - 18) / 16)); r <= int(std::floor((body_.y + 1) / 16));
         ++r) {
        left = left || Climbable(grid_, column - 1, r);
        right = right || Climbable(grid_, column + 1, r);
    }
    const double mark = line + (left == right ? 0 : left ? 1 : -1);
    const double err = mark - body_.x, v = body_.xVel;
    int dir = err > 0 ? 1 : -1;
    // A key against the motion aloft stops the body in about a pixel and a half a frame of its
    // speed.
    if (std::fabs(err) < 1 && std::fabs(v) < 1)
        dir = 0;
    else if (v * err > 0 && std::fabs(err) <= 1.6 * std::fabs(v) + 1)
        dir = -dir;
    return Toward(dir) | (std::fabs(body_.x - line) < kNear ? uint32_t(kUp) : 0u);
}

void Executor::WaitOutSpears(const Move& move, double runUp) {
    constexpr int kLongestWait = 100;
    constexpr double kRunSpeed = 3;
    std::vector<std::pair<double, double>> flight = Path(grid_, move);
    if (flight.empty()) return;
    // Beside a block the body goes at once: waiting there is what the spears strike.
    const Hazards seen = pad_.Threats();
    const auto beside = [&](Spot s) {
        return std::any_of(seen.begin(), seen.end(), [&](const Hazard& h) { return Beside(h, s); });
    };
    if (beside(move.from)) return;
    // Beside a block, where it lands, it goes on as soon.
    const int stand = also_ & kDoor ? 0 : beside(move.to) ? kBriefStand : kStandAfterLanding;
    // A jump two tiles up comes to its ledge in a hang on its side (or short of it, on a step
    // there) for a few frames before the climb: beside a spear block that is a ledge, in reach
    // of its spears and of the block's under it. The hang holds its middle 5 px off the side.
    constexpr int kHangBeforeClimb = 6;
    if (move.from.row - move.to.row >= 2 &&
        std::any_of(seen.begin(), seen.end(), [&](const Hazard& h) {
            return h.kind == Hazard::kSpears && h.Tile() == Spot{move.to.column, move.to.row + 1};
        }))
        flight.insert(flight.end(), kHangBeforeClimb,
                      {Middle(move.to.column) - move.dir * 13, Middle(move.to.row + 1)});
    flight.push_back(StandingAt(move.to));
    bool hopped = false;
    for (int k = 0; k < kLongestWait && body_.present && !body_.dead; ++k) {
        // A hop that drifted into the spears' tile goes on from there at once.
        if (hopped && beside(SpotOf(body_))) return;
        std::vector<std::pair<double, double>> path;
        for (double run = 0; run < runUp; run += kRunSpeed)
            path.push_back({body_.x + move.dir * run, body_.y});
        path.insert(path.end(), flight.begin(), flight.end());
        // Into a door held on the way the body is gone on landing.
        const Hazards now = pad_.Threats();
        // Blocks whose spears meet the way: at rest, and thrust already.
        bool resting = false, thrust = false;
        for (const Hazard& h : now)
            if (h.kind == Hazard::kSpears && SpearedAlong({h}, path, stand)) {
                resting = resting || h.fired <= 0.5;
                thrust = thrust || h.fired > 0.5;
            }
        if (!resting && !thrust) return;
        // One that has thrust is waited out first: one at rest strikes whenever the body goes.
        if (thrust) {
            Frame(0);
            continue;
        }
        // A block at rest stays so till the body comes into its sight: waiting changes nothing,
        // but a hop where it sets the block off from clear of its spears.
        if (hopped || !SetOffByHop(grid_, now, move.from)) return;
        hopped = true;
        for (int j = 0; j < 10 && body_.present; ++j)
            Frame(kJump);
        for (int j = 0; j < 40 && body_.present && !OnGround(body_); ++j)
            Frame(0);
    }
}

// The way was clear of shots when the move began, but the walk to the take-off's mark (a brake,
// an overshoot and back) takes a dozen frames or more, and a shot falls a tile in ten: one that
// was just over the way's reach then is in it as the body leaves the ground. One coming down on
// the body where it stands is not waited for: the jump is the way out of it.
// A blast in the way takes every life: it is waited out too (a craft held low blows itself up
// as its shot strikes the block under it), and a few frames more after a shot in the way is gone,
// till what it struck shows.
void Executor::WaitOutShots(const Move& move) {
    constexpr double kOverTheBody = 16;
    constexpr int kBlastShows = 3;
    const auto inWay = [&](Hazard::Kind kind) {
        const Hazards now = pad_.Threats();
        return std::any_of(now.begin(), now.end(), [&](Hazard h) {
            if (h.kind != kind || std::fabs(h.x + 8 - body_.x) < kOverTheBody) return false;
            h.kind = Hazard::kLaser;  // a blast, in the way where a shot would be
            return ShotInWay(h, move);
        });
    };
    for (int k = 0, lingers = 0; k < 60 && watchCraft_ && body_.present && OnGround(body_); ++k) {
        if (inWay(Hazard::kLaser))
            lingers = kBlastShows;
        else if (!inWay(Hazard::kBlast) && lingers-- <= 0)
            break;
        Frame(0);
    }
}

int Executor::ClimbWay(int toward) {
    int way = ClimbPastSpears(pad_.Threats(), body_, toward);
    // Back only along the line: off its end the body would fall.
    const Spot at = SpotOf(body_);
    if (way == -toward && !Climbable(grid_, at.column, at.row + way)) way = 0;
    return way;
}

walk::Spot Executor::Settled(const Move& move) {
    const double tx = Middle(move.to.column);
    // In water nothing settles: the next swim goes on from where this one is.
    if (move.kind == MoveKind::kSwim && body_.present && !body_.dead && body_.swimming)
        return SpotOf(body_);
    // A landing that slid on along the planned floor walks back to its tile, and one on the
    // floor's very edge, with the middle still over the gap before it, walks on onto it.
    const Spot landed = Landed();
    if (landed.row == move.to.row && landed.column != move.to.column &&
        std::abs(landed.column - move.to.column) <= 2 && OnGround(body_) &&
        move.kind != MoveKind::kClimb) {
        bool flat = true;
        for (int c = std::min(landed.column, move.to.column);
             c <= std::max(landed.column, move.to.column); ++c)
            flat = flat && (Stand(grid_, c, landed.row) ||
                            (c == landed.column && std::abs(c - move.to.column) == 1));
        if (flat) {
            GoX(tx);
            return Landed();
        }
    }
    return landed;
}

namespace {

// An item the player is on its way to use: where it stands to use it, and for a rope the side it
// hangs on, for a bomb where its blast is waited out (up a rope thrown first, for `rope`); or a
// smash trap to set off, by a hop or by a step the way `dir` into its row.
struct Pending {
    bool active = false, bomb = false, rope = false, bait = false;
    Spot at{-1, -1}, shelter{-1, -1};
    int dir = 0;
};

// The route with the walks one way in a row made one walk: no stop on every tile.
void JoinWalks(std::vector<Move>& route) {
    for (size_t k = 1; k < route.size();) {
        Move& last = route[k - 1];
        if (last.kind == MoveKind::kWalk && route[k].kind == MoveKind::kWalk &&
            route[k].dir == last.dir) {
            last.to = route[k].to;
            route.erase(route.begin() + std::ptrdiff_t(k));
        } else {
            ++k;
        }
    }
}

// A yeti king roaring now, or one that has roared since `before` was read: its wait till the
// next roar has grown.
bool Roared(const Hazards& before, const Hazards& now) {
    if (Roaring(now)) return true;
    std::vector<double> was;
    for (const Hazard& h : before)
        if (h.kind == Hazard::kYeti) was.push_back(h.fired);
    size_t k = 0;
    for (const Hazard& h : now)
        if (h.kind == Hazard::kYeti && k < was.size() && h.fired > was[k++] + 0.5) return true;
    return false;
}

// A body standing on a block that gives way (thin ice, which a roar wears too, or a falling
// block) with no floor that holds along its row to run to: a wait there wears it through under
// the body, so the route goes on off it before any roar is waited out.
bool StrandedOnGivingFloor(const Grid& g, const Hazards& now, const Body& b) {
    return OnGround(b) && OnFallingBlock(now, SpotOf(b)) &&
           std::isnan(RoarRefuge(g, now, b.x, b.y));
}

// A trap slides at a body within 90 px whose middle is within 8 px of its middle row or column.
bool InSightOf(const Hazard& trap, double x, double y) {
    return std::hypot(x - trap.x, y - trap.y) < 90 &&
           (std::fabs(y - (trap.y + 8)) < 8 || std::fabs(x - (trap.x + 8)) < 8);
}

}  // namespace

bool LandsInTimeToJumpATrap(const Grid& g, const Hazard& trap, const Move& into) {
    if (into.kind != MoveKind::kJump && into.kind != MoveKind::kCatch) return true;
    const std::vector<std::pair<double, double>> path = Path(g, into);
    // The frames the body is in the trap's sight before it lands. In the level the trap set off
    // some three frames sooner than the path says, and the body came down up to 4 px short of
    // its mark toward the trap.
    int seen = 0;
    for (auto at = path.rbegin(); at != path.rend() && InSightOf(trap, at->first, at->second); ++at)
        ++seen;
    if (seen > 0) seen += 3;
    // Where the trap is when the body lands, and how soon it comes on from there.
    const int toward = trap.x < Middle(into.to.column) ? -1 : 1;
    Hazard moving = trap;
    moving.status = 1;
    moving.hit = false;
    moving.dir = toward < 0 ? 0 : 2;
    for (int k = 0; k < seen; ++k) {
        moving.xVel = -toward * std::min(std::fabs(moving.xVel) + 0.5, 4.0);
        moving.x += moving.xVel;
    }
    const std::optional<Oncoming> on =
        SlidingAt({moving}, Middle(into.to.column) + 4 * toward, 16.0 * into.to.row + 8);
    return on && on->frames >= kDodgeTowardLeast;
}

namespace {

// Where no way is left but through a smash trap's row, a move from the tiles reached into the
// row of a trap at rest, no drop that stuns, to stand where the body has room overhead to jump
// the trap as it comes: the one landing nearest the goal that has not been tried, none when
// there is no such move.
std::optional<std::vector<Move>> IntoSmashRow(MoveTable& table, const Grid& g, const NoStop& noStop,
                                              const Hazards& hazards, Spot here, Spot goal,
                                              const Banned& banned,
                                              const std::set<std::pair<int, int>>& tried) {
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    const auto key = [&](Spot s) { return size_t(s.row) * size_t(g.columns) + size_t(s.column); };
    // The way to the trap at rest whose row it is, three tiles off at least (it starts slowly)
    // and landed in time to jump it, with the row open on the body's other side for the trap to
    // pass under the jump; 0 for none (a sliding trap is waited out instead).
    const auto toTrap = [&](const Move& into) {
        const Spot s = into.to;
        for (const Hazard& h : hazards) {
            const int off = h.Tile().column - s.column;
            if (h.kind != Hazard::kSmash || h.Tile().row != s.row || std::abs(off) > 6) continue;
            const int d = off > 0 ? 1 : -1;
            if (h.status != 0 || std::abs(off) < 3 || Blocked(g, s.column - d, s.row) ||
                !LandsInTimeToJumpATrap(g, h, into))
                return 0;
            return d;
        }
        return 0;
    };
    std::optional<std::pair<Spot, Move>> best;
    int bestFar = 1 << 30;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const Spot from{c, r};
            // A rope or ladder hanging over the row is as good a start as a floor.
            if (w.best[key(from)] >= (1 << 30) || !(Stand(g, c, r) || Climbable(g, c, r)) ||
                table.Lingers(from))
                continue;
            for (const Move& m : MovesFrom(g, from)) {
                const Spot t = m.to;
                if (!Inside(g, t) || !noStop.InSmashRow(t) || !Stand(g, t.column, t.row) ||
                    tried.count({t.column, t.row}) || Blocked(g, t.column, t.row - 1) ||
                    Blocked(g, t.column, t.row - 2) || t.row - from.row > 3 || toTrap(m) == 0)
                    continue;
                const int far = std::abs(t.column - goal.column) + std::abs(t.row - goal.row);
                if (far < bestFar) {
                    bestFar = far;
                    best = {from, m};
                }
            }
        }
    if (!best) return std::nullopt;
    std::vector<Move> route = Plan(table, g, here, best->first, banned, kEveryKind);
    if (route.empty() && !(here == best->first)) return std::nullopt;
    route.push_back(best->second);
    return route;
}

// A smash trap that has struck rests this many frames before it may slide again.
constexpr int kSmashRest = 50;

// The frames a smash trap has left of its rest: one that has just struck a wall rests
// the whole while from the next frame; one at rest with its rest over, or sliding, has none.
int RestLeft(const Hazard& h) {
    if (h.kind != Hazard::kSmash) return 0;
    if (h.status == 1) return h.hit ? kSmashRest : 0;
    return h.status == 0 ? int(h.rest) : 0;
}

// A body along `path` (its middle frame by frame) comes within a couple of pixels of touching a
// smash trap's box with the box a trap hurts by (6 px either side of its middle, 6 over it and 7
// under): a jump that passes so near a trap's top may come down on it, in its column.
bool TouchesATrap(const std::vector<std::pair<double, double>>& path, const Hazards& hazards) {
    constexpr double kMargin = 2;
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kSmash) continue;
        for (const auto& [x, y] : path)
            if (x + 6 + kMargin > h.x && x - 6 - kMargin < h.x + 16 && y + 7 + kMargin > h.y &&
                y - 6 - kMargin < h.y + 16)
                return true;
    }
    return false;
}

// A jump's path as the body goes along it beside a wall: the body's box (5 px either side of its
// middle, 8 over and under it) goes no farther across while it would enter a block, and comes
// on across once it has risen clear of it. (A jump from beside a step rises up its take-off
// column until its feet are over the step.)
std::vector<std::pair<double, double>> AgainstWalls(const Grid& g,
                                                    std::vector<std::pair<double, double>> path) {
    const auto inBlock = [&](double x, double y) {
        for (int r = int(std::floor((y - 8) / 16)); r <= int(std::floor((y + 8 - 0.01) / 16)); ++r)
            for (int c = int(std::floor((x - 5) / 16)); c <= int(std::floor((x + 5 - 0.01) / 16));
                 ++c)
                if (Blocked(g, c, r)) return true;
        return false;
    };
    for (size_t k = 1; k < path.size(); ++k)
        if (inBlock(path[k].first, path[k].second) && !inBlock(path[k - 1].first, path[k].second))
            path[k].first = path[k - 1].first;
    return path;
}

// The body's middle frame by frame as the executor takes `way`: the path (a jump's against the
// walls beside it), and a walk's start and stop at its end tile's middle.
std::vector<std::pair<double, double>> Played(const Grid& g, const std::vector<Move>& way) {
    constexpr int kWalkEnds = 8;
    std::vector<std::pair<double, double>> path;
    for (const Move& m : way) {
        const std::vector<std::pair<double, double>> part = AgainstWalls(g, Timed(g, {m}));
        path.insert(path.end(), part.begin(), part.end());
        if (m.kind == MoveKind::kWalk) path.insert(path.end(), kWalkEnds, StandingAt(m.to));
    }
    return path;
}

// Whether a smash trap that rests `rest` frames more strikes a body going along `path` (its
// middle frame by frame) and then standing at its end: once its rest is over the trap slides at
// the body the first frame it sees it (see InSightOf), the way the body lies along its row or
// column, gaining half a pixel a frame up to four, to the first wall. Its box (1 to 15 of its
// tile) strikes the body's (6 px either side of its middle, 6 over and 7 under), taken two pixels
// wider for the steering's error. A body out of its sight by then is never struck.
bool StruckAfterItsRest(const Grid& g, const Hazard& trap, int rest,
                        const std::vector<std::pair<double, double>>& path) {
    constexpr int kStand = 30;
    constexpr double kMargin = 2;
    double x = trap.x, y = trap.y, speed = 0;
    int dx = 0, dy = 0;
    Spot end{-1, -1};
    for (int f = 1; f <= int(path.size()) + kStand && !path.empty(); ++f) {
        const auto [bx, by] = path[size_t(std::min(f, int(path.size()))) - 1];
        if (dx == 0 && dy == 0 && f > rest && InSightOf(trap, bx, by)) {
            if (std::fabs(by - (y + 8)) < 8)
                dx = bx > x + 8 ? 1 : -1;
            else
                dy = by > y + 8 ? 1 : -1;
            end = trap.Tile();
            while (Inside(g, {end.column + dx, end.row + dy}) &&
                   !Blocked(g, end.column + dx, end.row + dy))
                end = {end.column + dx, end.row + dy};
        }
        if (dx != 0 || dy != 0) {
            speed = std::min(speed + 0.5, 4.0);
            x = dx > 0   ? std::min(x + speed, 16.0 * end.column)
                : dx < 0 ? std::max(x - speed, 16.0 * end.column)
                         : x;
            y = dy > 0   ? std::min(y + speed, 16.0 * end.row)
                : dy < 0 ? std::max(y - speed, 16.0 * end.row)
                         : y;
        }
        if (bx + 6 + kMargin > x + 1 && bx - 6 - kMargin < x + 15 && by + 7 + kMargin > y + 1 &&
            by - 6 - kMargin < y + 15)
            return true;
        if ((dx != 0 || dy != 0) && x == 16.0 * end.column && y == 16.0 * end.row) return false;
    }
    return false;
}

// With no way on that keeps out of the reach of smash traps, a body goes through the reach of those
// that rest after a strike while they rest: the way to the goal planned as if the resting traps
// were not there (or, for a body in the reach of one with no way there on foot, to the nearest
// spot out of reach), up to the first spot out of every trap's reach once the way has come into a
// resting trap's, when no resting trap strikes the body on it, its rest taken some frames short
// (a move may start late or land a little long): a body still in its sight as the rest ends is
// out of its way before the slide comes. None when the body is not in a resting trap's reach and
// not `fromOutside`, the way comes in no resting trap's reach, no way is found, or a trap strikes
// on it.
std::optional<std::vector<Move>> OutInItsRest(const Grid& g, const Hazards& hazards,
                                              const NoStop& noStop, Spot here, Spot goal,
                                              const Banned& banned, bool fromOutside) {
    constexpr int kSpare = 10;
    if (!fromOutside && !noStop.At(here)) return std::nullopt;
    Hazards others, resting;
    for (const Hazard& h : hazards)
        (RestLeft(h) > 0 ? resting : others).push_back(h);
    if (resting.empty()) return std::nullopt;
    const auto seenOn = [&](const Move& m) {
        for (const auto& [x, y] : Timed(g, {m}))
            for (const Hazard& h : resting)
                if (InSightOf(h, x, y)) return true;
        return false;
    };
    // Out of the reach of the traps still resting, the body must be where no other one strikes.
    const NoStop relaxed(g, others, goal);
    if (relaxed.At(here)) return std::nullopt;
    MoveTable table(g, &relaxed);
    // A trap hurts a body whose box touches it, resting or not (its box reaches a pixel past the
    // body's solid one): a move that comes so near one is left out, and the way planned again.
    Banned without = banned;
    const auto clear = [&](Spot s) {
        return Stand(g, s.column, s.row) && !noStop.At(s) && !noStop.Brief(s);
    };
    // With no way to the goal on foot, the nearest spot out of reach, for an item to open a way
    // from.
    const auto nearestClear = [&] {
        const Ways w = Search(table, g, here, {-1, -1}, without, kEveryKind);
        Spot best{-1, -1};
        int cost = 1 << 30;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                if (const int at = w.best[size_t(r) * size_t(g.columns) + size_t(c)];
                    at < cost && clear({c, r})) {
                    cost = at;
                    best = {c, r};
                }
        return best;
    };
    for (int tries = 0; tries < 8; ++tries) {
        std::vector<Move> way = Plan(table, g, here, goal, without, kEveryKind);
        if (way.empty() && noStop.At(here))
            if (const Spot to = nearestClear(); to.column >= 0)
                way = Plan(table, g, here, to, without, kEveryKind);
        // Up to the first spot out of reach once the way has come into a resting trap's reach or
        // sight (where the body stands, or on the way).
        bool entered = noStop.At(here);
        size_t out = way.size();
        for (size_t k = 0; k < way.size() && out == way.size(); ++k) {
            entered = entered || !clear(way[k].to) || seenOn(way[k]);
            if (entered && clear(way[k].to)) out = k;
        }
        if (out == way.size()) return std::nullopt;
        way.resize(out + 1);
        const auto touching = std::find_if(way.begin(), way.end(), [&](const Move& m) {
            return TouchesATrap(Timed(g, {m}), hazards);
        });
        if (touching == way.end()) {
            // Walks one way in a row are played as one, with no stop on every tile.
            JoinWalks(way);
            const std::vector<std::pair<double, double>> played = Played(g, way);
            for (const Hazard& h : resting)
                if (StruckAfterItsRest(g, h, RestLeft(h) - kSpare, played)) return std::nullopt;
            return way;
        }
        const Move& m = *touching;
        const int toColumn = m.kind == MoveKind::kWalk ? m.from.column + m.dir : m.to.column;
        without.insert({m.from.column, m.from.row, toColumn, m.to.row, int(m.kind)});
    }
    return std::nullopt;
}

// The body's tile and the one under it are open on the grid: nothing there holds it.
bool OverAHole(const Grid& g, const Body& b) {
    const Spot s = SpotOf(b);
    return Inside(g, s) && !Stand(g, s.column, s.row) && !Blocked(g, s.column, s.row) &&
           s.row + 1 < g.rows && !Blocked(g, s.column, s.row + 1);
}

// The body's tile is open and lava fills the one under it: a block beside holds the body by its
// box's edge, and the grid holds no ground there to plan moves from.
bool OverLava(const Grid& g, const Body& b) {
    const Spot s = SpotOf(b);
    return Inside(g, s) && !Stand(g, s.column, s.row) && !Blocked(g, s.column, s.row) &&
           s.row + 1 < g.rows && (g.At(s.column, s.row + 1) & walk::kLava) != 0 &&
           !Spring(g, s.column, s.row + 1);
}

// The side (-1 left, 1 right) of a tile beside the body's whose block its box stands on; 0 for
// none.
int EdgeUnder(const Grid& g, const Body& b) {
    const Spot s = SpotOf(b);
    for (int d : {-1, 1}) {
        const double gap = d < 0 ? b.x - 16.0 * s.column : 16.0 * (s.column + 1) - b.x;
        if (gap < kHalfWidth + 1 && Stand(g, s.column + d, s.row)) return d;
    }
    return 0;
}

// The smash traps at rest that a body along `path` (its middle frame by frame) sets sliding along
// their rows, by index, with the column each comes to rest in; none when one strikes the body on
// the way (from the first frame it may start) or passes under it, when the body comes in line
// with one's column, or when it passes only so near the edge of one's sight or line that the
// trap may start or not. A trap slides at a body whose middle is within 90 px of its top left and
// 8 px of its middle row, gaining half a pixel a frame up to four, unless a wall is beside it
// that way.
std::optional<std::vector<std::pair<size_t, int>>> SetSliding(
    const Grid& g, const Hazards& hazards, const std::vector<std::pair<double, double>>& path) {
    constexpr double kSure = 6, kLine = 10, kSight = 86, kSightOut = 94, kMargin = 4;
    std::vector<std::pair<size_t, int>> set;
    for (size_t k = 0; k < hazards.size(); ++k) {
        const Hazard& h = hazards[k];
        if (h.kind != Hazard::kSmash || h.status != 0) continue;
        const Spot s = h.Tile();
        // From the first frame it may start, once a later frame is sure to start it.
        size_t start = path.size();
        bool sure = false;
        int dir = 0;
        for (size_t f = 0; f < path.size() && !sure; ++f) {
            const auto [x, y] = path[f];
            const double sight = std::hypot(x - h.x, y - h.y);
            if (sight >= kSightOut) continue;
            if (std::fabs(x - (h.x + 8)) < kLine) return std::nullopt;
            const double off = std::fabs(y - (h.y + 8));
            if (off >= kLine) continue;
            if (start == path.size()) {
                start = f;
                dir = x > h.x + 8 ? 1 : -1;
            }
            sure = off < kSure && sight < kSight;
        }
        if (start == path.size()) continue;
        if (!sure || Blocked(g, s.column + dir, s.row)) return std::nullopt;
        const int end = SlideEnd(g, s, dir);
        // On to the wall, the body standing at the path's end once it is over.
        double at = h.x, speed = 0;
        for (size_t f = start + 1; at != 16.0 * end; ++f) {
            speed = std::min(speed + 0.5, 4.0);
            at = dir > 0 ? std::min(at + speed, 16.0 * end) : std::max(at - speed, 16.0 * end);
            const auto [x, y] = path[std::min(f, path.size() - 1)];
            // Nor is a trap on its way jumped over: the body goes on down under its row.
            const bool across = x + 6 + kMargin > at + 1 && x - 6 - kMargin < at + 15;
            if (across && y - 6 - kMargin < h.y + 15) return std::nullopt;
        }
        set.push_back({k, end});
    }
    return set;
}

// A smash trap at rest whose row or sight closes the way on is lured off it: a jump level or a
// few tiles down whose path comes through the trap's row within its sight and lands out of its
// reach, clear of spears, sets it sliding along the row to the wall, past where the body has
// gone. The jump from the spot reached most cheaply after which the goal can be reached (up a
// rope, when the player has one), by a way there that sets no trap off, is taken, with the way
// to it; spots in `tried` are passed over.
std::optional<std::vector<Move>> LureOff(MoveTable& table, const Grid& g, const Hazards& hazards,
                                         Spot here, Spot goal, const Banned& banned, bool haveRope,
                                         const std::set<std::pair<int, int>>& tried) {
    constexpr int kLureDrop = 4;
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    const auto key = [&](Spot s) { return size_t(s.row) * size_t(g.columns) + size_t(s.column); };
    std::optional<std::pair<Spot, Move>> best;
    int bestCost = 1 << 30;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const Spot from{c, r};
            if (w.best[key(from)] >= bestCost || !Stand(g, c, r) || table.Lingers(from) ||
                tried.count({c, r}))
                continue;
            for (const Move& m : MovesFrom(g, from)) {
                // A jump level or a few tiles down, which lands where the planner lays it.
                if (m.kind != MoveKind::kJump || !Inside(g, m.to) || m.to.row < m.from.row ||
                    m.to.row - m.from.row > kLureDrop)
                    continue;
                std::vector<std::pair<double, double>> path = Path(g, m);
                path.insert(path.begin(), StandingAt(from));
                path.push_back(StandingAt(m.to));
                if (SpearedAlong(hazards, path, kStandAfterLanding, true)) continue;
                const auto set = SetSliding(g, hazards, path);
                if (!set || set->empty()) continue;
                Grid moved = g;
                Hazards after = hazards;
                for (const auto& [k, end] : *set) {
                    const Spot t = hazards[k].Tile();
                    moved.Set(t.column, t.row, uint8_t(moved.At(t.column, t.row) & ~walk::kSolid));
                    moved.Set(end, t.row, uint8_t(moved.At(end, t.row) | walk::kSolid));
                    after[k].x = 16.0 * end;
                }
                NoStop noStop(moved, after, goal);
                MoveTable then(moved, &noStop);
                Spot left = m.to;
                if (const std::optional<Move> out = noStop.WayOut(moved, left)) left = out->to;
                Spot ropeAt;
                int ropeDir = 0;
                if (noStop.At(m.to) || noStop.At(left) ||
                    (Plan(then, moved, left, goal, banned, kEveryKind).empty() &&
                     !(haveRope &&
                       RopePlace(then, moved, left, goal, banned, {}, &ropeAt, &ropeDir))))
                    continue;
                if (SetsATrapOff(g, hazards, Plan(table, g, here, from, banned, kEveryKind)))
                    continue;
                best = {from, m};
                bestCost = w.best[key(from)];
                break;
            }
        }
    if (!best) return std::nullopt;
    std::vector<Move> route = Plan(table, g, here, best->first, banned, kEveryKind);
    if (route.empty() && !(here == best->first)) return std::nullopt;
    route.push_back(best->second);
    return route;
}

// A push block beside ground the body reaches, pushed along its row: it slides a tile at a time
// while the tile beyond is open, and drops where nothing holds it up. The push from the spot
// reached most cheaply, of the fewest tiles (six at most), after which the goal is reached from
// where the body then stands: the spot, the way, and the tiles.
struct Push {
    Spot from;
    int dir = 0, tiles = 0;
};
std::optional<Push> PushPlace(MoveTable& table, const Grid& g, Spot here, Spot goal,
                              const Banned& banned, const std::set<std::pair<int, int>>& tried) {
    constexpr int kMostTiles = 6;
    const Ways w = Search(table, g, here, {-1, -1}, banned, kEveryKind);
    const auto key = [&](Spot s) { return size_t(s.row) * size_t(g.columns) + size_t(s.column); };
    std::optional<Push> best;
    int bestCost = 1 << 30;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const Spot from{c, r};
            if (w.best[key(from)] >= bestCost || !Stand(g, c, r) || tried.count({c, r})) continue;
            for (int d : {-1, 1}) {
                if (!Inside(g, {c + d, r}) || !(g.At(c + d, r) & walk::kPush)) continue;
                Grid moved = g;
                for (int k = 1, at = c + d; k <= kMostTiles; ++k, at += d) {
                    const int next = at + d;
                    if (!Inside(g, {next, r}) || Blocked(moved, next, r)) break;
                    moved.Set(at, r, uint8_t(moved.At(at, r) & ~walk::kPush));
                    int rest = r;
                    while (rest + 1 < g.rows && !Blocked(moved, next, rest + 1))
                        ++rest;
                    moved.Set(next, rest, uint8_t(moved.At(next, rest) | walk::kPush));
                    MoveTable then(moved);
                    if (!Plan(then, moved, {at, r}, goal, banned, kEveryKind).empty()) {
                        best = Push{from, d, k};
                        bestCost = w.best[key(from)];
                        break;
                    }
                    if (rest != r) break;  // dropped out of its row: pushed no farther
                }
            }
        }
    return best;
}

}  // namespace

bool SetsATrapOff(const Grid& g, const Hazards& hazards, const std::vector<Move>& way) {
    // A jump held to its top by a player with spring shoes rises some 12 px over its path (a
    // standing jump up a tile, measured on the player).
    constexpr double kHigher = 12;
    std::vector<std::pair<double, double>> path, higher;
    for (const Move& m : way) {
        const std::vector<std::pair<double, double>> part = Played(g, {m});
        const bool aloft = m.kind == MoveKind::kJump || m.kind == MoveKind::kCatch ||
                           m.kind == MoveKind::kLadderOff;
        const double ground = StandingAt(m.from).second;
        for (const auto& [x, y] : part) {
            path.push_back({x, y});
            higher.push_back({x, aloft && y < ground ? y - kHigher : y});
        }
    }
    for (const auto& p : {path, higher}) {
        const auto set = SetSliding(g, hazards, p);
        if (!set || !set->empty()) return true;
    }
    return false;
}

// The level as the pad shows it, with the goal open: a trap's reach kept clear over the exit would
// close the one tile the run must end on, and the door takes the body out of it at once.
Grid LookAt(Pad& pad, Spot goal, bool alive) {
    Grid grid = pad.Look();
    if (alive) MarkArrowLines(grid, pad.Around());
    if (Inside(grid, goal))
        grid.Set(goal.column, goal.row, uint8_t(grid.At(goal.column, goal.row) & ~walk::kLava));
    return grid;
}

namespace {

// A hard landing stuns the body this many frames, and it lies where it landed.
constexpr int kStunnedFrames = 60;

// The way of `move` frame by frame, and then the body standing where it ends while the move on
// from there is planned: a landing in front of a lord about to loose its flies is bitten there.
// A landing that stuns is lain in first.
std::vector<std::pair<double, double>> TimedAndStood(const Grid& grid, const Move& move) {
    // The stun's frames begin when the body lands: its fall is timed as it falls.
    const bool stuns = move.to.row - move.from.row >= kHurtingFall;
    std::vector<std::pair<double, double>> path = Timed(grid, {move}, stuns);
    path.insert(path.end(), kBriefStand + (stuns ? kStunnedFrames : 0), StandingAt(move.to));
    return path;
}

// A crawl off a ledge, frame by frame: ducked, it creeps to the floor's edge at three quarters of
// a pixel a frame, flips over it into a hang a tile down, lets go, and falls, steered on toward
// its mark's middle (measured on the player).
std::vector<std::pair<double, double>> CrawledOff(const Move& m) {
    const auto [x0, y0] = StandingAt(m.from);
    const auto [x1, y1] = StandingAt(m.to);
    constexpr double kCrawl = 0.75, kSteer = 2.4;
    const double edge = m.dir > 0 ? 16.0 * (m.from.column + 1) - 1 : 16.0 * m.from.column;
    std::vector<std::pair<double, double>> path(2, {x0, y0});
    double x = x0, y = y0;
    for (; m.dir * (edge - x) > 0;
         x = m.dir > 0 ? std::min(x + kCrawl, edge) : std::max(x - kCrawl, edge))
        path.push_back({x, y});
    // The flip's three frames at 0.8 a frame: four steps over the edge.
    constexpr int kFlipFrames = 4;
    path.insert(path.end(), kFlipFrames, {x, y});
    x = edge + m.dir * 6;
    y = y0 + 16;
    for (double fall = -1; y < y1; fall = std::min(fall + 1, 10.0)) {
        path.push_back({x, y});
        y = std::min(y + fall, y1);
        x = std::fabs(x1 - x) <= kSteer ? x1 : x + (x1 > x ? kSteer : -kSteer);
    }
    path.push_back({x, y});
    return path;
}

}  // namespace

bool StompsACraftOnMove(const Grid& grid, const Hazards& hazards, const Move& move) {
    if (move.kind == MoveKind::kWalk || move.kind == MoveKind::kClimb ||
        move.kind == MoveKind::kSwim ||
        std::none_of(hazards.begin(), hazards.end(),
                     [](const Hazard& h) { return h.kind == Hazard::kUfo; }))
        return false;
    const std::vector<std::pair<double, double>> path =
        move.kind == MoveKind::kCrawlOff ? CrawledOff(move) : Timed(grid, {move}, true);
    size_t stand = 0;
    while (stand < path.size() && path[stand].second == path.front().second)
        ++stand;
    for (size_t late = 0; late <= 8; late += 2) {
        std::vector<std::pair<double, double>> played(late, path.front());
        played.insert(played.end(), path.begin(), path.end());
        if (StompsACraft(grid, hazards, played, stand + late)) return true;
    }
    return false;
}

namespace {

// The body on `move` meets a tomb lord's flies: one on its way, or one of a volley the lord may
// loose before the move is over and the body has stood a moment where it ends (see
// FliesMeetOnTheWay).
bool FliesMeetMove(const Grid& grid, const Hazards& hazards, const Move& move) {
    if (std::none_of(hazards.begin(), hazards.end(), [](const Hazard& h) {
            return h.kind == Hazard::kFly || h.kind == Hazard::kLord;
        }))
        return false;
    return FliesMeetOnTheWay(grid, hazards, TimedAndStood(grid, move));
}

// The body on `move` meets the volley of a tomb lord ready to loose one (see LordReady).
bool ReadyVolleyMeetsMove(const Grid& grid, const Hazards& hazards, const Move& move) {
    Hazards ready;
    std::copy_if(hazards.begin(), hazards.end(), std::back_inserter(ready),
                 [](const Hazard& h) { return LordReady(h); });
    return !ready.empty() && FliesMeetOnTheWay(grid, ready, TimedAndStood(grid, move));
}

// A route that starts with a standing jump one tile up: from beside a spear block, where a body
// lands by a jump come down short of the block's top, it is out of the spears' way sooner than by
// a walk back off the tile (a body landed running toward the block slides on first). A jump two
// up rises past the side of the block over, as slowly as the walk.
bool UpAtOnce(const std::vector<Move>& route) {
    return !route.empty() &&
           (route[0].kind == MoveKind::kJump || route[0].kind == MoveKind::kCatch) &&
           route[0].from.row - route[0].to.row == 1 && route[0].runUp == 0;
}

// A level's tomb lords' volleys drawn before moves into them, at most.
constexpr int kVolleysDrawn = 3;
// The runs from flies before or in a move after which it is given up.
constexpr int kChasedOff = 4;

// A move as a ban holds it: a walk of many tiles by its first tile, as the search meets it.
std::tuple<int, int, int, int, int> BanOf(const Move& m) {
    const int toColumn = m.kind == MoveKind::kWalk ? m.from.column + m.dir : m.to.column;
    return {m.from.column, m.from.row, toColumn, m.to.row, int(m.kind)};
}

// The longest a move waits for a craft to leave its way, the times a craft is led off, and the
// frames it is given to follow the body there.
constexpr int kCraftWait = 60, kCraftLures = 3, kCraftFollows = 40;

// A craft follows the body along under (or over) its floor at a pixel a frame, a third of a walk's
// pace: a walk along the floor `dir`-ward (from a move's way, the other way), four to six tiles of
// floor a body may stop on, and back, leaves it behind. None where the floor is shorter.
std::optional<Move> CraftLure(const Grid& g, const NoStop& noStop, Spot at, int dir) {
    constexpr int kLeast = 4, kMost = 6;
    if (dir == 0) dir = -1;
    int tiles = 0;
    while (tiles < kMost && Stand(g, at.column + dir * (tiles + 1), at.row) &&
           !noStop.At({at.column + dir * (tiles + 1), at.row}))
        ++tiles;
    if (tiles < kLeast) return std::nullopt;
    return Move{MoveKind::kWalk, at, {at.column + dir * tiles, at.row}, dir, 0, tiles};
}

// A body on a block's edge `d`-ward of its tile, over the tile it was to come down in: where the
// block's top is beside a spear block, a step back onto it stands the body in the spears'
// thrust, so the body steps off the edge the other way instead, down into the tile under it,
// where that holds a body. Whether it stepped off.
bool OffAnEdgeBesideSpears(Executor& exec, const Grid& grid, const NoStop& noStop, int d) {
    const Spot here = SpotOf(exec.body());
    if (!noStop.Brief({here.column + d, here.row}) || !Stand(grid, here.column, here.row + 1))
        return false;
    for (int k = 0; k < 10 && exec.body().present && OnGround(exec.body()); ++k)
        exec.Frame(Toward(-d));
    exec.Settle();
    return true;
}

}  // namespace

Outcome PlayTo(Pad& pad, Spot goal, int frameLimit, bool alive) {
    Grid grid = LookAt(pad, goal, alive);
    Outcome out;
    Executor exec(pad, grid);
    exec.Fight(alive);
    Banned banned;
    std::set<std::pair<int, int>> given;  // where an item was used, or its way there given up
    std::map<std::pair<int, int>, int> walks;
    std::map<std::tuple<int, int, int, int, int>, int> misses;
    std::map<std::tuple<int, int, int, int, int>, int> chased;  // runs from flies by move
    Pending pending;
    int stepsOut = 0, baits = 0, lures = 0, hopsOff = 0, freshLooks = 0, slideWaits = 0,
        edgeSteps = 0, pushes = 0, restLeaves = 0, daresMissed = 0, craftLures = 0;
    int volleys = 0;                           // tomb lords' volleys drawn
    std::set<std::pair<int, int>> dared;       // landings in a trap's row tried
    std::set<std::pair<int, int>> pushedFrom;  // where a push block was pushed from
    std::set<std::pair<int, int>> lured;       // take-offs of jumps that lure a trap off, tried
    std::vector<Spot> bombPlan;                // the blasts still to come of the bombs plan begun
    int cameDir = 0;  // the way the last move went: a bomb's blast is planned by it
    std::ostringstream log;
    // A move the body has run from a tomb lord's flies before or in again and again is given up:
    // the lord paces where it goes, and refuge and return would go round for the whole level.
    const auto chasedOff = [&](const Move& m, int runsBefore) {
        if (exec.FliesRun() != runsBefore && ++chased[BanOf(m)] == kChasedOff) {
            banned.insert(BanOf(m));
            log << "given up after " << kChasedOff << " runs from flies: " << Describe(m) << "\n";
        }
    };
    Hazards seen = pad.Threats();
    NoStop noStop(grid, seen, goal);
    // Made again whenever the grid changes.
    // A player with lives down to two plans no drop that takes one while another way is left:
    // with more, such a drop is worth its life against a long way round with bombs.
    const auto deepest = [&] {
        return alive && exec.body().life <= 2 ? kHurtingFall - 1 : kDeadlyFall;
    };
    std::optional<MoveTable> table(std::in_place, grid, &noStop, deepest());
    const auto lookAgain = [&] {
        grid = LookAt(pad, goal, alive);
        seen = pad.Threats();
        noStop = NoStop(grid, seen, goal);
        table.emplace(grid, &noStop, deepest());
        // A trap that moved may now strike where an item was to be used or its blast waited out.
        // (A shelter up a rope still to be thrown is not there yet.)
        for (const Spot s : {pending.at, pending.shelter})
            if (pending.active && Inside(grid, s) && !(pending.rope && s == pending.shelter) &&
                (!(Stand(grid, s.column, s.row) || Climbable(grid, s.column, s.row)) ||
                 noStop.At(s) || noStop.Brief(s)))
                pending = {};
    };
    // While a trap set off slides, jumped or stepped from as it comes, till it rests with the
    // body on the ground: `least` frames at least.
    const auto outOfTheSlide = [&](int least) {
        for (int k = 0;
             k < 150 && exec.body().present &&
             (!OnGround(exec.body()) || !Resting(pad.Threats()) || exec.Dodging() || k < least);
             ++k)
            exec.Wait();
        exec.Settle();
    };
    exec.WatchCraft(std::any_of(seen.begin(), seen.end(),
                                [](const Hazard& h) { return h.kind == Hazard::kUfo; }));
    exec.WatchLords(std::any_of(seen.begin(), seen.end(),
                                [](const Hazard& h) { return h.kind == Hazard::kLord; }));
    exec.Goal(goal);
    exec.WatchKings(std::any_of(seen.begin(), seen.end(),
                                [](const Hazard& h) { return h.kind == Hazard::kYeti; }));
    exec.Settle();
    while (exec.frames() < frameLimit) {
        const Body& b = exec.body();
        // Through the door from flies, the player stands in it till the level ends, then is gone.
        if (exec.Doored() && !b.dead && (!b.present || SpotOf(b) == goal)) {
            out.reached = true;
            break;
        }
        if (!b.present || b.dead) break;
        if (b.state == kHanging) {
            exec.Unhang();
            continue;
        }
        const Spot here = SpotOf(b);
        if (here == goal) {
            // One come to rest off the tile's middle walks in to it: a level's door left a body
            // at rest by its side outside.
            if (OnGround(b) && std::fabs(b.x - Middle(goal.column)) > 3)
                exec.Play({MoveKind::kWalk, here, goal, 0, 0, 1});
            out.reached = true;
            break;
        }
        // On a block's edge over a hole the body steps back onto the block: the hole stays open
        // on the grid for the way down it. Over lava likewise: no move is planned from there.
        if (OnGround(b) && edgeSteps < 20 && (OverAHole(grid, b) || OverLava(grid, b))) {
            if (const int d = EdgeUnder(grid, b)) {
                ++edgeSteps;
                if (OffAnEdgeBesideSpears(exec, grid, noStop, d)) {
                    log << "off a block's edge beside spears at (" << here.column << "," << here.row
                        << ")\n";
                    continue;
                }
                exec.Play({MoveKind::kWalk, here, {here.column + d, here.row}, d, 0, 1});
                continue;
            }
        }
        // The player stands on something the grid does not hold (a crate, a body, a block's
        // edge): it is ground where the player stands.
        if ((OnGround(b) || (std::fabs(b.xVel) < 0.01 && std::fabs(b.yVel) < 0.01 && !b.swimming &&
                             b.state != kClimbing)) &&
            Inside(grid, here) && !Stand(grid, here.column, here.row) &&
            !Blocked(grid, here.column, here.row) && here.row + 1 < grid.rows &&
            !Blocked(grid, here.column, here.row + 1)) {
            grid.Set(here.column, here.row + 1,
                     uint8_t(grid.At(here.column, here.row + 1) | walk::kPlatform));
            table.emplace(grid, &noStop, deepest());
        }
        // The player stands or climbs in a tile the grid holds closed (a block's box reaching
        // into it, a trap's row kept clear): the tile is open, as the player shows, and the
        // moves out of it are planned from it.
        if ((OnGround(b) || b.state == kClimbing) && Inside(grid, here) &&
            Blocked(grid, here.column, here.row)) {
            grid.Set(here.column, here.row, uint8_t(grid.At(here.column, here.row) & ~kWall));
            table.emplace(grid, &noStop, deepest());
        }
        // Landed where a trap strikes: off it first, before any move is set up there; but for a
        // body come down short beside a spear block, whose route goes on up at once.
        const bool upAtOnce = OnGround(b) && noStop.Brief(here) &&
                              UpAtOnce(Plan(*table, grid, here, pending.active ? pending.at : goal,
                                            banned, kEveryKind));
        if (upAtOnce)
            log << "on up at once from beside spears at (" << here.column << "," << here.row
                << ")\n";
        if (OnGround(b) && stepsOut < 40 && !upAtOnce) {
            if (const std::optional<Move> out = noStop.WayOut(grid, here)) {
                ++stepsOut;
                log << "out of a trap's reach: " << Describe(*out) << "\n";
                exec.Play(*out);
                continue;
            }
        }
        // At the place an item is to be used: a rope thrown up, or a bomb set down and its blast
        // waited out at a distance.
        const auto throwRope = [&](int dir) {
            exec.StillUntil([](const Body& body) { return !body.stunned; }, 200);
            exec.Frame(Toward(dir));
            exec.Frame(kRope);
            for (int k = 0; k < 40; ++k)
                exec.Frame(0);
            ++out.ropes;
        };
        if (pending.active && here == pending.at && exec.Settle()) {
            given.insert({here.column, here.row});
            if (pending.bait) {
                if (pending.dir != 0) {
                    // A step into the trap's sight along its row, no farther than a tile or so,
                    // to be jumped over as it comes.
                    const double from = exec.body().x;
                    for (int k = 0; k < 30 && exec.body().present && Resting(pad.Threats()) &&
                                    std::fabs(exec.body().x - from) < 20;
                         ++k)
                        exec.Frame(Toward(pending.dir));
                } else {
                    // A hop into the trap's row from the tile's middle, straight up and down out
                    // of it before the trap slides over (off the middle it may come down on a
                    // ledge's corner beside it, in the row). The jump is tapped for one frame: the
                    // body rises 14 px and is in the row five frames, against nine when held three.
                    exec.Play({MoveKind::kWalk, here, here, 0, 0, 1});
                    exec.Frame(kJump);
                }
                outOfTheSlide(10);
            } else if (pending.bomb) {
                if (pending.rope) {
                    // The rope to climb out of the blast, hanging before the fuse is lit.
                    const int had = exec.body().ropes;
                    throwRope(0);
                    const Pending kept = pending;
                    lookAgain();
                    pending = kept;
                    // No rope went up (a ceiling at the head stops the throw): no way out of
                    // the blast, so no bomb here.
                    if (exec.body().ropes == had) {
                        log << "no rope went up at (" << here.column << "," << here.row << ")\n";
                        pending = {};
                        continue;
                    }
                }
                // A trap moved since the bomb was planned may close every way out of its blast:
                // no bomb here then, and another place looked for.
                if (NoWayOutOfTheBlast(*table, grid, here, pending.shelter, banned)) {
                    log << "no way out of a blast at (" << here.column << "," << here.row
                        << "): no bomb set down there\n";
                    pending = {};
                    continue;
                }
                exec.SquareUp(here.column, cameDir);
                // None left the hands and none lies by the body (outside a level's rooms none is
                // set down): no fuse to wait out.
                if (!exec.SetBombDown() && !BombNear(pad.Threats(), SpotOf(exec.body()), 1)) {
                    log << "no bomb left the hands at (" << here.column << "," << here.row << ")\n";
                    pending = {};
                    lookAgain();
                    continue;
                }
                ++out.bombs;
                const int lit = exec.frames();
                std::vector<Move> away = Plan(*table, grid, here, pending.shelter, banned, kWalks);
                if (away.empty())
                    away = Plan(*table, grid, here, pending.shelter, banned, kEveryKind);
                for (const Move& m : away)
                    if (const Spot at = exec.Play(m); !(at == m.to)) {
                        log << "to the shelter: " << Describe(m) << " ended at (" << at.column
                            << "," << at.row << ") in state " << exec.body().state << "\n";
                        break;
                    }
                // A move on the way that missed (a climb up the rope not caught, a landing
                // elsewhere) leaves the body by the bomb, or where it must not stay (a trap's
                // reach): off to the nearest spot out of the blast from where it is, while the
                // fuse burns.
                for (int k = 0; k < 3 && exec.body().present && !exec.body().dead &&
                                exec.frames() < lit + kFuse - 20;
                     ++k) {
                    exec.Settle(30);
                    const Spot at = SpotOf(exec.body());
                    if (!Inside(grid, at) ||
                        (std::max(std::abs(at.column - here.column), std::abs(at.row - here.row)) >=
                             kBlastClear &&
                         !table->Lingers(at)))
                        break;
                    Spot away =
                        Shelter(*table, grid, at, banned, kShelterCost, here, kEveryKind, false);
                    if (away.column < 0)
                        away = Shelter(*table, grid, at, banned, kShelterCost, here);
                    if (away.column < 0) break;
                    log << "bomb's blast waited out at (" << away.column << "," << away.row
                        << ") instead\n";
                    for (const Move& m : Plan(*table, grid, at, away, banned, kEveryKind))
                        if (!(exec.Play(m) == m.to)) break;
                }
                // A bomb kicked on the way, or set down late, burns on past the count.
                while ((exec.frames() < lit + kFuse + 20 ||
                        (exec.frames() < lit + 2 * kFuse &&
                         BombNear(pad.Threats(), SpotOf(exec.body()), kBlastClear + 1))) &&
                       exec.body().present)
                    exec.Frame(0);
                exec.Settle();
            } else {
                throwRope(pending.dir);
            }
            pending = {};
            lookAgain();
            continue;
        }
        const Spot target = pending.active ? pending.at : goal;
        std::vector<Move> route = Plan(*table, grid, here, target, banned, kEveryKind);
        JoinWalks(route);
        if (route.empty() && pending.active) {
            given.insert({pending.at.column, pending.at.row});
            pending = {};
            continue;
        }
        // Through the reach of a smash trap that rests after a strike, on the way to the goal,
        // before the trap may slide again: from in it at once, from outside it once no item opens
        // a way.
        const auto passInItsRest = [&](bool fromOutside) {
            const auto pass =
                OutInItsRest(grid, pad.Threats(), noStop, here, goal, banned, fromOutside);
            if (!pass) return false;
            ++restLeaves;
            log << "through a resting smash trap's reach " << (fromOutside ? "from outside " : "")
                << "by " << Describe(pass->back()) << "\n";
            for (const Move& m : *pass)
                if (!(exec.Play(m) == m.to)) break;
            exec.Settle();
            lookAgain();
            return true;
        };
        if (route.empty() && restLeaves < 4 && passInItsRest(false)) continue;
        if (route.empty()) {
            // No way on foot: a smash trap in the way set off to slide off it, else a push block
            // pushed out of it, else a rope where one opens a way, else a bomb where its blast
            // does.
            Pending item{true};
            // A trap sent to rest by the goal is sent back the other way from the same spot.
            if (baits < 3 && BaitPlace(*table, grid, seen, here, goal, banned, b.ropes > 0,
                                       &item.at, &item.dir)) {
                ++baits;
                log << "smash trap set off from (" << item.at.column << "," << item.at.row << ")"
                    << (item.dir ? " by a step into its row" : "") << "\n";
                item.bait = true;
                pending = item;
                continue;
            }
            if (lures < 3) {
                if (const auto lure =
                        LureOff(*table, grid, seen, here, goal, banned, b.ropes > 0, lured)) {
                    ++lures;
                    const Move& jump = lure->back();
                    lured.insert({jump.from.column, jump.from.row});
                    log << "smash trap lured off by " << Describe(jump) << "\n";
                    for (const Move& m : *lure)
                        if (!(exec.Play(m) == m.to)) break;
                    outOfTheSlide(20);
                    lookAgain();
                    continue;
                }
            }
            if (pushes < 4) {
                if (const std::optional<Push> push =
                        PushPlace(*table, grid, here, goal, banned, pushedFrom)) {
                    ++pushes;
                    pushedFrom.insert({push->from.column, push->from.row});
                    log << "push block pushed " << push->tiles << " from (" << push->from.column
                        << "," << push->from.row << ") toward " << push->dir << "\n";
                    bool there = true;
                    for (const Move& m : Plan(*table, grid, here, push->from, banned, kEveryKind))
                        if (!(exec.Play(m) == m.to)) {
                            there = false;
                            break;
                        }
                    // Walked into, the block goes along at the body's pace; it stops once the
                    // body stands where the push ends, or stays put.
                    const double end = Middle(push->from.column + push->dir * push->tiles);
                    for (int k = 0, still = 0;
                         there && k < 60 * push->tiles && still < 20 && exec.body().present &&
                         (end - exec.body().x) * push->dir > 2;
                         ++k) {
                        const double x = exec.body().x;
                        exec.Frame(Toward(push->dir));
                        still = std::fabs(exec.body().x - x) < 0.01 ? still + 1 : 0;
                    }
                    exec.Settle();
                    lookAgain();
                    continue;
                }
            }
            if (b.ropes > 0 &&
                RopePlace(*table, grid, here, goal, banned, given, &item.at, &item.dir)) {
                log << "rope from (" << item.at.column << "," << item.at.row << ") toward "
                    << item.dir << "\n";
                pending = item;
                continue;
            }
            // Nor beside a force field, which throws a bomb back lit.
            std::set<std::pair<int, int>> noBomb = given;
            for (int r = 0; r < grid.rows; ++r)
                for (int c = 0; c < grid.columns; ++c)
                    if (BesideBarrier(grid, seen, {c, r})) noBomb.insert({c, r});
            std::optional<BombWay> way;
            if (b.bombs >= int(bombPlan.size()))
                way = KeptBombs(*table, grid, here, goal, banned, noBomb, b.ropes > 0, bombPlan);
            if (way)
                log << "the bombs plan begun kept\n";
            else if (b.bombs > 0)
                way = BombsPlanned(*table, grid, here, goal, banned, noBomb, b.ropes > 0, b.bombs);
            if (way && b.bombs > 0)
                if (std::optional<BombWay> off = BombsOffALordsFloor(
                        *table, grid, here, goal, banned, noBomb, b.ropes > 0, b.bombs, *way)) {
                    log << "bombs set down off a tomb lord's floor\n";
                    way = off;
                }
            if (!way && b.bombs > 0)
                way = BombAtTrap(*table, grid, seen, here, goal, banned, noBomb, b.ropes > 0);
            bombPlan.clear();
            if (way) {
                item.at = way->at.front();
                item.shelter = way->shelter;
                item.rope = way->rope;
                bombPlan.assign(way->at.begin() + 1, way->at.end());
            }
            if (way ||
                (b.bombs > 0 && BombPlace(*table, grid, here, goal, banned, noBomb, b.ropes > 0,
                                          &item.at, &item.shelter, &item.rope))) {
                log << "bomb at (" << item.at.column << "," << item.at.row << ") waited out at ("
                    << item.shelter.column << "," << item.shelter.row << ")"
                    << (item.rope ? " up a rope" : "");
                if (way) log << ", the first of " << way->at.size() << " to the exit";
                log << "\n";
                item.bomb = true;
                pending = item;
                continue;
            }
        }
        if (route.empty() && restLeaves < 4 && passInItsRest(true)) continue;
        // No way left but a drop that costs a life, for a player with lives who has one to
        // spare.
        if (route.empty() && table->deepest() < kDeadlyFall && b.life >= 2) {
            MoveTable hurting(grid, &noStop, kDeadlyFall);
            route = Plan(hurting, grid, here, goal, banned, kEveryKind);
            JoinWalks(route);
            if (!route.empty())
                log << "a drop that costs a life from (" << here.column << "," << here.row << ")\n";
        }
        // No way left but a drop that costs two lives, for a player who has them to spare.
        if (route.empty() && b.life >= 3) {
            MoveTable deep(grid, &noStop, kTwoLivesFall);
            route = Plan(deep, grid, here, goal, banned, kEveryKind);
            JoinWalks(route);
            if (!route.empty())
                log << "a drop that costs two lives from (" << here.column << "," << here.row
                    << ")\n";
        }
        // Held aloft by something the grid does not hold (riding a yeti king, a block on its
        // way down): a jump off it toward the goal, and a look again from wherever it lands.
        if (route.empty() && !OnGround(b) && b.state != kClimbing && !b.swimming && hopsOff < 5) {
            ++hopsOff;
            log << "off what holds the body aloft at (" << here.column << "," << here.row << ")\n";
            const uint32_t toward = Toward(goal.column > here.column   ? 1
                                           : goal.column < here.column ? -1
                                                                       : 0);
            for (int k = 0; k < 10 && exec.body().present; ++k)
                exec.Frame(toward | kJump);
            exec.Settle();
            lookAgain();
            continue;
        }
        // A trap still sliding closes rows it will have left once it comes to rest, or comes at
        // the body: out of its way, and a look again once it rests.
        if (route.empty() && !Resting(pad.Threats()) && slideWaits < 4) {
            ++slideWaits;
            log << "no route from (" << here.column << "," << here.row
                << ") while a trap slides: waited\n";
            for (int k = 0;
                 k < 120 && exec.body().present && (!Resting(pad.Threats()) || exec.Dodging()); ++k)
                exec.Wait();
            exec.Settle();
            lookAgain();
            continue;
        }
        // No way left but through a trap's row: into it, the trap jumped as it comes, and a
        // look again once it rests elsewhere.
        if (route.empty() && dared.size() < 3) {
            if (const auto dare =
                    IntoSmashRow(*table, grid, noStop, seen, here, goal, banned, dared)) {
                const Spot landing = dare->back().to;
                log << "into a smash trap's row at (" << landing.column << "," << landing.row
                    << ")\n";
                // A move missed on the way to the take-off leaves the landing untried: it is
                // planned again from where the body came down, a few times at most.
                bool tookOff = true;
                for (size_t k = 0; k < dare->size() && tookOff; ++k)
                    if (!(exec.Play((*dare)[k]) == (*dare)[k].to) && k + 1 < dare->size())
                        tookOff = false;
                if (tookOff || ++daresMissed > 3) dared.insert({landing.column, landing.row});
                outOfTheSlide(20);
                lookAgain();
                continue;
            }
        }
        // The level may have changed under the grid held (blocks broken by a boulder or a
        // creature, the body fallen through them): a fresh look before giving up.
        if (route.empty() && freshLooks < 2) {
            ++freshLooks;
            log << "no route from (" << here.column << "," << here.row << "): looked again\n";
            lookAgain();
            continue;
        }
        if (route.empty()) {
            // The tiles the moves reach, drawn on the level.
            const Ways w = Search(*table, grid, here, {-1, -1}, banned, kEveryKind);
            std::vector<Spot> reached;
            for (int r = 0; r < grid.rows; ++r)
                for (int c = 0; c < grid.columns; ++c)
                    if (w.best[size_t(r) * size_t(grid.columns) + size_t(c)] < (1 << 30))
                        reached.push_back({c, r});
            log << "no route from (" << here.column << "," << here.row << ") with " << b.bombs
                << " bombs and " << b.ropes << " ropes, " << table->From(here).size()
                << " moves from it of " << MovesFrom(grid, here).size() << "\n";
            if (const std::string near = Near(seen, goal, 3); !near.empty())
                log << "near the exit:" << near << "\n";
            if (const std::string all = Near(seen, here, std::max(grid.columns, grid.rows));
                !all.empty())
                log << "in the level:" << all << "\n";
            log << Shown(grid).Text(reached, here, goal);
            break;
        }
        ++out.replans;
        exec.Hurry(std::any_of(seen.begin(), seen.end(),
                               [](const Hazard& h) { return h.kind == Hazard::kYeti; }));
        // A yeti king's roar shakes ice loose, and the holes it leaves are not on the grid: the
        // roar is waited out, the loose ice let fall, and the level looked at again.
        const auto roared = [&] {
            if (!Roared(seen, pad.Threats())) return false;
            if (StrandedOnGivingFloor(pad.Look(), pad.Threats(), exec.body())) {
                log << "went on off a floor that gives way through a roar\n";
                return false;
            }
            exec.WaitOutRoar();
            for (int k = 0; k < 15 && exec.body().present; ++k)
                exec.Frame(OnGround(exec.body()) && exec.body().onIce ? uint32_t(kDown) : 0u);
            log << "a yeti king roared\n";
            lookAgain();
            return true;
        };
        for (const Move& m : route) {
            if (roared()) break;
            // A creature closing in is met with the whip before the move sets off.
            if (exec.fighting() && exec.StandGuard(kGuardFrames)) {
                exec.Settle();
                if (!(SpotOf(exec.body()) == m.from)) break;
            }
            const int runsBefore = exec.FliesRun();
            // A trap in the middle of its blow near the move is waited out, but on a block that
            // gives way under a body standing on it.
            const int wait = OnFallingBlock(seen, SpotOf(exec.body())) ? 12 : 150;
            const int dodged = exec.dodged();
            // Nor at a ladder's foot whose floor a shot is about to break over a drop that kills:
            // up the ladder the body is off it (see HopPastAShot).
            const auto floorGoes = [&] {
                return m.kind == MoveKind::kClimb && m.to.row < m.from.row &&
                       OnGround(exec.body()) &&
                       ShotBreaksTheFloor(grid, pad.Threats(), exec.body().x, exec.body().y);
            };
            for (int k = 0; k < wait && exec.body().present &&
                            (Striking(pad.Threats(), m) || exec.Dodging()) && !floorGoes();
                 ++k)
                exec.Wait();
            // A craft hovering near the way may hold the move past the wait; a shot it has fired
            // is gone in a second, and the move never sets off into it.
            const auto shotInWay = [&] {
                const Hazards now = pad.Threats();
                return std::any_of(now.begin(), now.end(),
                                   [&](const Hazard& h) { return ShotInWay(h, m); });
            };
            for (int k = 0; k < 90 && exec.body().present && shotInWay() && !floorGoes(); ++k)
                exec.Wait();
            // Nor into a craft's way from over it: one the body holds under a floor waits there
            // as long as the body waits over it, but it sweeps to and fro, and the move goes
            // while it is away. One that keeps in the way is led off along the floor and left
            // behind (see CraftLure).
            int craftHeld = 0;
            for (; craftHeld < kCraftWait && exec.body().present &&
                   StompsACraftOnMove(grid, pad.Threats(), m);
                 ++craftHeld)
                exec.Wait();
            if (craftHeld >= kCraftWait && craftLures < kCraftLures && OnGround(exec.body())) {
                const Spot at = SpotOf(exec.body());
                if (const std::optional<Move> lure = CraftLure(grid, noStop, at, -m.dir)) {
                    ++craftLures;
                    log << "led a craft off before " << Describe(m) << "\n";
                    exec.Play(*lure);
                    for (int k = 0; k < kCraftFollows && exec.body().present; ++k)
                        exec.Wait();
                    exec.Settle();
                    lookAgain();
                    break;
                }
            }
            // A tomb lord ready to loose its flies at the way: its volley drawn first from where
            // they miss, and the way crossed in the lord's rest after it.
            if (volleys < kVolleysDrawn && ReadyVolleyMeetsMove(grid, pad.Threats(), m) &&
                exec.LureVolley()) {
                ++volleys;
                log << "drew a tomb lord's volley before " << Describe(m) << "\n";
                exec.Settle();
                lookAgain();
                break;
            }
            // Nor into a tomb lord's flies, on their way or loosed before it is over.
            for (int k = 0; k < 150 && exec.body().present && FliesMeetMove(grid, pad.Threats(), m);
                 ++k)
                exec.Wait();
            // Out of a trap's way the body is elsewhere than the move sets off from.
            if (exec.dodged() != dodged) {
                exec.Settle();
                log << "out of a smash trap's way before " << Describe(m) << "\n";
                lookAgain();
                break;
            }
            // So is a body that ran from a strike while it waited: off a ledge, maybe, and still
            // falling.
            if (exec.TakeFled()) {
                exec.Settle();
                log << "ran from a strike before " << Describe(m) << "\n";
                chasedOff(m, runsBefore);
                lookAgain();
                break;
            }
            // A shot that struck meanwhile broke a block, maybe one the way goes over.
            if (exec.TakeStruck()) {
                lookAgain();
                break;
            }
            // Into an exit in a smash trap's row the door is held all the way: the player goes
            // through it on the frame it lands, before the trap comes.
            const bool rush = noStop.RushIn() && (m.to == goal || CarriesInto(m, goal));
            exec.HoldAlso(rush ? uint32_t(kDoor) : 0u);
            const int lifeBefore = exec.body().life;
            const Spot landed = exec.Play(m);
            if (exec.body().present && exec.body().life < lifeBefore)
                log << "lost " << lifeBefore - exec.body().life << " in " << Describe(m) << "\n";
            cameDir = m.dir;
            exec.HoldAlso(0);
            ++out.moves;
            // Through the door, the player stands at its middle till the level ends, and then is
            // gone with it.
            if (rush && (!exec.body().present || SpotOf(exec.body()) == goal)) {
                out.reached = true;
                break;
            }
            // Run from a wreck, a blast or a shot: what it broke is seen once it is over.
            if (exec.TakeFled()) {
                log << "ran from a strike in " << Describe(m) << "\n";
                chasedOff(m, runsBefore);
                const auto over = [](const Hazards& now) {
                    return std::none_of(now.begin(), now.end(), [](const Hazard& h) {
                        return h.kind == Hazard::kWreck || h.kind == Hazard::kBlast;
                    });
                };
                exec.StillUntil([&](const Body&) { return over(pad.Threats()); }, 60);
                exec.Settle();
                lookAgain();
                break;
            }
            if (roared()) break;
            // A trap that slid or dropped meanwhile stands elsewhere than the grid holds it.
            if (Shifted(seen, pad.Threats())) {
                log << "hazards moved after " << Describe(m) << "\n";
                for (int k = 0;
                     k < 90 && exec.body().present && (!Resting(pad.Threats()) || exec.Dodging());
                     ++k)
                    exec.Wait();
                exec.Settle();
                lookAgain();
                break;
            }
            if (landed == m.to) continue;
            // A catch holds on wherever the body meets the ladder; the climb on starts there.
            if (m.kind == MoveKind::kCatch && exec.body().state == kClimbing &&
                landed.column == m.to.column)
                continue;
            // A plunge sinks a little past the tile it meets the water in; the swim on starts
            // from wherever the body is.
            if (Water(grid, m.to.column, m.to.row) && landed.column == m.to.column &&
                landed.row > m.to.row && landed.row <= m.to.row + 3 &&
                Water(grid, landed.column, landed.row))
                continue;
            const auto id = BanOf(m);
            if (++misses[id] >= 2) banned.insert(id);
            log << Describe(m) << " ended at (" << landed.column << "," << landed.row << ")\n";
            // A place for an item whose way there keeps missing is given up.
            if (pending.active && ++walks[{pending.at.column, pending.at.row}] >= 4) {
                given.insert({pending.at.column, pending.at.row});
                pending = {};
            }
            break;
        }
        if (out.reached || out.replans > 400) break;
    }
    out.frames = exec.frames();
    out.whips = exec.whips();
    if (!out.reached) {
        const Body& b = exec.body();
        if (b.present && !log.str().empty() && log.str().find("no route") == std::string::npos)
            log << Shown(grid).Text({}, SpotOf(b), goal);
        log << "the player " << (b.present ? b.dead ? "dead" : "alive" : "gone") << " at " << b.x
            << "," << b.y << " in state " << b.state << " with life " << b.life << " after "
            << out.frames << " frames\n";
        const std::string near = Near(pad.Threats(), SpotOf(b), 4);
        if (!near.empty()) log << "near it:" << near << "\n";
    }
    out.log = log.str();
    return out;
}

}  // namespace autoplay
