// The walking grid and its search: from each tile that holds the body up and each hang, the
// moves through the air follow the player's measured paths frame by frame; pushes between
// searches.
#include "tests/game/templates/walk_grid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <tuple>

namespace walk {

namespace {

constexpr uint8_t kBlocking = kSolid | kPush | kLava | kTree;
constexpr uint8_t kUnder = kSolid | kPush | kTree | kPlatform;  // what a body stands on
constexpr uint8_t kHandHold = kSolid | kPush | kTree;           // what a hand holds on to
constexpr uint8_t kDeadly = kLava;
constexpr int kImpaling = 3;  // frames of falling after which spikes impale
constexpr int kMostPushes = 48;
constexpr int kMostFrames = 240;  // a path longer than this has fallen out of any level
constexpr int kHangDelay = 3;     // frames after a jump off a hang before the next hold
constexpr int kDropDelay = 5;     // and after a drop from it
// A body pressed against a wall keeps the speed the keys give it, so once past the wall it
// moves on as the path from rest does after its first frames.
constexpr int kPushedSpeed = 1;
constexpr double kAirFriction = 0.8;  // what is left of the sideways speed after a frame aloft

bool Inside(const Grid& g, int c, int r) {
    return c >= 0 && c < g.columns && r >= 0 && r < g.rows;
}

// A tile the body cannot be in: a wall, lava, or the drop out of the bottom.
bool Blocked(const Grid& g, int c, int r) {
    if (r >= g.rows) return true;
    return (g.At(c, r) & kBlocking) != 0;
}

bool OnFloor(const Grid& g, int c, int r) {
    return r + 1 < g.rows && (g.At(c, r + 1) & kUnder) != 0 && !Blocked(g, c, r);
}

bool Held(const Grid& g, int c, int r) {
    return OnFloor(g, c, r) || (g.At(c, r) & (kClimb | kWater)) != 0;
}

// Rounds down as std::floor does, without its library call: the search takes the tiles of a
// body's corners a few dozen times every frame of every flight.
int TileOf(double pixel) {
    const double q = pixel / 16;
    const int t = int(q);
    return t - (double(t) > q ? 1 : 0);
}

// Offset after frame k of a path, going on at its last speed past its end.
double Along(const std::vector<float>& path, int k) {
    if (path.empty() || k < 0) return 0;
    const int n = int(path.size());
    if (k < n) return path[size_t(k)];
    const double speed = n > 1 ? path[size_t(n - 1)] - path[size_t(n - 2)] : path[0];
    return path[size_t(n - 1)] + speed * (k - n + 1);
}

// A move through the air: the body starts at (x, y) and goes `side` along `xs` and down `ys`.
struct Flight {
    double x, y;
    int side;
    const std::vector<float>* xs;  // null: no sideways motion
    const std::vector<float>* ys;
    int hangDelay;
    // A flight whose direction was let go on the way: it goes on `frame` frames into `ys`,
    // from the top `apex` it has passed and after `falling` frames of falling, and its
    // sideways speed `glide` dies away aloft.
    int frame = 0;
    double glide = 0, apex = 1e9;
    int falling = 0;
};

enum class EKind : uint8_t { kHeld, kHang };
struct State {
    EKind kind;
    // A held tile; for a hang, the column and the row of 8-pixel steps its middle is at.
    int column, row;
    int side;  // for a hang, the side of the wall held
    int hurt;  // the life the falls on the way there took
};

struct Searcher {
    const Grid& g;
    const Moves& m;
    int life;
    int hurt = 0;                   // of the state the moves start from
    std::vector<uint8_t> seen;      // held tiles
    std::vector<uint8_t> seenHang;  // hangs, by column, half-tile row and side
    std::deque<State> open;
    std::vector<Spot> order;

    Searcher(const Grid& grid, const Moves& moves, int lives)
        : g(grid),
          m(moves),
          life(lives),
          seen(size_t(grid.columns) * size_t(grid.rows), 0),
          seenHang(size_t(grid.columns) * size_t(grid.rows) * 4, 0) {}

