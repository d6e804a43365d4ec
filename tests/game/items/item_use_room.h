// The item-use tests' level: the action tests' rLevel with its floor and standing player, the
// item scripts real, the sound scripts recording, and `rand` answering the draws a test
// queues (real draws of the engine's generator once the queue is empty).
#pragma once

#include <deque>
#include <initializer_list>
#include <string>

#include "tests/game/player/actions_room.h"

namespace game_test {

class ItemUseRoom : public ActionsRoom {
protected:
    void StartItems(float x = 160, float y = 200, float floorRight = -1);
    // A thing of the object and kind in the player's hands, as a pick-up leaves it.
    CObjectInstance* InHands(int object, const char* type, double heavy = 0);
    void Draws(std::initializer_list<double> values) { draws_.assign(values); }
    // The player's keys as the character step would give them this step.
    void Keys(bool down, bool up = false) {
        Set(p, "kDown", down ? 1 : 0);
        Set(p, "kUp", up ? 1 : 0);
    }
    void Duck() { Set(p, "sprite_index", GetReal(p, "sprDuck")); }
    void Face(const char* side) { Set(p, "facing", GetReal(p, side)); }
    void Use() { Run("scrUseItem", p); }
    double Held() { return GetReal(p, "holdItem"); }
    std::string Text(CObjectInstance* instance, const char* name) {
        return gm::Get(instance, name).Str();
    }
    std::string Carried() { return Text(p, "pickupItemType"); }
    // The n-th instance of the object, in instance_find's order.
    CObjectInstance* Nth(int object, int n);
    // The instance of the id is active (not destroyed this step).
    bool Exists(int32_t id) { return CallReal("instance_exists", {double(id)}) > 0.5; }

    std::deque<double> draws_;
};

}  // namespace game_test
