// The Step section tests' room: the player tests' room with bricks to stand on and a player
// standing at rest, stepped through the whole Step; the sound calls are recorded by the room.
#pragma once

#include "tests/game/player/player_room.h"

namespace game_test {

class PlayerStepRoom : public PlayerRoom {
protected:
    // A row of bricks whose tops are at `top`, from x `left` for `count` cells.
    void Floor(float left, float top, int count);
    // A player whose feet rest on a floor made for it under (x, y), after one step there.
    CObjectInstance* StandingPlayer(float x, float y);
    // The player's life, bombs or ropes through the player's counters.
    double Life(CObjectInstance* p) {
        return Run("scrPlayerLife", p, {gm::Get(p, "index")}).Real();
    }
    void SetLife(CObjectInstance* p, double life) {
        Run("scrPlayerLife", p, {gm::Get(p, "index"), life});
    }
    // The calls a recording stub saw for one script.
    std::vector<SStubCall> CallsOf(const char* script) const;
};

}  // namespace game_test
