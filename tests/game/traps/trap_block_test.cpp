// The trap block: its countdown once the idol trap springs, the thump and shake of that
// collapse only, the tan rubble and its draw order, the clean removals, and no solid base.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Each test makes a block, sets the fields the idol trap would work through, and then either lets
// steps run or destroys the block directly.
class TrapBlock : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
};

TEST_F(TrapBlock, ASprungBlockStandsOutItsTimerThenThumpsAndShakes) {
    CObjectInstance* block = Create(oTrapBlock, 96, 64);
    // The id is taken while the block stands, because Exists must still be asked after it has
    // gone.
    const int32_t id = gm::Id(block);
    Set(block, "dying", 1);
    Set(block, "deathTimer", 40);
    // Forty steps count the timer from 40 down to 0 with the block still standing and silent; the
    // 41st brings it down.
    Frames(40);
    ASSERT_TRUE(Exists(id));
    EXPECT_EQ(GetReal(block, "deathTimer"), 0);
    EXPECT_TRUE(CallsOf("playSoundAt").empty());
    Frames(1);
    EXPECT_FALSE(Exists(id));
    const std::vector<SStubCall> sounds = CallsOf("playSoundAt");
    ASSERT_EQ(sounds.size(), 1u);
    // The sound comes from the middle of the block: 96 + 8 and 64 + 8.
    EXPECT_EQ(sounds[0].arguments, (std::vector<double>{kSndThump, 104, 72}));
    EXPECT_EQ(GetGlobalReal("shake"), 10);
    EXPECT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 2);
}

TEST_F(TrapBlock, BrokenAnotherWayItLeavesTanRubbleSilentlyAndNotTheSolidBasesWork) {
    CObjectInstance* block = Create(oTrapBlock, 96, 64);
    // Spikes at y 48 stand right on top of the block at 64. They must stay, and checkWater must
    // stay 0, since a broken trap block does neither of these jobs.
    CObjectInstance* spikes = Create(oSpikes, 96, 48);
    const int32_t spikesId = gm::Id(spikes);
    Destroy(block);
    ASSERT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(Sprite(First(oRubble)), sRubbleTan);
    ASSERT_EQ(InstanceCount(oRubbleSmall), 2);
    Each(oRubbleSmall, [&](CObjectInstance* piece) { EXPECT_EQ(Sprite(piece), sRubbleTanSmall); });
    EXPECT_TRUE(CallsOf("playSoundAt").empty());
    EXPECT_EQ(GetGlobalReal("shake"), 0);
    EXPECT_TRUE(Exists(spikesId));
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);
}

TEST_F(TrapBlock, CleanRemovalsLeaveNothingEvenWhileDying) {
    for (bool byInstance : {true, false}) {
        CObjectInstance* block = Create(oTrapBlock, 96, 64);
        // A dying block is the one that would thump and shake when it goes, so the silence here
        // comes from the clean removal.
        Set(block, "dying", 1);
        if (byInstance)
            Set(block, "cleanDeath", 1);
        else
            SetGlobal("cleanSolids", 1);
        Destroy(block);
        // This value is global and outlives the block, so it has to be put back or it would affect
        // later removals.
        SetGlobal("cleanSolids", 0);
        EXPECT_EQ(InstanceCount(oRubblePiece), 0);
        EXPECT_TRUE(CallsOf("playSoundAt").empty());
        EXPECT_EQ(GetGlobalReal("shake"), 0);
    }
}

// Each piece: y + 8 + a - b, then x + 8 + c - d.
TEST_F(TrapBlock, EachPieceDrawsItsTwoYNumbersBeforeItsTwoX) {
    CObjectInstance* block = Create(oTrapBlock, 96, 64);
    // Three pieces take four numbers each. Large: y = 72 + 8 - 0 = 80, x = 104 + 0 - 8 = 96. First
    // small: y = 72 + 1 - 2 = 71, x = 104 + 3 - 4 = 103. Second small: y = 72 + 5 - 5 = 72, x =
    // 104 + 7 - 0 = 111. Another order of drawing would move the pieces.
    Draws({8, 0, 0, 8, 1, 2, 3, 4, 5, 5, 7, 0});
    Destroy(block);
    const std::vector<SStubCall> draws = CallsOf("rand");
    ASSERT_EQ(draws.size(), 12u);
    for (const SStubCall& draw : draws)
        EXPECT_EQ(draw.arguments, (std::vector<double>{0, 8}));
    CObjectInstance* large = First(oRubble);
    EXPECT_EQ(GetReal(large, "x"), 96);
    EXPECT_EQ(GetReal(large, "y"), 80);
    const std::vector<CObjectInstance*> small = All(oRubbleSmall);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(GetReal(small[0], "x"), 103);
    EXPECT_EQ(GetReal(small[0], "y"), 71);
    EXPECT_EQ(GetReal(small[1], "x"), 111);
    EXPECT_EQ(GetReal(small[1], "y"), 72);
}

}  // namespace
}  // namespace game_test
