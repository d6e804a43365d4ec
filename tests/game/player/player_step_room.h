// The Step section tests' room: the player tests' room with bricks to stand on and a player
// standing at rest, stepped through the whole Step; the sound calls are recorded by the room.
// Recorders for the damage and the death sound see what the player was at the moment of the
// call, before the later sections of the same step (death, revival) change it.
#pragma once

#include <vector>

#include "tests/game/player/player_room.h"

namespace game_test {

// A scrPlayerHurt call: the damage goes on the player's life as the script would take it,
// and a kill is answered when it ends a life above 0.
struct SHurt {
    double player, amount;
};
// A playSoundLife call with the caller's state then.
struct SSoundLife {
    double sound, player, xVel, yVel, grav, myGrav, bounced, holdItem;
};

class PlayerStepRoom : public PlayerRoom {
protected:
    void SetUp() override;
    // Replace scrPlayerHurt and playSoundLife by the recorders; before the start.
    void RecordHurts();
    void RecordDeathSounds();
    static std::vector<SHurt>& Hurts();
    static std::vector<SSoundLife>& DeathSounds();

    // A row of bricks whose tops are at `top`, from x `left` for `count` cells.
    void Floor(float left, float top, int count);
    // A player whose feet rest on a floor made for it under (x, y), after one step there.
    CObjectInstance* StandingPlayer(float x, float y);
    // The player's life through the player's counters.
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