    // Solids stop the body; lava, crushing traps and the drop out of the bottom end it, and so
    // do spikes once it has fallen for more than a few frames.
    // What the body's box about its middle (x, y) overlaps: its tiles' flags together, and whether
    // it reaches below the bottom row. A box is 10 by 16 pixels, so it covers at most two by two
    // tiles.
    struct Under {
        uint8_t flags = 0;
        bool below = false;
    };
    [[gnu::always_inline]] Under UnderBox(double x, double y) const {
        const int r0 = TileOf(y - 8), r1 = TileOf(y + 7.99);
        const int c0 = TileOf(x - 5), c1 = TileOf(x + 4.99);
        if (r0 < 0 || r1 >= g.rows || c0 < 0 || c1 >= g.columns)
            return UnderEdgeBox(r0, r1, c0, c1);
        // Inside, the usual case: two rows and two columns at most, read straight.
        const uint8_t* top = g.Tiles() + size_t(r0) * size_t(g.columns);
        const uint8_t* bottom = g.Tiles() + size_t(r1) * size_t(g.columns);
        return {uint8_t(top[c0] | top[c1] | bottom[c0] | bottom[c1]), false};
    }
    [[gnu::noinline]] Under UnderEdgeBox(int r0, int r1, int c0, int c1) const {
        Under u;
        for (int r = r0; r <= r1; ++r) {
            u.below = u.below || r >= g.rows;
            for (int c = c0; c <= c1; ++c)
                u.flags |= g.At(c, r);
        }
        return u;
    }
    static bool Free(Under u) { return !(u.flags & kHandHold); }
    static bool Deadly(Under u, int falling) {
        const uint8_t deadly = falling > kImpaling ? kDeadly | kHazard : kDeadly;
        return u.below || (u.flags & deadly) != 0;
    }
    bool BoxFree(double x, double y) const { return Free(UnderBox(x, y)); }
    bool Deadly(double x, double y, int falling) const { return Deadly(UnderBox(x, y), falling); }
    uint8_t AtPixel(double x, double y) const { return g.At(TileOf(x), TileOf(y)); }

    void Reach(Spot s) { order.push_back(s); }

    // A state is taken again only when reached with less of the life lost.
    static bool Better(uint8_t& s, int h) {
        if (s && s <= h + 1) return false;
        s = uint8_t(h + 1);
        return true;
    }

    void VisitHeld(int c, int r, int more = 0) {
        const int h = hurt + more;
        if (h >= life || !Inside(g, c, r) || Blocked(g, c, r) || !Held(g, c, r)) return;
        if (!Better(seen[size_t(r) * size_t(g.columns) + size_t(c)], h)) return;
        open.push_back({EKind::kHeld, c, r, 0, h});
        Reach({c, r});
    }

    void VisitHang(double x, double y, int side) {
        const int c = TileOf(x), half = int(std::lround(y / 8));
        if (!Inside(g, c, half / 2)) return;
        if (!Better(seenHang[(size_t(half) * size_t(g.columns) + size_t(c)) * 2 + (side > 0)],
                    hurt))
            return;
        open.push_back({EKind::kHang, c, half, side, hurt});
        Reach({c, half / 2});
    }

    // The body has come down onto the floor under the row `r`, its middle at x, `drop` pixels
    // below the top of its flight: it stands on the tile of its middle or, overhanging an
    // edge, on the one its box still reaches, with the life the landing takes.
    void Land(double x, int r, double drop) {
        const int tiles = std::max(0, int(std::lround(drop / 16)));
        if (tiles >= int(m.dropHurt.size())) return;
        const int more = m.dropHurt[size_t(tiles)];
        for (double at : {x, x - 5, x + 4.99})
            if (OnFloor(g, TileOf(at), r)) {
                VisitHeld(TileOf(at), r, more);
                return;
            }
    }

    // Pressed against a wall, a hand 9 pixels to the side and 5 or 6 above the middle holds a
    // trunk anywhere, and another hold only at its top, with nothing to stand on right below.
    bool Grabs(double x, double y, int side) const {
        const double hx = x + 9 * side, wall = x + 6 * side;
        if (y <= 16) return false;
        if (!(AtPixel(wall, y - 7) & kHandHold) && !(AtPixel(wall, y) & kHandHold) &&
            !(AtPixel(wall, y + 7) & kHandHold))
            return false;
        const bool hand = (AtPixel(hx, y - 5) & kHandHold) || (AtPixel(hx, y - 6) & kHandHold);
        if (!hand) return false;
        if ((AtPixel(hx, y - 5) & kTree) || (AtPixel(hx, y - 6) & kTree)) return true;
        return !(AtPixel(hx, y - 9) & kHandHold) && !(AtPixel(x, y + 9) & kHandHold);
    }

