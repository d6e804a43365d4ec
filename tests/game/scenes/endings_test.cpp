// The ending rooms: the escape's late skip, shake and pan and the ball and chain, the
// volcano's silhouettes and skip, the exit door after the boss, and the score screens' stages,
// count-up, bonus, rows and closing line.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Pad button numbers for Press. Either one counts as the press that moves an ending on, so the
// tests use both.
constexpr int kAttackButton = 6, kStartButton = 0;

class Endings : public RunStateRoom {
protected:
    // Three players, and presses in frames one after another: the stand-in's.
    Endings() { controller = EController::kStandIn; }
    double Room() { return GetReal(Dp(), "room"); }
    // A recorded line is the position and the text together: "64 72 $50000" is $50000 drawn at x
    // 64, y 72. The match is exact, and Record must have been called before the frame that draws.
    bool Drew(const std::string& text) {
        for (const std::string& line : Texts())
            if (line == text) return true;
        return false;
    }
    // A score screen alone in its room, at a stage.
    CObjectInstance* ScoreAt(int room, int object, double stage, double money) {
        StubScript("playSound");
        StubScript("playMusic");
        StartIn(room, std::vector<SPackInstance>{{0, 0, object, 300000}});
        SetGlobal("money", money);
        CObjectInstance* score = First(object);
        // The stage is written after the room has started, so it replaces the one the screen began
        // with. Alarm 0 is then switched off with -1 (value first, then index), or it could move
        // the stage on during the test.
        Set(score, "drawStatus", stage);
        Set(score, "alarm", -1, 0);
        return score;
    }
};

TEST_F(Endings, TheEscapeTakesNoPressInItsFirstFiftyStepsAndTheFiftyFirstSkips) {
    StartIn(res::room::rEnd);
    CObjectInstance* escape = First(oEnd);
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(GetReal(First(oPDummy), "status"), 2);
    EXPECT_EQ(InstanceCount(oBall2), 0);
    // Press runs the frames itself, which is why the loop has no Frames call. A press is tried for
    // every timer value below 50 and none may leave the room.
    while (GetReal(escape, "timer") < 50) {
        Press(0, kAttackButton);
        ASSERT_EQ(Room(), res::room::rEnd) << "step " << GetReal(escape, "timer");
    }
    EXPECT_EQ(GetReal(escape, "timer"), 50);
    EXPECT_EQ(GetReal(escape, "view_xview", 0), 50);  // one pixel of pan per step
    // The timer stands at 50, so this press falls on the fifty-first step, the first that accepts
    // one.
    Press(0, kStartButton);
    EXPECT_EQ(Room(), res::room::rEnd3);
    EXPECT_EQ(GetGlobalReal("gameStart"), 0);
}

TEST_F(Endings, TheEscapeShakesEveryPlayersViewOnAlternateStepsAndChainsAPunishedHero) {
    dp.players = 3;
    StartRun();
    // The punishment and the shake are set between the start of the run and the room change, so
    // they are in place when the escape's objects are created. A punishment of 2 gives one ball
    // and four chain links.
    SetGlobal("kaliPunish", 2);
    SetGlobal("shake", 4);
    GoTo(res::room::rEnd);
    EXPECT_EQ(InstanceCount(oBall2), 1);
    EXPECT_EQ(InstanceCount(oChain2), 4);
    CObjectInstance* escape = First(oEnd);
    // Four steps of shake, each view drawn its own drop of 1 to 8 on alternate steps.
    int down = 0;
    // Any value but zero works here: it makes the check demand an undropped view on the first
    // step. The steps then go 0, drop, 0, drop, which gives the two drops counted below.
    double last = -1;
    for (int k = 0; k < 5; ++k) {
        Frames(1);
        const double y = GetReal(escape, "view_yview", 0);
        EXPECT_NE(y == 0, last == 0) << "step " << k;
        last = y;
        for (int view = 0; view < 3; ++view) {
            const double each = GetReal(escape, "view_yview", view);
            // The views share the rhythm but not the amount: when view 0 is level the others are
            // too, and when it is dropped each has some drop from 1 to 8.
            EXPECT_TRUE(y == 0 ? each == 0 : each >= 1 && each <= 8) << "view " << view;
        }
        down += y != 0;
        if (GetGlobalReal("shake") == 0) break;
    }
    EXPECT_EQ(down, 2);
    EXPECT_EQ(GetGlobalReal("shake"), 0);
    // One step after the shake has run out the view must be level again, not left at its last
    // drop.
    Frames(1);
    EXPECT_EQ(GetReal(escape, "view_yview", 0), 0);
    EXPECT_EQ(GetReal(escape, "view_xview", 2), GetReal(escape, "view_xview", 0));
}

