// Generated levels finished by the autoplayer through the real game: booted once, a level of each
// area and feature asked for by the chat's level jump as a player types it, damage switched off
// by the chat's protect and the starting bombs and ropes given back by it, then played by the
// player's keys alone from the entrance to the exit door and through it.
//
// No key sets the seed a level is built from: the game draws it from the run's one generator.
// So before the jump the test seeds that generator (random_set_seed) and sets the generator's
// chance of the feature (a global such as probSnakePit), the way the level tests force an area;
// neither is player state, and nothing of the level is touched once it is made.
#include <cstdio>
#include <cstdlib>

#include "engine/base/run_state.h"
#include "tests/game/autoplay/level_play.h"

namespace game_test {
namespace {

// The parameter, an area, is given only to the level runs of FinishesLevels.
class Autoplay : public LevelPlay, public testing::WithParamInterface<size_t> {};

std::string AreaName(const testing::TestParamInfo<size_t>& info) {
    return Areas()[info.param].name;
}

// The area's fixed seeds, played one after another in one game (each level's making depends on
// the run before it, so a seed is the same level only after the same seeds; the table run's
// DELVANIX_AUTOPLAY_LIST plays such a list).
TEST_P(Autoplay, FinishesLevels) {
    ASSERT_NO_FATAL_FAILURE(PlaySeeds(Areas()[GetParam()]));
}

INSTANTIATE_TEST_SUITE_P(EachArea, Autoplay, testing::Range(size_t(0), Areas().size()), AreaName);

// One level 1 played with a picture kept every 30 frames under build/test-logic/autoplay/.
TEST_F(Autoplay, DISABLED_ScreenshotsOfALevelOne) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    shots_ = "level1";
    const SLevelRun run = PlayLevel({"Mines", 1, {{"noDarkLevel", 1}}, {}}, 1, true);
    EXPECT_TRUE(run.through) << run.log;
}

// Level 1 of seed 1 played from its entrance to its exit by the player's keys; the transition
// room tallies it, and X starts level 2. (The seed's way needs no item.)
TEST_F(Autoplay, ALevelOneFinishedOnFootLeadsThroughTheTransitionToLevelTwo) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    const SLevelRun run = PlayLevel({"Mines", 1, {{"noDarkLevel", 1}}, {}}, 1, false);
    ASSERT_TRUE(run.through) << run.log;
    EXPECT_EQ(run.ropes, 0);
    ASSERT_TRUE(Until([&] { return Room() == res::room::rTransition1; }, 60)) << Room();
    ASSERT_TRUE(Until(
        [&] {
            CObjectInstance* tally = First(res::object::oTransition);
            return tally && Read(tally, "drawLoot") == 2 &&
                   Read(tally, "moneyCount") == Global("xmoney");
        },
        900));
    EXPECT_TRUE(Screenshot("transition-after-level1"));
    // The chat over the tally draws the HUD of what the player carried out: nothing here.
    Say("/life 4");
    ASSERT_TRUE(g_RunGlobals.running) << "the game stopped with the chat open";
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Room() == res::room::rLevel && Player(); }, 300)) << Room();
    EXPECT_EQ(Global("currLevel"), 2);
}

// The rows of the tools front (tools/autoplay, which makes the table): one line a level,
// "autoplay <area> <seed> <through> <ropes> <bombs> <walk search passes> <frames> <seconds>",
// for the areas DELVANIX_AUTOPLAY_AREAS names (comma separated; every area when unset), the
// seeds DELVANIX_AUTOPLAY_FIRST (1 when unset) on, DELVANIX_AUTOPLAY_SEEDS of them (100 when
// unset).
TEST_F(Autoplay, DISABLED_Table) {
    const std::vector<int> list = TableSeeds();
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    for (const SArea& area : Areas()) {
        if (!TableArea(area.name)) continue;
        for (int seed : list) {
            // DELVANIX_AUTOPLAY_SHOTS=<seed> keeps a picture every 30 frames of that seed's play.
            const char* shots = std::getenv("DELVANIX_AUTOPLAY_SHOTS");
            const bool draw = shots && std::atoi(shots) == seed;
            shots_ = draw ? std::string(area.name) + std::to_string(seed) : "";
            const SLevelRun run = PlayLevel(area, seed, draw);
            ASSERT_TRUE(run.made) << area.name << " seed " << seed;
            if (!run.through && std::getenv("DELVANIX_AUTOPLAY_LOG"))
                std::printf("%s seed %d:\n%s", area.name, seed, run.log.c_str());
            std::printf("autoplay %s %d %d %d %d %d %d %.2f\n", area.name, seed, int(run.through),
                        run.ropes, run.bombs, int(run.walkable), run.frames, run.seconds);
            std::fflush(stdout);
        }
    }
}

// The rows of the tools front's boss table: one line a seed of the boss level, "autoplay Boss
// <seed> <through> <fight begun> <alive> <exit open> <frames> <seconds>", the seeds as for the
// table above, played one after another in one game, each made by the chat's level jump.
// DELVANIX_AUTOPLAY_ALIVE=1 plays each with the game's own lives instead, from a run's own start
// (see PlayAliveRun): no protection and no chat once the level jump is made.
TEST_F(Autoplay, DISABLED_BossTable) {
    const bool lives = std::getenv("DELVANIX_AUTOPLAY_ALIVE") != nullptr;
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    for (int seed : TableSeeds()) {
        const char* shots = std::getenv("DELVANIX_AUTOPLAY_SHOTS");
        const bool draw = shots && std::atoi(shots) == seed;
        shots_ = draw ? "Boss" + std::to_string(seed) : "";
        const SBossRun run = PlayBoss(seed, draw, lives);
        if (!run.alive && std::getenv("DELVANIX_AUTOPLAY_LOG"))
            std::printf("Boss seed %d:\n%s", seed, run.log.c_str());
        std::string hurts;
        for (const std::string& h : run.hurts)
            hurts += (hurts.empty() ? "" : ",") + h;
        std::printf("autoplay Boss %d %d %d %d %d %d %.2f %s\n", seed, int(run.through),
                    int(run.fight), int(run.alive), int(run.open), run.frames, run.seconds,
                    hurts.empty() ? "-" : hurts.c_str());
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace game_test