    // Follows a move through the air frame by frame. A wall stops the sideways motion, which
    // goes on as the keys give it; a ceiling turns the rise into a fall; the floor, a ladder,
    // water or a hold ends it, and so do lava, traps, spikes met falling and a landing that
    // takes the last of the body's life.
    void Fly(Flight f) {
        double x = f.x, y = f.y, apex = std::min(f.apex, f.y);
        const std::vector<float>* xs = f.xs;
        const std::vector<float>* ys = f.ys;
        double x0 = f.x, y0 = f.y - Along(*ys, f.frame - 1);
        int kx = 0, ky = f.frame;
        int falling = f.falling;  // frames in a row moving down faster than a pixel
        double glide = f.glide;
        if (!BoxFree(x, y) || Deadly(x, y, falling)) return;
        for (int frame = 0; frame < kMostFrames; ++frame, ++kx, ++ky) {
            double nx = xs ? x0 + f.side * Along(*xs, kx) : x;
            if (glide > 0) {
                glide *= kAirFriction;
                nx = x + f.side * glide;
            }
            double ny = y0 + Along(*ys, ky);
            const Under under = UnderBox(nx, ny);
            const double freeX = nx, freeY = ny;
            if (!Free(under)) {
                if (nx != x && BoxFree(x, ny)) {
                    // A wall: the body moves up against it, a pixel at a time as the mover
                    // does, and goes on up or down beside it.
                    const double step = nx > x ? 1 : -1;
                    while (std::fabs(nx - x) >= 1 && BoxFree(x + step, ny))
                        x += step;
                    nx = x;
                    x0 = x;
                    xs = glide > 0 ? nullptr : &m.restX;  // a drift let go stops at the wall
                    glide = 0;
                    kx = kPushedSpeed;
                } else if (ny > y) {
                    // Down onto the floor.
                    const int r = TileOf(ny + 7.99) - 1;
                    Land(x, r, r * 16.0 + 8 - apex);
                    return;
                } else {
                    // The ceiling: the body falls from where it touched, still moving sideways
                    // where nothing stops it.
                    ny = y;
                    y0 = y;
                    ys = &m.fallY;
                    ky = -1;
                    if (!BoxFree(nx, ny)) {
                        nx = x;
                        x0 = x;
                        xs = glide > 0 ? nullptr : &m.restX;
                        glide = 0;
                        kx = kPushedSpeed;
                    }
                }
            }
            falling = ny - y > 1 ? falling + 1 : 0;
            if (nx == freeX && ny == freeY ? Deadly(under, falling) : Deadly(nx, ny, falling))
                return;
            // A platform's top crossed from above is a floor.
            const int feetBefore = TileOf(y + 7.99), feetAfter = TileOf(ny + 7.99);
            if (ny > y && feetAfter > feetBefore) {
                bool platform = false;
                for (double at : {nx, nx - 5, nx + 4.99})
                    platform = platform || (g.At(TileOf(at), feetAfter) & kPlatform);
                if (platform) {
                    Land(nx, feetAfter - 1, (feetAfter - 1) * 16.0 + 8 - apex);
                    return;
                }
            }
            // From the top of the flight on, over a floor, the keys let go put the body down.
            if (ny >= y && xs && OnFloor(g, TileOf(nx), TileOf(ny)))
                Land(nx, TileOf(ny), TileOf(ny) * 16.0 + 8 - apex);
            // The direction let go as the middle comes into a column or passes its middle: the
            // body drifts on, slowing, and may come down on a top a tile wide.
            const bool letGo = xs && frame > 0 && glide <= 0 &&
                               (TileOf(nx) != TileOf(x) || TileOf(nx - 8) != TileOf(x - 8));
            x = nx;
            y = ny;
            apex = std::min(apex, y);
            if (y >= 16.0 * g.rows) return;
            if (letGo && std::fabs(nx - f.x) > 0) {
                const double speed = std::fabs(Along(*xs, kx) - Along(*xs, kx - 1));
                if (speed > 0)
                    Fly({x, y, f.side, nullptr, ys, f.hangDelay, ky + 1, speed, apex, falling});
            }
            const uint8_t here = AtPixel(x, y);
            if (here & (kClimb | kWater)) {
                VisitHeld(TileOf(x), TileOf(y));
                if (here & kWater) return;
            }
            if (f.side && xs && frame >= f.hangDelay && Grabs(x, y, f.side)) {
                VisitHang(std::round(x), std::round(y / 8) * 8, f.side);
                return;
            }
        }
    }