TEST_F(Endings, TheVolcanoThrowsTheHeroThenTheTreasureAndCanBeSkippedAtOnce) {
    StartIn(res::room::rEnd2);
    int steps = 0;
    for (; steps < 60 && InstanceCount(oPlayerSil) == 0; ++steps)
        Frames(1);
    // The loop stops on the step the hero appears, so the count is the exact delay. The treasure
    // follows 29 steps later, on step 79.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(InstanceCount(oTreasureSil), 0);
    EXPECT_GT(InstanceCount(oVolcanoFlame), 0);
    // Alarm 1, set by alarm 0, counts its first step in the same alarm stage.
    Frames(28);
    EXPECT_EQ(InstanceCount(oTreasureSil), 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oTreasureSil), 1);
    Press(0, kAttackButton);
    EXPECT_EQ(Room(), res::room::rEnd3);
}

TEST_F(Endings, TheBossControllerOpensTheExitOnceTheBossIsBeaten) {
    StubScript("playSound");
    StartIn(res::room::rRorir,
            std::vector<SPackInstance>{{48, 0, oFinalBoss, 300000}, {640, 544, oEntrance, 300001}});
    CObjectInstance* boss = First(oFinalBoss);
    // A few steps with the boss alive show that the door does not open merely because the
    // controller is running.
    Frames(3);
    EXPECT_EQ(InstanceCount(oXEnd), 0);
    Set(boss, "rorirDead", 1);
    Frames(3);
    // The entrance is replaced, not joined, by the exit, which takes over its position of 640,
    // 544.
    EXPECT_EQ(InstanceCount(oEntrance), 0);
    ASSERT_EQ(InstanceCount(oXEnd), 1);
    EXPECT_EQ(GetReal(First(oXEnd), "x"), 640);
    EXPECT_EQ(GetReal(First(oXEnd), "y"), 544);
}

TEST_F(Endings, AScoreOf150CountsBy100ThenTheRest) {
    // Stage 3 is the one that counts. From 0 the first step adds 100; 50 are then left, less than
    // a full hundred, so the second step adds just those and lands on 150 without overshooting.
    CObjectInstance* score = ScoreAt(res::room::rEnd3, oEnd3, 3, 150);
    Frames(1);
    EXPECT_EQ(GetReal(score, "moneyCount"), 100);
    Frames(1);
    EXPECT_EQ(GetReal(score, "moneyCount"), 150);
}

TEST_F(Endings, AScoreOfNothingGetsTheBonus50StepsAfterTheCountAndShows50000) {
    CObjectInstance* score = ScoreAt(res::room::rEnd3, oEnd3, 2, 0);
    // An alarm of 1 runs out on the next step, so stage 3 begins at a known moment and the 50
    // steps can be counted from there.
    Set(score, "alarm", 1, 2);
    Frames(1);
    ASSERT_EQ(GetReal(score, "drawStatus"), 3);
    Frames(49);
    EXPECT_EQ(GetReal(score, "drawStatus"), 3);
    // Recording starts just before the step that grants the bonus, so the amount found must have
    // been drawn in that same step.
    Record({"draw_text"});
    Frames(1);
    EXPECT_EQ(GetReal(score, "drawStatus"), 4);
    EXPECT_EQ(GetGlobalReal("money"), 50000);
    EXPECT_TRUE(Drew("64 72 $50000"));
}

TEST_F(Endings, RowsComeOneAStageAndDeathsShowOnlyWithLivesInPlay) {
    CObjectInstance* score = ScoreAt(res::room::rEnd3, oEnd3, 5, 0);
    SetGlobal("kills", 7);
    Record({"draw_text"});
    Frames(1);
    EXPECT_FALSE(Drew("64 88 Deaths: "));
    EXPECT_TRUE(Drew("64 96 Time: "));
    EXPECT_FALSE(Drew("64 104 Kills: "));
    // A non-zero jackLives is what lets the deaths row appear; its value then comes from
    // jackTries.
    SetGlobal("jackLives", 1);
    SetGlobal("jackTries", 2);
    Set(score, "drawStatus", 6);
    // Cleared so that a match below can only come from the stage 6 frame, not from the rows
    // recorded at stage 5.
    Recorded().clear();
    Frames(1);
    EXPECT_TRUE(Drew("128 88 2"));
    EXPECT_TRUE(Drew("128 104 7"));
    EXPECT_FALSE(Drew("64 112 Saves: "));
}

