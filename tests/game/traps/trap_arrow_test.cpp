// The arrow traps and their probe: the probe laid over the free run, the triggers that fire
// the trap once, the arrow and its sound, the arrow a broken trap drops, and the editor room.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The fixture for the trap and its probe. The trap makes the probe in its first step, and a touch
// on the probe is what fires the trap.
class ArrowTrap : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
    // A trap at (96, 96), armed by the next step.
    CObjectInstance* ArmedTrap(int object = oArrowTrapRight) {
        CObjectInstance* trap = Create(object, 96, 96);
        Frames(1);
        // Exactly one probe also means that none was left over from an earlier pass of the same
        // test.
        EXPECT_EQ(InstanceCount(oArrowTrapTest), 1);
        return trap;
    }
    // This is for use while a probe exists: firing removes it, so fetch it again and don't keep it
    // across a shot.
    CObjectInstance* Probe() { return First(oArrowTrapTest); }
};

TEST_F(ArrowTrap, EachTrapShootsOnceFromItsSlitWithItsSound) {
    struct SCase {
        int object;
        float playerX;
        double arrowX, xVel;
    };
    // The list of recorded sounds grows over the whole test, so the expected number goes up by one
    // with each trap.
    size_t shots = 0;
    for (const SCase& c :
         {SCase{oArrowTrapRight, 140, 114, 8}, SCase{oArrowTrapRightLit, 140, 114, 8},
          SCase{oArrowTrapLeft, 60, 94, -8}, SCase{oArrowTrapLeftLit, 60, 94, -8}}) {
        CObjectInstance* trap = ArmedTrap(c.object);
        CObjectInstance* player = Player(c.playerX, 104);
        // Movement is what sets the trap off here; a player who stands still in the zone would
        // not.
        Set(player, "xVel", 1);
        Frames(1);
        ASSERT_EQ(InstanceCount(oArrow), 1) << c.object;
        CObjectInstance* arrow = First(oArrow);
        // Measured from the trap at 96: 18 px right or 2 px left, and 6 px down, which gives 114
        // or 94 and 102.
        EXPECT_EQ(GetReal(arrow, "x"), c.arrowX);
        EXPECT_EQ(GetReal(arrow, "y"), 102);
        EXPECT_EQ(GetReal(arrow, "xVel"), c.xVel);
        EXPECT_EQ(GetReal(arrow, "oriented"), 1);
        EXPECT_EQ(GetReal(trap, "fired"), 1);
        EXPECT_EQ(GetReal(trap, "arrow"), gm::Id(arrow));
        // The probe goes in the same step as the shot, which is why a second shot cannot follow.
        EXPECT_EQ(InstanceCount(oArrowTrapTest), 0);
        const std::vector<SStubCall> sounds = CallsOf("playSoundAt");
        ASSERT_EQ(sounds.size(), ++shots);
        EXPECT_EQ(sounds.back().arguments, (std::vector<double>{kSndArrowTrap, 104, 104}));
        // Spent: walking on through the zone shoots nothing more.
        Frames(3);
        EXPECT_EQ(InstanceCount(oArrow), 1);
        ClearAway({c.object, oPlayer, oArrow});
    }
}