    // Jumps from the tile (c, r) with the body's middle at x: from rest, and after a walk or a
    // run along the floor behind it where there is room for the run-up.
    void Jumps(int c, int r, double x, int side) {
        const double y = r * 16.0 + 8;
        if (!BoxFree(x, y)) return;
        Fly({x, y, side, &m.restX, &m.restJumpY, 0});
        int behind = 0;
        while (behind < 8 && OnFloor(g, c - side * (behind + 1), r))
            ++behind;
        const double room = behind * 16.0 + (x - (c * 16.0 + 8)) * side + 8;
        if (room >= m.walkRunUp) Fly({x, y, side, &m.walkX, &m.walkJumpY, 0});
        if (room >= m.runRunUp) Fly({x, y, side, &m.runX, &m.runJumpY, 0});
    }

    void FromFloor(int c, int r) {
        const double middle = c * 16.0 + 8, y = r * 16.0 + 8;
        for (int d : {-1, 1}) {
            if (!Blocked(g, c + d, r)) {
                if (Held(g, c + d, r))
                    VisitHeld(c + d, r);
                else {
                    // Off the edge: stepped off slowly, walked off or run off.
                    const double edge = middle + 8 * d;
                    Fly({edge + 5.5 * d, y, d, nullptr, &m.fallY, 0});
                    Fly({edge, y, d, &m.walkX, &m.fallY, 0});
                    int behind = 0;
                    while (behind < 8 && OnFloor(g, c - d * behind, r))
                        ++behind;
                    if (behind * 16.0 >= m.runRunUp) Fly({edge, y, d, &m.runX, &m.fallY, 0});
                    // Crawled over the edge into a hang from it.
                    if (!Blocked(g, c + d, r + 1) && (g.At(c, r + 1) & kHandHold))
                        VisitHang(edge + 5 * d, y + 16, -d);
                }
            }
            for (double offset : {-6.0, 0.0, 6.0})
                Jumps(c, r, middle + offset * d, d);
            if (!Blocked(g, c + d, r) && !OnFloor(g, c + d, r)) Jumps(c, r, middle + 12 * d, d);
        }
    }

    void FromClimb(int c, int r) {
        const uint8_t here = g.At(c, r);
        const double x = c * 16.0 + 8, y = r * 16.0 + 8;
        for (int d : {-1, 1}) {
            if (!Blocked(g, c + d, r)) {
                if (Held(g, c + d, r))
                    VisitHeld(c + d, r);
                else
                    Fly({x + 16 * d, y, d, nullptr, &m.fallY, 0});
            }
            // Out of the water from its top, where the body floats half out.
            const bool surface = (here & kWater) && !(g.At(c, r - 1) & kWater);
            Fly({x, surface ? y - 8 : y, d, &m.restX, &m.hangJumpY, 0});
        }
        if (here & (kClimb | kWater)) {
            VisitHeld(c, r - 1);
            if (Held(g, c, r + 1))
                VisitHeld(c, r + 1);
            else if (!Blocked(g, c, r + 1))
                Fly({x, y, 0, nullptr, &m.fallY, 0});
            // Up out of the water or off the ladder's top onto the floor beside it.
            if (!Blocked(g, c, r - 1))
                for (int d : {-1, 1})
                    if (OnFloor(g, c + d, r - 1)) VisitHeld(c + d, r - 1);
        }
    }

