// The room of the enemy, item and treasure base tests: the player tests' room with 16-pixel
// cells of blocks, water, lava and altar, a stand-in holder registered as player 1 (a plain
// instance with a player's hand variables), and a creature, item or piece made by object.
#pragma once

#include <initializer_list>

#include "tests/game/player/player_room.h"

namespace game_test {

class BasesRoom : public PlayerRoom {
protected:
    // Rows of 16 x 16 cells from (left, top): '#' a brick, 'W' water, 'L' lava, 'A' the
    // sacrifice altar's left half, 'a' its right half, 'S' spikes; any other character is empty.
    void Cells(float left, float top, std::initializer_list<const char*> rows);
    // A holder facing right, standing, at rest, with empty hands, registered as player 1.
    CObjectInstance* Holder(float x, float y);
    // The player number a stand-in holds is 1; `item` is put in its hands.
    void Hold(CObjectInstance* holder, CObjectInstance* item);
    // An instance of the object with its base's Create run and the given `type`, at rest,
    // with the collision box its own Create would set (its sprite's box). A plain oEnemy, which
    // carries the base's events and no species' own, wears the 16 x 16 sSnakeLeft.
    CObjectInstance* Thing(int object, float x, float y, const char* type);
    void Bounds(CObjectInstance* thing);
    // Runs one event of the instance as the engine would (event_perform's kind and number).
    void Perform(CObjectInstance* instance, int kind, int number);
};

}  // namespace game_test
