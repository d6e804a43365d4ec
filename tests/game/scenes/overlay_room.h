// The overlay tests' start: a level room with its controllers and a player, drawn until the
// game picture exists; oScreen and the calls a recorder saw of one builtin.
#pragma once

#include <vector>

#include "game/resource_index.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {

class OverlayRoom : public RunStateRoom {
protected:
    // Enters `room` holding the game, level and globals controllers, with one player at (x, y).
    void EnterWithPlayer(int room = res::room::rLevel, float x = 100, float y = 100) {
        StartIn(room, std::vector<SPackInstance>{{0, 0, res::object::oGame, 300000},
                                                 {0, 0, res::object::oLevel, 300001},
                                                 {0, 0, res::object::oGlobals, 300002}});
        player_ = PlayerFigure(x, y);
        // The local player and the HUD on, as the netplay start and the level give them.
        SetGlobal("dp_index", 0);
        SetGlobal("drawHUD", 1);
        for (int k = 0; k < 5 && !PictureExists(); ++k)
            Frames(1);
        ASSERT_TRUE(PictureExists());
    }
    bool PictureExists() {
        return CallReal("surface_exists", {GetReal(Screen(), "application_surface")}) == 1;
    }
    CObjectInstance* Screen() { return First(res::object::oScreen); }
    // The recorded calls of one builtin, in order.
    std::vector<SBuiltinCall> CallsOf(const char* name) {
        std::vector<SBuiltinCall> calls;
        for (const SBuiltinCall& call : Recorded())
            if (call.name == name) calls.push_back(call);
        return calls;
    }

    CObjectInstance* player_ = nullptr;
};

}  // namespace game_test
