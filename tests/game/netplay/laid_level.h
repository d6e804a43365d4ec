// A laid level that fills past the room's own cells: rLevel's border, the player on its floor,
// oGame and oLevel, and `extra` bricks laid beyond the room's cells in rows of 100 from x 704.
// The large-world test and the laid level's benchmark lay it alike.
#pragma once

#include <vector>

#include "game/resource_index.h"
#include "tools/formpack/pack_game.h"

namespace game_test {

// The bricks of rLevel's border: its top and bottom rows and its two sides.
inline constexpr int kLaidBorderBricks = 2 * 42 + 2 * 32;

inline std::vector<SPackInstance> LaidLevel(int extra) {
    std::vector<SPackInstance> placed;
    int id = 300000;
    const auto brick = [&](int x, int y) { placed.push_back({x, y, res::object::oBrick, id++}); };
    for (int cx = 0; cx < 42; ++cx) {
        brick(cx * 16, 0);
        brick(cx * 16, 33 * 16);
    }
    for (int cy = 1; cy < 33; ++cy) {
        brick(0, cy * 16);
        brick(41 * 16, cy * 16);
    }
    for (int k = 0; k < extra; ++k)
        brick(704 + (k % 100) * 16, (k / 100) * 16);
    placed.push_back({32, 32 * 16 - 8, res::object::oPlayer1, id++});
    placed.push_back({0, 0, res::object::oGame, id++});
    placed.push_back({0, 0, res::object::oLevel, id++});
    return placed;
}

}  // namespace game_test
