// A level as someone on foot meets it, on the 16-pixel grid: solids, platforms, ladders, water,
// lava and crushing traps, spikes, push blocks and tree trunks; and a search for a way between two
// tiles by walking, falling, swimming, climbing, hanging, jumping and pushing blocks, with no
// bombs, ropes or items, moving the body along the paths the real player's jumps and falls take;
// the direction of a jump or fall may be let go on the way, and the body drifts on as it slows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace walk {

enum : uint8_t {
    kSolid = 1,
    kPlatform = 2,  // stood on from above, passed from below and beside
    kClimb = 4,     // the ladder family
    kWater = 8,
    kLava = 16,  // and what crushes at a touch: neither entered nor stood on
    kPush = 32,
    kTree = 64,     // a trunk: solid unless trees are let through; held on to at any height
    kHazard = 128,  // spikes: walked on, but a body falling onto them is impaled
};

// How far the player gets by jumping, in tiles: `carry[k]` is how far sideways a running jump
// lands k tiles higher than it left (0 where it cannot), so `carry[0] - 1` is the widest gap it
// clears and the last k with a carry is the highest ledge a held jump or a ledge grab reaches.
inline constexpr int kHighestRise = 5;
struct Reach {
    int carry[kHighestRise + 1];
    int Height() const {
        int k = 0;
        while (k < kHighestRise && carry[k + 1] > 0)
            ++k;
        return k;
    }
};

// The real player's reach, as the jump measurement finds it.
inline constexpr Reach kPlayerReach{{7, 7, 6, 0, 0, 0}};

// The real player's moves, as the jump measurement finds them, in pixels after each frame from
// where the move began (y growing downward): sideways with the direction (and run) held from
// rest, at a walk and at a run, in a jump or off an edge alike; up and down in a held jump from
// rest, from a walk and from a run, in a jump off a hang and in a fall from rest. Past the end
// of a path the body goes on at its last frame's speed.
struct Moves {
    std::vector<float> restX, walkX, runX;
    std::vector<float> restJumpY, walkJumpY, runJumpY, hangJumpY, fallY;
    float walkRunUp, runRunUp;  // pixels of floor to reach walking or running speed from rest
    std::vector<int> dropHurt;  // the life a landing takes after a drop of k tiles from rest;
                                // the walk takes no higher drop
};
const Moves& PlayerMoves();

struct Spot {
    int column, row;
    bool operator==(const Spot&) const = default;
};

class Grid {
public:
    Grid() : Grid(0, 0) {}
    Grid(int columns, int rows);

    // Outside the grid: the sides and the top are walls; below the bottom is a drop to nowhere.
    uint8_t At(int column, int row) const;
    // The tiles row by row, for reads already known to be inside.
    const uint8_t* Tiles() const { return tiles_.data(); }
    // Marks every tile the box (pixels, right and bottom inclusive) covers by 4 pixels or more
    // both ways.
    void Mark(double left, double top, double right, double bottom, uint8_t flag);
    void Set(int column, int row, uint8_t flags);
    // Empties every tile from (c0, r0) through (c1, r1).
    void Open(int c0, int r0, int c1, int r1);
    // Trunks become air, but for those grown from a tile of `kept`; branches and leaves stay
    // platforms.
    void LetTreesThrough(const std::vector<Spot>& kept = {});

    // One character per tile, a row per line; the spots given are drawn on it.
    std::string Text(const std::vector<Spot>& reached = {}, Spot from = {-1, -1},
                     Spot to = {-1, -1}) const;

    int columns, rows;
    // The crushing traps among the closed tiles that slide along their row at a body in line:
    // a search may draw one out and let it pass under a hop.
    std::vector<Spot> traps;
    // The area the level is in, as the game shows it (its levelType: 0 the mines to 3 the
    // temple); 0 where no level says.
    int area = 0;

private:
    std::vector<uint8_t> tiles_;
};

struct Route {
    bool found = false;
    std::vector<Spot> reached;  // every tile the search stood, hung, swam or flew in
    Grid after;                 // the grid with the blocks where the pushes left them
};

// Searches from `from` for `to` with the moves given, by a body with `life`: the landings on
// the way may take less than all of it. A push block beside a reached standing tile is pushed
// one tile on into a free tile, drops as far as it falls, and the search starts again on the
// changed grid, until the goal is reached or no push is left to try. With no push left, a trap
// resting on a floor is drawn out by a body standing in its row two to five tiles off, with a clear
// run between them and room above it to hop: the trap slides under it to the first wall.
Route Search(const Grid& grid, Spot from, Spot to, const Moves& moves = PlayerMoves(), int life = 1,
             bool lures = true);
// The same with the player's moves; `Reach` only sums up the jumps those moves make.
Route Search(const Grid& grid, Spot from, Spot to, Reach reach);

}  // namespace walk
