// The hazards read from the room's instances, and the rules the planner and executor keep by
// them, worked out from how each one strikes.
#include "tests/game/autoplay/hazards.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace autoplay {
namespace {

// A smash trap slides at a body whose middle is within 90 px of its top left corner, lined up
// with it: six tiles to its left and above, five to its right and below. A thwomp drops on one
// within 96 px below it: six tiles.
constexpr int kSmashReach = 5, kSmashReachBack = 6, kThwompReach = 6;
// Spears come out 20 frames after the block sees a body and hurt for four frames; the block
// may thrust again 50 frames after it last did.
constexpr double kSpearsOut = 24;
// A tile a tomb lord's flies cross is worth a detour of this many tiles.
constexpr int kKeepOut = 20;
// A yeti king roars at a body ahead of it whose top is within two tiles of its middle, and the
// roar shakes loose the ice within 100 px of its middle: six tiles each way.
constexpr int kRoarReach = 6;
// A drop of this many rows lands hard enough to stun a body for longer than a falling block
// holds under it.
constexpr int kStunningDrop = 6;
// A drop of this many rows lands hard: the body lies stunned a second. In a tomb lord's rows its
// flies come meanwhile: such a landing is worth a long detour, but is taken where there is no
// other way.
constexpr int kHardLanding = 8, kStunnedByALord = 400;

bool Closed(const walk::Grid& g, int c, int r) {
    constexpr uint8_t kWall = walk::kSolid | walk::kPush | walk::kLava | walk::kTree;
    return r >= g.rows || (g.At(c, r) & kWall) != 0;
}
bool Floored(const walk::Grid& g, int c, int r) {
    constexpr uint8_t kUnder = walk::kSolid | walk::kPush | walk::kTree | walk::kPlatform;
    return !Closed(g, c, r) && r + 1 < g.rows && (g.At(c, r + 1) & kUnder) != 0;
}

void MarkCappedSpears(Hazards& hazards) {
    for (Hazard& h : hazards)
        h.capped = h.kind == Hazard::kSpears &&
                   std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& over) {
                       return over.kind == Hazard::kSpears && over.x == h.x && over.y == h.y - 16;
                   });
}

const char* Name(Hazard::Kind kind) {
    switch (kind) {
        case Hazard::kSpears:
            return "spears";
        case Hazard::kSmash:
            return "smash trap";
        case Hazard::kThwomp:
            return "thwomp";
        case Hazard::kUfo:
            return "craft";
        case Hazard::kBomb:
            return "bomb";
        case Hazard::kLord:
            return "tomb lord";
        case Hazard::kFly:
            return "fly";
        case Hazard::kYeti:
            return "yeti king";
        case Hazard::kWreck:
            return "wreck";
        case Hazard::kLaser:
            return "laser";
        case Hazard::kBlast:
            return "blast";
        case Hazard::kFall:
            return "falling block";
        case Hazard::kBarrier:
            return "force field";
    }
    return "?";
}

}  // namespace

Hazards Pad::Threats() {
    return {};
}

Hazards ReadHazards(CObjectInstance* self) {
    using namespace res::object;
    Hazards out;
    if (!self) return out;
    const auto read = [&](int object, Hazard::Kind kind) {
        gm::With(object, self, self, [&](CObjectInstance* i, CObjectInstance*) {
            if (kind == Hazard::kBomb && gm::GetReal(i, "armed") < 1) return;  // not lit
            Hazard h{kind};
            // A blast's and a shot's origin is its middle.
            const double middle = kind == Hazard::kBlast || kind == Hazard::kLaser ? 8 : 0;
            h.x = gm::GetReal(i, "x") - middle;
            h.y = gm::GetReal(i, "y") - middle;
            if (kind == Hazard::kSpears) h.fired = gm::GetReal(i, "fired");
            if (kind == Hazard::kSmash || kind == Hazard::kThwomp || kind == Hazard::kUfo ||
                kind == Hazard::kLord)
                h.status = int(gm::GetReal(i, "status"));
            if (kind == Hazard::kSmash) {
                h.dir = int(gm::GetReal(i, "dir"));
                h.hit = gm::GetReal(i, "hit") > 0.5;
                h.rest = gm::GetReal(i, "counter");
                h.xVel = gm::GetReal(i, "xv");
                h.yVel = gm::GetReal(i, "yv");
            }
            if (kind == Hazard::kLord) {
                h.facing = gm::GetReal(i, "facing") > 0.5 ? 1 : -1;
                h.fired = gm::GetReal(i, "attackTimer");
                h.frame = gm::GetReal(i, "image_index");
                h.rest = gm::GetReal(i, "counter");
            }
            if (kind == Hazard::kYeti) {
                // Its state is 3 while it roars.
                h.facing = gm::GetReal(i, "facing") > 0.5 ? 1 : -1;
                h.fired = gm::GetReal(i, "attackTimer");
                h.status = int(gm::GetReal(i, "status"));
                h.frame = gm::GetReal(i, "image_index");
            }
            if (kind == Hazard::kFly || kind == Hazard::kWreck || kind == Hazard::kLaser ||
                kind == Hazard::kUfo) {
                h.xVel = gm::GetReal(i, "xVel");
                h.yVel = gm::GetReal(i, "yVel");
            }
            if (kind == Hazard::kUfo) {
                h.sweep = gm::GetReal(i, "shift");
                h.back = gm::GetReal(i, "shiftToggle") > 0.5;
            }
            out.push_back(h);
        });
    };
    read(oSpearTrapTop, Hazard::kSpears);  // its lit twin with it
    read(oSpearTrapBottom, Hazard::kSpears);
    read(oSmashTrap, Hazard::kSmash);
    read(oSmashTrapLit, Hazard::kSmash);
    read(oThwompTrap, Hazard::kThwomp);
    read(oUFO, Hazard::kUfo);
    read(oBomb, Hazard::kBomb);
    read(oTombLord, Hazard::kLord);
    read(oFly, Hazard::kFly);
    read(oYetiKing, Hazard::kYeti);
    read(oUFOCrash, Hazard::kWreck);
    read(oLaser, Hazard::kLaser);
    read(oExplosion, Hazard::kBlast);
    read(oDarkFall, Hazard::kFall);
    read(oThinIce, Hazard::kFall);  // worn through under a body in half a second
    read(oBarrier, Hazard::kBarrier);
    MarkCappedSpears(out);
    return out;
}

namespace {

// The tiles of a smash trap's row as far as it slides at a body lined up with it.
template <typename F>
void SmashRow(const walk::Grid& grid, const Hazard& h, F each) {
    const walk::Spot s = h.Tile();
    for (int d : {-1, 1})
        for (int k = 1; k <= (d < 0 ? kSmashReachBack : kSmashReach); ++k) {
            const int c = s.column + d * k;
            if (c < 0 || c >= grid.columns || (grid.At(c, s.row) & (walk::kSolid | walk::kPush)))
                break;
            each(c, s.row);
        }
}

}  // namespace

void MarkHazards(walk::Grid& grid, const Hazards& hazards) {
    // A smash trap is ground, and a bomb may break it.
    for (const Hazard& h : hazards)
        if (h.kind == Hazard::kSmash)
            grid.Set(h.Tile().column, h.Tile().row,
                     uint8_t(grid.At(h.Tile().column, h.Tile().row) | walk::kSolid));
}

void CloseSmashRows(walk::Grid& grid, const Hazards& hazards) {
    for (const Hazard& h : hazards)
        if (h.kind == Hazard::kSmash)
            SmashRow(grid, h,
                     [&](int c, int r) { grid.Set(c, r, uint8_t(grid.At(c, r) | walk::kLava)); });
}

