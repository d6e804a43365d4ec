// The chat's level jump typed in the title room, as a player types it: a generated level of
// that number with the player alive at its entrance.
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

}  // namespace
}  // namespace game_test
