// The living players counted, and the level closed once nobody is left playing while somebody
// lives: the room chosen, the level counter, the times and the items carried on.
#include "engine/run/game_loop.h"
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

class PlayerSurvivors : public PlayerRoom {
protected:
    void SetUp() override {
        StartRoom();
        for (const char* name : {"gameStart", "thiefLevel", "levelType", "jackTime", "cityOfGold"})
            gm::SetGlobal(name, 0);
        gm::SetGlobal("testLevel", "");
        gm::SetGlobal("currLevel", 1);
        for (int p = 0; p < 2; ++p)
            gm::SetGlobal("pickupItem", "Bomb", p);
        gm::SetGlobal("gameStart", 1);
    }
    // Runs the check as the player and answers the room it left pending (-1 for none),
    // clearing it so the test room stays.
    int Check(CObjectInstance* p, double expected) {
        EXPECT_EQ(Run("scrPlayerExitCheck", p).Real(), expected);
        const int room = g_GameLoop.pendingRoom;
        g_GameLoop.pendingRoom = kRoomNothingPending;
        return room;
    }
    static void Exit(CObjectInstance* p) {
        gm::Set(p, "active", 0);
        gm::Set(p, "depth", 999);
    }
    static void Die(CObjectInstance* p) {
        gm::Set(p, "active", 0);
        gm::Set(p, "dead", 1);
    }
};

TEST_F(PlayerSurvivors, TheLastOfTwoToLeaveClosesTheLevel) {
    SetPlayers(2);
    CObjectInstance* one = Player(40, 40);
    ASSERT_EQ(InstanceCount(res::object::oPlayer), 2);
    CObjectInstance* two =
        gm::Instance(int32_t(gm::GetOn(res::object::oGlobals, "player", 2).Real()));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Run("scrPlayersAlive", self_).Real(), 2);

    Exit(one);
    gm::Set(one, "exitTime", 300);
    gm::SetGlobal("exitTime", 500);
    gm::SetGlobal("jackTime", 60);
    gm::SetGlobal("ztime", 1000, 0);
    gm::SetGlobal("ztime", 2000, 1);
    EXPECT_EQ(Check(one, 0), kRoomNothingPending);
    EXPECT_EQ(gm::GlobalReal("gameStart"), 1);

    // Player 2 dies: the level closes with player 1 alive, and player 2 dead counts as gone.
    Die(two);
    gm::SetGlobal("plife", 0, 2);
    EXPECT_EQ(Run("scrPlayersAlive", self_).Real(), 1);
    EXPECT_EQ(Check(two, 1), res::room::rTransition1);
    EXPECT_EQ(gm::GlobalReal("gameStart"), 0);
    EXPECT_EQ(gm::GlobalReal("currLevel"), 2);
    EXPECT_EQ(gm::GlobalReal("ztime", 0), 1300);             // its frozen time
    EXPECT_EQ(gm::GlobalReal("ztime", 1), 2000 + 500 + 60);  // the level clock and jack time
    EXPECT_EQ(gm::Global("pickupItem", 0).Str(), "Bomb");
    EXPECT_EQ(gm::Global("pickupItem", 1).Str(), "");
}

TEST_F(PlayerSurvivors, NobodyAliveOrSomebodyPlayingKeepsTheLevel) {
    CObjectInstance* p = Player(40, 40);
    EXPECT_EQ(Check(p, 0), kRoomNothingPending);  // still playing
    // Inactive but neither dead nor gone through an exit: it keeps nothing open.
    gm::Set(p, "active", 0);
    EXPECT_EQ(Check(p, 1), res::room::rTransition1);

    gm::SetGlobal("currLevel", 3);
    gm::SetGlobal("gameStart", 1);
    Die(p);
    gm::SetGlobal("plife", 0, 1);
    EXPECT_EQ(Run("scrPlayersAlive", self_).Real(), 0);
    EXPECT_EQ(Check(p, 0), kRoomNothingPending);
    EXPECT_EQ(gm::GlobalReal("currLevel"), 3);
    EXPECT_EQ(gm::GlobalReal("gameStart"), 1);
}

TEST_F(PlayerSurvivors, TheNextRoomByLevelAndLevelType) {
    CObjectInstance* p = Player(40, 40);
    Exit(p);
    struct SCase {
        double level, type, thief;
        const char* test;
        int room;
        double levelAfter, thiefAfter;
    };
    const SCase cases[] = {
        {4, 0, 0, "", res::room::rTransition1x, 5, 0},
        {5, 1, 2, "", res::room::rTransition2, 6, 1},
        {8, 3, 0.5, "", res::room::rTransition2x, 9, -0.5},
        {12, 0, 0, "", res::room::rTransition3x, 13, 0},
        {6, 2, 0, "", res::room::rTransition3, 7, 0},
        {6, 4, 0, "", res::room::rTransition4, 7, 0},
        {7, 0, 0, "edited", res::room::rLevelEditor, -1, -1},
    };
    for (const SCase& c : cases) {
        gm::SetGlobal("currLevel", c.level);
        gm::SetGlobal("levelType", c.type);
        gm::SetGlobal("thiefLevel", c.thief);
        gm::SetGlobal("testLevel", c.test);
        EXPECT_EQ(Check(p, 1), c.room) << c.level << " " << c.type;
        if (c.levelAfter < 0) continue;  // the editor's return clears the run's globals
        EXPECT_EQ(gm::GlobalReal("currLevel"), c.levelAfter) << c.level;
        EXPECT_EQ(gm::GlobalReal("thiefLevel"), c.thiefAfter) << c.level;
    }
}

TEST_F(PlayerSurvivors, LevelOneSkipsByFirstLevelSkipAndLevel15EndsTheCityOfGold) {
    CObjectInstance* p = Player(40, 40);
    Exit(p);
    gm::Set(p, "firstLevelSkip", 4);
    gm::Set(p, "levelSkip", 2);
    EXPECT_EQ(Check(p, 1), res::room::rTransition1x);
    EXPECT_EQ(gm::GlobalReal("currLevel"), 5);
    gm::SetGlobal("currLevel", 14);
    gm::SetGlobal("cityOfGold", 1);
    Check(p, 1);
    EXPECT_EQ(gm::GlobalReal("currLevel"), 16);
    EXPECT_EQ(gm::GlobalReal("cityOfGold"), 0);
}

}  // namespace
}  // namespace game_test
