// Every area and every level feature built from a seed with the real room templates: the level
// comes up without a run error, the feature it was forced into is there, and a second run from
// the same seed lays the same instances.

#include "engine/code/code_error.h"
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

class LevelAreas : public LevelRoom, public testing::WithParamInterface<SLevelArea> {
protected:
    std::vector<std::string> Build() {
        const SLevelArea& c = GetParam();
        Generate(c.level, c.seed, c.flags, c.room);
        return Listing();
    }
};

TEST_P(LevelAreas, BuildWithoutErrorAndTheSameSeedGivesTheSameInstances) {
    const SLevelArea& c = GetParam();
    const std::vector<std::string> first = Build();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(CodeErrorState.errorFlag) << CodeErrorState.errorText;
    if (c.made) {
        EXPECT_EQ(GetGlobalReal(c.made), 1) << c.made;
    }
    CObjectInstance* player = First(oPlayer);
    ASSERT_NE(player, nullptr);
    if (CObjectInstance* entrance = First(oEntrance)) {
        EXPECT_EQ(GetReal(player, "x"), GetReal(entrance, "x") + 8);
        EXPECT_EQ(GetReal(player, "y"), GetReal(entrance, "y") + 8);
    }
    EXPECT_GT(InstanceCount(oSolid), 100);
    Stop();
    EXPECT_EQ(Build(), first);
}

// Levels 2, 6, 10, 14 and 16 are the five areas as they come; the others force one feature
// each through its chance or its flag. 100000 makes a 1-in-N roll all but never win.
INSTANTIATE_TEST_SUITE_P(
    EachAreaAndFeature, LevelAreas,
    testing::Values(
        SLevelArea{"Mines", 2, res::room::rLevel, {}, nullptr, 11},
        SLevelArea{"SnakePit", 3, res::room::rLevel, {{"probSnakePit", 1}}, "snakePit", 5},
        SLevelArea{"DarkLevel",
                   4,
                   res::room::rLevel,
                   {{"noDarkLevel", 0}, {"hadDarkLevel", 0}, {"probDarkLevel", 1}},
                   "darkLevel",
                   13},
        SLevelArea{"Lush", 6, res::room::rLevel, {}, nullptr, 14},
        SLevelArea{"BlackMarket", 6, res::room::rLevel, {{"genBlackMarket", 1}}, "blackMarket", 15},
        SLevelArea{"Lake", 7, res::room::rLevel3, {{"lake", 1}}, "lake", 16},
        SLevelArea{"Cemetery", 7, res::room::rLevel, {{"probCemetary", 1}}, "cemetary", 17},
        SLevelArea{"Ice", 10, res::room::rLevel2, {}, nullptr, 18},
        SLevelArea{"Moai", 12, res::room::rLevel2, {{"madeMoai", 0}}, "madeMoai", 19},
        SLevelArea{"YetiLair",
                   11,
                   res::room::rLevel2,
                   {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 1}},
                   "yetiLair",
                   20},
        SLevelArea{"AlienCraft",
                   11,
                   res::room::rLevel2,
                   {{"madeMoai", 1}, {"probAlien", 1}},
                   "alienCraft",
                   21},
        SLevelArea{"Temple", 14, res::room::rLevel, {}, nullptr, 22},
        SLevelArea{"SacrificePit", 13, res::room::rLevel, {{"probSacPit", 1}}, "sacrificePit", 23},
        SLevelArea{"GoldenCity", 15, res::room::rLevel, {{"cityOfGold", 1}}, "cityOfGold", 24},
        SLevelArea{"Boss", 16, res::room::rRorir, {}, nullptr, 25}),
    [](const testing::TestParamInfo<SLevelArea>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
