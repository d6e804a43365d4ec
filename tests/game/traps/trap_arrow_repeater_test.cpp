// The arrow repeaters and oTemp: the timed shot and its place, holding fire while every player
// is dead, rubble without an arrow when broken, and oTemp's rounding up to whole pixels.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Unlike the arrow traps, which wait for something to cross a probe, these shoot by a countdown
// kept in the field fired.
class ArrowRepeater : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
};

TEST_F(ArrowRepeater, ItWaitsOutItsTimerAndShootsFromItsSlitUnoriented) {
    // A living player has to be in the room or the repeater holds its fire. Where he stands does
    // not trigger it.
    Player(200, 200);
    struct SCase {
        int object;
        double arrowX, xVel;
    };
    // The arrow starts at 96 + 18 = 114 on the right and at 96 - 2 = 94 on the left.
    for (const SCase& c : {SCase{oArrowRepeaterR, 114, 8}, SCase{oArrowRepeaterL, 94, -8}}) {
        CObjectInstance* repeater = Create(c.object, 96, 96);
        EXPECT_EQ(gm::Get(repeater, "type").Text(), std::string("Arrow Trap"));
        EXPECT_GE(GetReal(repeater, "fired"), 100);
        EXPECT_LE(GetReal(repeater, "fired"), 200);
        // The drawn start value of 100 to 200 is replaced by a known one. A hundred steps bring it
        // to 0 without a shot, and the next step shoots.
        Set(repeater, "fired", 100);
        Frames(100);
        EXPECT_EQ(InstanceCount(oArrow), 0);
        Frames(1);
        ASSERT_EQ(InstanceCount(oArrow), 1);
        CObjectInstance* arrow = First(oArrow);
        EXPECT_EQ(GetReal(arrow, "x"), c.arrowX);
        EXPECT_EQ(GetReal(arrow, "y"), 100);
        EXPECT_EQ(GetReal(arrow, "xVel"), c.xVel);
        EXPECT_EQ(GetReal(arrow, "oriented"), 0);
        EXPECT_EQ(GetReal(repeater, "arrow"), gm::Id(arrow));
        // After the shot the countdown is drawn again from the same range.
        EXPECT_GE(GetReal(repeater, "fired"), 100);
        EXPECT_LE(GetReal(repeater, "fired"), 200);
        EXPECT_EQ(CallsOf("playSoundAt").back().arguments,
                  (std::vector<double>{kSndArrowTrap, 104, 104}));
        ClearAway({c.object, oArrow});
    }
}

TEST_F(ArrowRepeater, WithEveryPlayerDeadItHoldsFireUntilOneLives) {
    CObjectInstance* player = Player(200, 200);
    Set(player, "dead", 1);
    CObjectInstance* repeater = Create(oArrowRepeaterR, 96, 96);
    // The countdown runs on while the player is dead: 3 reaches 0 and waits there. The first step
    // with a living player shoots at once.
    Set(repeater, "fired", 3);
    Frames(30);
    EXPECT_EQ(InstanceCount(oArrow), 0);
    EXPECT_EQ(GetReal(repeater, "fired"), 0);
    Set(player, "dead", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oArrow), 1);
}

TEST_F(ArrowRepeater, BrokenItLeavesRubbleAndNoArrow) {
    for (int object : {oArrowRepeaterR, oArrowRepeaterL}) {
        CObjectInstance* repeater = Create(object, 96, 96);
        // At 0 the repeater is due to shoot, yet breaking it must still give no arrow.
        Set(repeater, "fired", 0);
        Destroy(repeater);
        EXPECT_EQ(InstanceCount(oArrow), 0);
        EXPECT_EQ(InstanceCount(oRubble), 1);
        EXPECT_EQ(InstanceCount(oRubbleSmall), 2);
        // The pieces are removed so that the second repeater is again counted from nothing.
        Each(oRubblePiece, [&](CObjectInstance* piece) { Destroy(piece); });
    }
    CObjectInstance* clean = Create(oArrowRepeaterR, 96, 96);
    Set(clean, "cleanDeath", 1);
    Destroy(clean);
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
}

TEST_F(ArrowRepeater, TheTempBlockRoundsItsPositionUp) {
    // 40.25 becomes 41, so it is not rounding to the nearest, which would give 40.
    CObjectInstance* temp = Create(oTemp, 40.25f, 63.5f);
    EXPECT_EQ(gm::Get(temp, "type").Text(), std::string("Arrow Trap"));
    Frames(1);
    EXPECT_EQ(GetReal(temp, "x"), 41);
    EXPECT_EQ(GetReal(temp, "y"), 64);
}

}  // namespace
}  // namespace game_test