NoStop::NoStop(const walk::Grid& g, const Hazards& hazards, walk::Spot goal)
    : columns_(g.columns),
      rows_(g.rows),
      tiles_(size_t(g.columns) * size_t(g.rows), 0),
      reach_(tiles_.size(), 255),
      line_(tiles_.size(), 0),
      falls_(tiles_.size(), 0),
      crush_(tiles_.size(), 0),
      lord_(tiles_.size(), 0),
      goal_(goal) {
    const auto mark = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < columns_ && r < rows_ && !(walk::Spot{c, r} == goal)) {
            uint8_t& t = tiles_[size_t(r) * size_t(columns_) + size_t(c)];
            if (t != kFallOnly) t = kNever;
        }
    };
    const auto brief = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < columns_ && r < rows_ && !(walk::Spot{c, r} == goal)) {
            uint8_t& t = tiles_[size_t(r) * size_t(columns_) + size_t(c)];
            if (t == 0 || t == kKeepOutOf) t = kBrief;
        }
    };
    const auto avoid = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < columns_ && r < rows_ && !(walk::Spot{c, r} == goal)) {
            uint8_t& t = tiles_[size_t(r) * size_t(columns_) + size_t(c)];
            if (t == 0) t = kKeepOutOf;
        }
    };
    // Along a column from a hazard's tile, to the first closed tile; for a smash trap, its line,
    // where a body coming into the exit is struck before it comes to rest there: the door is held
    // on the way in.
    const auto column = [&](walk::Spot s, int dir, int reach, bool line = false) {
        for (int k = 1; k <= reach && !Closed(g, s.column, s.row + dir * k); ++k) {
            mark(s.column, s.row + dir * k);
            const int r = s.row + dir * k;
            if (line && walk::Spot{s.column, r} == goal) rushIn_ = true;
            if (line && r >= 0 && r < rows_ && s.column >= 0 && s.column < columns_)
                line_[size_t(r) * size_t(columns_) + size_t(s.column)] = 1;
        }
    };
    for (const Hazard& h : hazards) {
        const walk::Spot s = h.Tile();
        switch (h.kind) {
            case Hazard::kSpears:
                spears_.push_back(h);
                for (int d : {-1, 1}) {
                    if (Closed(g, s.column + d, s.row)) continue;
                    // Spears thrust at a body landing in an exit beside them before it comes to
                    // rest there: the door is held on the way in.
                    if (walk::Spot{s.column + d, s.row} == goal) rushIn_ = true;
                    brief(s.column + d, s.row);
                }
                break;
            case Hazard::kSmash:
                smash_ = true;
                column(s, 1, kSmashReach, true);
                column(s, -1, kSmashReachBack, true);
                // A body's box is two or three pixels off the trap's there: it is struck the
                // frame it comes in line.
                for (int d : {-1, 1})
                    if (s.column >= 0 && s.column < columns_ && s.row + d >= 0 &&
                        s.row + d < rows_ && !Closed(g, s.column, s.row + d))
                        crush_[size_t(s.row + d) * size_t(columns_) + size_t(s.column)] = 1;
                // Its blow along the row hurts through any protection: a body falls through
                // the row, and neither walks, climbs nor flies along it.
                SmashRow(g, h, [&](int c, int r) {
                    if (walk::Spot{c, r} == goal) {
                        rushIn_ = true;
                        return;
                    }
                    const size_t k = size_t(r) * size_t(columns_) + size_t(c);
                    reach_[k] = uint8_t(std::min(reach_[k], uint8_t(std::abs(c - s.column))));
                    tiles_[k] = kFallOnly;
                });
                break;
            case Hazard::kThwomp:
                column(s, 1, kThwompReach);
                break;
            case Hazard::kLord:
                // Its flies go along its two rows, either way as it paces, to the first wall.
                for (int r = int(h.y) / 16; r <= int(h.y) / 16 + 1; ++r)
                    for (int d : {-1, 1})
                        for (int c = int(h.x + 16) / 16; !Closed(g, c, r); c += d) {
                            avoid(c, r);
                            if (c >= 0 && r >= 0 && c < columns_ && r < rows_)
                                lord_[size_t(r) * size_t(columns_) + size_t(c)] = 1;
                        }
                break;
            case Hazard::kYeti: {
                // The rows it roars at, and the ice its roar breaks under them.
                const int middle = int(h.x + 16) / 16, top = int(h.y) / 16;
                for (int r = top - 1; r <= top + 2; ++r)
                    for (int c = middle - kRoarReach; c <= middle + kRoarReach; ++c)
                        if (!Closed(g, c, r)) avoid(c, r);
                break;
            }
            case Hazard::kUfo:
            case Hazard::kBomb:
            case Hazard::kFly:
            case Hazard::kFall:
                // A body stood on it a third of a second rides it down, as one stunned by a hard
                // landing on it does: a route had best not stop on it, and never drops far onto
                // it.
                avoid(s.column, s.row - 1);
                if (s.row >= 1 && s.row - 1 < rows_ && s.column >= 0 && s.column < columns_)
                    falls_[size_t(s.row - 1) * size_t(columns_) + size_t(s.column)] = 1;
                break;
            case Hazard::kWreck:
            case Hazard::kLaser:
            case Hazard::kBlast:
            case Hazard::kBarrier:
                break;
        }
    }
}

uint8_t NoStop::Kind(walk::Spot s) const {
    if (tiles_.empty() || s.column < 0 || s.row < 0 || s.column >= columns_ || s.row >= rows_)
        return 0;
    return tiles_[size_t(s.row) * size_t(columns_) + size_t(s.column)];
}

bool NoStop::At(walk::Spot s) const {
    return Kind(s) == kNever || Kind(s) == kFallOnly;
}

bool Beside(const Hazard& spears, walk::Spot s) {
    return spears.kind == Hazard::kSpears && spears.Tile().row == s.row &&
           std::abs(spears.Tile().column - s.column) == 1;
}

bool NoStop::Brief(walk::Spot s) const {
    return Kind(s) == kBrief;
}

bool NoStop::SpearBlock(walk::Spot s) const {
    return std::any_of(spears_.begin(), spears_.end(),
                       [&](const Hazard& h) { return h.Tile() == s; });
}

bool NoStop::Line(walk::Spot s) const {
    return s.column >= 0 && s.row >= 0 && s.column < columns_ && s.row < rows_ &&
           line_[size_t(s.row) * size_t(columns_) + size_t(s.column)];
}

bool NoStop::Across(const walk::Grid& g, const Move& m) const {
    // A fall through a smash trap's row is past before the trap comes, but for one that steps
    // off right over the row beside the trap (measured on the player). In a level the trap may
    // be on its way already: a fall is taken from two tiles over the row and three off the trap.
    const auto fallsPast = [&](int c, int y, int from) {
        return Kind({c, y}) != kFallOnly ||
               (y - from >= 2 && reach_[size_t(y) * size_t(columns_) + size_t(c)] >= 3);
    };
    // A jump off a line onto ground two tiles aside or more flies as a jump does.
    const bool offLine =
        m.kind == MoveKind::kLadderOff && std::abs(m.to.column - m.from.column) >= 2;
    switch (offLine ? MoveKind::kJump : m.kind) {
        case MoveKind::kWalkOff:
        case MoveKind::kCrawlOff:
        case MoveKind::kLadderOff:
            for (int y = m.from.row; y < m.to.row; ++y)
                if (!fallsPast(m.to.column, y, m.from.row) || Line({m.to.column, y})) return true;
            return false;
        case MoveKind::kJump:
        case MoveKind::kCatch:
            break;
        default:
            return false;
    }
    // The jump's path as the planner lays it out: up its take-off column to its top, along the
    // columns between from there down to its lower end, and down the landing column. Only the
    // fall down the landing column may pass a smash trap's row.
    const int d = m.to.column > m.from.column ? 1 : -1, n = std::abs(m.to.column - m.from.column);
    const int low = std::min(m.from.row, m.to.row);
    const int top = low - (n >= 3 || m.to.row >= m.from.row ? 1 : 0);
    for (int r = top; r < m.from.row; ++r)
        if (Kind({m.from.column, r}) == kFallOnly) return true;
    for (int i = 1; i < n; ++i)
        for (int r = top; r <= low; ++r)
            if (Kind({m.from.column + d * i, r}) == kFallOnly) return true;
    for (int r = top; r < m.to.row; ++r)
        if (!fallsPast(m.to.column, r, top)) return true;
    if (!smash_) return false;
    // The path as the body flies it: a jump down passes the rows between lower than its take-off,
    // where a trap's row is crossed only falling as fast as a fall from two tiles over it. A body
    // lined up under a trap draws it down its column: a jump across the column is by before a
    // trap at rest comes (measured on the player), but in a level it may be on its way already,
    // and such jumps were struck there; so no jump passes through the column.
    double apex = 16.0 * m.from.row + 8;
    for (const auto& [x, y] : Path(g, m)) {
        apex = std::min(apex, y);
        const walk::Spot s{int(std::floor(x / 16)), int(std::floor(y / 16))};
        if (s == m.from || s == m.to) continue;
        if (Line(s)) return true;
        if (Kind(s) == kFallOnly &&
            !(y - apex >= 32 && reach_[size_t(s.row) * size_t(columns_) + size_t(s.column)] >= 3))
            return true;
    }
    return RisesToASmashRow(g, m);
}

bool NoStop::RisesToASmashRow(const walk::Grid& g, const Move& m) const {
    // A trap sees a body whose middle comes within 8 px of its own row's middle. In a level a
    // jump rises a pixel or two over the measured path: one whose top stays just under a trap's
    // row still sets the trap off, and it slides along the row onto the body coming down or
    // hanging on under it.
    constexpr double kRiseOver = 3;
    for (const auto& [x, y] : Path(g, m)) {
        const walk::Spot s{int(std::floor(x / 16)), int(std::floor((y - kRiseOver) / 16))};
        if (s.row < m.from.row && s.row < m.to.row && Kind(s) == kFallOnly) return true;
    }
    return false;
}

