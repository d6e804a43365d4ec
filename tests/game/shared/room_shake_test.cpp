// Room and level queries across the room order, and the screen shake played out in the
// players' views.
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

class RoomQueries : public SharedScriptsTest {
protected:
    // Moves to the room and gives the tests a caller there.
    void GoTo(int room) {
        Call("room_goto", {double(room)});
        Frames(1);
        self_ = Create(res::object::oFrill, 0, 0);
    }
    double Ask(const char* script, std::initializer_list<gm::Value> args = {}) {
        return Run(script, self_, args).Real();
    }
};

TEST_F(RoomQueries, KindsOfRoomByTheRoomOrder) {
    StartRoom();
    EXPECT_EQ(Ask("isRoom", {"rSharedTest"}), 1);
    EXPECT_EQ(Ask("isRoom", {"rTitle"}), 0);
    EXPECT_EQ(Ask("isRoom", {5}), 0);
    EXPECT_EQ(Ask("isLevel"), 0);
    struct Case {
        int room;
        double level, realLevel, transition, title;
    };
    const Case cases[] = {
        {res::room::rTutorial, 1, 0, 0, 0},   {res::room::rLevel2, 1, 1, 0, 0},
        {res::room::rLevelX, 1, 1, 0, 0},     {res::room::rTransition1, 0, 0, 1, 0},
        {res::room::rEnd3, 0, 0, 1, 0},       {res::room::rEndCustom, 0, 0, 0, 0},
        {res::room::rHighscores, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        GoTo(c.room);
        EXPECT_EQ(Ask("isLevel"), c.level) << c.room;
        EXPECT_EQ(Ask("isRealLevel"), c.realLevel) << c.room;
        EXPECT_EQ(Ask("isTransition"), c.transition) << c.room;
        EXPECT_EQ(Ask("isTitle"), c.title) << c.room;
    }
}

TEST_F(RoomQueries, KissValueAndShopCells) {
    StartRoom();
    for (int level = 1; level <= 3; ++level) {
        gm::SetGlobal("currLevel", level);
        EXPECT_EQ(Ask("getKissValue"), 5000 * level) << level;
    }
    // Column 2, row 1 is a shop; positions outside the grid clamp to its edge cells.
    gm::SetGlobal("roomPath", 4, 2 * ARRAY_ROW_STRIDE + 1);
    gm::SetGlobal("roomPath", 5, 3 * ARRAY_ROW_STRIDE + 4);
    gm::SetGlobal("roomPath", 1, 0);
    EXPECT_EQ(Ask("isInShop", {16 + 2 * 160 + 5, 16 + 128 + 5}), 1);
    EXPECT_EQ(Ask("isInShop", {5000, 5000}), 1);
    EXPECT_EQ(Ask("isInShop", {-100, -100}), 0);
}

class ScreenShake : public SharedScriptsTest {};

TEST_F(ScreenShake, ViewsBobOnAlternateStepsForTheWholeShake) {
    StartRoom(320, 480);
    CObjectInstance* player = Create(res::object::oPlayer1, 160, 200);
    Set(player, "dp_index", 0);
    gm::Set(self_, "view_yview", 120, 0);
    Run("scrShake", self_, {100});
    EXPECT_EQ(GetGlobalReal("shake"), 100);
    gm::Set(self_, "view_yview", 60, 0);
    Run("scrShake", self_, {20});
    EXPECT_EQ(GetGlobalReal("shake"), 100);
    EXPECT_EQ(GetGlobalReal("yview"), 60);  // recorded even when the shake stays
    gm::Set(self_, "view_yview", 120, 0);
    for (int step = 0; step < 100; ++step) {
        Run("scrHandleShake", self_, {});
        ASSERT_EQ(gm::GetReal(self_, "view_yview", 0), step % 2 == 0 ? 117 : 120) << step;
        ASSERT_EQ(gm::GetReal(self_, "view_vborder", 0), 96) << step;
    }
    EXPECT_EQ(GetGlobalReal("shake"), 0);
    Run("scrHandleShake", self_, {});
    EXPECT_EQ(gm::GetReal(self_, "view_yview", 0), 120);

    // Near the room's top the border is cleared; a view at the top does not move up.
    Set(player, "y", 40);
    gm::Set(self_, "view_yview", 0, 0);
    SetGlobal("shakeToggle", 0);
    Run("scrShake", self_, {2});
    Run("scrHandleShake", self_, {});
    EXPECT_EQ(gm::GetReal(self_, "view_vborder", 0), 0);
    EXPECT_EQ(gm::GetReal(self_, "view_yview", 0), 0);
    Run("scrHandleShake", self_, {});
    Run("scrHandleShake", self_, {});
    EXPECT_EQ(gm::GetReal(self_, "view_vborder", 0), 96);
    EXPECT_EQ(gm::GetReal(self_, "view_vborder", 1), 96);

    SetGlobal("shake", -5);
    Run("scrShake", self_, {-10});
    EXPECT_EQ(GetGlobalReal("shake"), 0);
}

}  // namespace
}  // namespace game_test
