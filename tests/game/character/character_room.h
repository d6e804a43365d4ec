// A small room for the collision, world-step and character tests: the stand-in dp, the game
// controller when asked for, and the blocks and characters each test places itself.
#pragma once

#include <functional>
#include <initializer_list>

#include "tests/game/game_harness.h"

namespace game_test {

// The object a small room's cell character stands for: '#' a brick, 'H' a ladder piece, 'T' a
// ladder top (a platform), 'W' water; -1 for any other character.
int CellObject(char cell);

class CharacterRoom : public GameHarness {
protected:
    // Starts a 640 x 480 room at the front of the room order; `edit` may change the room and
    // the game before packing.
    void StartRoom(bool withGame = true,
                   const std::function<void(SPackGame&, SPackRoom&)>& edit = {});
    // A player character set up by characterCreateEvent: the box (-5, -8, 5, 8), at rest.
    CObjectInstance* Player(float x, float y);
    // Solids as the world step meets them: at rest and not sticky (their variables read 0
    // until written), a moveable one with its gravity.
    CObjectInstance* MovingSolid(int object, float x, float y);
    CObjectInstance* MoveableSolid(int object, float x, float y, double gravity);
    CObjectInstance* Controller() { return First(gameObject_); }
    // A small room drawn as rows of 16 x 16 cells from (left, top): '#' a brick, 'H' a
    // ladder piece, 'T' a ladder top (a platform), 'W' water; any other character is empty.
    void Cells(float left, float top, std::initializer_list<const char*> rows);

private:
    int gameObject_ = 0;
};

}  // namespace game_test
