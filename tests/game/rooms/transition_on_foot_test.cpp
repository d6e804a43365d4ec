// The seven transition rooms played from a level. Each is reached by a level finished on foot:
// the chat's level jump, typed as a player types it, makes the level, and the autoplayer plays
// it from its entrance to its exit with the player's keys alone; the tally runs to its end on
// its own, the figure walks the floor to the exit, and X starts the next level.
//
// No key sets the seed a level is built from: the game draws it from the run's one generator.
// So before the jump the test seeds that generator (random_set_seed) and keeps the area's
// one-in-N features away by their chance globals, as the autoplayer's own tests do; neither is
// player state, and nothing of the level is touched once it is made.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/run_state.h"
#include "tests/game/autoplay/autoplay.h"
#include "tests/game/autoplay/driver_pad.h"
#include "tests/game/rooms/scene_rooms.h"

namespace game_test {
namespace {

using namespace res::room;

// A level finished on foot and the transition room it leads to.
struct SFinished {
    int level;
    int transition;
    double seed;  // one for which the autoplayer finishes the level on foot
    std::vector<std::pair<const char*, double>> flags;
};

// 100000 keeps a one-in-N feature away.
const std::vector<std::pair<const char*, double>> kMines = {{"probSnakePit", 100000},
                                                            {"noDarkLevel", 1}};
const std::vector<std::pair<const char*, double>> kJungle = {
    {"genBlackMarket", 0}, {"probCemetary", 100000}, {"noDarkLevel", 1}};
const std::vector<std::pair<const char*, double>> kIce = {
    {"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 100000}, {"noDarkLevel", 1}};
const std::vector<std::pair<const char*, double>> kTemple = {
    {"probSacPit", 100000}, {"cityOfGold", 0}, {"noDarkLevel", 1}};

// The cases, with the seeds found by DISABLED_SeedsFinishedOnFoot below.
const std::vector<SFinished>& Finished() {
    static const std::vector<SFinished> cases = {
        {4, rTransition1x, 1, kMines},  {5, rTransition2, 3, kJungle},
        {8, rTransition2x, 1, kJungle}, {9, rTransition3, 2, kIce},
        {12, rTransition3x, 2, kIce},   {13, rTransition4, 5, kTemple}};
    return cases;
}

class TransitionOnFoot : public autoplay::DriverPad<SceneRoomsTest>,
                         public ::testing::WithParamInterface<SFinished> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        DrawFrames(false);  // the pictures draw their own frame
    }
    // The level jump to `level`, and a generated level with the player in it.
    void JumpTo(int level) {
        Say("/level " + std::to_string(level));
        ASSERT_TRUE(Until([&] { return Global("currLevel") == level; }, 100));
        ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 300))
            << Room();
    }

    // The level made from the seed by the chat's level jump, damage switched off once the
    // player stands in it (spikes and lava still kill), and played to its exit and through the
    // door; false when the player did not get through. `log` gets the moves played.
    bool FinishOnFoot(const SFinished& c, double seed, std::string& log) {
        DrawFrames(true);  // typed commands run in the frame's drawing
        Tap(kReturn);
        Type("/level " + std::to_string(c.level));
        for (const auto& [name, value] : c.flags)
            SetGlobal(name, value);
        Call("random_set_seed", {seed});
        Tap(kReturn);
        if (!Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 400))
            return false;
        Wait(20);
        Say("/protect 999999");
        DrawFrames(false);
        const double levelRoom = Room();
        const walk::Spot exit{int(Global("exitX") + 8) / 16, int(Global("exitY") + 8) / 16};
        const autoplay::Outcome outcome = autoplay::PlayTo(*this, exit, kFrameLimit);
        log = outcome.log;
        if (!outcome.reached || outcome.ropes > 0) return false;
        Frame(autoplay::kDoor);
        Frame(0);
        return Until([&] { return Room() != levelRoom; }, 300);
    }

    // In the transition room: every placed figure on the floor, the tally run to its end and
    // the figure out through the exit on the floor on every frame, a picture as `shot`, and X
    // to level `next` in its room.
    void TalliesAndGoesOn(const std::string& shot, int next) {
        EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
        CObjectInstance* tally = First(res::object::oTransition);
        ASSERT_NE(tally, nullptr);
        std::vector<std::string> faults;
        for (int k = 0; k < 900; ++k) {
            for (const std::string& fault : OverAir({res::object::oPDummy}))
                faults.push_back("frame " + std::to_string(k) + ": " + fault);
            if (Read(tally, "drawLoot") == 2 && Read(tally, "moneyCount") == Global("xmoney") &&
                !First(res::object::oPDummy))
                break;
            Step();
        }
        EXPECT_EQ(faults, std::vector<std::string>{});
        EXPECT_EQ(Read(tally, "drawLoot"), 2) << "the tally is complete";
        EXPECT_EQ(First(res::object::oPDummy), nullptr) << "the figure went out through the exit";
        EXPECT_TRUE(Screenshot(shot));
        Tap(kAction);
        // A lake level of the jungle has a room of its own.
        const int room = next >= 9 && next < 13 ? rLevel2 : rLevel;
        ASSERT_TRUE(Until([&] { return Room() == room || Room() == rLevel3; }, 100)) << Room();
        ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 300));
        EXPECT_EQ(Global("currLevel"), next) << "level " << next << " started";
    }

    static constexpr int kFrameLimit = 5400;  // three minutes of play
};

