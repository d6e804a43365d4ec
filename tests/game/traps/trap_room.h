// The traps' test room: the level features' room (two 320 x 240 views, a stand-in player,
// debris, items and creatures without events of their own, playSoundAt recorded), rand
// recorded and answered by the test when it asks, each trap sound its own number, an arrow's
// user event 0 marking it `oriented`, blocks laid from rows of cells, and the world step the
// game controller would run.
#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

#include "tests/game/terrain/features_room.h"

namespace game_test {

inline constexpr double kSndThump = 201, kSndArrowTrap = 202, kSndCrunch = 203, kSndBoing = 204;

class TrapRoom : public FeaturesRoom {
protected:
    void StartRoom();
    // rand answers these in turn, then draws as the game does.
    void Draws(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
    // Rows of 16 x 16 cells from (left, top): '#' a brick; any other character is empty.
    void Cells(float left, float top, std::initializer_list<const char*> rows);
    // Frames, each followed by the moving solids' world step.
    void WorldFrames(int count);
    // Removes every instance of the objects and their descendants cleanly (no debris), then
    // steps a frame so they are gone.
    void ClearAway(std::initializer_list<int> objects);
    double Status(CObjectInstance* trap) { return GetReal(trap, "status"); }
    // The recorded calls of one script, in order.
    std::vector<SStubCall> CallsOf(const char* script) const;

private:
    std::deque<double> draws_;
};

}  // namespace game_test
