// The room of the later creatures' tests: the creature tests' room with chance rolls that a
// test can fix in advance, the hand-off scripts recorded, and a stand-in weapon.
#pragma once

#include <deque>
#include <initializer_list>

#include "tests/game/creatures/creatures_room.h"

namespace game_test {

class BeastsRoom : public CreaturesRoom {
protected:
    void SetUp() override;

    // The next calls of rand answer these, in order (only the calls made as `drawer` when one
    // is given); then it draws as the game's script does.
    void Draws(std::initializer_list<double> draws, CObjectInstance* drawer = nullptr) {
        draws_.insert(draws_.end(), draws);
        drawer_ = drawer;
    }
    // A plain instance with a hand weapon's variables, for Touch with oWhip or oWhipPre.
    CObjectInstance* Weapon(float x, float y, const char* type, double damage, double puncture = 0);
    // A stand-in player jumping down onto a creature: state 16 (falling) with this fall.
    void Falling(CObjectInstance* player, double fallTimer);

private:
    std::deque<double> draws_;
    CObjectInstance* drawer_ = nullptr;
};

}  // namespace game_test
