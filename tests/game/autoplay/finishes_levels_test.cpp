// Generated levels finished by the autoplayer through the real game: booted once, a level of each
// area and feature asked for by the chat's level jump as a player types it, damage switched off
// by the chat's protect, then played by the player's keys alone from the entrance to the exit
// door and through it.
//
// No key sets the seed a level is built from: the game draws it from the run's one generator.
// So before the jump the test seeds that generator (random_set_seed) and sets the generator's
// chance of the feature (a global such as probSnakePit), the way the level tests force an area;
// neither is player state, and nothing of the level is touched once it is made.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/base/run_state.h"
#include "tests/game/autoplay/autoplay.h"
#include "tests/game/autoplay/level_view.h"
#include "tests/game/play_driver.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

struct SArea {
    const char* name;
    int level;
    std::vector<std::pair<const char*, double>> flags;  // what forces the area or feature
    std::vector<double> seeds;                          // the CI's fixed seeds
};

// 100000 keeps a one-in-N feature away; 1 makes it sure.
const std::vector<SArea>& Areas() {
    static const std::vector<SArea> areas = {
        {"Mines", 2, {{"probSnakePit", 100000}, {"noDarkLevel", 1}}, {1, 2, 3, 4}},
        {"SnakePit", 3, {{"probSnakePit", 1}, {"noDarkLevel", 1}}, {1, 2, 3, 4}},
        {"DarkLevel",
         3,
         {{"probSnakePit", 100000}, {"noDarkLevel", 0}, {"hadDarkLevel", 0}, {"probDarkLevel", 1}},
         {1, 2, 3, 4}},
        {"Jungle",
         6,
         {{"genBlackMarket", 0}, {"probCemetary", 100000}, {"noDarkLevel", 1}},
         {1, 2, 3, 4}},
        {"Cemetery",
         7,
         {{"genBlackMarket", 0}, {"probCemetary", 1}, {"noDarkLevel", 1}},
         {1, 2, 3, 4}},
        {"BlackMarket", 6, {{"genBlackMarket", 1}, {"madeBlackMarket", 0}}, {1, 2, 3, 4}},
        {"IceCaves",
         10,
         {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 100000}},
         {1, 2, 3, 4}},
        {"Moai", 12, {{"madeMoai", 0}}, {1, 2, 3, 4}},
        {"AlienShip", 11, {{"madeMoai", 1}, {"probAlien", 1}}, {1, 2, 3, 4}},
        {"YetiLair",
         11,
         {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 1}},
         {1, 2, 3, 4}},
        {"Temple",
         14,
         {{"probSacPit", 100000}, {"cityOfGold", 0}, {"noDarkLevel", 1}},
         {1, 2, 3, 4}},
        {"SacrificePit",
         13,
         {{"probSacPit", 1}, {"cityOfGold", 0}, {"noDarkLevel", 1}},
         {1, 2, 3, 4}},
        {"GoldenCity",
         15,
         {{"probSacPit", 100000}, {"cityOfGold", 1}, {"noDarkLevel", 1}},
         {1, 2, 3, 4}},
    };
    return areas;
}

constexpr int kFrameLimit = 5400;  // three minutes of play

struct SLevelRun {
    bool made = false, reached = false, through = false, walkable = false;
    int frames = 0, replans = 0, ropes = 0;
    double seconds = 0;
    std::string log;
};

class Autoplay : public PlayDriver, public autoplay::Pad {
protected:
    using PlayDriver::Read;
    void Frame(uint32_t held) override {
        static constexpr std::pair<uint32_t, int> kKeys[] = {
            {autoplay::kLeft, kLeft},  {autoplay::kRight, kRight}, {autoplay::kUp, kUp},
            {autoplay::kDown, kDown},  {autoplay::kJump, kJump},   {autoplay::kRun, kRun},
            {autoplay::kDoor, kEnter}, {autoplay::kRope, kRope},   {autoplay::kBomb, kBomb}};
        for (const auto& [bit, key] : kKeys) {
            if ((held & bit) == (held_ & bit)) continue;
            if (held & bit)
                Hold(key);
            else
                Release(key);
        }
        held_ = held;
        Step();
        ++frame_;
        if (!shots_.empty() && frame_ % 30 == 0) Shot();
    }
    autoplay::Body Read() override { return autoplay::BodyOf(Player()); }
    walk::Grid Look() override {
        CObjectInstance* p = Player();
        if (!p) return {};
        return autoplay::ReadLevel(p, int(GetReal(p, "room_width")) / 16,
                                   int(GetReal(p, "room_height")) / 16);
    }

    // The picture now, kept as build/test/autoplay/<shots_>-NNNN.png.
    void Shot() {
        char name[96];
        std::snprintf(name, sizeof name, "%s-%05d", shots_.c_str(), frame_);
        if (!Screenshot(name)) return;
        const std::filesystem::path folder =
            std::filesystem::path(DELVANIX_BINARY_DIR) / "autoplay";
        std::filesystem::create_directories(folder);
        std::filesystem::rename(
            std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms" / (std::string(name) + ".png"),
            folder / (std::string(name) + ".png"));
    }

