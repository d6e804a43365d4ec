// The action tests' level: the player tests' room, then rLevel with a floor of bricks and one
// standing player; the scripts of other Step sections and of later packages record their
// calls, and buttons reach the player through the stand-in dp.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/player/player_room.h"

namespace game_test {

// The game's button bits as the input checks read them.
constexpr uint32_t kUpButton = 1u << 3, kDownButton = 1u << 4, kAttackButton = 1u << 6,
                   kItemButton = 1u << 7, kBombButton = 1u << 9, kRopeButton = 1u << 10,
                   kPayButton = 1u << 11;

class ActionsRoom : public PlayerRoom {
protected:
    // Starts in rLevel with the player standing at (x, y) on a floor of bricks below it (in
    // the 16-pixel columns from about 48 px left to 48 px right, or to the column edge
    // floorRight), facing right, at rest. Extra stubs come before it.
    void StartLevel(float x = 160, float y = 200, float floorRight = -1);
    // One step with these buttons held (pressed in the first step they are held). The
    // character step that samples the movement and attack keys is stubbed here, so the keys it
    // would give are written to the player as well.
    void Press(uint32_t held);
    void Steps(int count, uint32_t held) {
        for (int k = 0; k < count; ++k)
            Press(held);
    }
    // The calls the named stub saw since the start.
    int CallsOf(const char* script) const;
    // The sounds playSound was asked for, and how often an idol's trap was sprung.
    const std::vector<double>& Played() const;
    int IdolTriggers() const;
    // A plain instance of the object at (x, y) with the variables given, at rest.
    CObjectInstance* Thing(int object, float x, float y);

    CObjectInstance* p = nullptr;
    uint32_t down_ = 0;
    // Set before StartLevel, the item scripts and the held-item release stay real.
    bool realItemScripts = false;
};

}  // namespace game_test
