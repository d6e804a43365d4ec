// The chat's level jump typed in the title room, as a player types it: a generated level of
// that number with the player alive at its entrance.
#include <string>
#include <utility>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

class ChatLevelJump : public PlayDriver, public ::testing::WithParamInterface<int> {};

TEST_P(ChatLevelJump, FromTheTitleStartsAGameAtLevelN) {
    const int level = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    // The game's start drew its seed from the clock: a fixed one makes the level the same on
    // every run, so a trap that happens to stand by the entrance cannot make the test flaky.
    CallReal("random_set_seed", {double(level)});
    Say("/level " + std::to_string(level));
    const int room = level >= 9 && level < 13 ? res::room::rLevel2 : res::room::rLevel;
    ASSERT_TRUE(UntilRoom(room, 100)) << Room();
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 200));
    EXPECT_EQ(Global("currLevel"), level);
    EXPECT_GT(CallReal("instance_number", {double(res::object::oSolid)}), 100)
        << "a generated level";
    Wait(60);
    CObjectInstance* entrance = First(res::object::oEntrance);
    ASSERT_NE(entrance, nullptr);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Read(Player(), "dead"), 0);
    EXPECT_NEAR(PlayerX(), Read(entrance, "x") + 8, 16);
    EXPECT_NEAR(PlayerY(), Read(entrance, "y") + 8, 16);
    EXPECT_EQ(Room(), room) << "no game over";
}

INSTANTIATE_TEST_SUITE_P(Levels, ChatLevelJump, ::testing::Values(1, 5, 9, 13));

// A number outside the game's sixteen levels, and a name without digits (level 0), still makes
// a cave level; a death there and the restart leave the deaths table of levels 1 to 16 as it
// was, and the run starts again at level 1.
class ChatLevelJumpOutside : public PlayDriver,
                             public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    int DeathsTableLength() {
        const gm::Value table = gm::Global("levelDeaths");
        const VMValue* raw = table.Raw();
        return raw->Kind() == KIND_ARRAY && raw->arr && raw->arr->rowCount > 0
                   ? raw->arr->rows[0].length
                   : -1;
    }
};

TEST_P(ChatLevelJumpOutside, MakesACaveLevelWhoseDeathCountsNowhere) {
    const auto [argument, level] = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    CallReal("random_set_seed", {double(level)});
    const int length = DeathsTableLength();
    ASSERT_EQ(length, 16);
    Say(std::string("/level ") + argument);
    ASSERT_TRUE(UntilRoom(res::room::rLevel, 100)) << Room();
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 200));
    EXPECT_EQ(Global("currLevel"), level);
    EXPECT_GT(CallReal("instance_number", {double(res::object::oSolid)}), 100)
        << "a generated level";
    Wait(30);
    Say("/life 0");
    ASSERT_TRUE(Until([&] { return Player() && Read(Player(), "dead") == 1; }, 60));
    // The first press ends the money's count-up, the second restarts.
    ASSERT_TRUE(Until([&] { return ReadOn(res::object::oGame, "drawStatus") >= 1; }, 60));
    Tap(kAction);
    Wait(5);
    Tap(kAction);
    ASSERT_TRUE(Until(
        [&] { return Global("currLevel") == 1 && Player() && Read(Player(), "dead") == 0; }, 300));
    EXPECT_EQ(DeathsTableLength(), 16);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(gm::GlobalReal("levelDeaths", k), 0) << "level " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChatLevelJumpOutside,
                         ::testing::Values(std::pair<const char*, int>{"nowhere", 0},
                                           std::pair<const char*, int>{"20", 20}));

}  // namespace
}  // namespace game_test