bool NoStop::Speared(const walk::Grid& g, const Move& m) const {
    const bool offLine =
        m.kind == MoveKind::kLadderOff && std::abs(m.to.column - m.from.column) >= 2;
    if (spears_.empty() || (m.kind != MoveKind::kJump && m.kind != MoveKind::kCatch && !offLine))
        return false;
    // A run-up is stood in, however briefly, and none is taken beside the spears.
    for (int k = 0; k <= m.runUp; ++k) {
        const walk::Spot s{m.from.column - m.dir * k, m.from.row};
        if (At(s) || (k > 0 && Brief(s)) || (m.runUp > 0 && Brief(m.from))) return true;
    }
    // A jump onto a spear block's top that comes down short lands or hangs on its side, where
    // its spears come out: it keeps a tile of its reach spare, and one two tiles up (which ends
    // in a hang on the ledge's side from three tiles off or more) comes from two off at most.
    const int rise = m.from.row - m.to.row, across = std::abs(m.to.column - m.from.column);
    if (m.kind == MoveKind::kJump &&
        std::any_of(spears_.begin(), spears_.end(),
                    [&](const Hazard& h) {
                        return h.Tile() == walk::Spot{m.to.column, m.to.row + 1};
                    }) &&
        ((rise >= 2 && across >= 3) ||
         across > JumpReach(rise, m.runUp, SteeringIn(g)) + (rise < 0 ? -rise / 2 : 0) - 1))
        return true;
    std::vector<std::pair<double, double>> path = Path(g, m);
    path.push_back(StandingAt(m.to));
    const int stand = m.to == goal_ && rushIn_ ? 0 : Brief(m.to) ? kBriefStand : kStandAfterLanding;
    // Into a tile beside a block the way there keeps out of the sight of every other block: the
    // move on from there (up a block pair's side, the slowest) comes into theirs, and must find
    // them at rest. A few pixels more than their sight, for the steering's error.
    if (Brief(m.to))
        for (const Hazard& h : spears_)
            if (!Beside(h, m.to))
                for (const auto& [x, y] : path)
                    if (InSight(h, x, y) || InSight(h, x, y - 2) || InSight(h, x, y + 2))
                        return true;
    for (const Hazard& h : spears_) {
        // From beside a block the body sets off at once: the move that landed it there was
        // timed to be gone before the block's spears come out.
        if (Brief(m.from) && Beside(h, m.from)) continue;
        // Off a line the body jumps at once: no wait for a thrust is made there.
        if (offLine && InSight(h, 16.0 * m.from.column + 8, 16.0 * m.from.row + 8)) return true;
        // A block that sees the take-off thrusts at the body waiting there over and over: the
        // executor waits for the thrust after which the jump is clear of the spears, if any.
        // So it does for one a hop at the take-off sets off. Any other has been at rest, and
        // thrusts as the body comes into its sight; and so does every one for a body setting
        // off from beside a block, which makes no wait there.
        if (Brief(m.from) || (!InSight(h, 16.0 * m.from.column + 8, 16.0 * m.from.row + 8) &&
                              !SetOffByHop(g, {h}, m.from))) {
            // Which frame of the way there such a block first sees the body is too near a
            // thing to tell to land beside it on.
            if (Beside(h, m.to) || SpearedAlong({h}, path, stand, true)) return true;
            continue;
        }
        bool clear = false;
        for (int wait = 1; wait <= kSpearsRearm && !clear; ++wait) {
            Hazard phase = h;
            phase.fired = wait;
            clear = !SpearedAlong({phase}, path, stand);
        }
        if (!clear) return true;
    }
    return false;
}

// A drop far enough to stun the body, ending in a tomb lord's rows.
bool NoStop::StunnedByALord(const Move& m) const {
    return m.to.row - m.from.row >= kHardLanding && m.to.column >= 0 && m.to.row >= 0 &&
           m.to.column < columns_ && m.to.row < rows_ &&
           lord_[size_t(m.to.row) * size_t(columns_) + size_t(m.to.column)];
}

bool NoStop::InLordsRows(walk::Spot s) const {
    // A body's middle in the row over them is in the flies' band too, as on a ladder or rope
    // that goes on up through them.
    const auto rows = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < columns_ && r < rows_ &&
               lord_[size_t(r) * size_t(columns_) + size_t(c)];
    };
    return rows(s.column, s.row) || rows(s.column, s.row + 1);
}

int NoStop::Cost(walk::Spot s) const {
    return Kind(s) == kKeepOutOf || Kind(s) == kBrief ? kKeepOut : 0;
}

void NoStop::Adjust(const walk::Grid& g, std::vector<Move>& moves) const {
    if (tiles_.empty()) return;
    std::vector<Move> kept;
    for (Move m : moves) {
        if (Across(g, m) || Speared(g, m)) continue;
        if (m.to.row - m.from.row >= kStunningDrop && m.to.column >= 0 && m.to.row >= 0 &&
            m.to.column < columns_ && m.to.row < rows_ &&
            falls_[size_t(m.to.row) * size_t(columns_) + size_t(m.to.column)])
            continue;
        if (StunnedByALord(m)) m.cost += kStunnedByALord;
        // Only a jump, timed by the spears, lands beside them.
        const bool walk = m.kind == MoveKind::kWalk && m.dir != 0;
        if (!At(m.to) && !(Brief(m.to) && m.kind != MoveKind::kJump)) {
            m.cost += Cost(m.to);
            kept.push_back(m);
            continue;
        }
        if (!walk) continue;
        // On along the floor at walking pace, never halting under the blow.
        walk::Spot s = m.to;
        bool crushed = false;
        while ((Kind(s) == kNever || Kind(s) == kBrief) && Floored(g, s.column, s.row)) {
            crushed = crushed || crush_[size_t(s.row) * size_t(columns_) + size_t(s.column)];
            s.column += m.dir;
            ++m.cost;
        }
        if (crushed || At(s) || !Floored(g, s.column, s.row)) continue;
        m.to = s;
        kept.push_back(m);
    }
    moves.swap(kept);
}

void NoStop::CloseFallOnly(walk::Grid& grid) const {
    for (int r = 0; r < rows_ && r < grid.rows; ++r)
        for (int c = 0; c < columns_ && c < grid.columns; ++c)
            if (Kind({c, r}) == kFallOnly) grid.Set(c, r, uint8_t(grid.At(c, r) | walk::kLava));
}

std::optional<Move> NoStop::WayOut(const walk::Grid& g, walk::Spot at) const {
    if (!At(at) && !Brief(at)) return std::nullopt;
    for (int d : {-1, 1}) {
        const walk::Spot next{at.column + d, at.row};
        if (Floored(g, next.column, next.row) && !At(next) && !Brief(next))
            return Move{MoveKind::kWalk, at, next, d, 0, 1};
    }
    // Or off the ledge beside it, down out of the row onto ground that does not hurt.
    constexpr int kShortFall = 6;
    for (int d : {-1, 1}) {
        const int c = at.column + d;
        for (int r = at.row; r < rows_ && r <= at.row + kShortFall && !Closed(g, c, r); ++r) {
            if (g.At(c, r) & (walk::kLava | kSpikes)) break;
            if (!Floored(g, c, r)) continue;
            if (r > at.row && !At({c, r})) return Move{MoveKind::kWalkOff, at, {c, r}, d, 0, 2};
            break;
        }
    }
    return AwayAlongRow(g, at);
}

std::optional<Move> NoStop::AwayAlongRow(const walk::Grid& g, walk::Spot at) const {
    if (Kind(at) != kFallOnly) return std::nullopt;
    const auto reach = [&](int c) { return reach_[size_t(at.row) * size_t(columns_) + size_t(c)]; };
    for (int d : {-1, 1}) {
        // Away: the trap's reach grows that way (past its row's end it is 255).
        const int first = at.column + d;
        if (first < 0 || first >= columns_ || reach(first) <= reach(at.column)) continue;
        for (int k = 1; k <= kSmashReachBack + 1; ++k) {
            const int c = at.column + d * k;
            if (c < 0 || c >= columns_ || Closed(g, c, at.row) || !Floored(g, c, at.row) ||
                (g.At(c, at.row) & (walk::kLava | kSpikes)))
                break;
            if (!At({c, at.row}) && !Brief({c, at.row}))
                return Move{MoveKind::kWalk, at, {c, at.row}, d, 0, k};
        }
    }
    return std::nullopt;
}