TEST_F(Endings, APressAtTheLastStageFinishesTheCountOrFadesAndThenGoesToTheCredits) {
    CObjectInstance* score = ScoreAt(res::room::rEnd3, oEnd3, 7, 0);
    // Raised after the screen has started with 0, so the shown count lags behind. The first press
    // spends itself on catching up and must not start the fade as well; the second one starts it.
    SetGlobal("money", 5000);
    Press(0, kAttackButton);  // money grew past the shown score: the count finishes
    EXPECT_EQ(GetReal(score, "moneyCount"), 5000);
    EXPECT_EQ(GetReal(score, "fadeOut"), 0);
    Press(0, kAttackButton);
    EXPECT_EQ(GetReal(score, "fadeOut"), 1);
    // The stage holds for nine more steps and changes on the tenth; the press that leaves for the
    // credits is made after that.
    Frames(9);
    EXPECT_EQ(GetReal(score, "drawStatus"), 7);
    Frames(1);
    EXPECT_EQ(GetReal(score, "drawStatus"), 8);
    Press(0, kStartButton);
    EXPECT_EQ(Room(), res::room::rCredits2);
}

TEST_F(Endings, TheClosingLineHasOneHeroAloneAndHeroesTogether) {
    // The flag chooses the wording at the last stage. Each pass needs its own run, hence the Stop
    // at the end.
    for (double single : {1.0, 0.0}) {
        CObjectInstance* score = ScoreAt(res::room::rEnd3, oEnd3, 8, 0);
        SetGlobal("dp_single", single);
        Record({"draw_text"});
        Frames(1);
        EXPECT_TRUE(Drew(single ? "160 116 YOU SHALL BE REMEMBERED AS A HERO."
                                : "160 116 YOU SHALL BE REMEMBERED AS HEROES."));
        (void)score;
        Stop();
    }
}

TEST_F(Endings, TheCustomEndingShowsItsBoxAtOnceItsRowsInTurnAndReturnsToTheHighScores) {
    StubScript("playSound");
    StubScript("playMusic");
    // Stubbed so that the call is recorded and can be counted at the end.
    StubScript("scrClearGlobals");
    StartIn(res::room::rEndCustom);
    CObjectInstance* score = First(oEndCustom);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(GetReal(First(oMenuTop), "visible"), 0);
    Frames(50);
    EXPECT_EQ(GetReal(score, "drawStatus"), 1);
    EXPECT_EQ(GetReal(First(oMenuTop), "visible"), 1);
    // Jumps ahead to the rows. Alarm 1 is switched off so that it cannot interfere, and alarm 4
    // gets 10 steps: one frame here and nine below use them up, after which the kills row is
    // drawn.
    Set(score, "drawStatus", 5);
    Set(score, "alarm", -1, 1);
    Set(score, "alarm", 10, 4);
    SetGlobal("kills", 3);
    Record({"draw_text"});
    Frames(1);
    EXPECT_TRUE(Drew("64 96 TIME: "));
    EXPECT_FALSE(Drew("64 104 KILLS: "));
    Frames(9);
    Recorded().clear();
    Frames(1);
    // This screen puts its values at x 120 and its labels in capitals, unlike the other score
    // screen with 128 and mixed case.
    EXPECT_TRUE(Drew("120 104 3"));
    Frames(10);
    EXPECT_EQ(GetReal(score, "drawStatus"), 7);
    Frames(100);  // without a press it stays
    EXPECT_EQ(GetReal(score, "drawStatus"), 7);
    Press(0, kAttackButton);
    Frames(10);
    ASSERT_EQ(GetReal(score, "drawStatus"), 8);
    // Counts the calls made by the score screen itself. It compares the pointer and never reads
    // through it, so it still works after the room has changed.
    auto cleared = [&] {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == "scrClearGlobals" && call.self == score;
        return n;
    };
    EXPECT_EQ(cleared(), 0);
    // The globals are cleared by the press that leaves, once, and not earlier when stage 8 is
    // reached.
    Press(0, kAttackButton);
    EXPECT_EQ(Room(), res::room::rHighscores);
    EXPECT_EQ(cleared(), 1);
}

}  // namespace
}  // namespace game_test
