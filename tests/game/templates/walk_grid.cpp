// The walking grid and its search: moves from each tile by what holds it up, pushes between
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
constexpr int kMostPushes = 48;

bool Inside(const Grid& g, int c, int r) {
    return c >= 0 && c < g.columns && r >= 0 && r < g.rows;
}

// A tile the body cannot be in: a wall, lava, or the drop out of the bottom.
bool Blocked(const Grid& g, int c, int r) {
    if (r >= g.rows) return true;
    return (g.At(c, r) & kBlocking) != 0;
}

bool OnFloor(const Grid& g, int c, int r) {
    return r + 1 < g.rows && (g.At(c, r + 1) & kUnder) != 0;
}

bool Held(const Grid& g, int c, int r) {
    return OnFloor(g, c, r) || (g.At(c, r) & (kClimb | kWater)) != 0;
}

// Jumps rise straight up, then carry sideways as far as the measured jump lands that high.
int Carry(const Reach& reach, int up) {
    return up <= kHighestRise ? reach.carry[up] : 0;
}

struct Searcher {
    const Grid& g;
    Reach reach;
    std::vector<uint8_t> seen;
    std::deque<Spot> open;
    std::vector<Spot> order;

    Searcher(const Grid& grid, Reach r)
        : g(grid), reach(r), seen(size_t(grid.columns) * size_t(grid.rows), 0) {}

    void Visit(int c, int r) {
        if (!Inside(g, c, r) || Blocked(g, c, r)) return;
        uint8_t& s = seen[size_t(r) * size_t(g.columns) + size_t(c)];
        if (s) return;
        s = 1;
        open.push_back({c, r});
        order.push_back({c, r});
    }

    void Fall(int c, int r) {
        Visit(c, r + 1);
        // Steering while falling: one tile aside for each tile down.
        for (int d : {-1, 1})
            if (!Blocked(g, c + d, r) && !Blocked(g, c + d, r + 1)) Visit(c + d, r + 1);
    }

    // A jump from (c, r) rises straight up and then carries sideways; `spent` tiles of its
    // carry are already behind it. Only the side it runs toward is searched when `toward` is set.
    void Rise(int c, int r, int spent, int toward) {
        for (int up = 0; up <= reach.Height(); ++up) {
            if (up > 0 && Blocked(g, c, r - up)) break;
            if (up > 0) Visit(c, r - up);
            for (int d : {-1, 1}) {
                if (toward && d != toward) continue;
                for (int m = 1; m <= Carry(reach, up) - spent; ++m) {
                    if (Blocked(g, c + d * m, r - up)) break;
                    Visit(c + d * m, r - up);
                }
            }
        }
    }

    // A jump leaves from where the body stands or, running off the edge, from over the next
    // tile, where a ceiling above the standing tile no longer holds it down.
    void Jump(int c, int r) {
        Rise(c, r, 0, 0);
        for (int d : {-1, 1})
            if (!Blocked(g, c + d, r)) Rise(c + d, r, 1, d);
    }

    void From(Spot s) {
        const int c = s.column, r = s.row;
        const uint8_t here = g.At(c, r);
        if (!Held(g, c, r)) {
            Fall(c, r);
            return;
        }
        Visit(c - 1, r);
        Visit(c + 1, r);
        if (here & (kClimb | kWater)) {
            Visit(c, r - 1);
            Visit(c, r + 1);
        }
        if (g.At(c, r + 1) & kClimb) Visit(c, r + 1);  // down onto the ladder below
        Jump(c, r);
    }

    bool Run(Spot from, Spot to) {
        Visit(from.column, from.row);
        while (!open.empty()) {
            const Spot s = open.front();
            open.pop_front();
            if (s == to) return true;
            From(s);
        }
        return false;
    }

    bool Reached(int c, int r) const {
        return Inside(g, c, r) && seen[size_t(r) * size_t(g.columns) + size_t(c)];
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

Route Search(const Grid& grid, Spot from, Spot to, Reach reach) {
    Route route;
    route.after = grid;
    std::set<std::tuple<int, int, int>> tried;
    for (int pushes = 0;; ++pushes) {
        Searcher s(route.after, reach);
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
        if (!pushed) return route;
    }
}

}  // namespace walk
