// The run state tests' start, player figures, button presses and the texts drawn.
#include "tests/game/startup/run_state_room.h"

#include <algorithm>

#include "game/resource_index.h"
#include "tests/game/local_play.h"

namespace game_test {

void RunStateRoom::StartRun(const std::function<void(SPackGame&)>& edit) {
    const bool standIn = controller == EController::kStandIn;
    dpObject_ = res::object::dp;
    StartEdited([&](SPackGame& game) {
        // Quick play goes on to the room after the netplay room: here an empty one like it.
        for (const SPackRoom& menu : game.rooms) {
            if (standIn) break;
            if (menu.index != res::room::rm_dp) continue;
            SPackRoom start = menu;
            start.index = int(game.rooms.size());
            start.name = "rRunStart";
            start.instances.clear();
            std::vector<int32_t>& order = game.header.roomOrder;
            const auto at = std::find(order.begin(), order.end(), res::room::rm_dp);
            order.insert(at == order.end() ? order.begin() : at + 1, start.index);
            game.rooms.push_back(start);
            break;
        }
        if (edit) edit(game);
    });
    Frames(1);  // oScreen moves on to the netplay room
    ASSERT_NE(Dp(), nullptr);
    SetRunGlobals();
    Create(res::object::oGlobals, 0, 0);
    if (standIn)
        CallScript("dp_start", Dp());
    else
        StartLocalPlay();  // the controller's quick play runs the game's start, dp_start
}

void RunStateRoom::StartIn(int room, std::optional<std::vector<SPackInstance>> placed,
                           const std::function<void(SPackGame&)>& edit) {
    StartRun([&](SPackGame& game) {
        if (placed)
            for (SPackRoom& r : game.rooms)
                if (r.index == room) r.instances = *placed;
        if (edit) edit(game);
    });
    GoTo(room);
}

void RunStateRoom::GoTo(int room) {
    Call("room_goto", {double(room)});
    if (controller == EController::kStandIn)
        Frames(1);
    else
        LocalPlay_TakePendingRoom();
    ASSERT_EQ(GetReal(Dp(), "room"), room);
}

CObjectInstance* RunStateRoom::PlayerFigure(float x, float y, int number) {
    CObjectInstance* player = Create(res::object::oPlayer, x, y);
    Set(player, "dp_index", number);
    Set(player, "visible", 1);
    return player;
}

void RunStateRoom::Press(int player, int button) {
    if (dp.pressed.size() <= size_t(player)) dp.pressed.resize(size_t(player) + 1, {0});
    dp.pressed[size_t(player)][0] |= 1u << button;
    Frames(1);
    for (auto& words : dp.pressed)
        words.assign(words.size(), 0);
    if (controller != EController::kStandIn) Frames(1);  // let go: the next press is a press again
}

std::vector<std::string> RunStateRoom::Texts() {
    std::vector<std::string> texts;
    for (const SBuiltinCall& call : Recorded())
        if (call.name == "draw_text")
            texts.push_back(std::to_string(int(call.args[0])) + " " +
                            std::to_string(int(call.args[1])) + " " + call.texts[2]);
    return texts;
}

}  // namespace game_test
