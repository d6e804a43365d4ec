// The character step tests' fixture: a player set up as its own object would leave it, the
// per-stash item flags all clear, buttons held through the stand-in dp, and the step run up to
// a named stage.
#pragma once

#include <cstdint>

#include "game/character/character_step.h"
#include "game/shared/runtime.h"
#include "tests/game/character/character_room.h"

namespace game_test {

// The game's button bits as the input checks read them.
constexpr uint32_t kLeftButton = 1u << 1, kRightButton = 1u << 2, kUpButton = 1u << 3,
                   kDownButton = 1u << 4, kJumpButton = 1u << 5, kAttackButton = 1u << 6,
                   kRunButton = 1u << 8;

// The states and facings as characterCreateEvent numbers them.
constexpr int kStanding = 10, kRunning = 11, kDucking = 12, kLookingUp = 13, kClimbing = 14,
              kJumping = 15, kFalling = 16, kHanging = 23, kDuckToHang = 24, kFacingLeft = 18,
              kFacingRight = 19;

class CharacterStepRoom : public CharacterRoom {
protected:
    // Starts the room with the player at (x, y), standing; stubs come before it.
    void StartStepRoom(float x, float y);
    // A fresh player at (x, y), standing, as the start makes it.
    void PlacePlayer(float x, float y);
    // The player's state now and in the three remembered steps.
    void SetStates(int state);
    // Sets a stash item flag of every stash, whichever one the player's lookups give it.
    void Give(const char* item, double value = 1) {
        for (int stash = 0; stash < 3; ++stash)
            gm::SetGlobal(item, value, stash);
    }
    // One frame with these buttons held (pressed in the first frame they are held), then the
    // step through `last`.
    void Press(uint32_t held);
    void Step(uint32_t held, ECharacterStage last = ECharacterStage::kSprite) {
        Press(held);
        Through(last);
    }
    void Through(ECharacterStage last) { CharacterStep_RunThrough(c, c, last); }
    // Runs the stages from `first` through `last`, after a test set what the earlier ones left.
    void Stages(ECharacterStage first, ECharacterStage last);

    CObjectInstance* c = nullptr;
};

}  // namespace game_test
