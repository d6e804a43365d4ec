// The seven transition rooms played from a level. Each is reached by a level finished on foot:
// the chat's level jump, typed as a player types it, makes the level, and the autoplayer plays
// it from its entrance to its exit with the player's keys alone; the tally runs to its end on
// its own, the figure walks the floor to the exit, and X starts the next level.
//
// No key sets the seed a level is built from: the game draws it from the run's one generator.
// So before the jump the test seeds that generator (random_set_seed) and keeps the area's
// one-in-N features away by their chance globals, as the autoplayer's own tests do; neither is
// player state, and nothing of the level is touched once it is made.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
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
        {12, rTransition3x, 2, kIce},   {13, rTransition4, 2, kTemple}};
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

    // The level made from the seed by the chat's level jump, with the player in it and damage
    // switched off (spikes and lava still kill); false when no level came.
    bool MakeLevel(const SFinished& c, double seed) {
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
        return true;
    }
    // Played on foot to the tile `goal`, with no rope; `log` gets the moves played.
    bool PlayOnFootTo(walk::Spot goal, std::string& log) {
        const autoplay::Outcome outcome = autoplay::PlayTo(*this, goal, kFrameLimit);
        log += outcome.log;
        return outcome.reached && outcome.ropes == 0;
    }
    walk::Spot Exit() { return {int(Global("exitX") + 8) / 16, int(Global("exitY") + 8) / 16}; }
    // From where the player stands to the level's exit and through the door; false when the
    // player did not get through. A stun at the door (a rock, an arrow) is waited out and the
    // door tried again, as a player does.
    bool LeaveOnFoot(std::string& log) {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (PlayOnFootTo(Exit(), log) && ThroughTheDoor()) return true;
        return false;
    }
    // The door button pressed where the player stands, once the player can: true once the game
    // is in another room.
    bool ThroughTheDoor() {
        const double levelRoom = Room();
        Until([&] { return !Player() || Read(Player(), "stunned") < 0.5; }, 300);
        Frame(autoplay::kDoor);
        Frame(0);
        return Until([&] { return Room() != levelRoom; }, 300);
    }
    // Frames until `done` answers true, at most `frames`; on each, the figures of these objects
    // that stand over air are added to overAir_.
    bool Watch(std::initializer_list<int> figures, int frames, const std::function<bool()>& done) {
        for (int k = 0; k < frames; ++k) {
            for (const std::string& fault : OverAir(figures))
                overAir_.push_back("frame " + std::to_string(k) + ": " + fault);
            if (done()) return true;
            Step();
        }
        return false;
    }
    std::vector<std::string> overAir_;
    // The chat's lines count down their time in its drawing, so with drawing off the level
    // jump's replies would stay over the transition room's lines: drawn frames at the level's
    // entrance let them fade, as they do for a player.
    void LetTheChatFade() {
        DrawFrames(true);
        Wait(kChatLineFrames);
        DrawFrames(false);
    }
    static constexpr int kChatLineFrames = 150;
    bool FinishOnFoot(const SFinished& c, double seed, std::string& log) {
        return MakeLevel(c, seed) && LeaveOnFoot(log);
    }
    // The level's free damsel carried out through the exit: walked to and taken up, and taken
    // up again where she was let go on the way (a crawl over a ledge into a hang lets go of
    // her, and so does a stun); false when she did not get out with the player.
    bool CarryTheDamselOut(std::string& log) {
        constexpr double kDuckToHang = 24;
        for (int take = 0; take < 6; ++take) {
            Until([&] { return !Player() || Read(Player(), "state") != kDuckToHang; }, 60);
            if (!TakeTheDamsel(log)) return false;
            carrying_ = true;
            const bool there = PlayOnFootTo(Exit(), log);
            carrying_ = false;
            if (there && Global("xdamsels") >= 1) return ThroughTheDoor() || LeaveOnFoot(log);
            log += "let go of her at " + std::to_string(PlayerX()) + ", " +
                   std::to_string(PlayerY()) + "\n";
        }
        return false;
    }
    // The level's free damsel walked to and taken up; false when it has none or she is not in
    // the player's hands.
    bool TakeTheDamsel(std::string& log) {
        using res::object::oDamsel;
        // She may have run on by the time the player gets there: walked to where she is then.
        for (int reach = 0; reach < 3; ++reach) {
            CObjectInstance* damsel = First(oDamsel);
            if (!damsel || Read(damsel, "forSale") > 0.5 || Read(damsel, "hp") <= 0) return false;
            // A stunned player takes nothing up: the stun wears off first. A falling damsel is
            // met where she lands.
            Until([&] { return !Player() || Read(Player(), "stunned") < 0.5; }, 300);
            Until(
                [&] {
                    return std::fabs(ReadOn(oDamsel, "xVel")) < 0.01 &&
                           std::fabs(ReadOn(oDamsel, "yVel")) < 0.01;
                },
                90);
            const walk::Spot at{int(Read(damsel, "x")) / 16, int(Read(damsel, "y")) / 16};
            if (!PlayOnFootTo(at, log)) return false;
            PickUp();
            if (ReadOn(oDamsel, "held") > 0.5) return true;
        }
        return false;
    }

    // In the transition room: every placed figure on the floor, the tally run to its end and
    // the figure out through the exit on the floor on every frame, a picture as `shot`, and X
    // to level `next` in its room.
    void TalliesAndGoesOn(const std::string& shot, int next) {
        EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
        CObjectInstance* tally = First(res::object::oTransition);
        ASSERT_NE(tally, nullptr);
        overAir_.clear();
        Watch({res::object::oPDummy}, 900, [&] {
            return Read(tally, "drawLoot") == 2 && Read(tally, "moneyCount") == Global("xmoney") &&
                   !First(res::object::oPDummy);
        });
        EXPECT_EQ(overAir_, std::vector<std::string>{});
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

    // While the damsel is carried, the autoplayer sees no player once she is out of the hands
    // unsaved (a crawl over a ledge lets go of what the hands hold, and so does a stun), so
    // that it stops there. Carried onto the exit she is saved and walks in by herself.
    autoplay::Body Read() override {
        if (carrying_ && Global("xdamsels") < 1 && !(ReadOn(res::object::oDamsel, "held") > 0.5))
            return {};
        return DriverPad::Read();
    }
    using DriverPad::Read;
    bool carrying_ = false;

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

// A damsel carried out of a level kisses the player's figure in the transition room. Level 1
// of seed 46, whose damsel stands where the autoplayer walks to her and carries her on foot to
// the exit (taking her up again wherever she is let go on the way). In the transition room
// she stands on the floor, the figure stops in front of her and she kisses it, "MY HERO!" is
// drawn once the kiss is over, and the room's end gives the player one life more.
TEST_F(TransitionOnFoot, ADamselCarriedOutKissesTheFigureAndGivesALife) {
    using namespace res::object;
    const SFinished level1{1, rTransition1, 46, kMines};
    std::string log;
    ASSERT_TRUE(MakeLevel(level1, level1.seed));
    LetTheChatFade();
    ASSERT_NE(First(oDamsel), nullptr) << "the level has its damsel";
    ASSERT_TRUE(CarryTheDamselOut(log)) << log;
    ASSERT_TRUE(UntilRoom(rTransition1, 60)) << Room();
    CObjectInstance* damsel = First(oDamselKiss);
    ASSERT_NE(damsel, nullptr) << "the rescued damsel waits";
    EXPECT_EQ(Read(damsel, "x"), 184);
    EXPECT_EQ(Read(damsel, "y"), 184);
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    const double lives = CallScript("scrPlayerLife", First(oTransition), {1});

    const std::initializer_list<int> figures = {oPDummy, oDamselKiss};
    constexpr double kStopped = 99;
    ASSERT_TRUE(Watch(figures, 200, [&] { return ReadOn(oPDummy, "status") == kStopped; }))
        << "the figure came to her";
    EXPECT_EQ(Read(damsel, "sprite_index"), Read(damsel, "sprKiss")) << "and she kisses it";
    EXPECT_EQ(Read(damsel, "kissed"), 0);
    // The "MY HERO!" line, 8 letters from x 128 at y 216, in white.
    const auto thanks = [&](const std::string& shot) {
        return ColourShare(shot, 0xffffff, 128, 216, 192, 224);
    };
    Watch(figures, 8, [] { return false; });
    EXPECT_TRUE(Screenshot("rTransition1_kiss"));
    EXPECT_EQ(thanks("rTransition1_kiss"), 0) << "no thanks during the kiss";
    ASSERT_TRUE(Watch(figures, 60, [&] { return Read(damsel, "kissed") == 1; }))
        << "the kiss ended";
    EXPECT_EQ(Read(damsel, "sprite_index"), Read(damsel, "sprWait"));
    EXPECT_TRUE(Screenshot("rTransition1_my_hero"));
    EXPECT_GT(thanks("rTransition1_my_hero"), 0.05) << "MY HERO! is drawn";
    EXPECT_TRUE(Watch(figures, 400, [&] { return First(oPDummy) == nullptr; }))
        << "the figure walked on out through the exit";
    EXPECT_EQ(overAir_, std::vector<std::string>{});

    CObjectInstance* tally = First(oTransition);
    ASSERT_TRUE(Until(
        [&] {
            return Read(tally, "drawLoot") == 2 && Read(tally, "moneyCount") == Global("xmoney");
        },
        600));
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Room() == rLevel && Player(); }, 300)) << Room();
    EXPECT_EQ(CallScript("scrPlayerLife", Player(), {1}), lives + 1) << "the kiss's life";
}

