// Runs played with the game's own lives, as a careful person plays them: no protection, the four
// lives, bombs and ropes a run starts with, and no chat command once the run has begun. The run
// begins at an area's first level by the chat's level jump, its seed set as the other level runs
// set it (the game's own chances of the area's variants kept); from there the player's keys alone
// play level after level through the transition rooms, fighting what bites with the whip.
#include <cstdio>
#include <cstdlib>

#include "tests/game/autoplay/level_play.h"

namespace game_test {
namespace {

struct SAliveArea {
    const char* name;
    int level;   // the area's first
    int levels;  // a run's length: four, but for the temple's three before the boss
    // The CI's fixed seeds, played in this order in one game (see DISABLED_Table's
    // DELVANIX_AUTOPLAY_LIST, which plays such a list).
    std::vector<double> seeds;
};

const std::vector<SAliveArea>& AliveAreas() {
    static const std::vector<SAliveArea> areas = {
        {"Mines", 1, 4, {2, 4, 5}},
        {"Jungle", 5, 4, {1, 2, 3}},
        {"IceCaves", 9, 4, {1, 3, 4}},
        {"Temple", 13, 3, {2, 4, 5}},
    };
    return areas;
}

// The parameter, an area, is given only to the runs of FinishesLevels.
class AutoplayAlive : public LevelPlay, public testing::WithParamInterface<size_t> {
protected:
    // DELVANIX_AUTOPLAY_SHOTS=<seed> keeps a picture every 30 frames of that seed's run.
    std::vector<SAliveLevel> Run(const SAliveArea& area, double seed, int levels) {
        const char* shots = std::getenv("DELVANIX_AUTOPLAY_SHOTS");
        const bool draw = shots && std::atof(shots) == seed;
        shots_ = draw ? "alive-" + std::string(area.name) + std::to_string(int(seed)) : "";
        return PlayAliveRun({area.name, area.level, {}, {}}, seed, levels, draw);
    }
};

std::string Hurts(const std::vector<std::string>& hurts) {
    std::string out;
    for (const std::string& h : hurts)
        out += (out.empty() ? "" : ",") + h;
    return out.empty() ? "-" : out;
}

// The area's first level of each fixed seed finished alive, from a run's own start.
TEST_P(AutoplayAlive, FinishesLevels) {
    const SAliveArea& area = AliveAreas()[GetParam()];
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    for (double seed : area.seeds) {
        const std::vector<SAliveLevel> run = Run(area, seed, 1);
        ASSERT_EQ(run.size(), 1u) << area.name << " seed " << seed << ": no level";
        EXPECT_EQ(run[0].livesBefore, 4) << "a run starts with the game's four lives";
        EXPECT_TRUE(run[0].finished)
            << area.name << " seed " << seed << " level " << run[0].level << ": lives lost to "
            << Hurts(run[0].hurts) << " after " << run[0].frames << " frames\n"
            << run[0].log;
    }
}

INSTANTIATE_TEST_SUITE_P(EachArea, AutoplayAlive, testing::Range(size_t(0), AliveAreas().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(AliveAreas()[info.param].name);
                         });

// The rows of the tools front's table of alive runs (tools/autoplay -L): one line a level begun,
// "alive <area> <seed> <level> <finished> <frames> <lives before> <lives after> <whips> <what
// took each life, comma separated, or -> <the creatures and arrow traps it held, or ->", for the
// areas DELVANIX_AUTOPLAY_AREAS names (comma separated; all four when unset), the seeds
// DELVANIX_AUTOPLAY_FIRST (1 when unset) on, DELVANIX_AUTOPLAY_SEEDS of them (100 when unset),
// a run of the area's levels from its first for each.
TEST_F(AutoplayAlive, DISABLED_Table) {
    // DELVANIX_AUTOPLAY_LEVELS=1 plays runs of that many levels, as a CI case plays them. A level
    // is made from its seed, but the room the jump to it is typed in (the last run's end) draws
    // from the same generator on the way: a CI case's list is replayed in its order.
    const std::vector<int> list = TableSeeds();
    const char* levels = std::getenv("DELVANIX_AUTOPLAY_LEVELS");
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    for (const SAliveArea& area : AliveAreas()) {
        if (!TableArea(area.name)) continue;
        for (int seed : list) {
            const std::vector<SAliveLevel> run =
                Run(area, seed, levels ? std::atoi(levels) : area.levels);
            for (const SAliveLevel& level : run) {
                if (!level.finished && std::getenv("DELVANIX_AUTOPLAY_LOG"))
                    std::printf("%s seed %d level %d:\n%s", area.name, seed, level.level,
                                level.log.c_str());
                std::printf("alive %s %d %d %d %d %d %d %d %s %s\n", area.name, seed, level.level,
                            int(level.finished), level.frames, level.livesBefore, level.livesAfter,
                            level.whips, Hurts(level.hurts).c_str(), level.met.c_str());
            }
            std::fflush(stdout);
        }
    }
}

}  // namespace
}  // namespace game_test