    // From a hang: let go and fall, or jump off it, straight up, toward the wall (onto the
    // ledge, or up a trunk to the next hold) or away from it.
    void FromHang(const State& s) {
        // The body hangs with its box against the wall.
        const double hx = s.column * 16.0 + 8 + 3 * s.side, y = s.row * 8.0;
        Fly({hx, y, 0, nullptr, &m.fallY, 0});
        // Let go and steered either way; no hold is taken in the first frames of the fall.
        for (int d : {-1, 1})
            Fly({hx, y, d, &m.restX, &m.fallY, kDropDelay});
        const double off = hx - 2 * s.side;
        Fly({off, y, s.side, &m.restX, &m.hangJumpY, kHangDelay});
        Fly({off, y, -s.side, &m.restX, &m.hangJumpY, kHangDelay});
        Fly({off, y, 0, nullptr, &m.hangJumpY, 0});
    }

    void From(const State& s) {
        if (s.kind == EKind::kHang) {
            FromHang(s);
            return;
        }
        if (OnFloor(g, s.column, s.row)) FromFloor(s.column, s.row);
        if (g.At(s.column, s.row) & (kClimb | kWater)) FromClimb(s.column, s.row);
        if (g.At(s.column, s.row + 1) & kClimb) VisitHeld(s.column, s.row + 1);  // down a ladder
    }

    bool Run(Spot from, Spot to) {
        hurt = 0;
        if (Held(g, from.column, from.row))
            VisitHeld(from.column, from.row);
        else
            Fly({from.column * 16.0 + 8, from.row * 16.0 + 8, 0, nullptr, &m.fallY, 0});
        while (!open.empty()) {
            const State s = open.front();
            open.pop_front();
            if (s.kind == EKind::kHeld && Spot{s.column, s.row} == to) return true;
            hurt = s.hurt;
            From(s);
        }
        return false;
    }
};

// Moves the push block at (c, r) one tile toward d and lets it fall; one that falls out of the
// bottom is gone.
void Push(Grid& g, int c, int r, int d) {
    g.Set(c, r, uint8_t(g.At(c, r) & ~kPush));
    const int column = c + d;
    int to = r;
    while (to + 1 < g.rows && !(g.At(column, to + 1) & kUnder))
        ++to;
    if (to + 1 >= g.rows) return;
    g.Set(column, to, uint8_t(g.At(column, to) | kPush));
}

// Draws a trap out along its row at a body standing in line with it, where one can: the trap
// fires at a body within 90 pixels, accelerates to it and on to the first wall, where it rests
// for good and still hurts at a touch.
bool Lure(Grid& g, const std::vector<Spot>& reached) {
    for (auto trap = g.traps.begin(); trap != g.traps.end(); ++trap) {
        const Spot t = *trap;
        if (!(g.At(t.column, t.row) & kLava) || !(g.At(t.column, t.row + 1) & kUnder)) continue;
        for (const Spot& at : reached) {
            const int d = at.column > t.column ? 1 : -1, k = (at.column - t.column) * d;
            // Fired from beside the body it strikes before any hop has lifted it.
            if (at.row != t.row || k < 2 || k > 5 || !OnFloor(g, at.column, at.row)) continue;
            bool clear = !Blocked(g, at.column, at.row - 1);  // room to hop over it
            for (int j = 1; j < k && clear; ++j)
                clear = !Blocked(g, t.column + d * j, t.row);
            if (!clear) continue;
            int stop = at.column;
            while (Inside(g, stop + d, t.row) && !Blocked(g, stop + d, t.row))
                stop += d;
            g.Set(t.column, t.row, uint8_t(g.At(t.column, t.row) & ~kLava));
            g.Set(stop, t.row, uint8_t(g.At(stop, t.row) | kLava));
            g.traps.erase(trap);
            return true;
        }
    }
    return false;
}

}  // namespace

Grid::Grid(int c, int r) : columns(c), rows(r), tiles_(size_t(c) * size_t(r), 0) {}

uint8_t Grid::At(int column, int row) const {
    if (column < 0 || column >= columns || row < 0) return kSolid;
    if (row >= rows) return 0;
    return tiles_[size_t(row) * size_t(columns) + size_t(column)];
}

void Grid::Set(int column, int row, uint8_t flags) {
    if (Inside(*this, column, row)) tiles_[size_t(row) * size_t(columns) + size_t(column)] = flags;
}

void Grid::Mark(double left, double top, double right, double bottom, uint8_t flag) {
    const auto overlap = [](double lo, double hi, int tile) {
        return std::min(hi + 1, tile * 16.0 + 16) - std::max(lo, tile * 16.0);
    };
    const int c0 = int(std::floor(left / 16)), c1 = int(std::floor(right / 16));
    const int r0 = int(std::floor(top / 16)), r1 = int(std::floor(bottom / 16));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (Inside(*this, c, r) && overlap(left, right, c) >= 4 && overlap(top, bottom, r) >= 4)
                Set(c, r, uint8_t(At(c, r) | flag));
}

void Grid::Open(int c0, int r0, int c1, int r1) {
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            Set(c, r, 0);
}

void Grid::LetTreesThrough(const std::vector<Spot>& kept) {
    // A trunk grows upward, so each run of trunk tiles in a column belongs to its lowest tile.
    for (int c = 0; c < columns; ++c)
        for (int r = rows - 1; r >= 0; --r) {
            if (!(At(c, r) & kTree)) continue;
            const bool keep = std::find(kept.begin(), kept.end(), Spot{c, r}) != kept.end();
            for (; r >= 0 && (At(c, r) & kTree); --r)
                if (!keep) Set(c, r, uint8_t(At(c, r) & ~kTree));
            ++r;
        }
}

std::string Grid::Text(const std::vector<Spot>& reached, Spot from, Spot to) const {
    std::vector<char> marks(tiles_.size(), 0);
    for (const Spot& s : reached)
        if (Inside(*this, s.column, s.row))
            marks[size_t(s.row) * size_t(columns) + size_t(s.column)] = 'o';
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const uint8_t t = At(c, r);
            char ch = '.';
            if (t & kSolid)
                ch = '#';
            else if (t & kPush)
                ch = 'B';
            else if (t & kTree)
                ch = 'T';
            else if (t & kLava)
                ch = '^';
            else if (t & kHazard)
                ch = '*';
            else if (t & kClimb)
                ch = 'H';
            else if (t & kPlatform)
                ch = '=';
            else if (t & kWater)
                ch = '~';
            if (marks[size_t(r) * size_t(columns) + size_t(c)] && ch == '.') ch = 'o';
            if (Spot{c, r} == from) ch = 'E';
            if (Spot{c, r} == to) ch = 'X';
            out += ch;
        }
        out += '\n';
    }
    return out;
}

