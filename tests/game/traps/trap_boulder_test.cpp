// The tiki head and the boulder: one boulder per alarm, the idol carrier as the target, the
// roll to a stop under friction, breaking or bouncing off what it meets, and the level sides.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Tests of the ground lay bricks and let the boulder land or roll; those of walls, ledges and
// sides use Floating, so that falling does not disturb the numbers.
class Boulder : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
    // A boulder held in the air where it is made: no gravity.
    CObjectInstance* Floating(float x, float y, double xVel) {
        CObjectInstance* boulder = Create(oBoulder, x, y);
        // Without gravity y stays where it was put, so contacts depend on the sideways speed
        // alone.
        Set(boulder, "myGrav", 0);
        Set(boulder, "xVel", xVel);
        return boulder;
    }
};

TEST_F(Boulder, TheTikiHeadsAlarmLetsOutExactlyOneBoulder) {
    CObjectInstance* head = Create(oGiantTikiHead, 200, 100);
    // The alarm is set to go off in the very next step. The five steps further down show that it
    // does not repeat.
    Set(head, "alarm", 1, 0);
    Frames(1);
    ASSERT_EQ(InstanceCount(oBoulder), 1);
    EXPECT_EQ(GetReal(First(oBoulder), "x"), 200);
    EXPECT_EQ(GetReal(First(oBoulder), "y"), 100);
    EXPECT_EQ(Sprite(head), sGTHHole);
    const std::vector<SStubCall> sounds = CallsOf("playSoundAt");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].arguments, (std::vector<double>{kSndThump, 200, 100}));
    Frames(5);
    EXPECT_EQ(InstanceCount(oBoulder), 1);
}

TEST_F(Boulder, OnLandingItRollsAtTheIdolCarrierEvenWhenAnotherPlayerIsNearer) {
    for (bool idol : {true, false}) {
        // The bricks' top at y 116 is 16 px below the boulder's centre at 100, so it lands in the
        // first step.
        Cells(160, 116, {"#####"});
        // This player is 40 px from the boulder, the carrier 160 px on the other side. The sign of
        // the speed therefore tells who was chosen: -4.5 for the carrier, 4.5 for the nearer
        // player when nobody has the idol.
        Player(240, 60);
        CObjectInstance* carrier = Player(40, 60);
        if (idol) {
            CObjectInstance* held = Create(oGoldIdol, 40, 60);
            gm::Set(held, "type", "Gold Idol");
            Set(carrier, "holdItem", gm::Id(held));
        }
        CObjectInstance* boulder = Create(oBoulder, 200, 100);
        Frames(1);
        EXPECT_EQ(GetReal(boulder, "xVel"), idol ? -4.5 : 4.5) << idol;
        EXPECT_EQ(GetReal(boulder, "bounced"), 1);
        ClearAway({oBrick, oPlayer, oGoldIdol, oBoulder});
    }
}

TEST_F(Boulder, From4Point5OnFlatGroundItStopsAfter219GroundedSteps) {
    Cells(64, 116, {"##################################"});
    CObjectInstance* boulder = Create(oBoulder, 100, 100);
    // With bounced already set, the boulder does not pick a target on landing and keeps the speed
    // given here.
    Set(boulder, "bounced", 1);
    Set(boulder, "xVel", 4.5);
    Frames(1);
    EXPECT_EQ(Sprite(boulder), sBoulderRotateR);
    // Friction comes before the animation speed is set: 4.5 * 0.99 / 5 = 0.891.
    EXPECT_NEAR(GetReal(boulder, "image_speed"), 4.5 * 0.99 / 5, 1e-6);
    // One step has already run, so the count starts at 1. 4.5 * 0.99^218 is about 0.503 and 4.5 *
    // 0.99^219 about 0.498, so the stop falls in the step that takes the speed below 0.5. The
    // limit of 300 ends the loop if it never stops.
    int steps = 1;
    while (GetReal(boulder, "xVel") != 0 && steps < 300) {
        Frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 219);
    EXPECT_EQ(Sprite(boulder), sBoulder);
    EXPECT_EQ(GetReal(boulder, "image_speed"), 0);
}

TEST_F(Boulder, AtSpeed1OrMoreItBreaksABlockAndTheSpikesOnItElseBouncesBackAtHalfSpeed) {
    struct SCase {
        double xVel;
        bool invincible, breaks;
        double after;
    };
    // Breaking through costs a little speed, 2 to 1.9. A bounce turns it round at half: 0.8 gives
    // -0.4 and 3 gives -1.5. The last case is fast enough to break a block, so it is the block's
    // invincibility that turns it back.
    for (const SCase& c : {SCase{2, false, true, 1.9}, SCase{0.8, false, false, -0.4},
                           SCase{3, true, false, -1.5}}) {
        CObjectInstance* boulder = Floating(200, 100, c.xVel);
        // The trap block's own Destroy leaves spikes be: what goes, the boulder took.
        CObjectInstance* block = Create(oTrapBlock, 210, 92);
        Set(block, "invincible", c.invincible ? 1 : 0);
        const int32_t blockId = gm::Id(block);
        const int32_t spikesId = gm::Id(Create(oSpikes, 210, 76));
        // Sounds from earlier passes stay in the list, so the new ones are counted as a
        // difference.
        const size_t before = CallsOf("playSoundAt").size();
        Frames(1);
        EXPECT_EQ(Exists(blockId), !c.breaks) << c.xVel;
        EXPECT_EQ(Exists(spikesId), !c.breaks) << c.xVel;
        EXPECT_NEAR(GetReal(boulder, "xVel"), c.after, 1e-9) << c.xVel;
        const std::vector<SStubCall> sounds = CallsOf("playSoundAt");
        EXPECT_EQ(sounds.size() - before, c.breaks ? 1u : 0u);
        if (c.breaks) {
            EXPECT_EQ(sounds.back().arguments,
                      (std::vector<double>{kSndCrunch, GetReal(boulder, "x"), 100}));
        }
        ClearAway({oTrapBlock, oSpikes, oBoulder, oRubblePiece});
    }
}

// Over a ledge, a solid in one quarter only pushes it a pixel a step the other way.
TEST_F(Boulder, OffALedgeItIsNudgedAwayFromTheQuarterThatHoldsIt) {
    for (bool both : {false, true}) {
        CObjectInstance* boulder = Floating(200, 100, 0);
        // The brick ends at x 192, left of the boulder's centre at 200. Three steps push it from
        // 200 to 203; with a second brick on the right it stays at 200.
        Create(oBrick, 176, 100);  // in its left quarter
        if (both) Create(oBrick, 208, 100);
        Frames(3);
        EXPECT_EQ(GetReal(boulder, "x"), both ? 200 : 203) << both;
        ClearAway({oBoulder, oBrick});
    }
}

TEST_F(Boulder, TheLevelSidesTurnItBack) {
    // A step of 2 would take them to 33 and 639. They end at 34 and 638 instead, with the full
    // speed turned round and none of it lost.
    CObjectInstance* left = Floating(35, 100, -2);
    CObjectInstance* right = Floating(637, 100, 2);
    Frames(1);
    EXPECT_EQ(GetReal(left, "x"), 34);
    EXPECT_EQ(GetReal(left, "xVel"), 2);
    EXPECT_EQ(GetReal(right, "x"), 638);
    EXPECT_EQ(GetReal(right, "xVel"), -2);
}

}  // namespace
}  // namespace game_test
