// The ending's props: the lava spray's rise, carry and room change, the flame sound restarted
// only once it ends, the big treasure's landings, the silhouettes' arcs and the damsel's kisses.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The tests run the real rooms and read the props' variables after whole steps. Sound scripts are
// stubbed, so a sound shows up as an entry in StubCalls() and can be counted.
class EndingScenery : public RunStateRoom {
protected:
    double Room() { return GetReal(Dp(), "room"); }
    // Counts over the whole log, so a test that starts late has to take a baseline first. The
    // landing test expects 1 and then 0, which relies on the log starting afresh with the next
    // run.
    int Calls(const char* script) {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script;
        return n;
    }
    // What the SS_IsSoundPlaying stub answers. The stub reads it through the captured fixture at
    // the time of the call, so a change takes effect on the next step without stubbing again.
    bool flamePlaying_ = false;
};

// The room as the game places it: the figure walks to the platform and opens the chest, the
// lava erupts under the platform and the figure's alarm sends the spray up.
TEST_F(EndingScenery, TheSprayCarriesThePlatformAndChangesTheRoom40StepsAfterItsTopLeaves) {
    StubScript("playSound");
    StubScript("SS_IsSoundPlaying", [this](const SStubCall&) { return flamePlaying_ ? 1.0 : 0.0; });
    StartIn(res::room::rEnd);
    CObjectInstance* platform = First(oEndPlat);
    ASSERT_NE(platform, nullptr);
    int steps = 0;
    // The cap turns an eruption that never comes into a failed assertion instead of an endless
    // loop.
    while (InstanceCount(oLavaSpray) == 0 && steps < 600) {
        Frames(1);
        ++steps;
    }
    ASSERT_EQ(InstanceCount(oLavaSpray), 1) << "no eruption in " << steps << " steps";
    CObjectInstance* spray = First(oLavaSpray);
    EXPECT_EQ(GetReal(spray, "x"), GetReal(platform, "x"));
    EXPECT_EQ(GetReal(spray, "y"), GetReal(platform, "y") + 30);
    EXPECT_EQ(GetReal(spray, "yAcc"), 0);
    // The flame sound starts on each step that finds it silent, never over itself.
    const int before = Calls("playSound");
    Frames(1);
    EXPECT_EQ(Calls("playSound"), before + 1);
    flamePlaying_ = true;
    Frames(3);
    EXPECT_EQ(Calls("playSound"), before + 1);
    flamePlaying_ = false;
    Frames(1);
    EXPECT_EQ(Calls("playSound"), before + 2);
    flamePlaying_ = true;
    steps = 0;
    // The counter is reset once and then runs on, so the 200 and 500 of the next loops are totals
    // since this point, not allowances per loop.
    while (GetReal(spray, "yAcc") == 0 && steps < 100) {
        Frames(1);
        ++steps;
    }
    EXPECT_DOUBLE_EQ(GetReal(spray, "yAcc"), -0.1);
    while (GetReal(platform, "yVel") == 0 && steps < 200) {
        Frames(1);
        ++steps;
    }
    ASSERT_LT(steps, 200);
    // The spray carries the platform by giving it its own velocity; negative is upwards.
    EXPECT_EQ(GetReal(platform, "yVel"), GetReal(spray, "yVel"));
    EXPECT_LT(GetReal(platform, "yVel"), 0);
    while (GetReal(spray, "status") == 0 && steps < 500) {
        Frames(1);
        ++steps;
    }
    ASSERT_LT(GetReal(spray, "y"), -16);
    EXPECT_EQ(GetReal(spray, "yVel"), 0);
    // The loop above ended on the step that changed the status, so 39 further steps must still be
    // in the old room and the 40th must leave it.
    Frames(39);
    EXPECT_EQ(Room(), res::room::rEnd);
    Frames(1);
    EXPECT_EQ(Room(), res::room::rEnd2);
}

