// Whole levels: the same seed builds the same instance list, another seed another. The
// stand-in template lays a floor, doors and water in every cell, so the entity, treasure, wall
// and surface stages run on content.
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

class LevelBuild : public LevelRoom {};

TEST_F(LevelBuild, TheSameSeedBuildsTheSameLevel) {
    StandInTemplates();
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        Generate(3, 77, {{"graphicsHigh", 1}, {"hadDarkLevel", 0}});
        ASSERT_EQ(InstanceCount(oEntrance), 1);
        CObjectInstance* entrance = First(oEntrance);
        CObjectInstance* player = First(oPlayer);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(GetReal(player, "x"), GetReal(entrance, "x") + 8);
        EXPECT_EQ(GetReal(player, "y"), GetReal(entrance, "y") + 8);
        EXPECT_GT(InstanceCount(oSolid), 100);
        if (run == 0) {
            first = Listing();
        } else {
            EXPECT_EQ(Listing(), first);
        }
        Stop();
    }
}

TEST_F(LevelBuild, AnotherSeedBuildsAnotherLevel) {
    StandInTemplates();
    Generate(2, 1, {{"graphicsHigh", 0}});
    const std::vector<std::string> one = Listing();
    Stop();
    Generate(2, 2, {{"graphicsHigh", 0}});
    EXPECT_NE(Listing(), one);
}

}  // namespace
}  // namespace game_test
