// The player tests' room, run globals and sound recording.
#include "tests/game/player/player_room.h"

#include <algorithm>

#include "engine/script/script_table.h"
#include "game/resource_index.h"

namespace game_test {

// Packs the edited game, enters the test room, then lays the run globals over whatever the start
// left. editGame runs last inside the edit, so it sees the added room and the emptied levels; it
// has to be set before this call.
void PlayerRoom::StartRoom() {
    const bool standIn = controller == EController::kStandIn;
    StubScript("playSoundAt");
    StubScript("playSoundLife");
    int testRoom = -1;
    StartEdited([&](SPackGame& game) {
        for (SPackRoom& level : game.rooms)
            if (level.index == res::room::rLevel || level.index == res::room::rTutorial ||
                level.index == res::room::rRorir) {
                level.instances.clear();
                level.creationCode = -1;
            }
        SPackRoom room;
        // The size before the push is the position the room will have, so index and position
        // agree. testRoom keeps the number for the check after local play has entered the room.
        room.index = testRoom = int(game.rooms.size());
        room.name = "rPlayerTest";
        room.flags = 1;  // views on
        for (int v = 0; v < 2; ++v) {
            SPackView& view = room.views[size_t(v)];
            view.visible = true;
            view.viewX = 320 * v;
            view.viewW = view.portW = 320;
            view.viewH = view.portH = 240;
        }
        if (standIn) room.instances.push_back({0, 0, res::object::dp, 200000});
        room.instances.push_back({0, 0, res::object::oGlobals, 200001});
        game.rooms.push_back(room);
        // The room a quick play goes to: the one after the netplay room; the stand-in starts in it.
        std::vector<int32_t>& order = game.header.roomOrder;
        const auto menu = std::find(order.begin(), order.end(), res::room::rm_dp);
        order.insert(menu == order.end() || standIn ? order.begin() : menu + 1, room.index);
        if (editGame) editGame(game);
    });
    if (!standIn) StartLocalPlay();
    Frames(1);
    if (!standIn) {
        ASSERT_EQ(GetReal(First(res::object::dp), "room"), testRoom);
    }
    SetRunGlobals();
    self_ = Create(res::object::oFrill, 0, 0);
    ASSERT_NE(self_, nullptr);
}

void PlayerRoom::SetRunGlobals() {
    SetPlayerGlobals();
    for (int slot = 0; slot < 3; ++slot)
        gm::SetGlobal("lifeLost", 0, slot);
    for (int k = 0; k < 23; ++k)
        gm::SetGlobal("enemyDeaths", 0, k);
    for (int p = 0; p < 2; ++p)
        gm::SetGlobal("ztime", 0, p);
    for (const char* name : {"dp_index", "xtime", "exitTime", "ghostExists", "darkLevel",
                             "hasCrown", "blackMarket", "snakePit", "cemetary", "lake", "yetiLair",
                             "alienCraft", "cityOfGold", "sacrificePit", "messageTimer"})
        gm::SetGlobal(name, 0);
    gm::SetGlobal("message", "");
    gm::SetGlobal("message2", "");
    const char* const sounds[] = {"sndClimb1",  "sndClimb2", "sndStep1", "sndStep2",
                                  "sndJetpack", "sndHurt",   "sndDie"};
    // Numbered from 101 in list order, so sndClimb1 is 101 and sndHurt 106. The bound has to
    // follow the length of the list.
    for (int k = 0; k < 7; ++k)
        gm::SetGlobal(sounds[k], 101 + k);  // told apart in the recorded calls
}

// The count is kept in three places that must agree: the harness's dp, the game's dp object and
// the dp_single global.
void PlayerRoom::SetPlayers(int players) {
    dp.players = players;
    gm::SetOn(res::object::dp, "players", players);
    gm::SetGlobal("dp_single", players == 1 ? 1 : 0);
}

CObjectInstance* PlayerRoom::Player(float x, float y) {
    return Create(res::object::oPlayer1, x, y);
}

// room_goto only takes effect when the step ends, so a frame has to pass before anything is
// created in the new room. The old self_ stays behind with its room, hence the new one; other
// instance pointers a test holds need renewing too.
void PlayerRoom::GoTo(int room) {
    Call("room_goto", {double(room)});
    Frames(1);
    self_ = Create(res::object::oFrill, 0, 0);
}

// The calling instance is passed as both self and other. The name check is an EXPECT because
// ASSERT cannot be used in a method that returns a value.
gm::Value PlayerRoom::Run(const char* script, CObjectInstance* self,
                          std::initializer_list<gm::Value> args) {
    const int index = Script_IndexOf(script);
    EXPECT_GE(index, 0) << "no script " << script;
    return gm::Script(self, self, index, args);
}

// Calls made without arguments are left out, so the list can be shorter than the number of calls.
std::vector<double> PlayerRoom::Sounds(const char* script) const {
    std::vector<double> sounds;
    for (const SStubCall& call : StubCalls())
        if (call.script == script && !call.arguments.empty()) sounds.push_back(call.arguments[0]);
    return sounds;
}

}  // namespace game_test
