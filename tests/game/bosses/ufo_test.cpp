// oUFO and oUFOCrash: the freeze out of view, the hover height, the lock-on's reach, one laser
// per blast, the one alert, the kill's booking; the wreck's fall and its single explosion.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

// In these tests status 0 is the search for height, 1 the sweep and 2 the blast after a lock-on.
// The UFO's centre line is x + 8.
class Ufo : public AliensRoom {
protected:
    // A UFO sweeping at its hover height, at rest.
    CObjectInstance* Hovering(float x, float y) {
        CObjectInstance* ufo = CreateIn(oUFO, x, y, 1);
        Set(ufo, "shiftToggle", 0);
        return ufo;
    }
};

TEST_F(Ufo, OutOfEveryViewItIsFrozenEvenDyingAndActsEverywhereWithTheFreezeOff) {
    // View 0 spans 0-320 x 0-240: 20 pixels beyond it the UFO is out of sight.
    for (const auto& [freeze, x, acts] :
         {std::tuple<bool, float, bool>{true, 341, false}, {true, 339, true}, {false, 600, true}}) {
        Freeze(freeze);
        CObjectInstance* ufo = Create(oUFO, x, 100);
        // With no hit points left, a UFO that acts turns into a wreck within the two steps, so the
        // wreck shows whether it was frozen. The view's edge at 320 plus 20 puts the limit at 340,
        // between the cases 341 and 339.
        Set(ufo, "hp", 0);
        Frames(2);
        EXPECT_EQ(InstanceCount(oUFO), acts ? 0 : 1) << x;
        EXPECT_EQ(InstanceCount(oUFOCrash), acts ? 1 : 0) << x;
        RemoveAll(oUFO);
        RemoveAll(oUFOCrash);
    }
}

TEST_F(Ufo, ItSettlesFortyEightPixelsAboveThePlayerAndAlertsOnce) {
    CObjectInstance* ufo = Create(oUFO, 100, 100);
    Set(ufo, "shiftToggle", 0);
    StandIn(200, 200);  // 141 away: near enough to alert, too far aside to lock on
    Frames(40);
    // The player's y of 200 less 48 is 152. That is 52 pixels below the start, and 40 steps leave
    // time to get there and stop.
    EXPECT_EQ(GetReal(ufo, "y"), 152);
    EXPECT_EQ(GetReal(ufo, "status"), 1);
    EXPECT_EQ(GetReal(ufo, "yVel"), 0);
    EXPECT_EQ(Played("sndAlien"), 1);
}

TEST_F(Ufo, ItLocksOnWithinSevenPixelsOfItsCentreNotEight) {
    for (const auto& [offset, status] :
         {std::pair<float, double>{7, 2}, {-7, 2}, {8, 1}, {-8, 1}}) {
        // A y of 152 is already 48 above the player at 200, so only the sideways offset decides.
        // The centre is 108: a player at 115 or 101 is locked on to, one at 116 or 92 is not.
        CObjectInstance* ufo = Hovering(100, 152);
        CObjectInstance* p = StandIn(108 + offset, 200);
        Frames(1);
        EXPECT_EQ(GetReal(ufo, "status"), status) << offset;
        Remove({ufo, p});
    }
    // The count runs over all four cases: one charge for each of the two lock-ons.
    EXPECT_EQ(Played("sndLaserCharge"), 2);
}

TEST_F(Ufo, LockOnAndLostHeightInOneStepEndInSearchAfterTheChargeSound) {
    CObjectInstance* ufo = Hovering(100, 152);
    StandIn(108, 140);  // straight below its centre line but above it
    Frames(1);
    // For a player at 140 the hover height would be 92, far above the UFO's 152, so the step falls
    // back to status 0. The charge sound shows that the lock-on was handled before the height
    // check overrode it.
    EXPECT_EQ(GetReal(ufo, "status"), 0);
    EXPECT_EQ(Played("sndLaserCharge"), 1);
}