// g free pixels in front of the slit on the row y + 8, then a block.
TEST_F(ArrowTrap, TheProbeCoversTheFreeRunInWholeTiles) {
    // tiles is the expected image_xscale of the probe and probeX its expected left edge.
    struct SCase {
        bool right;
        int free;  // -1: no block in reach
        double tiles, probeX;
    };
    // To the right the run is rounded down, with at least one tile: 33 and 40 px both give 2. To
    // the left it is rounded up: both give 3, and the probe starts one pixel past the run, 96 - 33
    // - 1 = 62 and 96 - 40 - 1 = 55. With no block in reach it is 5 tiles to the right and 6 to
    // the left.
    const SCase cases[] = {{true, 0, 1, 112},  {true, 14, 1, 112}, {true, 33, 2, 112},
                           {true, 40, 2, 112}, {true, -1, 5, 112}, {false, 0, 1, 80},
                           {false, 14, 1, 80}, {false, 33, 3, 62}, {false, 40, 3, 55},
                           {false, -1, 6, -1}};
    for (const SCase& c : cases) {
        // A brick is 16 px wide, so on the left its corner lies another 16 px away to leave
        // exactly the wanted free pixels between it and the trap.
        if (c.free >= 0)
            Create(oBrick, c.right ? float(112 + c.free) : float(96 - 16 - c.free), 96);
        CObjectInstance* trap = Create(c.right ? oArrowTrapRight : oArrowTrapLeft, 96, 96);
        Frames(1);
        ASSERT_EQ(InstanceCount(oArrowTrapTest), 1);
        EXPECT_EQ(GetReal(Probe(), "image_xscale"), c.tiles) << c.right << " " << c.free;
        EXPECT_EQ(GetReal(Probe(), "x"), c.probeX < 0 ? 96 - 97 : c.probeX) << c.free;
        EXPECT_EQ(GetReal(Probe(), "y"), 96);
        EXPECT_EQ(GetReal(Probe(), "trapID"), gm::Id(trap));
        ClearAway({oArrowTrapRight, oArrowTrapLeft, oBrick, oArrowTrapTest});
    }
}

TEST_F(ArrowTrap, APlayerTriggersItMovingOrLoweringIntoAHangButNotStandingStill) {
    ArmedTrap();
    CObjectInstance* player = Player(140, 104);
    // The animation is frozen, so the frame set further down is the one the trap sees.
    Set(player, "image_speed", 0);
    Frames(2);
    EXPECT_EQ(InstanceCount(oArrow), 0);
    // A sprite with frames past 6 stands for the style's duck-to-hang.
    Set(player, "sprDuckToHang", res::sprite::sSpearsLeft);
    Set(player, "sprite_index", res::sprite::sSpearsLeft);
    // Frame 6 is the last that does not count; from 7 on the player is treated as lowering
    // himself, though he has no speed.
    Set(player, "image_index", 6);
    Frames(1);
    EXPECT_EQ(InstanceCount(oArrow), 0);
    Set(player, "image_index", 7);
    Frames(1);
    EXPECT_EQ(InstanceCount(oArrow), 1);
}

TEST_F(ArrowTrap, FallingTriggersItAndSoDoesAStillRope) {
    for (bool rope : {false, true}) {
        ArmedTrap();
        // The rope is given no speed: just being in the zone is enough for it, while the player
        // needs the fall set on the next line.
        CObjectInstance* trigger = rope ? Create(oRope, 140, 96) : Player(140, 104);
        if (!rope) Set(trigger, "yVel", 2);
        Frames(1);
        EXPECT_EQ(InstanceCount(oArrow), 1) << rope;
        ClearAway({oArrowTrapRight, oPlayer, oRope, oArrow});
    }
}

TEST_F(ArrowTrap, StillGoldDoesNothingButFallingGoldAndAPushedBlockDo) {
    // Each thing first lies still for two steps with no shot. Then the block gets a sideways push
    // and the nugget a fall, and the next step must shoot.
    for (int object : {oGoldNugget, oPushBlock}) {
        ArmedTrap();
        CObjectInstance* thing = Create(object, 136, 98);
        Set(thing, "state", 0);  // treasure at rest: its own step leaves it still
        Frames(2);
        EXPECT_EQ(InstanceCount(oArrow), 0) << object;
        Set(thing, object == oPushBlock ? "xVel" : "yVel", 1);
        Frames(1);
        EXPECT_EQ(InstanceCount(oArrow), 1) << object;
        ClearAway({oArrowTrapRight, object, oArrow});
    }
}

TEST_F(ArrowTrap, TwoTriggersInOneStepGiveOneArrow) {
    ArmedTrap();
    // Both players move within the same zone, so both touch the probe in one step. The sound is
    // counted too, since a second shot would also be heard.
    for (float x : {130.f, 160.f})
        Set(Player(x, 104), "xVel", 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oArrow), 1);
    EXPECT_EQ(CallsOf("playSoundAt").size(), 1u);
}

