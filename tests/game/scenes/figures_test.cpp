// The scripted figures: the score screen's hero falling in, waiting for the treasure and handing
// over; two players' figures side by side; the title's arrival turning into the player and the
// leaver signalling the fade; the custom ending's standing figure.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The figures are driven by their status: the tests wait for a status or an object to appear, then
// compare positions. Sounds and music are stubbed and counted.
class Figures : public RunStateRoom {
protected:
    void SetUp() override {
        StubScript("playSound");
        StubScript("playSoundAt");
        StubScript("playMusic");
    }
    // The score room with a strip of sand from x 64 to 240 at y 208.
    void ScoreRoom(std::vector<SPackInstance> extra = {}) {
        // Twelve blocks of 16 px, the last at 64 + 16 * 11 = 240. Their ids run from 300010 to
        // 300021, clear of the two objects above.
        std::vector<SPackInstance> placed = {{0, 0, oEnd3, 300000}, {48, 16, oMenuTop, 300001}};
        for (int k = 0; k < 12; ++k)
            placed.push_back({64 + 16 * k, 208, oDesert2, 300010 + k});
        for (const SPackInstance& each : extra)
            placed.push_back(each);
        StartIn(res::room::rEnd3, placed);
    }
    // Returns the number of steps taken, or -1 at the limit, so callers test for more than 0. The
    // condition is first tried after a step: one that already holds gives 1, not 0.
    int Frames_Until(const std::function<bool()>& done, int limit) {
        for (int k = 1; k <= limit; ++k) {
            Frames(1);
            if (done()) return k;
        }
        return -1;
    }
};

TEST_F(Figures, TheScoreScreensHeroLandsWaitsForTheTreasureJumpsAndHandsOver) {
    ScoreRoom();
    CObjectInstance* score = First(oEnd3);
    // The score screen brings the hero itself; nothing in the placed list is a figure.
    ASSERT_GT(Frames_Until([&] { return InstanceCount(oPDummy2) == 1; }, 60), 0);
    CObjectInstance* hero = First(oPDummy2);
    EXPECT_EQ(GetReal(hero, "x"), 144);
    EXPECT_EQ(GetReal(hero, "dp_index"), 0);
    ASSERT_GT(Frames_Until([&] { return GetReal(hero, "status") == 2; }, 60), 0);
    // Kept as the ground level: the hero must be at this height while waiting and again after the
    // jump.
    const double landed = GetReal(hero, "y");
    EXPECT_EQ(InstanceCount(oPoof), 2);
    EXPECT_EQ(GetReal(First(oMenuTop), "visible"), 0);
    // Until a treasure exists and has landed the hero keeps waiting.
    Frames(60);
    EXPECT_EQ(GetReal(hero, "status"), 2);
    EXPECT_EQ(GetReal(hero, "y"), landed);
    // The treasure comes between 61 and 80 steps after the landing, so the wait above was spent
    // without one.
    ASSERT_GT(Frames_Until([&] { return InstanceCount(oBigTreasure) == 1; }, 20), 0);
    ASSERT_GT(Frames_Until([&] { return GetReal(hero, "status") == 4; }, 300), 0);
    EXPECT_EQ(GetReal(hero, "facing"), 1);
    EXPECT_EQ(GetReal(hero, "y"), landed);
    EXPECT_EQ(GetReal(First(oMenuTop), "visible"), 1);
    EXPECT_EQ(GetReal(score, "drawStatus"), 0);
    // The exact delay from the hand-over to the first line, counted from the step on which the
    // hero reached status 4.
    EXPECT_EQ(Frames_Until([&] { return GetReal(score, "drawStatus") == 1; }, 60), 50);
    int victory = 0;
    for (const SStubCall& call : StubCalls())
        victory += call.script == "playMusic" &&
                   call.arguments.at(0) == GetGlobalReal("musVictory") && call.arguments.at(1) == 0;
    EXPECT_EQ(victory, 1);
}