namespace {

bool InSmashLine(const walk::Grid& g, const Hazards& hazards, walk::Spot s, bool row) {
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kSmash) continue;
        const walk::Spot t = h.Tile();
        if (s == t) return true;
        bool in = false;
        if (row && s.row == t.row) SmashRow(g, h, [&](int c, int) { in = in || c == s.column; });
        if (s.column == t.column) {
            const int dir = s.row > t.row ? 1 : -1, reach = dir > 0 ? kSmashReach : kSmashReachBack;
            for (int k = 1; k <= reach && !Closed(g, t.column, t.row + dir * k); ++k)
                in = in || t.row + dir * k == s.row;
        }
        if (in) return true;
    }
    return false;
}

}  // namespace

bool InSmashReach(const walk::Grid& g, const Hazards& hazards, walk::Spot s) {
    return InSmashLine(g, hazards, s, true);
}

bool InSmashColumn(const walk::Grid& g, const Hazards& hazards, walk::Spot s) {
    return InSmashLine(g, hazards, s, false);
}

bool IntoSmashReach(const walk::Grid& g, const Hazards& hazards, const Move& move) {
    if (InSmashReach(g, hazards, move.to)) return true;
    std::vector<std::pair<double, double>> way;
    if (move.kind == MoveKind::kWalk) {
        for (int c = move.from.column; c != move.to.column; c += move.dir)
            way.push_back(StandingAt({c + move.dir, move.from.row}));
    } else if (move.kind == MoveKind::kWalkOff || move.kind == MoveKind::kCrawlOff) {
        for (int r = move.from.row; r < move.to.row; ++r)
            way.push_back(StandingAt({move.to.column, r}));
    } else if (move.kind == MoveKind::kJump || move.kind == MoveKind::kCatch ||
               move.kind == MoveKind::kLadderOff) {
        way = Path(g, move);
    }
    // A way out of a reach the body is in already may pass on through it.
    bool out = !InSmashReach(g, hazards, move.from);
    for (const auto& [x, y] : way) {
        const bool in =
            InSmashReach(g, hazards, {int(std::floor(x / 16)), int(std::floor(y / 16))});
        if (in && out) return true;
        out = out || !in;
    }
    return false;
}

bool Shifted(const Hazards& before, const Hazards& now) {
    const auto moving = [](const Hazards& list) {
        Hazards out;
        for (const Hazard& h : list)
            if (h.kind == Hazard::kSmash || h.kind == Hazard::kThwomp || h.kind == Hazard::kFall)
                out.push_back(h);
        return out;
    };
    const Hazards a = moving(before), b = moving(now);
    if (a.size() != b.size()) return true;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].Tile() != b[k].Tile() || (a[k].status == 0) != (b[k].status == 0)) return true;
    return false;
}

bool Resting(const Hazards& hazards) {
    for (const Hazard& h : hazards)
        if ((h.kind == Hazard::kSmash && h.status == 1 && !h.hit) ||
            (h.kind == Hazard::kThwomp && h.status == 1))
            return false;
    return true;
}

namespace {

// A tomb lord looses its flies at a body ahead of it whose middle is within 32 px of its own;
// the flies leave it 8 px in from its front edge, 12 to 16 px under its top, at 3 to 5 px a
// frame, rising by up to 2.5 px a frame, and go on to the first block.
constexpr double kLordBand = 32, kLordSight = 240;
constexpr int kLordWalking = 1, kLordTurning = 2, kLordLoosing = 3;

// A block in the flies' row between the lord and a body at x: they end on it.
bool Walled(const walk::Grid& g, const Hazard& lord, double x) {
    const int row = int(std::floor((lord.y + 14) / 16));
    const int from = int(std::floor((lord.x + 16) / 16)), to = int(std::floor(x / 16));
    for (int c = std::min(from, to) + 1; c < std::max(from, to); ++c)
        if (Closed(g, c, row)) return true;
    return false;
}

// The way its flies go at a body whose middle is at x: loosing them, turning to loose them (it
// turns to a body close behind it on its floor), or about to (`soon`), walking or idle with its
// wait since the last time over and the body ahead; 0 when they do not. They leave it 8 px
// ahead of its middle, and a body's box reaches 12 px behind one's middle.
int LordGoes(const Hazard& h, double x, bool soon) {
    const double centre = h.x + 16;
    const int go = h.status == kLordLoosing                             ? h.facing
                   : h.status == kLordTurning                           ? -h.facing
                   : soon && h.fired < 1 && (x - centre) * h.facing > 0 ? h.facing
                                                                        : 0;
    return go != 0 && (x - centre) * go > -6 ? go : 0;
}

bool InBand(const Hazard& lord, double y) {
    return std::fabs(y - (lord.y + 16)) < kLordBand + 8;
}

// A fly goes straight on, drifting up, till it strikes a block: whether it passes through the
// body of a player at `at` within about two seconds.
bool FlyThrough(const Hazard& fly, walk::Spot at) {
    const double x = 16.0 * at.column + 8, y = 16.0 * at.row + 8;
    for (int t = 0; t < 90; t += 2) {
        const double fx = fly.x + fly.xVel * t, fy = fly.y + fly.yVel * t;
        if (std::fabs(fx - x) < 9 && fy > y - 10 && fy < y + 12) return true;
    }
    return false;
}

}  // namespace

bool ShotInWay(const Hazard& shot, const Move& move) {
    // A shot comes down slowly, a tile in ten frames: no move goes under it close over the
    // body's head, nor down the column it falls in.
    const walk::Spot s = shot.Tile();
    return shot.kind == Hazard::kLaser &&
           s.column >= std::min(move.from.column, move.to.column) - 1 &&
           s.column <= std::max(move.from.column, move.to.column) + 1 &&
           s.row >= std::min(move.from.row, move.to.row) - 3 &&
           s.row <= std::max(move.from.row, move.to.row) + 1;
}

bool CraftOverTheRise(const Hazards& hazards, const Move& move) {
    // A jump's head rises 29 px over the body's middle in its first eight frames, a few pixels
    // a frame aside, short of a craft hovering three tiles over the body; the craft sweeps a
    // pixel a frame.
    constexpr double kRise = 30, kAside = 32, kSweepOn = 8, kHalfBox = 6;
    if (move.kind != MoveKind::kJump && move.kind != MoveKind::kCatch) return false;
    const double x = 16.0 * move.from.column + 8, middle = 16.0 * move.from.row + 8;
    const double x0 = std::min(x, x + move.dir * kAside) - kHalfBox - kSweepOn;
    const double x1 = std::max(x, x + move.dir * kAside) + kHalfBox + kSweepOn;
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        return h.kind == Hazard::kUfo && h.x + 16 > x0 && h.x < x1 && h.y + 16 > middle - kRise &&
               h.y + 16 <= middle;
    });
}

bool Striking(const Hazards& hazards, const Move& move) {
    const int c0 = std::min(move.from.column, move.to.column) - 1;
    const int c1 = std::max(move.from.column, move.to.column) + 1;
    const int r0 = std::min(move.from.row, move.to.row) - 1;
    const int r1 = std::max(move.from.row, move.to.row) + 1;
    const auto near = [&](walk::Spot s, int reach) {
        return s.column >= c0 - reach && s.column <= c1 + reach && s.row >= r0 - reach &&
               s.row <= r1 + reach;
    };
    // Standing where spears thrust, a body goes at once: waiting for any is what they strike.
    const bool besideSpears = std::any_of(hazards.begin(), hazards.end(),
                                          [&](const Hazard& h) { return Beside(h, move.from); });
    for (const Hazard& h : hazards) {
        const walk::Spot s = h.Tile();
        switch (h.kind) {
            case Hazard::kSpears:
                if (!besideSpears && h.fired > 50 - kSpearsOut && near(s, 0)) return true;
                break;
            case Hazard::kSmash:
                if (h.status == 1 && !h.hit && near(s, kSmashReach)) return true;
                break;
            case Hazard::kThwomp:
                if (h.status != 0 && s.column >= c0 && s.column <= c1 && s.row <= r1 &&
                    s.row >= r0 - kThwompReach)
                    return true;
                break;
            case Hazard::kUfo: {
                // A body aloft whose middle comes over a craft's top but for 8 px stomps it, and
                // its wreck blows up on the floor by the body. The craft hovers three tiles over
                // the player, out of reach of a jump up less than two tiles, and rises to there
                // two pixels a frame from below: a move aloft waits till one near its path has
                // risen past it. (Waiting under a craft draws its laser, which the executor
                // steps out from under.)
                if (move.kind == MoveKind::kWalk || move.kind == MoveKind::kClimb ||
                    move.kind == MoveKind::kSwim)
                    break;
                const double middle = h.x + 8;
                const double left = 16.0 * std::min(move.from.column, move.to.column) - 8;
                const double right = 16.0 * (std::max(move.from.column, move.to.column) + 1) + 8;
                const double peak = 16.0 * std::min(move.from.row, move.to.row) - 4;
                const double low = 16.0 * (std::max(move.from.row, move.to.row) + 1);
                // It closes in on the player as it rises: three tiles aside it is in time to.
                if (middle > left - 48 && middle < right + 48 && h.y + 8 > peak - 8 &&
                    h.y < low + 48)
                    return true;
                break;
            }
            case Hazard::kBomb:
                // Its blast reaches two tiles from it; a move keeps a tile more clear.
                if (near(s, 2)) return true;
                break;
            case Hazard::kFly:
                if (FlyThrough(h, move.to) && !FlyThrough(h, move.from)) return true;
                break;
            case Hazard::kLaser:
                if (ShotInWay(h, move)) return true;
                break;
            case Hazard::kLord: {
                // Loosing its flies, turning to, or about to: no move sets out into them or ends
                // there (a jump's run-up is part of it).
                const double a = 16.0 * (move.from.column - move.dir * move.runUp) + 8,
                             b = 16.0 * move.to.column + 8;
                for (double x = std::min(a, b); x <= std::max(a, b); x += 8)
                    if (LordGoes(h, x, true) != 0 &&
                        (InBand(h, 16.0 * move.to.row + 8) || InBand(h, 16.0 * move.from.row + 8)))
                        return true;
                break;
            }
            case Hazard::kYeti:
            case Hazard::kWreck:
            case Hazard::kBlast:
            case Hazard::kFall:
            case Hazard::kBarrier:
                break;
        }
    }
    return false;
}

