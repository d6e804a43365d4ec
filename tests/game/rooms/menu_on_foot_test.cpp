// The main menu played by input alone: SINGLE clicked starts the intro, X skips it into the title
// room, where the player arrives below the rope.
#include "tests/game/play_driver.h"

namespace game_test {
namespace {

class MenuOnFoot : public PlayDriver {};

TEST_F(MenuOnFoot, SingleLeadsThroughTheIntroToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Wait(2);
    EXPECT_TRUE(Screenshot("main_menu"));
    ASSERT_NO_FATAL_FAILURE(StartSingle());
    EXPECT_EQ(Room(), res::room::rIntro);
    ASSERT_NO_FATAL_FAILURE(SkipIntro());
    EXPECT_EQ(Room(), res::room::rTitle);
    EXPECT_EQ(PlayerX(), 600);
    EXPECT_EQ(ViewX(0), 320);
}

}  // namespace
}  // namespace game_test