// The room's sand is what the hero lands on, and the hero is the one the score screen brings.
TEST_F(Figures, TheScoreRoomAsBuiltBringsOneHeroWhoLandsAndStartsTheFirstLine) {
    // Unlike the test above, this uses the room's own objects, so it also fails if the sand does
    // not lie under the hero's fall.
    StartIn(res::room::rEnd3);
    CObjectInstance* score = First(oEnd3);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(InstanceCount(oPDummy2), 0);
    EXPECT_GT(Frames_Until([&] { return GetReal(score, "drawStatus") == 1; }, 600), 0);
    EXPECT_EQ(InstanceCount(oPDummy2), 1);
    EXPECT_EQ(GetReal(First(oMenuTop), "visible"), 1);
}

// The last two columns are the x of player 0 and player 1. With oPDummy2 the first to exit stands
// at the placed 144 and the other 16 to the left. With oPDummy6 player 0 keeps the placed 24, and
// player 1 stands 8 to the right if first out, else 8 to the left.
TEST_F(Figures, TwoPlayersFiguresStandSideBySideTheFirstToExitOnThePlacedSpot) {
    struct {
        int object;
        double firstToExit, first, second;
    } const cases[] = {{oPDummy2, 1, 128, 144},
                       {oPDummy2, 0, 144, 128},
                       {oPDummy6, 1, 24, 32},
                       {oPDummy6, 0, 24, 16}};
    for (const auto& c : cases) {
        StartIn(res::room::rEnd3, std::vector<SPackInstance>{});
        // Both globals must be set before Create, because the figure brings its partner and takes
        // its spot when it is created: one Create gives two figures.
        SetGlobal("dp_single", 0);
        SetGlobal("firstToExit", c.firstToExit);
        Create(c.object, c.object == oPDummy2 ? 144 : 24, 100);
        ASSERT_EQ(InstanceCount(c.object), 2);
        double x[2] = {};
        for (int k = 0; k < 2; ++k) {
            CObjectInstance* figure =
                gm::Instance(int32_t(CallReal("instance_find", {double(c.object), double(k)})));
            ASSERT_NE(figure, nullptr);
            // The player number decides the slot, so the order of creation does not matter. The
            // figure's index counts from 1, its dp_index from 0.
            const int number = int(GetReal(figure, "playerNum"));
            EXPECT_EQ(GetReal(figure, "dp_index"), number);
            EXPECT_EQ(GetReal(figure, "index"), number + 1);
            x[number] = GetReal(figure, "x");
        }
        EXPECT_EQ(x[0], c.first) << c.object << " " << c.firstToExit;
        EXPECT_EQ(x[1], c.second) << c.object << " " << c.firstToExit;
        Stop();
    }
}

TEST_F(Figures, TheTitleArrivalLowDownBecomesThePlayerFacingLeftOnItsFirstStep) {
    StartIn(res::room::rTitle, std::vector<SPackInstance>{});
    Create(oPDummy4, 600, 190);
    // One step is enough at this height. The player takes over the x unchanged and stands at 184,
    // six pixels above the figure's 190.
    Frames(1);
    EXPECT_EQ(InstanceCount(oPDummy4), 0);
    CObjectInstance* player = First(oPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(GetReal(player, "x"), 600);
    EXPECT_EQ(GetReal(player, "y"), 184);
    EXPECT_EQ(GetReal(player, "facing"), 18);
}

TEST_F(Figures, TheLeaverRisesAPixelAStepAndSignalsTheTitleOnceAboveIt) {
    StartIn(res::room::rTitle);
    CObjectInstance* title = First(oTitle);
    ASSERT_NE(title, nullptr);
    CObjectInstance* leaver = Create(oPDummy5, 100, -30);
    EXPECT_EQ(GetReal(leaver, "sprite_index"), res::sprite::sClimbUp2);
    // Two steps lead from -30 to -32, which does not signal yet; the third, going beyond -32,
    // starts the title's fade.
    Frames(2);
    EXPECT_EQ(GetReal(leaver, "y"), -32);
    EXPECT_EQ(GetReal(title, "fadeOut"), 0);
    Frames(1);
    EXPECT_EQ(GetReal(title, "fadeOut"), 1);
}

}  // namespace
}  // namespace game_test
