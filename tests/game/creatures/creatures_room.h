// The creature tests' room: the enemy base tests' room of 16-pixel cells with the kill tallies
// at 0, the sounds told apart, players as inert stand-ins (plain oPlayer instances with a
// player's variables), hurts that take the player's life, and a switch for a real level.
#pragma once

#include <initializer_list>

#include "tests/game/terrain/bases_room.h"

namespace game_test {

class CreaturesRoom : public BasesRoom {
protected:
    void SetUp() override;

    // A creature made by its Create, then put in the state.
    CObjectInstance* CreateIn(int object, float x, float y, double status);
    // A visible, active, living player on dry ground, at rest, its box 16 x 16 about (x, y).
    CObjectInstance* StandIn(float x, float y, int index = 1);
    // Moves the player along x until its box lies `distance` pixels from the creature's
    // (distance_to_object, the boxes level); answers the distance measured then.
    double Apart(CObjectInstance* creature, CObjectInstance* player, double distance);
    // The Collision event of `self` with the object of `other`, `other` touching.
    void Touch(CObjectInstance* self, CObjectInstance* other, int object);
    // Destroys the instances, as a test ends one case of a table.
    void Remove(std::initializer_list<CObjectInstance*> instances);
    void RemoveAll(int object);
    // isRealLevel answers this from the next call on.
    static bool& RealLevel();
    double Kills(int kind) { return gm::GlobalReal("enemyKills", kind); }
    double Tally(const char* name) { return gm::GlobalReal(name); }
    int Calls(const char* script) const;
    const SStubCall* LastCall(const char* script) const;
};

}  // namespace game_test