TEST_F(EndingScenery, ATreasureLandingHardPuffsAndThumpsAndALightOneOnlyBounces) {
    StubScript("playSoundAt");
    // Both rebounds are half the speed, reversed: 5.6 gives -2.8 and 5 gives -2.5. Between these
    // two speeds lies the limit above which a landing also puffs and thumps.
    struct {
        double speed, puffs, thumps, bounce;
    } const landings[] = {{5.6, 2, 1, -2.8}, {5, 0, 0, -2.5}};
    for (const auto& landing : landings) {
        StartIn(res::room::rEnd, std::vector<SPackInstance>{{0, 160, oEndPlat, 300000}});
        CObjectInstance* treasure = Create(oBigTreasure, 16, 64);
        // Without gravity the treasure hits at exactly the speed set below; otherwise the fall
        // would add to it and blur the limit.
        Set(treasure, "myGrav", 0);
        Set(treasure, "yVel", landing.speed);
        int steps = 0;
        // Forty steps at 5 px cover 200 px, more than the 96 px between the two placed heights.
        while (GetReal(treasure, "yVel") > 0 && steps < 40) {
            Frames(1);
            ++steps;
        }
        EXPECT_NEAR(GetReal(treasure, "yVel"), landing.bounce, 1e-9) << landing.speed;
        EXPECT_EQ(InstanceCount(oPoof), landing.puffs) << landing.speed;
        EXPECT_EQ(Calls("playSoundAt"), landing.thumps) << landing.speed;
        Stop();
    }
}

TEST_F(EndingScenery, OnlyTheTreasureSilhouetteEndsTheVolcanoOnTheStepItPasses240) {
    StartIn(res::room::rEnd2, std::vector<SPackInstance>{});
    // At y 300 the hero is already past 240, so if it counted, the room would change on the first
    // step.
    CObjectInstance* hero = Create(oPlayerSil, 240, 300);
    CObjectInstance* treasure = Create(oTreasureSil, 240, 232);
    EXPECT_EQ(GetReal(hero, "xVel"), -6);
    EXPECT_EQ(GetReal(hero, "yVel"), -8);
    // Two steps of 4 bring the treasure from 232 to exactly 240, which is not yet past. The later
    // half pixel is.
    Set(treasure, "yVel", 4);
    Set(treasure, "myGrav", 0);
    Frames(1);
    Frames(1);
    EXPECT_EQ(GetReal(treasure, "y"), 240);
    EXPECT_EQ(Room(), res::room::rEnd2);
    Set(treasure, "yVel", 0.5);
    Frames(1);
    EXPECT_EQ(Room(), res::room::rEnd3);
}

TEST_F(EndingScenery, TheDamselSendsAHeartEvery36StepsAndKissesOnlyBeforeTheFade) {
    StubScript("playSound");
    StubScript("playMusic");
    StartIn(res::room::rEndCustom);
    CObjectInstance* damsel = First(oWalDamsel);
    ASSERT_NE(damsel, nullptr);
    // Puts the animation just short of the point where the damsel kisses, so the very next step
    // gives the heart and the sound.
    Set(damsel, "image_index", 10.5);
    // Filtered by caller, because other objects in the room may play sounds through the same
    // script.
    auto kisses = [&] {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == "playSound" && call.self == damsel;
        return n;
    };
    const int hearts = InstanceCount(oHeart);
    Frames(1);
    EXPECT_EQ(InstanceCount(oHeart), hearts + 1);
    EXPECT_EQ(kisses(), 1);
    Set(First(oEndCustom), "fadeOut", 1);
    // The heart came on step 1. After 35 more steps it has gone and no other has come; the 36th
    // brings the next, now without a kiss because the fade has begun.
    Frames(35);
    EXPECT_EQ(InstanceCount(oHeart), hearts);  // the first heart lived its 30 steps
    Frames(1);
    EXPECT_EQ(InstanceCount(oHeart), hearts + 1);
    EXPECT_EQ(kisses(), 1);
}

}  // namespace
}  // namespace game_test
