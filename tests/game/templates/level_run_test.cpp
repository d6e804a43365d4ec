// A run from level 1 to level 16 from one seed, each level entered as the transition enters it:
// every level is built with its doors, and a second run from the same seed lays the same
// instances level by level.
#include "engine/code/code_error.h"
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

class LevelRun : public LevelRoom {
protected:
    // The room the transition leads to, with its draw for the lake on levels 5 to 8.
    int RoomFor(int level) {
        SetGlobal("lake", 0);
        if (level >= 5 && level <= 8 &&
            CallScript("rand", Dp(), {1, GetGlobalReal("probLake")}) == 1) {
            SetGlobal("lake", 1);
            return res::room::rLevel3;
        }
        if (level >= 9 && level <= 12) return res::room::rLevel2;
        return level == 16 ? res::room::rRorir : res::room::rLevel;
    }

    std::vector<std::vector<std::string>> Run(double seed) {
        std::vector<std::vector<std::string>> levels;
        StartRun();
        Seed(seed);
        for (int level = 1; level <= 16; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            SetGlobal("currLevel", level);
            SetGlobal("gameStart", 1);
            GoTo(RoomFor(level));
            if (HasFatalFailure()) return levels;
            EXPECT_FALSE(CodeErrorState.errorFlag) << CodeErrorState.errorText;
            EXPECT_GT(InstanceCount(oSolid), 100);
            if (level < 16) {
                EXPECT_EQ(InstanceCount(oEntrance), 1);
                bool exit = false;
                for (CObjectInstance* door : All(oExit))
                    exit = exit || (GetReal(door, "x") == GetGlobalReal("exitX") &&
                                    GetReal(door, "y") == GetGlobalReal("exitY"));
                EXPECT_TRUE(exit);
            }
            levels.push_back(Listing());
        }
        Stop();
        return levels;
    }
};

TEST_F(LevelRun, LevelsOneToSixteenFromOneSeedAreBuiltTheSameTwice) {
    const std::vector<std::vector<std::string>> first = Run(31);
    ASSERT_EQ(first.size(), 16u);
    const std::vector<std::vector<std::string>> second = Run(31);
    ASSERT_EQ(second.size(), 16u);
    for (size_t level = 0; level < 16; ++level)
        EXPECT_EQ(first[level], second[level]) << "level " << level + 1;
}

}  // namespace
}  // namespace game_test