std::optional<Oncoming> SlidingAt(const Hazards& hazards, double x, double y) {
    // The trap hurts through its box (1 to 15 of its tile) a body whose box, 6 pixels either side
    // of its middle and from 6 over it to 7 under, meets it.
    std::optional<Oncoming> nearest;
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kSmash || h.status != 1 || h.hit) continue;
        const bool alongRow = h.dir == 0 || h.dir == 2;
        const bool inLine =
            alongRow ? y - 6 < h.y + 15 && y + 7 > h.y + 1 : x - 6 < h.x + 15 && x + 6 > h.x + 1;
        if (!inLine) continue;
        const double gap = h.dir == 0   ? x - 6 - (h.x + 15)
                           : h.dir == 1 ? y - 6 - (h.y + 15)
                           : h.dir == 2 ? h.x + 1 - (x + 6)
                                        : h.y + 1 - (y + 7);
        if (gap < -8) continue;  // passed by, or the body is behind it
        // It gains half a pixel a frame on its speed, up to four.
        double speed = std::fabs(alongRow ? h.xVel : h.yVel), gone = 0;
        int frames = 0;
        for (; gone < gap && frames < 120; ++frames) {
            speed = std::min(speed + 0.5, 4.0);
            gone += speed;
        }
        if (!nearest || frames < nearest->frames)
            nearest = Oncoming{h.dir, frames, alongRow ? h.y + 8 : h.x + 8};
    }
    return nearest;
}

bool InSight(const Hazard& h, double x, double y) {
    constexpr double kSight = 64;
    return std::fabs(y - h.y - 8) < 4 && x != h.x + 8 &&
           std::hypot(x - h.x - 8, y - h.y - 8) < kSight;
}

bool SpearedAlong(const Hazards& hazards, const std::vector<std::pair<double, double>>& path,
                  int stand, bool armed) {
    // The spears cover the half of the tile beside the block nearest it and hurt 20 to 23 frames
    // after the thrust, a body whose box (6 px either side, 6 over and 7 under its middle) they
    // meet. The frames are taken a frame wider each way, and the box two pixels wider, for the
    // steering's error (a body stands on the block at its top, just clear of them).
    constexpr double kMargin = 2;
    constexpr int kFirst = 19, kLast = 25, kRearm = kSpearsRearm;
    // A body meeting any spears is struck by those nearest its middle: level with the upper
    // block of a pair it is as near the lower one's, which strike it there too when they came
    // out first (taken as always).
    const auto meets = [&](const Hazard& h, int side, double x, double y) {
        const double left = side < 0 ? h.x - 9 : h.x + 16, right = side < 0 ? h.x - 1 : h.x + 24;
        const double top = h.capped ? h.y - 8 - kMargin : h.y - 7;
        return x + 6 + kMargin >= left && x - 6 - kMargin <= right && y >= top && y - 6 <= h.y + 14;
    };
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kSpears) continue;
        double wait = armed ? 0 : h.fired;
        // Spears out already were thrust this many frames before now, at either side.
        const int ago = !armed && h.fired > 0.5 ? kRearm - int(std::lround(h.fired)) : -1000;
        int thrust = -1000, side = 0;
        for (int n = 1; n <= int(path.size()) + stand && !path.empty(); ++n) {
            const auto [x, y] = path[std::min(size_t(n - 1), path.size() - 1)];
            if (wait > 0) wait -= 1;
            if (wait <= 0.5 && InSight(h, x, y)) {
                thrust = n;
                side = x > h.x + 8 ? 1 : -1;
                wait = kRearm;
            }
            if (n - thrust >= kFirst && n - thrust < kLast && meets(h, side, x, y)) return true;
            if (n + ago >= kFirst && n + ago < kLast && (meets(h, -1, x, y) || meets(h, 1, x, y)))
                return true;
        }
    }
    return false;
}

bool SetOffByHop(const walk::Grid& g, const Hazards& hazards, walk::Spot at) {
    std::vector<std::pair<double, double>> hop = Path(g, {MoveKind::kJump, at, at, 0, 0, 1});
    if (hop.empty()) return false;
    bool seen = false;
    for (const Hazard& h : hazards)
        if (h.kind == Hazard::kSpears && h.fired <= 0.5)
            for (const auto& [x, y] : hop)
                seen = seen || InSight(h, x, y);
    hop.push_back(StandingAt(at));
    return seen && !SpearedAlong(hazards, hop, kStandAfterLanding, true);
}

bool OnFallingBlock(const Hazards& hazards, walk::Spot at) {
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        return h.kind == Hazard::kFall && h.Tile() == walk::Spot{at.column, at.row + 1};
    });
}

namespace {

constexpr uint8_t kBlocks = walk::kSolid | walk::kPush | walk::kTree;
// A blast's flash reaches 24 px from its middle and a body's box 8 px from its own: a margin
// more, for the frames the body takes to turn.
constexpr double kBlastReach = 36;
// A shot's box reaches 4 px from its middle: a body keeps 16 px off its line once the shot is
// within 44 px over its middle (a craft fires from 32 px over it).
constexpr double kShotLine = 16, kShotOver = 44;
constexpr double kShotHit = 13;  // a shot's box and the body's meet nearer than 12 px aside

bool BlockAt(const walk::Grid& g, int c, int r) {
    return c >= 0 && c < g.columns && r >= 0 && r < g.rows && (g.At(c, r) & kBlocks);
}

// A wreck falls straight down and blows up where its box (x 0-14, y 4-13) first meets a block:
// the blast's middle then, none when it falls out of the level.
std::optional<std::pair<double, double>> WreckBlast(const walk::Grid& g, const Hazard& h) {
    for (int r = std::max(0, int(std::floor((h.y + 13) / 16))); r < g.rows; ++r)
        for (int c = int(std::floor(h.x / 16)); c <= int(std::floor((h.x + 14) / 16)); ++c)
            if (BlockAt(g, c, r)) return std::pair{h.x + 8, 16.0 * r - 6};
    return std::nullopt;
}

// The middle of a body at (x, y) once it stands on the first block under it.
double Comes(const walk::Grid& g, double x, double y) {
    const int c = int(std::floor(x / 16));
    for (int r = std::max(0, int(std::floor(y / 16))); r < g.rows; ++r)
        if (BlockAt(g, c, r)) return std::max(y, 16.0 * r - 8);
    return y;
}

// Nothing that stops a shot between a craft or shot at `top` and the head of the body at `y`, in
// column `x`: a block beside the body, whose top is level with the head, stops the shot no
// sooner than the body's box meets it.
bool OpenDown(const walk::Grid& g, double x, double top, double y) {
    const int c = int(std::floor(x / 16));
    for (int r = int(std::floor(top / 16)) + 1; r <= int(std::floor((y - 9) / 16)); ++r)
        if (BlockAt(g, c, r)) return false;
    return true;
}

// A shot other than the one at `from` that a body running at height `y` through column `c` meets
// there: one coming down at about the body's height, or one under it in the column, above the
// ground at row `ground` that a body run off a ledge falls to, and faster than the shot.
bool ShotAcross(const Hazards& hazards, int c, double y, int ground, double from) {
    constexpr double kComing = 40;  // a shot comes down this far in about the frames a run takes
    const double middle = 16.0 * c + 8;
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        if (h.kind != Hazard::kLaser || std::fabs(h.x + 8 - from) < 0.5) return false;
        const double shot = h.y + 8;
        return std::fabs(h.x + 8 - middle) < 16 && shot > y - kComing &&
               shot < std::max(y + 10, 16.0 * ground);
    });
}

}  // namespace

