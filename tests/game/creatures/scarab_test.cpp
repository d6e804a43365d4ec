// oScarab: its worth by area, the capped pickup counter, the burst of sparks when struck, the
// dart's slowing, and the flight from a near player.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Scarab : public CreaturesRoom {};

// Area 2 pays nothing, yet its scarab is still collected, tallied and heard.
TEST_F(Scarab, ACollectedScarabPaysByAreaAndAlwaysCounts) {
    struct Case {
        double area, pays;
    };
    // The game's money and tally are not reset between areas, so the expected values are running
    // sums: 4000, 12000, 12000, 24000.
    double money = 0;
    int scarabs = 0;
    for (const Case& c : {Case{0, 4000}, Case{1, 8000}, Case{2, 0}, Case{3, 12000}}) {
        gm::SetGlobal("levelType", c.area);
        Create(oScarab, 100, 100);
        // The point (108, 108) is 8 pixels in from the scarab's origin both ways, the point its
        // dist is measured from in the last test of this suite.
        CObjectInstance* p = StandIn(108, 108);
        Frames(1);
        money += c.pays;
        ++scarabs;
        EXPECT_EQ(InstanceCount(oScarab), 0) << c.area;
        EXPECT_EQ(gm::GlobalReal("xmoney"), money) << c.area;
        EXPECT_EQ(Tally("scarabs"), scarabs);
        Remove({p});
    }
    // One sound for each of the four areas, the one that pays 0 included.
    EXPECT_EQ(Calls("playSound"), 4);
    EXPECT_EQ(InstanceCount(oFlareSpark), 12);  // three from each Destroy
}

TEST_F(Scarab, ThePickupCounterStopsAtOneHundred) {
    // Each pickup adds 20 up to the cap: 79 gives 99, 90 would give 110 and is held at 100, and
    // 100 stays.
    for (const auto& [before, after] : {std::pair<double, double>{79, 99}, {90, 100}, {100, 100}}) {
        gm::SetGlobal("collectCounter", before);
        CObjectInstance* scarab = Create(oScarab, 100, 100);
        CObjectInstance* p = StandIn(108, 108);
        Touch(scarab, p, oCharacter);
        EXPECT_EQ(gm::GlobalReal("collectCounter"), after) << before;
        // Only the player is removed by hand; this step lets the collected scarab go before the
        // next pass creates another.
        Frames(1);
        Remove({p});
    }
}

TEST_F(Scarab, AWhipBurstsItIntoSixSparksForNothing) {
    gm::SetGlobal("sndHit", 306);
    CObjectInstance* scarab = Create(oScarab, 100, 100);
    // Any instance with a damage value will do as the whip here, because the third argument of
    // Touch names the object whose collision is run.
    CObjectInstance* whip = Create(oFrill, 100, 100);
    Set(whip, "damage", 1);
    Touch(scarab, whip, oWhip);
    Frames(1);
    EXPECT_EQ(InstanceCount(oScarab), 0);
    // Twice the three sparks that a collected scarab leaves, and no blood, money or tally.
    EXPECT_EQ(InstanceCount(oFlareSpark), 6);
    EXPECT_EQ(InstanceCount(oBlood), 0);
    EXPECT_EQ(gm::GlobalReal("xmoney"), 0);
    EXPECT_EQ(Tally("scarabs"), 0);
    EXPECT_EQ(Tally("kills"), 0);
}

TEST_F(Scarab, ADartOfFourSlowsByHalfAStepAndStopsAfterSevenSteps) {
    CObjectInstance* scarab = Create(oScarab, 100, 100);
    Set(scarab, "xVel", 4);
    Set(scarab, "counter", 5);
    double x = 100;
    // Each pass checks the speed before its step. The last step starts at 1.0 and ends at 0, not
    // at 0.5, so the dart is over after seven steps.
    for (const double speed : {4.0, 3.5, 3.0, 2.5, 2.0, 1.5, 1.0}) {
        EXPECT_EQ(GetReal(scarab, "xVel"), speed);
        Frames(1);
        EXPECT_GT(GetReal(scarab, "x"), x) << speed;
        x = GetReal(scarab, "x");
    }
    EXPECT_EQ(GetReal(scarab, "xVel"), 0);
    // Set to 5 before the dart, the counter has lost only 1 in seven steps: it holds still during
    // the dart and runs again from the step that ends it.
    EXPECT_EQ(GetReal(scarab, "counter"), 4);  // resting again
    Frames(1);
    EXPECT_EQ(GetReal(scarab, "x"), x);
    EXPECT_EQ(GetReal(scarab, "counter"), 3);
}

TEST_F(Scarab, APlayerCloserThanSixtyFourMakesItDartAway) {
    Call("random_set_seed", {7});
    for (const auto& [gap, flees] : {std::pair<float, bool>{63, true}, {64, false}}) {
        CObjectInstance* scarab = Create(oScarab, 100, 100);
        // A counter of 0 means its rest is over, so it picks its next move in the very next step.
        Set(scarab, "counter", 0);
        CObjectInstance* p = StandIn(108 + gap, 108);
        Frames(1);
        EXPECT_EQ(GetReal(scarab, "dist"), gap);
        // The player stands level with it on the right, so straight away from him is 180 degrees.
        // At 64 the direction is merely something else, which the seed above keeps the same from
        // run to run.
        EXPECT_EQ(GetReal(scarab, "dir") == 180, flees) << gap;
        if (flees) {
            EXPECT_EQ(GetReal(scarab, "xVel"), -4);
            // The sine of 180 degrees is not exactly 0 in floating point, hence the tolerance.
            EXPECT_NEAR(GetReal(scarab, "yVel"), 0, 1e-6);
        }
        Remove({scarab, p});
    }
}

}  // namespace
}  // namespace game_test
