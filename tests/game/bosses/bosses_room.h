// The boss tests' room: the creature tests' room with the temple folk's sounds told apart, the
// scripts they hand work to recorded (blood, harm, dropping, music), and a Rorir made at rest.
#pragma once

#include "tests/game/creatures/creatures_room.h"

namespace game_test {

class BossesRoom : public CreaturesRoom {
protected:
    void SetUp() override;

    // A Rorir by its Create, in a state, at rest with no gravity unless the test gives it some.
    CObjectInstance* Head(float x, float y, double status);
    // A solid block of 16 x 16 pixels scaled to `scale` of that, anywhere.
    CObjectInstance* Block(float x, float y, double scale = 1);
    int Count(int object) { return InstanceCount(object); }
};

}  // namespace game_test
