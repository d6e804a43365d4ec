// The room of the alien, magma and tomb lord tests: the later creatures' room with their
// sounds told apart and counted, their tallies at 0, harm recorded with an answer the test
// chooses, and the off-screen freeze switched by the test.
#pragma once

#include "tests/game/creatures/beasts_room.h"

namespace game_test {

class AliensRoom : public BeastsRoom {
protected:
    void SetUp() override;

    // scrPlayerHarm answers this from the next call on (true at the start).
    static bool& Harmable();
    // How often playSoundAt was asked for the global sound of that name.
    int Played(const char* sound) const;
    // Runs one event of the instance: the Step, the Animation End, a collision with `other`.
    void Step(CObjectInstance* instance) { Perform(instance, 3, 0); }
    void AnimationEnd(CObjectInstance* instance) { Perform(instance, 7, 7); }
    void Freeze(bool on) { gm::SetGlobal("freezeRegion", on ? 1 : 0); }
};

}  // namespace game_test