int Flee(const walk::Grid& g, const Hazards& hazards, double x, double y, double xVel) {
    const double down = Comes(g, x, y);
    double nearest = 1e9, from = 0;  // the nearest strike's middle, by how far aside it is
    bool shot = false;               // and whether it is a shot's line, never run back across
    const auto threat = [&](double sx, bool line) {
        if (std::fabs(x - sx) < nearest) {
            nearest = std::fabs(x - sx);
            from = sx;
            shot = line;
        }
    };
    for (const Hazard& h : hazards)
        switch (h.kind) {
            case Hazard::kWreck:
            case Hazard::kBlast: {
                std::pair<double, double> at{h.x + 8, h.y + 8};
                if (h.kind == Hazard::kWreck) {
                    const auto blast = WreckBlast(g, h);
                    if (!blast) break;
                    at = *blast;
                }
                // The body in reach of the blast now or on its way down.
                if (std::fabs(x - at.first) < kBlastReach &&
                    at.second > std::min(y, down) - kBlastReach &&
                    at.second < std::max(y, down) + kBlastReach)
                    threat(at.first, false);
                break;
            }
            case Hazard::kUfo:
            case Hazard::kLaser: {
                // A shot coming down on the body soon, where the body is about to be; a craft
                // firing fires it 16 px under its top (one that a ceiling keeps low fires
                // point-blank).
                if (h.kind == Hazard::kUfo && h.status != 2) break;
                const double top = h.y + (h.kind == Hazard::kUfo ? 16 : 8);
                // A body on its way out of the line is in it till it is out: let go, it slides
                // on less far than its speed says.
                const double aside =
                    std::min(std::fabs(x - (h.x + 8)), std::fabs(x + 2 * xVel - (h.x + 8)));
                if (top < y + 12 && top > y - kShotOver && aside < kShotLine &&
                    OpenDown(g, h.x + 8, top, y))
                    threat(h.x + 8, true);
                break;
            }
            default:
                break;
        }
    if (nearest > 1e8) return 0;
    // How many tiles (up to 3) a body runs that way along its row: no block in the way and ground
    // under, somewhere, that neither kills nor is the level's open bottom, out of a lit bomb's
    // blast, which takes every life where a shot takes three, and clear of any other shot.
    const int column = int(std::floor(x / 16)), row = int(std::floor(y / 16));
    const auto room = [&](int dir) {
        int n = 0;
        for (int c = column + dir; n < 3; c += dir, ++n) {
            if (c < 0 || c >= g.columns || Closed(g, c, row)) break;
            if (BombNear(hazards, {c, row}, 2)) break;
            int r = row;
            while (r < g.rows && !(g.At(c, r) & (kBlocks | walk::kLava | kSpikes)))
                ++r;
            if (r >= g.rows || (g.At(c, r) & (walk::kLava | kSpikes))) break;
            if (ShotAcross(hazards, c, y, r, from)) break;
        }
        return n;
    };
    // Where the body's speed alone carries it (aloft it keeps four fifths of it a frame).
    const int away = x + 4 * xVel < from ? -1 : 1;
    const int there = room(away), back = room(-away);
    if (there >= 2 || (there > 0 && there >= back)) return away;
    // Back under a wreck, for want of room, may yet be past before it lands. Back across a shot's
    // line is into it: a body held off it by a wall just clear of it stays, one in it crosses.
    const bool inLine = std::fabs(x - from) < kShotHit;
    return back > 0 && (!shot || inLine) ? -away : 0;
}

bool ShotBreaksTheFloor(const walk::Grid& g, const Hazards& hazards, double x, double y) {
    // The body's box and a shot's reach these pixels either side of their middle, the far
    // side's last pixel one short.
    constexpr double kFeet = 5, kShotBox = 4;
    const int row = int(std::floor(y / 16)) + 1;
    int column = -1;
    for (int c = int(std::floor((x - kFeet) / 16)); c <= int(std::floor((x + kFeet - 1) / 16));
         ++c) {
        if (!BlockAt(g, c, row)) continue;
        if (column >= 0) return false;  // on two blocks: one left holds the body
        column = c;
    }
    if (column < 0) return false;
    int r = row + 1;
    while (r < g.rows && !(g.At(column, r) & (kBlocks | walk::kLava | kSpikes)))
        ++r;
    if (r < g.rows && (g.At(column, r) & kBlocks)) return false;
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        if (h.kind != Hazard::kLaser || h.y + 8 >= 16.0 * row) return false;
        const double middle = h.x + 8;
        if (middle + kShotBox <= 16.0 * column || middle - kShotBox >= 16.0 * (column + 1))
            return false;
        // Nothing in the box's columns on the way down stops it sooner.
        for (int c = int(std::floor((middle - kShotBox) / 16));
             c <= int(std::floor((middle + kShotBox - 1) / 16)); ++c)
            for (int over = int(std::floor((h.y + 8) / 16)) + 1; over < row; ++over)
                if (BlockAt(g, c, over)) return false;
        return true;
    });
}

double RoarRefuge(const walk::Grid& g, const Hazards& hazards, double x, double y) {
    // The roar breaks ice whose middle lies within 100 px of the king's, but for the tiles whose
    // middle is within 20 px of its middle line, and wears thin ice within 200 px. A body's box
    // reaches 5 px either side of its middle: within 12 px of the line it stands on held ice
    // whatever breaks. Thin ice gives way under a body that stands on it long.
    constexpr double kShake = 100, kHug = 12, kBox = 5, kShield = 20;
    const int row = int(std::floor(y / 16)), column = int(std::floor(x / 16));
    const double floorMiddle = 16.0 * (row + 1) + 8;
    const auto gives = [&](int c) { return OnFallingBlock(hazards, {c, row}); };
    // The body's middle at `to`, reached along the floor with no wall or gap on the way and on
    // floor that holds; moved on past thin ice in the way it goes.
    const auto reach = [&](double to, int dir) -> std::optional<double> {
        int last = int(std::floor(to / 16));
        while (last >= 0 && last < g.columns && gives(last) && std::abs(last - column) < 8)
            last += dir;
        if (gives(last)) return std::nullopt;
        if (int(std::floor(to / 16)) != last) to = 16.0 * last + 8;
        const int d = last > column ? 1 : -1;
        for (int c = column; c != last + d; c += d)
            if (c < 0 || c >= g.columns || !Floored(g, c, row)) return std::nullopt;
        return to;
    };
    const auto nearest = [&](std::optional<double> a, std::optional<double> b) {
        if (!a) return b;
        if (!b) return a;
        return std::fabs(*a - x) <= std::fabs(*b - x) ? a : b;
    };
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kYeti || h.status != kYetiRoars) continue;
        const double line = h.x + 16, dy = floorMiddle - (h.y + 16);
        if (std::fabs(dy) >= kShake) continue;
        const double shaken = std::sqrt(kShake * kShake - dy * dy) + 8;
        const bool hugging = std::fabs(x - line) <= kHug;
        if (hugging || std::fabs(x - line) >= shaken + kBox) continue;
        const int away = x > line ? 1 : -1;
        const auto out = reach(line + away * (shaken + kBox + 1), away);
        std::optional<double> in = hugging ? std::nullopt : reach(line + away * (kHug - 3), -away);
        // Past thin ice round the line the far side is shaken as the near side is: there the
        // refuge is the near side's first ice that holds, back toward the body.
        if (in && std::fabs(16 * std::floor(*in / 16) + 8 - line) >= kShield)
            in = reach(line + away * (kHug - 3), away);
        if (const auto to = nearest(in, out)) return *to;
        return std::nan("");
    }
    // Off thin ice the body waits on.
    if (gives(column))
        if (const auto to = nearest(reach(x - 16, -1), reach(x + 16, 1))) return *to;
    return std::nan("");
}

