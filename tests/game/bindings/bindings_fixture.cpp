// The input framework's test game and its frame publishing.
#include "tests/game/bindings/bindings_fixture.h"

namespace game_test {

// Run this before the other methods, which all work on the dp_ instance found here.
void BindingsTest::StartBindings() {
    StartEdited([](SPackGame& game) {
        SPackRoom room;
        // The index is taken before the room is added, so it equals the room's place in the list.
        room.index = int(game.rooms.size());
        room.name = "rBindings";
        room.width = 320;
        room.height = 240;
        room.instances.push_back({0, 0, res::object::dp, 200000});
        game.rooms.push_back(room);
        // Going first in the room order makes this the room the game opens in.
        game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
    });
    // The stand-in publishes nothing: the tests publish their own frames.
    dp.down.clear();
    dp.last.clear();
    dp.pressed.clear();
    dp.released.clear();
    Frames(1);
    dp_ = First(res::object::dp);
    // A failed assertion leaves only this function, so a caller has to check for it before using
    // dp_.
    ASSERT_NE(dp_, nullptr);
    // What the netplay set-up leaves before the game's scripts define their controls.
    for (const char* name : {"button",        "button_name",   "button_async",
                             "buttons",       "axis",          "axis_steps",
                             "axis_name",     "axis_async",    "axes",
                             "pos",           "pos_min",       "pos_max",
                             "pos_steps",     "pos_start",     "pos_name",
                             "pos_async",     "posc",          "chatting",
                             "input_mouse_x", "input_mouse_y", "buffer_cache_length"})
        gm::Set(dp_, name, 0);
    // This comes after the loop above, which sets the same variable to 0.
    gm::Set(dp_, "buttons", dp.buttons);
    gm::Set(dp_, "schemes", 1);
    gm::Set(dp_, "scheme_name", "Default", 0);
    gm::Set(dp_, "input_ini", "controls.ini");
    gm::Set(dp_, "chat_charlimit", 100);
    gm::Set(dp_, "game_width", 320);
    gm::Set(dp_, "game_height", 240);
}

void BindingsTest::DefineGameButtons() {
    Run(res::script::dp_defcon);
    // Both values replace those from StartBindings, and they are written between the two scripts
    // so that the set-up script starts from them.
    gm::Set(dp_, "buttons", 0);
    gm::Set(dp_, "input_ini", "");
    Run(res::script::dp_onsetup_controls);
}

void BindingsTest::SetHeld(int player, int slot, uint32_t word) {
    // Each player owns a block of 32000 cells: slot 5 of player 1 is cell 32005. A double holds
    // any 32-bit word exactly.
    gm::Set(dp_, "f_buttons_down", double(word), player * 32000 + slot);
}

void BindingsTest::PublishFrame(int player, int fIndex) {
    // The slots form a ring of 128, so the frame before slot 0 is slot 127. Set both slots with
    // SetHeld before publishing.
    const int previous = (fIndex - 1) & 127;
    const uint32_t now = uint32_t(gm::GetReal(dp_, "f_buttons_down", player * 32000 + fIndex));
    const uint32_t before = uint32_t(gm::GetReal(dp_, "f_buttons_down", player * 32000 + previous));
    const int cell = player * 32000;
    gm::Set(dp_, "p_buttons_down", double(now), cell);
    gm::Set(dp_, "p_buttons_last", double(before), cell);
    // Pressed bits are down now but were not before, and released bits are the reverse: from 0110
    // to 0011, pressed is 0001 and released is 0100.
    gm::Set(dp_, "p_buttons_pressed", double(now & ~before), cell);
    gm::Set(dp_, "p_buttons_released", double(before & ~now), cell);
}

}  // namespace game_test
