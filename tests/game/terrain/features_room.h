// The level features' test room: the player tests' room (two 320 x 240 views side by side,
// playSoundAt recording) with the globals the features read, a stand-in player (a bare child
// of oPlayer with a 16 x 16 box centred on its origin and no events), and the editor rooms
// emptied too. The stand-in is for unit tests of one feature's own events, placed where the
// event looks; a test of what a player does to a feature (falling onto it, standing on it,
// jumping off) uses the game's own player, PlayerRoom::Player, moved only by its own events
// and by input. Until the solids' base has its Create, a stand-in gives their base fields. The
// debris and creatures the features make keep no events here, nor do their bases, so a test
// counts exactly what was made.
#pragma once

#include <functional>
#include <vector>

#include "game/shared/runtime.h"
#include "tests/game/player/player_room.h"

namespace game_test {

class FeaturesRoom : public PlayerRoom {
protected:
    void StartRoom();
    CObjectInstance* Player(float x, float y);
    // Destroys the instance as a script's instance_destroy does, its Destroy run at once.
    void Destroy(CObjectInstance* instance);
    // By id, since a destroyed instance's memory may be gone.
    bool Exists(int32_t id);
    // The instances of the object (descendants included), in instance_find's order.
    std::vector<CObjectInstance*> All(int object);
    template <typename Body>
    void Each(int object, Body&& body) {
        for (CObjectInstance* instance : All(object))
            body(instance);
    }
    // Turns the freeze region on, so only what lies near a view counts as seen, and places
    // view 0 (view 1 is off in single play).
    void ViewAt(double x, double y);
    int Sprite(CObjectInstance* instance);

    // A further change to the game before StartRoom packs it.
    std::function<void(SPackGame&)> editFeatures;
};

// Empties the editor and level-loader rooms so a test can go to them.
void EmptyEditorRooms(SPackGame& game);

}  // namespace game_test