bool HoldsThroughTheShake(const Hazards& kings, double err, double v) {
    double left = 0;  // the frames of shaking left, of the longest roar shaking now
    for (const Hazard& h : kings) {
        if (h.kind != Hazard::kYeti || h.status != kYetiRoars || h.frame >= 12.5) continue;
        if (h.frame < 7) return false;  // not shaking yet: the run is out before it
        left = std::max(left, (12.5 - h.frame) / 0.5);
    }
    // Flat out in two frames from a standstill or a turn, at six pixels a frame.
    const double run = std::fabs(err) / 6 + (v * err > 0 ? 0 : 2);
    return left > 0 && left < run;
}

namespace {

// A craft's box reaches from 1 to 14 px of its left and down 14 px from its top; it flies
// through all but blocks.
bool CraftMeetsBlock(const walk::Grid& g, double x, double y) {
    constexpr uint8_t kStops = walk::kSolid | walk::kPush | walk::kTree;
    for (int r = int(std::floor(y / 16)); r <= int(std::floor((y + 13) / 16)); ++r)
        for (int c = int(std::floor((x + 1) / 16)); c <= int(std::floor((x + 14) / 16)); ++c)
            if (c < 0 || r < 0 || c >= g.columns || r >= g.rows || (g.At(c, r) & kStops))
                return true;
    return false;
}

// A craft hovers this far over the body, sweeping 32 px each way of where it turned last while
// it closes in (and turns toward a body past the end of a sweep), 64 px each way at its hover.
constexpr double kHover = 48, kSeekSweep = 32, kHoverSweep = 64;
// A body aloft whose middle is within 12 px of a craft's middle line and over its top but 8 px
// stomps it where their boxes meet; a few pixels spare for the frames the plan and the play
// part by.
constexpr double kStompAside = 12 + 3, kStompOver = 8 + 2;

bool StompsThisCraft(const walk::Grid& g, Hazard craft,
                     const std::vector<std::pair<double, double>>& path, size_t stand) {
    double& x = craft.x;
    double& y = craft.y;
    for (size_t t = 0; t < path.size(); ++t) {
        const double px = path[t].first, py = path[t].second;
        // Its step: a pixel at a time across, then up or down, each stopped by a block.
        if (craft.xVel != 0 && !CraftMeetsBlock(g, x + craft.xVel, y)) x += craft.xVel;
        for (int k = 0; k < int(std::fabs(craft.yVel)); ++k) {
            const double to = y + (craft.yVel > 0 ? 1 : -1);
            if (CraftMeetsBlock(g, x, to)) break;
            y = to;
        }
        if (t >= stand && std::fabs(px - (x + 8)) <= kStompAside && py < y + kStompOver &&
            py + 8 >= y - 2 && py - 8 <= y + 16)
            return true;
        const auto sweep = [&](double reach, bool seek) {
            craft.xVel = craft.back ? -1 : 1;
            craft.sweep += craft.xVel;
            if (std::fabs(craft.sweep) >= reach && (craft.sweep < 0) == craft.back) {
                craft.back = !craft.back;
                if (seek && (craft.back ? px > x : px < x)) craft.sweep = 0;
            }
            if (CraftMeetsBlock(g, x - 1, y)) {
                x += 1;
                craft.back = false;
                craft.sweep = -reach;
            }
            if (CraftMeetsBlock(g, x + 1, y)) {
                x -= 1;
                craft.back = true;
                craft.sweep = reach;
            }
        };
        if (craft.status == 0) {
            // Closing in: up or down two a frame toward its hover, there on to sweeping at it.
            const double way = y > py - kHover ? -2 : 2;
            if (craft.yVel == -way) craft.status = 1;
            craft.yVel = way;
            sweep(kSeekSweep, true);
        } else if (craft.status == 1) {
            craft.yVel = 0;
            sweep(kHoverSweep, false);
            if (std::fabs(px - (x + 8)) < 8) craft.status = 2;
            if (py < y || y < py - 2 * kHover) craft.status = 0;
        } else {
            // Firing: it holds still till its shot is loosed.
            craft.xVel = craft.yVel = 0;
        }
    }
    return false;
}

}  // namespace

bool StompsACraft(const walk::Grid& g, const Hazards& hazards,
                  const std::vector<std::pair<double, double>>& path, size_t stand) {
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        return h.kind == Hazard::kUfo && StompsThisCraft(g, h, path, stand);
    });
}

bool BesideBarrier(const walk::Grid& g, const Hazards& hazards, walk::Spot at) {
    // The field hangs from its emitter down to the floor; a bomb a tile off it is kicked into it.
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kBarrier) continue;
        const walk::Spot s = h.Tile();
        if (std::abs(at.column - s.column) > 1 || at.row < s.row) continue;
        int bottom = s.row;
        while (bottom + 1 < g.rows && !Closed(g, s.column, bottom + 1))
            ++bottom;
        if (at.row <= bottom) return true;
    }
    return false;
}

std::optional<LordShot> LordAiming(const walk::Grid& g, const Hazards& hazards, double x,
                                   double y) {
    for (const Hazard& h : hazards) {
        if (h.kind == Hazard::kFly) {
            // On its way at the body: its straight line meets the body's box (8 px either side,
            // 8 over, 7 under) within a second.
            if (h.xVel == 0 || (x - h.x) * h.xVel < -8) continue;
            for (int t = 0; t < 60; ++t) {
                const double fx = h.x + h.xVel * t, fy = h.y + h.yVel * t;
                if (std::fabs(fx - x) < 12 && fy > y - 12 && fy < y + 11)
                    return LordShot{h.xVel > 0 ? 1 : -1, std::nan("")};
            }
            continue;
        }
        if (h.kind != Hazard::kLord) continue;
        if (!InBand(h, y) || std::fabs(x - (h.x + 16)) > kLordSight) continue;
        if (const int go = LordGoes(h, x, true); go != 0 && !Walled(g, h, x))
            return LordShot{go, h.x + 16};
    }
    return std::nullopt;
}

namespace {

// A fly leaves the lord at 3 to 5 px a frame, rising by up to 2.5 px a frame or sinking by up
// to 0.5: its line climbs up to 2.5/3 px and sinks up to 0.5/3 px for each pixel it goes.
constexpr double kFlyRise = 2.5 / 3, kFlySink = 0.5 / 3;
constexpr int kFlyLines = 12;

// A block under any corner of a fly's 8-px box at (x, y), which ends the fly.
bool FlyStruck(const walk::Grid& g, double x, double y) {
    for (const double cx : {x - 3.5, x + 3.5})
        for (const double cy : {y - 3.5, y + 3.5}) {
            const int c = int(std::floor(cx / 16)), r = int(std::floor(cy / 16));
            if (c < 0 || r < 0 || c >= g.columns || r >= g.rows ||
                (g.At(c, r) & (walk::kSolid | walk::kPush)) != 0)
                return true;
        }
    return false;
}

// Whether a fly from (x0, y0) going `dir` along `slope` (px down per px along) meets the box of
// a body whose middle is at (x, y) before it strikes a block.
bool FlyLineMeets(const walk::Grid& g, double x0, double y0, int dir, double slope, double x,
                  double y) {
    for (double d = 0; d < 480; d += 3) {
        const double fx = x0 + dir * d, fy = y0 + slope * d;
        if ((fx - x) * dir > 12) return false;  // gone past the body
        if (FlyStruck(g, fx, fy)) return false;
        if (std::fabs(fx - x) < 12 && fy > y - 12 && fy < y + 11) return true;
    }
    return false;
}

// A volley the lord looses going `dir`: its flies leave 8 px in from its front edge, 12 to 16
// px under its top.
bool VolleyMeets(const walk::Grid& g, const Hazard& lord, int dir, double x, double y) {
    const double x0 = lord.x + (dir < 0 ? 8 : 24);
    for (double y0 = lord.y + 12; y0 <= lord.y + 16; y0 += 4)
        for (int k = 0; k <= kFlyLines; ++k)
            if (FlyLineMeets(g, x0, y0, dir, -kFlyRise + (kFlyRise + kFlySink) * k / kFlyLines, x,
                             y))
                return true;
    return false;
}

}  // namespace

bool FliesReach(const walk::Grid& g, const Hazards& hazards, double x, double y) {
    for (const Hazard& h : hazards) {
        if (h.kind == Hazard::kFly && h.xVel != 0 &&
            FlyLineMeets(g, h.x, h.y, h.xVel > 0 ? 1 : -1, h.yVel / std::fabs(h.xVel), x, y))
            return true;
        // Loosing them, the lord's volley goes on wherever the body is; turning or about to, it
        // looses one only at a body in its rows.
        if (h.kind != Hazard::kLord) continue;
        const int go = LordGoes(h, x, true);
        if (go != 0 && (h.status == kLordLoosing || InBand(h, y)) && VolleyMeets(g, h, go, x, y))
            return true;
    }
    return false;
}

