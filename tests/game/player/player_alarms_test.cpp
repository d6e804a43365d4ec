// The player's alarms: the chain of level feelings, the alternating sounds, the jetpack spark
// and the bomb-arrow blink.
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

// Alarm events are performed by hand on a live player, and their effects are read back from the
// message globals, the alarm slots and the recorded sound calls. The feelings form a chain: alarm
// 0 speaks and arms alarm 1, which may speak in turn and arm alarm 4. Level flags and messages are
// globals that outlast a ring, so a test with several cases has to lower its flags, and sometimes
// clear the messages, in between.
class PlayerAlarms : public PlayerRoom {
protected:
    // Event type 2 is GameMaker's alarm event. Performing it runs the handler at once, without a
    // countdown, so a test need not wait 210 steps for the next feeling.
    void Ring(CObjectInstance* p, int alarm) { gm::Call(p, p, "event_perform", {2, alarm}); }
    std::string Message() { return gm::Global("message").Str(); }
    std::string Message2() { return gm::Global("message2").Str(); }
    double Alarm(CObjectInstance* p, int alarm) { return GetReal(p, "alarm", alarm); }
    void Clear() {
        gm::SetGlobal("message", "");
        gm::SetGlobal("message2", "");
        gm::SetGlobal("messageTimer", 0);
    }
};

TEST_F(PlayerAlarms, ADarkCemeteryWithALakeHasThreeFeelings) {
    StartRoom();
    CObjectInstance* p = Player(50, 50);
    for (const char* flag : {"darkLevel", "cemetary", "lake"})
        gm::SetGlobal(flag, 1);
    // With all three flags up the darkness speaks first, and the other two wait for alarms 1 and
    // 4.
    Ring(p, 0);
    EXPECT_EQ(Message(), "I CAN'T SEE A THING!");
    EXPECT_EQ(Message2(), "I'D BETTER USE THESE FLARES!");
    EXPECT_EQ(gm::GlobalReal("messageTimer"), 200);
    EXPECT_EQ(Alarm(p, 1), 210);
    Ring(p, 1);
    EXPECT_EQ(Message(), "THE DEAD ARE RESTLESS!");
    // The second line must be emptied here, or the hint about flares would stand under the
    // cemetery's message.
    EXPECT_EQ(Message2(), "");
    EXPECT_EQ(Alarm(p, 4), 210);
    Ring(p, 4);
    EXPECT_EQ(Message(), "YOU HEAR RUSHING WATER...");
}

TEST_F(PlayerAlarms, FeelingsFollowTheLevelsFeatures) {
    StartRoom();
    CObjectInstance* p = Player(50, 50);
    // A cemetery with a lake in the light: the second feeling skips the cemetery.
    gm::SetGlobal("cemetary", 1);
    gm::SetGlobal("lake", 1);
    Ring(p, 0);
    EXPECT_EQ(Message(), "THE DEAD ARE RESTLESS!");
    EXPECT_EQ(Alarm(p, 1), 210);
    Ring(p, 1);
    // The lake has two wordings: "I CAN HEAR" from alarm 1 and "YOU HEAR" from alarm 4 in the test
    // above, so the text also tells which alarm spoke.
    EXPECT_EQ(Message(), "I CAN HEAR RUSHING WATER...");
    // The lake was used up by the second feeling, so no third one is armed.
    EXPECT_EQ(Alarm(p, 4), -1);
    gm::SetGlobal("cemetary", 0);
    gm::SetGlobal("lake", 0);

    // The city of gold over a sacrifice pit.
    gm::SetGlobal("cityOfGold", 1);
    gm::SetGlobal("sacrificePit", 1);
    Ring(p, 0);
    EXPECT_EQ(Message(), "IT'S THE LEGENDARY CITY OF GOLD!");
    Ring(p, 1);
    // The city's message still stands after alarm 1, and the pit gets its turn at alarm 4.
    EXPECT_EQ(Message(), "IT'S THE LEGENDARY CITY OF GOLD!");
    EXPECT_EQ(Alarm(p, 4), 210);
    Ring(p, 4);
    EXPECT_EQ(Message(), "I CAN HEAR PRAYERS TO KALI!");
    gm::SetGlobal("cityOfGold", 0);
    gm::SetGlobal("sacrificePit", 0);

    // The black market alone: the second feeling finds nothing to say.
    gm::SetGlobal("blackMarket", 1);
    Ring(p, 0);
    EXPECT_EQ(Message(), "WELCOME TO THE BLACK MARKET!");
    // Without this the market's message from alarm 0 would remain, and a silent alarm 1 could not
    // be told from one that speaks.
    Clear();
    Ring(p, 1);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(gm::GlobalReal("messageTimer"), 0);
}

