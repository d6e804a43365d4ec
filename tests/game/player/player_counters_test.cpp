// The player counters read and written by player, for all players and by sharing mode, and a
// player's time.
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

// Counter scripts are asked with a player number, where -1 means all players, and an optional
// second argument that writes the counter. Results are compared with the raw global arrays, whose
// slot 0 is the shared entry and whose slots 1 and 2 belong to the players. The "empathy" mode
// decides which slot a number leads to, so the tests change it between questions.
class PlayerCounters : public PlayerRoom {
protected:
    double Ask(const char* script, std::initializer_list<gm::Value> args) {
        return Run(script, self_, args).Real();
    }
    double Slot(const char* array, int slot) { return gm::GlobalReal(array, slot); }
};

TEST_F(PlayerCounters, LifeCountsTheLivingAndAllPlayersWritesEverySlot) {
    StartRoom();
    SetPlayers(2);
    gm::SetGlobal("plife", 3, 1);
    gm::SetGlobal("plife", 0, 2);
    // Lives of 3 and 0 give 1: without a value, -1 counts players with life left and does not add
    // the lives up.
    EXPECT_EQ(Ask("scrPlayerLife", {-1}), 1);
    EXPECT_EQ(Ask("scrPlayerLife", {-1, 4}), 4);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Slot("plife", slot), 4) << slot;
    // Shared life: every player is slot 0.
    gm::SetGlobal("empathy", 1);
    EXPECT_EQ(Ask("scrPlayerLife", {2, 5}), 5);
    EXPECT_EQ(Slot("plife", 0), 5);
    // The write for player 2 went to slot 0, so its own slot keeps the 4 from before.
    EXPECT_EQ(Slot("plife", 2), 4);
    EXPECT_EQ(Ask("scrPlayerLife", {2}), 5);
    EXPECT_EQ(Ask("scrPlayerLife", {-1}), 2);
}

TEST_F(PlayerCounters, BombsAndRopesSumUnlessAnyModeShares) {
    StartRoom();
    SetPlayers(2);
    for (const char* array : {"bombs", "rope"}) {
        gm::SetGlobal(array, 9, 0);
        gm::SetGlobal(array, 2, 1);
        gm::SetGlobal(array, 5, 2);
    }
    for (double mode : {0.0, 1.0, 2.0, 3.0}) {
        gm::SetGlobal("empathy", mode);
        // Unshared, the players' slots add up to 2 + 5 = 7; in the other modes the total is slot
        // 0's 9.
        const double all = mode == 0 ? 7 : 9;
        EXPECT_EQ(Ask("scrPlayerBombs", {-1}), all) << mode;
        EXPECT_EQ(Ask("scrPlayerRopes", {-1}), all) << mode;
        EXPECT_EQ(Ask("scrPlayerRopes", {0}), 9) << mode;
        // Mode 2 shares the total but not the single lookup: player 2 still reads its own 5.
        const double second = (mode == 1 || mode == 3) ? 9 : 5;
        EXPECT_EQ(Ask("scrPlayerBombs", {2}), second) << mode;
    }
    gm::SetGlobal("empathy", 0);
    EXPECT_EQ(Ask("scrPlayerRopes", {1, 8}), 8);
    EXPECT_EQ(Slot("rope", 1), 8);
    EXPECT_EQ(Slot("bombs", 1), 2);
}

TEST_F(PlayerCounters, TimeAddsTheCurrentLevelInLevelRooms) {
    StartRoom();
    gm::SetGlobal("xtime", 70);
    gm::SetGlobal("exitTime", 12);
    gm::SetGlobal("ztime", 30, 0);
    EXPECT_EQ(Ask("scrPlayerTime", {0}), 70);
    EXPECT_EQ(Ask("scrPlayerTime", {-1}), 70);
    EXPECT_EQ(Ask("scrPlayerTime", {1}), 30);  // not a level room
    GoTo(res::room::rLevel);
    CObjectInstance* p = Player(50, 50);
    // In a level room the stored 30 gains the running 12 of the global exitTime, which makes 42.
    EXPECT_EQ(Run("scrPlayerTime", self_, {1}).Real(), 42);
    gm::Set(p, "exitTime", 0.9);  // not yet frozen
    EXPECT_EQ(Run("scrPlayerTime", self_, {1}).Real(), 42);
    gm::Set(p, "exitTime", 5);
    // Once the player's own exitTime has reached a whole step it replaces the global one: 30 + 5 =
    // 35.
    EXPECT_EQ(Run("scrPlayerTime", self_, {1}).Real(), 35);
}

}  // namespace
}  // namespace game_test
