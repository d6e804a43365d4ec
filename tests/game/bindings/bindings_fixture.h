// A game for the input framework's tests: a room of its own holding the stand-in dp, the
// controller found once, and frames published from its frame ring as the frame loop does.
#pragma once

#include <string>
#include <vector>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {

class BindingsTest : public GameHarness {
protected:
    // Starts the game in a 320 x 240 room holding the dp and steps one frame.
    void StartBindings();

    // The held words of frame slot fIndex and of the slot before it become the applied
    // state of the player: down, last, pressed and released.
    void PublishFrame(int player, int fIndex);
    // The game's own default controls (fifteen buttons in scheme 0, the last three local
    // only), completed by the control set-up with no controls file.
    void DefineGameButtons();

    // Writes button word 0 of the player in the frame slot.
    void SetHeld(int player, int slot, uint32_t word);

    gm::Value Run(int script, std::initializer_list<gm::Value> args = {}) {
        return gm::Script(dp_, dp_, script, args);
    }

    CObjectInstance* dp_ = nullptr;
};

}  // namespace game_test