Route Search(const Grid& grid, Spot from, Spot to, Reach) {
    return Search(grid, from, to, PlayerMoves());
}

Route Search(const Grid& grid, Spot from, Spot to, const Moves& moves, int life, bool lures) {
    Route route;
    route.after = grid;
    std::set<std::tuple<int, int, int>> tried;
    for (int pushes = 0;; ++pushes) {
        Searcher s(route.after, moves, life);
        route.found = s.Run(from, to);
        route.reached = s.order;
        if (route.found || pushes == kMostPushes) return route;
        bool pushed = false;
        for (const Spot& at : s.order) {
            if (!OnFloor(route.after, at.column, at.row)) continue;
            for (int d : {-1, 1}) {
                const int bc = at.column + d, r = at.row;
                if (!Inside(route.after, bc, r) || !(route.after.At(bc, r) & kPush)) continue;
                if (!Inside(route.after, bc + d, r) || Blocked(route.after, bc + d, r)) continue;
                if (!tried.insert({bc, r, d}).second) continue;
                Push(route.after, bc, r, d);
                pushed = true;
                break;
            }
            if (pushed) break;
        }
        if (!pushed && !(lures && Lure(route.after, s.order))) return route;
    }
}

const Moves& PlayerMoves() {
    // Measured by the jump reach test, which checks these against the player frame by frame.
    static const Moves moves{
        {0, 0, 3, 7, 13, 19, 25},
        {3, 6},
        {6, 12},
        {-4, -8, -12, -15, -18, -20, -22, -23, -24, -24, -22, -20, -16, -12, -6, 0, 8, 16, 26, 36},
        {-4, -8, -12, -15, -18, -20, -22, -23, -23, -23, -21, -19, -15, -11, -5, 1, 9, 17, 27, 37},
        {-4, -8, -12, -16, -19, -22, -24, -26, -26, -25, -24, -21, -18, -13, -8, -1, 6, 15, 24, 34},
        {-4, -8, -12, -16, -19, -21, -23, -24, -24, -24, -22, -20, -16, -12, -6, 0, 8, 16, 26, 36},
        {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 65},
        2,
        3,
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
    };
    return moves;
}

}  // namespace walk