bool FliesReachOnceDrawn(const walk::Grid& g, const Hazards& hazards, double x, double y) {
    if (FliesReach(g, hazards, x, y)) return true;
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        const int go = h.kind == Hazard::kLord ? LordGoes(h, x, true) : 0;
        return go != 0 && VolleyMeets(g, h, go, x, y);
    });
}

bool LordReady(const Hazard& lord) {
    return lord.kind == Hazard::kLord && lord.status <= kLordTurning && lord.fired < 1;
}

bool DrawsVolley(const Hazards& hazards, double x, double y) {
    return std::any_of(hazards.begin(), hazards.end(), [&](const Hazard& h) {
        return LordReady(h) && InBand(h, y) && LordGoes(h, x, true) != 0;
    });
}

namespace {

// The frames till a tomb lord that is not loosing its flies faces `go`, at the soonest. A turn's
// picture has 7 frames at a quarter of a frame a step, and it begins at the frame the walk's
// picture (6 frames) has come to: the turn of a walking lord to a body behind it is soonest over
// if it begins as soon as the lord's rest since its last turn is. Idle, or turning the other way,
// the lord takes the shortest turn there is; one already turning to `go` is taken as facing it.
double TurnFrames(const Hazard& lord, int go) {
    constexpr double kStep = 0.25, kTurnPicture = 7, kWalkPicture = 6;
    const double rest = std::max(0.0, lord.rest);
    const auto turn = [&](double from) { return std::max(0.0, (kTurnPicture - from) / kStep); };
    if (lord.status == kLordTurning)
        return go == -lord.facing ? 0 : turn(lord.frame) + rest + turn(kWalkPicture);
    if (go == lord.facing) return 0;
    if (lord.status != kLordWalking) return rest + turn(kWalkPicture);
    return rest + turn(std::fmod(lord.frame + kStep * rest, kWalkPicture));
}

// A walking tomb lord turns at the wall ahead of it, whatever its rest since its last turn: it
// walks a pixel a step till its box (6 to 26 of its 32 px) meets the wall, then turns.
struct WallTurn {
    double frames = INFINITY;  // till it faces the other way; infinite with no wall in its sight
    double walk = 0;           // the pixels it walks there
};

WallTurn WallTurnOf(const walk::Grid& g, const Hazard& lord) {
    constexpr double kStep = 0.25, kTurnPicture = 7, kWalkPicture = 6;
    if (lord.status != kLordWalking || lord.facing == 0) return {};
    const int top = int(std::floor(lord.y / 16)), bottom = int(std::floor((lord.y + 31) / 16));
    const auto wall = [&](int c) {
        for (int r = top; r <= bottom; ++r)
            if (Closed(g, c, r)) return true;
        return false;
    };
    const double front = lord.facing > 0 ? lord.x + 26 : lord.x + 6;
    for (int k = 0; k * 16 <= kLordSight; ++k) {
        const int c = int(std::floor((front - (lord.facing < 0 ? 1 : 0)) / 16)) + lord.facing * k;
        if (!wall(c)) continue;
        const double walk =
            std::max(0.0, lord.facing > 0 ? 16.0 * c - front : front - 16.0 * (c + 1));
        const double picture = std::fmod(lord.frame + kStep * walk, kWalkPicture);
        return {walk + 1 + std::max(0.0, (kTurnPicture - picture) / kStep), walk};
    }
    return {};
}

}  // namespace

bool FliesMeetOnTheWay(const walk::Grid& g, const Hazards& hazards,
                       const std::vector<std::pair<double, double>>& path) {
    if (FliesMeetPath(g, hazards, path, 0)) return true;
    // A loosing lord's picture goes half a frame a step, its flies leaving from frame 7 to 12;
    // any other looses its first fly 14 steps after it begins to (at once, or once its wait is
    // over), and its last ten after that. A fly goes 3 to 5 px a step.
    constexpr int kSlack = 4;
    std::map<std::tuple<const Hazard*, bool, int, int, int>, bool> met;
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kLord) continue;
        const double first = h.status == kLordLoosing ? std::max(0.0, (7 - h.frame) * 2)
                                                      : 14 + std::max(0.0, h.fired);
        const double last =
            h.status == kLordLoosing ? std::max(0.0, (12 - h.frame) * 2) : first + 10;
        const WallTurn atWall = WallTurnOf(g, h);
        Hazard turnedAtWall = h;  // where its flies leave once it has turned there
        turnedAtWall.x += h.facing * atWall.walk;
        turnedAtWall.facing = -h.facing;
        double inBandFrom = INFINITY;  // when the way first comes where the lord looses at it
        for (size_t k = 0; k < path.size(); ++k) {
            const auto [x, y] = path[k];
            const double t = double(k);
            if (std::fabs(y - (h.y + 16)) < 32) inBandFrom = std::min(inBandFrom, t);
            if (t + kSlack < first) continue;
            // The way it looses them at a body there: ahead of it, or behind it on its floor,
            // where it turns to it.
            int go = LordGoes(h, x, true);
            if (go == 0 && h.status != kLordLoosing && std::fabs(y - (h.y + 32)) < 16)
                go = (x - (h.x + 16)) > 0 ? 1 : -1;
            if (go == 0 && h.fired >= 1) go = (x - (h.x + 16)) > 0 ? 1 : -1;
            // A walking lord turns at the wall ahead of it to a body anywhere behind it, sooner
            // than it would turn to one behind it on its floor maybe.
            const bool behind = (x - (h.x + 16)) * h.facing < 0;
            const bool onlyAtWall = go == 0 && behind && std::isfinite(atWall.frames);
            if (onlyAtWall) go = -h.facing;
            if (go == 0 || (h.status != kLordLoosing && !InBand(h, y))) continue;
            // Loosed the way it does not face, the volley waits for its turn.
            double turn = h.status == kLordLoosing ? 0 : onlyAtWall ? INFINITY : TurnFrames(h, go);
            const bool wallFirst = behind && go == -h.facing && atWall.frames < turn;
            if (wallFirst) turn = atWall.frames;
            const Hazard& from = wallFirst ? turnedAtWall : h;
            // One not yet loosing begins to once the body has come within 32 px of its middle
            // row (the way's climbs are timed slower than the body goes: a few frames early).
            const double turned = h.status == kLordLoosing
                                      ? first
                                      : std::max({first, 14 + turn, 14 + inBandFrom - 2 * kSlack});
            const double along = (x - (from.x + (go < 0 ? 8 : 24))) * go;
            if (along < -12 || along > 5 * (t + kSlack - turned) + 12 ||
                along < 3 * (t - kSlack - (last - first + turned)) - 12)
                continue;
            // Points of the way a few pixels apart meet the same flies.
            const auto key =
                std::tuple{&h, wallFirst, go, int(std::floor(x / 3)), int(std::floor(y / 3))};
            auto [seen, fresh] = met.try_emplace(key, false);
            if (fresh) seen->second = VolleyMeets(g, from, go, x, y);
            if (seen->second) return true;
        }
    }
    return false;
}

bool FliesMeetPath(const walk::Grid& g, const Hazards& hazards,
                   const std::vector<std::pair<double, double>>& path, int start) {
    // The body may go a few frames sooner or later than the path has it.
    constexpr int kSlack = 4;
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::kFly) continue;
        const int last = start + int(path.size()) + kSlack;
        for (int t = 0; t <= last; ++t) {
            const double fx = h.x + h.xVel * t, fy = h.y + h.yVel * t;
            if (FlyStruck(g, fx, fy)) break;
            for (int k = std::max(0, t - start - kSlack);
                 k < int(path.size()) && k <= t - start + kSlack; ++k) {
                const auto [x, y] = path[size_t(k)];
                if (std::fabs(fx - x) < 12 && fy > y - 12 && fy < y + 11) return true;
            }
        }
    }
    return false;
}

bool BombNear(const Hazards& hazards, walk::Spot at, int tiles) {
    for (const Hazard& h : hazards)
        if (h.kind == Hazard::kBomb && std::abs(h.Tile().column - at.column) <= tiles &&
            std::abs(h.Tile().row - at.row) <= tiles)
            return true;
    return false;
}

std::string Near(const Hazards& hazards, walk::Spot at, int tiles) {
    std::ostringstream out;
    for (const Hazard& h : hazards) {
        const walk::Spot s = h.Tile();
        if (std::abs(s.column - at.column) > tiles || std::abs(s.row - at.row) > tiles) continue;
        out << " " << Name(h.kind) << " (" << s.column << "," << s.row << ")";
        if (h.status) out << " state " << h.status;
        if (h.hit) out << " struck";
        if (h.fired > 0) out << " fired " << h.fired;
        if (h.facing) out << " facing " << h.facing;
    }
    return out.str();
}

}  // namespace autoplay
