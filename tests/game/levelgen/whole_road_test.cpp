// The whole road a player takes into the game, by input alone: SINGLE clicked on the menu, the
// intro skipped with X, the player walked to the title room's start door and the door button
// pressed, and a generated first level with the player at its entrance; the level's first
// picture is kept as a file.
#include "tests/game/play_driver.h"

namespace game_test {
namespace {

constexpr double kStartDoorMiddle = 392;

class WholeRoad : public PlayDriver {};

TEST_F(WholeRoad, SingleThenTheIntroThenTheStartDoorLeadIntoAGeneratedFirstLevel) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    EXPECT_EQ(PlayerX(), 600) << "the arrival stands below the rope";
    ASSERT_TRUE(WalkTo(kStartDoorMiddle)) << PlayerX();
    Tap(kEnter);
    ASSERT_TRUE(UntilRoom(res::room::rLevel, 300)) << Room();
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 200));
    EXPECT_EQ(Global("currLevel"), 1);
    EXPECT_EQ(InstanceCount(res::object::oEntrance), 1);
    EXPECT_EQ(InstanceCount(res::object::oExit), 1);
    EXPECT_GT(InstanceCount(res::object::oBrick), 100);
    CObjectInstance* entrance = First(res::object::oEntrance);
    ASSERT_NE(entrance, nullptr);
    EXPECT_NEAR(PlayerX(), Read(entrance, "x") + 8, 16);
    EXPECT_NEAR(PlayerY(), Read(entrance, "y") + 8, 16);

    // A picture of the level, a second in.
    Wait(30);
    EXPECT_TRUE(Screenshot("road_level1"));
}

}  // namespace
}  // namespace game_test