TEST_F(PlayerAlarms, TheTutorialHasNoFeelingsAndAnArmedAlarmRingsOnTime) {
    StartRoom();
    GoTo(res::room::rTutorial);
    CObjectInstance* p = Player(50, 50);
    gm::SetGlobal("darkLevel", 1);
    Ring(p, 0);
    Ring(p, 1);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Alarm(p, 1), -1);

    GoTo(res::room::rLevel);
    p = Player(50, 50);
    // The value comes before the slot: alarm 0 is set to 2, so it is silent on the first frame and
    // rings on the second. The dark flag is still up from the tutorial half.
    gm::Set(p, "alarm", 2, 0);
    Frames(1);
    EXPECT_EQ(Message(), "");
    Frames(1);
    EXPECT_EQ(Message(), "I CAN'T SEE A THING!");
}

TEST_F(PlayerAlarms, ClimbAndStepSoundsAlternate) {
    StartRoom();
    CObjectInstance* p = Player(50, 60);
    for (int k = 0; k < 3; ++k)
        Ring(p, 2);
    for (int k = 0; k < 2; ++k)
        Ring(p, 3);
    // Three rings of alarm 2 give 102, 101, 102 and two of alarm 3 give 104, 103, so both pairs
    // begin with the higher sound.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{102, 101, 102, 104, 103}));
    ASSERT_FALSE(StubCalls().empty());
    EXPECT_EQ(StubCalls()[0].arguments, (std::vector<double>{102, 50, 60}));
    EXPECT_EQ(Alarm(p, 2), -1);  // not re-armed
}

TEST_F(PlayerAlarms, TheJetpackSparkTakesSevenDrawsInOrder) {
    StartRoom();
    CObjectInstance* p = Player(100, 80);
    Call("random_set_seed", {1234});
    std::vector<double> draws;
    // These ranges repeat the handler's draws in its own order. With the seed set again below, the
    // alarm gets the same seven numbers; a draw added, dropped or moved in the handler shifts
    // those after it.
    for (auto [low, high] : {std::pair{0, 3}, {0, 3}, {0, 3}, {0, 3}, {1, 3}, {0, 3}, {0, 3}})
        draws.push_back(Run("rand", self_, {low, high}).Real());
    Call("random_set_seed", {1234});
    Ring(p, 10);
    ASSERT_EQ(InstanceCount(res::object::oFlareSpark), 1);
    CObjectInstance* spark = First(res::object::oFlareSpark);
    EXPECT_EQ(GetReal(p, "obj"), gm::Id(spark));
    // Two draws are subtracted per axis, so the offset can go either way: draws of 3 and 1 put the
    // spark at 102.
    EXPECT_EQ(GetReal(spark, "x"), 100 + draws[0] - draws[1]);
    EXPECT_EQ(GetReal(spark, "y"), 80 + draws[2] - draws[3]);
    EXPECT_EQ(GetReal(spark, "yVel"), draws[4]);
    EXPECT_EQ(GetReal(spark, "xVel"), draws[5] - draws[6]);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{105});
}

TEST_F(PlayerAlarms, AHeldArrowBlinksEveryStep) {
    StartRoom();
    CObjectInstance* p = Player(50, 50);
    Ring(p, 11);
    EXPECT_EQ(GetReal(p, "holdArrowToggle"), 0);
    EXPECT_EQ(Alarm(p, 11), -1);
    gm::Set(p, "holdArrow", 2);
    Ring(p, 11);
    EXPECT_EQ(GetReal(p, "holdArrowToggle"), 1);
    // The alarm arms itself again for one step, so the toggle goes 1, 0, 1 over the next two
    // frames.
    EXPECT_EQ(Alarm(p, 11), 1);
    Frames(1);
    EXPECT_EQ(GetReal(p, "holdArrowToggle"), 0);
    Frames(1);
    EXPECT_EQ(GetReal(p, "holdArrowToggle"), 1);
}

}  // namespace
}  // namespace game_test