    // The level jump to the area's level from its seed, damage switched off once the player
    // stands in it; false when no level came.
    bool MakeLevel(const SArea& area, double seed) {
        DrawFrames(true);  // typed commands run in the frame's drawing
        Frame(0);
        // Spikes and lava kill a protected player too; the chat gives a dead one its lives back
        // before the jump, as a player would ask it.
        if (!Player() || Read(Player(), "dead") > 0.5) Say("/life 4");
        Tap(kReturn);
        Type("/level " + std::to_string(area.level));
        for (const auto& [name, value] : area.flags)
            SetGlobal(name, value);
        Call("random_set_seed", {seed});
        // A level of the same number can follow: the new one has a new entrance.
        const auto entrance = [&] {
            CObjectInstance* door = First(res::object::oEntrance);
            return door ? Read(door, "id") : -1.0;
        };
        const double before = entrance();
        Tap(kReturn);
        if (!Until(
                [&] {
                    return entrance() >= 0 && entrance() != before &&
                           InstanceCount(res::object::oRoom) > 0 && Player();
                },
                400))
            return false;
        Wait(20);
        Say("/protect 999999");
        if (std::getenv("DELVANIX_AUTOPLAY_LOG") && Player())
            std::printf("level %g: invincible %g dead %g life %g\n", Global("currLevel"),
                        Read(Player(), "invincible"), Read(Player(), "dead"),
                        CallScript("scrPlayerLife", Player(), {1}));
        return Player() != nullptr;
    }

    SLevelRun PlayLevel(const SArea& area, double seed, bool draw) {
        SLevelRun run;
        const auto started = std::chrono::steady_clock::now();
        run.made = MakeLevel(area, seed);
        if (!run.made) return run;
        const double levelRoom = Room();
        const walk::Grid grid = Look();
        CObjectInstance* entrance = First(res::object::oEntrance);
        const walk::Spot from{int(Read(entrance, "x") + 8) / 16, int(Read(entrance, "y") + 8) / 16};
        const walk::Spot exit{int(Global("exitX") + 8) / 16, int(Global("exitY") + 8) / 16};
        run.walkable = walk::Search(grid, from, exit, walk::kPlayerReach).found;
        DrawFrames(draw);
        frame_ = 0;
        const autoplay::Outcome outcome = autoplay::PlayTo(*this, exit, kFrameLimit);
        run.reached = outcome.reached;
        run.replans = outcome.replans;
        run.ropes = outcome.ropes;
        run.log = outcome.log;
        if (run.reached) {
            Frame(autoplay::kDoor);
            Frame(0);
            run.through = Until([&] { return Room() != levelRoom; }, 300);
        }
        run.frames = frame_;
        Frame(0);
        DrawFrames(true);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return run;
    }

    uint32_t held_ = 0;
    int frame_ = 0;
    std::string shots_;
};

// Off until the autoplayer finishes every listed level (the tools front's table says which do
// not); it also runs the levels one after another in one game, which one of them stops on an
// error of the game's drawing after a hurt player's level jump.
TEST_F(Autoplay, DISABLED_FinishesLevels) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    for (const SArea& area : Areas())
        for (double seed : area.seeds) {
            const SLevelRun run = PlayLevel(area, seed, false);
            ASSERT_TRUE(run.made) << area.name << " seed " << seed << ": no level";
            EXPECT_TRUE(run.through)
                << area.name << " seed " << seed << ": "
                << (run.reached ? "at the exit, not through it" : "not at the exit") << " after "
                << run.frames << " frames\n"
                << run.log;
        }
}

// One level 1 played with a picture kept every 30 frames under build/test/autoplay/.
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
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Room() == res::room::rLevel && Player(); }, 300)) << Room();
    EXPECT_EQ(Global("currLevel"), 2);
}

// The rows of the tools front (tools/autoplay, which makes the table): one line a level,
// "autoplay <area> <seed> <through> <ropes> <walk search passes> <frames> <seconds>", for the
// areas DELVANIX_AUTOPLAY_AREAS names (comma separated; every area when unset), the seeds
// DELVANIX_AUTOPLAY_FIRST (1 when unset) on, DELVANIX_AUTOPLAY_SEEDS of them (100 when unset).
TEST_F(Autoplay, DISABLED_Table) {
    const char* names = std::getenv("DELVANIX_AUTOPLAY_AREAS");
    const char* count = std::getenv("DELVANIX_AUTOPLAY_SEEDS");
    const char* first = std::getenv("DELVANIX_AUTOPLAY_FIRST");
    const int seeds = count ? std::atoi(count) : 100, from = first ? std::atoi(first) : 1;
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    for (const SArea& area : Areas()) {
        if (names && ("," + std::string(names) + ",").find(std::string(",") + area.name + ",") ==
                         std::string::npos)
            continue;
        for (int seed = from; seed < from + seeds; ++seed) {
            const SLevelRun run = PlayLevel(area, seed, false);
            ASSERT_TRUE(run.made) << area.name << " seed " << seed;
            if (!run.through && std::getenv("DELVANIX_AUTOPLAY_LOG"))
                std::printf("%s seed %d:\n%s", area.name, seed, run.log.c_str());
            std::printf("autoplay %s %d %d %d %d %d %.2f\n", area.name, seed, int(run.through),
                        run.ropes, int(run.walkable), run.frames, run.seconds);
            std::fflush(stdout);
        }
    }
}

}  // namespace
}  // namespace game_test
