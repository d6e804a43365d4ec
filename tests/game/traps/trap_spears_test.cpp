// The spear traps: the reach and level tests, the left side served first, the idle damsel
// spared, collapse once seen without support, spears going with their block, checkWater on
// every removal, and the bottom block's rounding up.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Puts a spear block on its support, places players or creatures around it, and checks on which
// side spears appear and when. Pair builds the supported column and remembers the bottom block, so
// a test can take the support away later. SpearsAt then looks for spears by exact position. Spears
// on both sides are instances of oSpearsLeft, so position and sprite tell the sides apart: for a
// block at x 96 they stand at 80 on the left and 112 on the right.
class SpearTrap : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
    // A top block at (96, 80) over its bottom block, on a brick.
    CObjectInstance* Pair() {
        CObjectInstance* top = Create(oSpearTrapTop, 96, 80);
        bottom_ = Create(oSpearTrapBottom, 96, 96);
        Create(oBrick, 96, 112);
        return top;
    }
    CObjectInstance* SpearsAt(double x, double y) {
        for (CObjectInstance* spears : All(oSpearsLeft))
            if (GetReal(spears, "x") == x && GetReal(spears, "y") == y) return spears;
        return nullptr;
    }
    CObjectInstance* bottom_ = nullptr;
};

TEST_F(SpearTrap, APlayerLevelWithItWithin63PixelsOfItsCentreSetsItOff) {
    CObjectInstance* top = Pair();
    // The block's centre is 96 + 8 = 104. At 64 px away two frames bring nothing, and one pixel
    // nearer fires it in a single frame.
    CObjectInstance* player = Player(104 + 64, 88);
    Frames(2);
    EXPECT_EQ(InstanceCount(oSpearsLeft), 0);
    Set(player, "x", 104 + 63);
    Frames(1);
    CObjectInstance* spears = SpearsAt(112, 80);
    ASSERT_NE(spears, nullptr);
    EXPECT_EQ(Sprite(spears), sSpearsRight);
    EXPECT_EQ(GetReal(top, "spears"), gm::Id(spears));
    EXPECT_EQ(GetReal(top, "fired"), 50);
    Frames(1);
    EXPECT_EQ(GetReal(spears, "depth"), 995);
    // The spears go with their block.
    Destroy(top);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSpearsLeft), 0);
}

TEST_F(SpearTrap, TheLeftSideIsServedAndTheRightWaitsOutTheRest) {
    CObjectInstance* top = Pair();
    Player(104 + 30, 88);
    CObjectInstance* spider = Create(oSpider, 104 - 40, 80);
    Frames(1);
    ASSERT_NE(SpearsAt(80, 80), nullptr);
    EXPECT_EQ(Sprite(SpearsAt(80, 80)), sSpearsLeft);
    EXPECT_EQ(SpearsAt(112, 80), nullptr);
    // With the spider gone only the player on the right is in reach, so the next firing must
    // choose that side.
    Destroy(spider);
    Frames(49);
    EXPECT_EQ(SpearsAt(112, 80), nullptr);
    // Firing set the rest to 50 and 49 frames leave 1. The next frame ends the rest and fires at
    // once.
    EXPECT_EQ(GetReal(top, "fired"), 1);
    Frames(1);
    EXPECT_NE(SpearsAt(112, 80), nullptr);
}

TEST_F(SpearTrap, ANearerPlayerNotLevelWithItHidesAFartherOneThatIs) {
    Pair();
    // From the centre (104, 88) this player is about 30 px away and the other 40. Only the nearest
    // is tested for level, so the farther one counts once this one is removed.
    CObjectInstance* nearer = Player(104 + 10, 60);
    Player(104 + 40, 88);
    Frames(2);
    EXPECT_EQ(InstanceCount(oSpearsLeft), 0);
    Destroy(nearer);
    Frames(1);
    EXPECT_NE(SpearsAt(112, 80), nullptr);
}

TEST_F(SpearTrap, AnIdleDamselDoesNotSetItOffAnyOtherDoes) {
    Pair();
    CObjectInstance* damsel = Create(oDamsel, 104 + 20, 88);
    // The damsel is spared while her status equals her own IDLE value, so the test writes both: 0
    // and 0 match, 2 and 0 do not.
    Set(damsel, "IDLE", 0);
    Set(damsel, "status", 0);
    Frames(2);
    EXPECT_EQ(InstanceCount(oSpearsLeft), 0);
    Set(damsel, "status", 2);
    Frames(1);
    EXPECT_NE(SpearsAt(112, 80), nullptr);
}

TEST_F(SpearTrap, WithoutSupportItStaysUnseenAndBreaksTheFirstStepItIsSeen) {
    CObjectInstance* top = Pair();
    // Taken while the block still exists, since the pointer must not be used once it has broken.
    const int32_t id = gm::Id(top);
    Destroy(bottom_);
    // Removing the support leaves rubble and raises checkWater too. Both are reset so that what is
    // found later comes from the top block alone.
    Each(oRubblePiece, [&](CObjectInstance* piece) { Destroy(piece); });
    SetGlobal("checkWater", 0);
    ViewAt(96 + 16, 0);  // its x 16 px left of the view
    Frames(3);
    ASSERT_TRUE(Exists(id));
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);
    ViewAt(0, 0);
    Frames(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(GetGlobalReal("checkWater"), 1);
    EXPECT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 2);
}

TEST_F(SpearTrap, ACleanRemovalLeavesNoRubbleButStillSetsCheckWater) {
    for (int object : {oSpearTrapTop, oSpearTrapBottom, oSpearTrapLit}) {
        CObjectInstance* block = Create(object, 96, 96);
        Set(block, "cleanDeath", 1);
        // Reset for each object, so that one block's removal cannot pass the check for the next.
        SetGlobal("checkWater", 0);
        Destroy(block);
        EXPECT_EQ(InstanceCount(oRubblePiece), 0);
        EXPECT_EQ(GetGlobalReal("checkWater"), 1) << object;
    }
}

TEST_F(SpearTrap, TheBottomBlockRoundsItsPositionUp) {
    Create(oBrick, 96, 112);
    // The 96.25 tells rounding up from rounding to nearest, which would give 96. The top block
    // below keeps its 32.5.
    CObjectInstance* bottom = Create(oSpearTrapBottom, 96.5f, 96.25f);
    CObjectInstance* top = Create(oSpearTrapTop, 96, 32.5f);
    // Supports the top block, which would otherwise break in the frame that follows.
    Create(oBrick, 96, 48);
    Frames(1);
    EXPECT_EQ(GetReal(bottom, "x"), 97);
    EXPECT_EQ(GetReal(bottom, "y"), 97);
    EXPECT_EQ(GetReal(top, "y"), 32.5);
    EXPECT_EQ(GetReal(top, "image_speed"), 0.5);
}

}  // namespace
}  // namespace game_test