TEST_F(ArrowTrap, ABouldersArrowIsNotOrientedAtOnce) {
    CObjectInstance* trap = ArmedTrap();
    // An arrow set off by a player starts with oriented at 1; one set off by a boulder must start
    // at 0, with the trap spent all the same.
    CObjectInstance* boulder = Create(oBoulder, 160, 104);
    Set(boulder, "xVel", 2);
    Frames(1);
    ASSERT_EQ(InstanceCount(oArrow), 1);
    EXPECT_EQ(GetReal(First(oArrow), "oriented"), 0);
    EXPECT_EQ(GetReal(trap, "fired"), 1);
}

TEST_F(ArrowTrap, AProbeWithoutATrapGoesAtItsFirstTouchAndShootsNothing) {
    // In the first pass trapID is left as Create made it, and even a player standing still removes
    // the probe. In the second it names a trap that does not exist, and the player moves.
    for (bool unset : {true, false}) {
        CObjectInstance* probe = Create(oArrowTrapTest, 112, 96);
        if (!unset) Set(probe, "trapID", 100000 + 99999);  // a trap that is gone
        CObjectInstance* player = Player(120, 104);
        Set(player, "xVel", unset ? 0 : 1);
        Frames(1);
        EXPECT_EQ(InstanceCount(oArrowTrapTest), 0) << unset;
        EXPECT_EQ(InstanceCount(oArrow), 0) << unset;
        EXPECT_TRUE(CallsOf("playSoundAt").empty());
        ClearAway({oPlayer});
    }
}

TEST_F(ArrowTrap, BrokenUnfiredItDropsItsArrowWithTheRubbleAndAfterFiringOnlyRubble) {
    CObjectInstance* trap = ArmedTrap();
    Destroy(trap);
    // Breaking the trap does not take its probe along. It is removed by hand, or the next
    // ArmedTrap would count two.
    Destroy(Probe());
    ASSERT_EQ(InstanceCount(oArrow), 1);
    // The dropped arrow lies at the middle of the trap's cell, 96 + 8 = 104 both ways, not at the
    // slit.
    EXPECT_EQ(GetReal(First(oArrow), "x"), 104);
    EXPECT_EQ(GetReal(First(oArrow), "y"), 104);
    EXPECT_EQ(InstanceCount(oRubblePiece), 3);
    Destroy(First(oArrow));
    Each(oRubblePiece, [&](CObjectInstance* piece) { Destroy(piece); });

    CObjectInstance* fired = ArmedTrap();
    // Marked as spent by hand, without a shot, so that any arrow found afterwards could come just
    // from the breaking.
    Set(fired, "fired", 1);
    Destroy(fired);
    Destroy(Probe());
    EXPECT_EQ(InstanceCount(oArrow), 0);
    EXPECT_EQ(InstanceCount(oRubblePiece), 3);
    Each(oRubblePiece, [&](CObjectInstance* piece) { Destroy(piece); });

    CObjectInstance* clean = Create(oArrowTrapLeft, 96, 96);
    // This trap has not fired and would otherwise drop an arrow, so the empty result is due to
    // cleanDeath.
    Set(clean, "cleanDeath", 1);
    Destroy(clean);
    EXPECT_EQ(InstanceCount(oArrow), 0);
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
}

TEST_F(ArrowTrap, InTheEditorRoomNoProbeIsMade) {
    // Two steps are more than a trap needs to make its probe in a normal room, so none here means
    // that it is held back.
    GoTo(res::room::rLevelEditor);
    Create(oArrowTrapRight, 96, 96);
    Create(oArrowTrapLeft, 160, 96);
    Frames(2);
    EXPECT_EQ(InstanceCount(oArrowTrapTest), 0);
}

}  // namespace
}  // namespace game_test