// The tunnel man comes as a player brings him. The push block shoved onto the high-score
// room's button clears the records, which makes both shortcuts payable again at one above
// their price; so the first pass through rTransition1x only lowers the first price to the
// full one, and the second shows him. Both passes are level 4 of seed 1 finished on foot, the
// second typed in the first's transition room. He stands on the floor, the figure stops at
// him, X advances his lines, Up and Down choose the donation, and X pays it out of the money
// and lets the figure go.
TEST_F(TransitionOnFoot, TheTunnelManComesOnTheSecondPassAndTakesADonation) {
    using namespace res::object;
    Stop();
    ASSERT_NO_FATAL_FAILURE(ToScores());
    EXPECT_EQ(Global("tunnel1"), 0) << "every shortcut is open at the start";
    Hold(kRight);
    ASSERT_TRUE(Until([&] { return ReadOn(oButtonHighscore, "pushed") > 0.5; }, 600)) << PlayerX();
    Release(kRight);
    ASSERT_TRUE(Until([&] { return Global("tunnel1") == 100001; }, 60)) << Global("tunnel1");
    EXPECT_EQ(Global("tunnel2"), 200001);
    // Back along the walkway, up onto the step and out through the title's door.
    ASSERT_TRUE(WalkTo(60));
    Hold(kLeft);
    Tap(kJump, kFullJump);
    ASSERT_TRUE(Until([&] { return PlayerX() <= 44 && OnGround(); }, 60)) << PlayerX();
    Release(kLeft);
    ASSERT_TRUE(EnterDoorAt(40, rTitle)) << Room();

    const SFinished level4 = Finished().front();
    std::string log;
    ASSERT_TRUE(FinishOnFoot(level4, level4.seed, log)) << log;
    ASSERT_TRUE(UntilRoom(rTransition1x, 60)) << Room();
    EXPECT_EQ(InstanceCount(oTunnelMan), 0) << "the first pass after the reset";
    EXPECT_EQ(Global("tunnel1"), 100000);

    ASSERT_TRUE(MakeLevel(level4, level4.seed));
    LetTheChatFade();
    ASSERT_TRUE(LeaveOnFoot(log)) << log;
    ASSERT_TRUE(UntilRoom(rTransition1x, 60)) << Room();
    CObjectInstance* man = First(oTunnelMan);
    ASSERT_NE(man, nullptr) << "the second pass";
    EXPECT_EQ(Read(man, "x"), 104);
    EXPECT_EQ(Read(man, "y"), 184);
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    const std::initializer_list<int> figures = {oPDummy, oTunnelMan};
    ASSERT_TRUE(Watch(figures, 200, [&] { return Read(man, "talk") == 1; })) << "the figure came";
    EXPECT_EQ(ReadOn(oPDummy, "status"), 99) << "and stopped at him";
    Watch(figures, 5, [] { return false; });
    EXPECT_TRUE(Screenshot("rTransition1x_tunnel_man"));

    Tap(kAction);
    EXPECT_EQ(Read(man, "talk"), 2) << "X asks for the money";
    const double money = Global("money");
    ASSERT_GE(money, 500) << "the two levels' loot";
    // Up held: nothing for 20 frames, then 100 a frame; the press itself offers 100.
    Hold(kUp);
    Watch(figures, 24, [] { return false; });
    Release(kUp);
    Step();
    EXPECT_EQ(Read(man, "donate"), 500);
    Tap(kDown);  // one press takes back 100
    const double donate = Read(man, "donate");
    EXPECT_EQ(donate, 400);
    EXPECT_TRUE(Screenshot("rTransition1x_donation"));
    // X pays, and the tally that the first X hurried is completed by this one.
    Tap(kAction);
    EXPECT_EQ(Read(man, "talk"), 3) << "part of the price paid";
    EXPECT_EQ(ReadOn(oPDummy, "status"), 0) << "the figure is let go";
    EXPECT_EQ(Global("money"), money - donate);
    EXPECT_EQ(Global("tunnel1"), 100000 - donate);
    EXPECT_TRUE(Watch(figures, 300, [&] { return First(oPDummy) == nullptr; }))
        << "the figure walked on out through the exit";
    EXPECT_EQ(Room(), rTransition1x);
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Room() == rLevel && Player(); }, 300)) << Room();
    EXPECT_EQ(Global("currLevel"), 5);
    EXPECT_EQ(Global("tunnel1"), 100000 - donate) << "the price still owed";
    EXPECT_EQ(overAir_, std::vector<std::string>{});
}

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