TEST_F(TransitionOnFoot, EachTransitionRoomTalliesAndXStartsTheNextLevel) {
    struct SCase {
        int finished;  // the level just finished
        int room;
        const char* name;
    };
    // Which room follows which level, as the level's completion chooses it.
    const SCase cases[] = {{1, rTransition1, "rTransition1"}, {4, rTransition1x, "rTransition1x"},
                           {5, rTransition2, "rTransition2"}, {8, rTransition2x, "rTransition2x"},
                           {9, rTransition3, "rTransition3"}, {12, rTransition3x, "rTransition3x"},
                           {13, rTransition4, "rTransition4"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int next = c.finished + 1;
        ASSERT_NO_FATAL_FAILURE(JumpTo(next));
        ASSERT_NO_FATAL_FAILURE(EnterRoom(c.room));
        ASSERT_NO_FATAL_FAILURE(TalliesAndGoesOn(c.name, next));
    }
}

// The level of the case finished on foot from its fixed seed; the transition room the level
// leads to tallies it, the figure walks its floor out through the exit, and X starts the next
// level.
TEST_P(TransitionOnFoot, ALevelFinishedOnFootLeadsThroughTheTransitionToTheNext) {
    const SFinished& c = GetParam();
    std::string log;
    ASSERT_TRUE(FinishOnFoot(c, c.seed, log)) << "level " << c.level << " seed " << c.seed << "\n"
                                              << log;
    ASSERT_TRUE(UntilRoom(c.transition, 60)) << Room();
    ASSERT_NO_FATAL_FAILURE(
        TalliesAndGoesOn("transition-after-level" + std::to_string(c.level), c.level + 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, TransitionOnFoot, ::testing::ValuesIn(Finished()),
                         [](const ::testing::TestParamInfo<SFinished>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The chat opened in the transition room draws the players' strips over the tally, the item
// each carried out of the level among them; a hurt player's level jumps typed there and in the
// levels they lead to go on drawing every frame (reading the carried items before any was
// recorded once ended the game with a fatal error).
TEST_F(TransitionOnFoot, TheChatOpenedAfterALevelDrawsAndItsLevelJumpsGoOn) {
    ASSERT_NO_FATAL_FAILURE(FinishACustomLevel());
    DrawFrames(true);
    Wait(30);
    Say("/life 1");
    Tap(kReturn);
    Type("/level 3");
    Wait(5);
    EXPECT_TRUE(Screenshot("rTransition1_chat"));
    Tap(kReturn);
    ASSERT_TRUE(Until([&] { return Room() == rLevel && Player(); }, 300)) << Room();
    EXPECT_EQ(Global("currLevel"), 3);
    EXPECT_LE(CallScript("scrPlayerLife", Player(), {1}), 1) << "the player is hurt";
    for (const int level : {9, 2}) {
        Say("/level " + std::to_string(level));
        ASSERT_TRUE(Until([&] { return Global("currLevel") == level; }, 300));
        Wait(30);
    }
    EXPECT_TRUE(g_RunGlobals.running) << "the game still runs";
}

// Whether the autoplayer finishes a case's level on foot from a seed, for choosing the cases'
// seeds: DELVANIX_SEEDS_LEVEL (one of the cases' levels) and DELVANIX_SEEDS_SEED. One seed a
// run: a level made after another one in the same game draws from a generator that the frames
// in between have moved on, so only a level made from the title is the one the case plays.
TEST_F(TransitionOnFoot, DISABLED_SeedFinishedOnFoot) {
    const char* level = std::getenv("DELVANIX_SEEDS_LEVEL");
    const char* seed = std::getenv("DELVANIX_SEEDS_SEED");
    ASSERT_TRUE(level && seed);
    for (const SFinished& c : Finished())
        if (c.level == std::atoi(level)) {
            std::string log;
            const bool through = FinishOnFoot(c, std::atof(seed), log);
            std::printf("level %d seed %s: %s\n", c.level, seed, through ? "on foot" : "not");
            if (!through && std::getenv("DELVANIX_AUTOPLAY_LOG")) std::printf("%s", log.c_str());
        }
}

}  // namespace
}  // namespace game_test