TEST_F(Ufo, OneLaserPerBlastAtItsFootWhenTheFrameIsExactlySixteen) {
    // The blast moves through fractional frames, so a test looser than equality with 16 could fire
    // again on a neighbouring frame.
    for (const auto& [frame, lasers] : {std::pair<double, int>{16, 1}, {15.5, 0}, {16.5, 0}}) {
        CObjectInstance* ufo = CreateIn(oUFO, 100, 100, 2);
        // A stopped animation keeps the frame at the value under test.
        Set(ufo, "image_speed", 0);
        Set(ufo, "sprite_index", res::sprite::sUFOBlast);
        Set(ufo, "image_index", frame);
        Step(ufo);
        ASSERT_EQ(InstanceCount(oLaser), lasers) << frame;
        if (lasers) {
            EXPECT_EQ(GetReal(First(oLaser), "x"), 108);
            EXPECT_EQ(GetReal(First(oLaser), "y"), 116);
        }
        Remove({ufo});
        RemoveAll(oLaser);
    }
    // A whole blast from the sweep's frames: one bolt, then sweeping again.
    const int before = Played("sndLaser");
    CObjectInstance* ufo = CreateIn(oUFO, 100, 100, 2);
    Set(ufo, "image_index", 3.5);
    Frames(40);
    // The difference leaves out the bolt already fired by the frame 16 case above.
    EXPECT_EQ(Played("sndLaser") - before, 1);
    EXPECT_EQ(GetReal(ufo, "status"), 1);
    EXPECT_EQ(GetReal(ufo, "sprite_index"), res::sprite::sUFO);
}

TEST_F(Ufo, ACountedKillIsBookedAsAUfoAndOnlyARealLevelCountsItsKind) {
    // The tallies follow countsAsKill, and the count by kind also needs a real level: the first
    // case books the UFO but leaves kind 16 at 0. With countsAsKill 0 a real level books nothing.
    for (const auto& [real, counts, booked, kind] :
         {std::tuple<bool, double, double, double>{false, 1, 1, 0},
          {true, 1, 1, 1},
          {true, 0, 0, 0}}) {
        RealLevel() = real;
        // The counters are cleared in each pass so that the expected values stand for one kill.
        gm::SetGlobal("ufos", 0);
        gm::SetGlobal("kills", 0);
        gm::SetGlobal("enemyKills", 0, 16);
        CObjectInstance* ufo = Create(oUFO, 100, 100);
        Set(ufo, "hp", 0);
        Set(ufo, "countsAsKill", counts);
        Frames(1);
        EXPECT_EQ(Tally("ufos"), booked) << real << counts;
        EXPECT_EQ(Tally("kills"), booked) << real << counts;
        EXPECT_EQ(Kills(16), kind) << real << counts;
        // The wreck appears even when the kill is not counted.
        EXPECT_EQ(InstanceCount(oUFOCrash), 1);
        RemoveAll(oUFOCrash);
    }
}

TEST_F(Ufo, AWreckMadeAgainstASolidExplodesInTheStepTheUfoDied) {
    // The brick covers 96 to 112, so a wreck made at (100, 100) overlaps it from the start. One
    // step has to hold both the UFO's death and the explosion, centred at 100 + 8.
    Cells(96, 96, {"#"});
    CObjectInstance* ufo = Create(oUFO, 100, 100);
    Set(ufo, "hp", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oUFOCrash), 0);
    EXPECT_EQ(InstanceCount(oExplosion), 1);
    EXPECT_EQ(GetReal(First(oExplosion), "x"), 108);
}

TEST_F(Ufo, AWreckTouchingAnEnemyAndASolidExplodesOnceAndAnEjectedAlienSetsNothingOff) {
    Cells(96, 96, {"#"});
    Create(oAlien, 100, 100);
    Create(oUFOCrash, 100, 100);
    // Enemy and brick both touch the wreck in this step, and a second explosion would show as a
    // count of 2.
    Frames(1);
    EXPECT_EQ(InstanceCount(oUFOCrash), 0);
    EXPECT_EQ(InstanceCount(oExplosion), 1);

    CObjectInstance* crash = Create(oUFOCrash, 200, 20);
    Create(oAlienEject, 208, 28);
    Frames(1);
    EXPECT_EQ(InstanceCount(oUFOCrash), 1);
    Remove({crash});
}

TEST_F(Ufo, AFallingWreckGainsSixTenthsAStepUpToSixAndKeepsIt) {
    CObjectInstance* crash = Create(oUFOCrash, 100, 0);
    double y = 0;
    for (int step = 1; step <= 14; ++step) {
        // The speed is read before the step because the wreck moves by its old speed and only then
        // gains 0.6. Step 1 moves it 0 and step 2 moves it 0.6. Step 10 reaches the limit of 6,
        // and after step 14 it has fallen 27 + 24 = 51 pixels.
        const double speed = GetReal(crash, "yVel");
        Frames(1);
        y += speed;
        EXPECT_NEAR(GetReal(crash, "yVel"), step < 10 ? 0.6 * step : 6, 1e-9) << step;
        EXPECT_NEAR(GetReal(crash, "y"), y, 1e-4) << step;
    }
    // Either kind of trail will do, so the two counts are added.
    EXPECT_GE(InstanceCount(oFlameTrail) + InstanceCount(oBurn), 1);
}

}  // namespace
}  // namespace game_test