// Seeds whose level's damsel the autoplayer carries out on foot, for choosing the damsel's
// case: DELVANIX_SEEDS_LEVEL (a mines level, 1 to 4), seeds DELVANIX_SEEDS_FIRST on,
// DELVANIX_SEEDS_COUNT of them, each from a fresh boot.
TEST_F(TransitionOnFoot, DISABLED_DamselSeedsCarriedOut) {
    const char* level = std::getenv("DELVANIX_SEEDS_LEVEL");
    const char* first = std::getenv("DELVANIX_SEEDS_FIRST");
    const char* count = std::getenv("DELVANIX_SEEDS_COUNT");
    ASSERT_TRUE(level && first && count);
    for (int seed = std::atoi(first); seed < std::atoi(first) + std::atoi(count); ++seed) {
        if (seed != std::atoi(first)) {
            Stop();
            ASSERT_NO_FATAL_FAILURE(BootToTitle());
            DrawFrames(false);
        }
        std::string log;
        const SFinished c{std::atoi(level), rTransition1, double(seed), kMines};
        const bool made = MakeLevel(c, seed);
        const bool has = made && First(res::object::oDamsel) != nullptr;
        const bool out = has && CarryTheDamselOut(log) &&
                         Until([&] { return First(res::object::oDamselKiss) != nullptr; }, 5);
        std::printf("damsel level %s seed %d: %s\n", level, seed,
                    out   ? "carried out"
                    : has ? "not out"
                          : "none");
        std::fflush(stdout);
        if (!out && std::getenv("DELVANIX_AUTOPLAY_LOG")) std::printf("%s", log.c_str());
    }
}

}  // namespace
}  // namespace game_test
