// The smash traps: the range and line-up tests, the order of the directions, the slide to a
// wall and the rest after it, the strike that leaves it against a floor for good, sinking and
// breaking in lava, and freezing out of view.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kSmashIdle = 0, kActive = 1, kRight = 0, kDown = 1;

class SmashTrap : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
};

// A player on the centre row, at point distance d from the top-left corner (96, 96), as near
// as positions held in single precision come: 89 + 4.5e-6 and 90 + 4.6e-6.
TEST_F(SmashTrap, APlayerOnItsCentreRowWithin89FiresItAnd90DoesNot) {
    for (int object : {oSmashTrap, oSmashTrapLit}) {
        for (double d : {89.0, 90.0}) {
            CObjectInstance* trap = Create(object, 96, 96);
            const double dy = d < 90 ? 8 : 4;
            CObjectInstance* player = Player(0, float(96 + dy));
            Set(player, "x", 96 + std::sqrt(d * d - dy * dy));
            Frames(1);
            EXPECT_NEAR(GetReal(trap, "dist"), d, 1e-5);
            EXPECT_EQ(Status(trap), d < 90 ? kActive : kSmashIdle) << object << " " << d;
            if (d < 90) {
                EXPECT_EQ(GetReal(trap, "dir"), kRight);
                EXPECT_EQ(GetReal(trap, "xa"), 0.5);
            }
            ClearAway({object, oPlayer});
        }
    }
}

TEST_F(SmashTrap, APlayerPastBothTheRowAndColumnTestsSendsItRight) {
    CObjectInstance* trap = Create(oSmashTrap, 96, 96);
    Player(108, 108);
    Frames(1);
    EXPECT_EQ(Status(trap), kActive);
    EXPECT_EQ(GetReal(trap, "dir"), kRight);
}

TEST_F(SmashTrap, ABlockedDirectionIsSkippedForTheNext) {
    CObjectInstance* trap = Create(oSmashTrap, 96, 96);
    Create(oBrick, 112, 96);  // against its right side
    Player(108, 108);
    Frames(1);
    EXPECT_EQ(Status(trap), kActive);
    EXPECT_EQ(GetReal(trap, "dir"), kDown);
    EXPECT_EQ(GetReal(trap, "ya"), 0.5);
}

TEST_F(SmashTrap, ItSlidesToTheWallBacksOffAndRestsBeforeFiringAgain) {
    CObjectInstance* trap = Create(oSmashTrap, 96, 96);
    Cells(160, 80, {"#", "#", "#"});
    CObjectInstance* player = Player(150, 104);
    Frames(1);
    EXPECT_EQ(Status(trap), kActive);
    EXPECT_EQ(GetReal(trap, "x"), 96);  // it moves from the next step
    Frames(1);
    EXPECT_EQ(GetReal(trap, "x"), 96.5);
    Frames(30);
    EXPECT_EQ(Status(trap), kSmashIdle);
    EXPECT_LE(GetReal(trap, "x") + 16, 160);
    EXPECT_EQ(GetReal(trap, "xv"), 0);
    const double counter = GetReal(trap, "counter");
    EXPECT_GT(counter, 0);
    // Now the player stands on its left; it fires the step its rest runs out.
    Set(player, "x", GetReal(trap, "x") - 20);
    Frames(int(counter) - 1);
    EXPECT_EQ(Status(trap), kSmashIdle);
    EXPECT_EQ(GetReal(trap, "counter"), 1);
    Frames(1);
    EXPECT_EQ(GetReal(trap, "counter"), 0);
    EXPECT_EQ(Status(trap), kActive);
}

// A floor reaching into its bottom row keeps its bottom side test true after the strike: it
// stays active, still, for good.
TEST_F(SmashTrap, StruckWhileTouchingAFloorItStaysActiveAndNeverFiresAgain) {
    CObjectInstance* trap = Create(oSmashTrap, 96, 96);
    Cells(96, 111, {"#####"});
    Cells(160, 96, {"#"});
    CObjectInstance* player = Player(150, 104);
    Frames(30);
    EXPECT_EQ(Status(trap), kActive);
    EXPECT_EQ(GetReal(trap, "hit"), 1);
    const double x = GetReal(trap, "x");
    Set(player, "x", x - 20);
    Frames(80);
    EXPECT_EQ(Status(trap), kActive);
    EXPECT_EQ(GetReal(trap, "x"), x);
}

TEST_F(SmashTrap, InLavaItSinksAndBreaksOnceLavaCoversItsCorner) {
    CObjectInstance* trap = Create(oSmashTrap, 96, 96);
    const int32_t id = gm::Id(trap);
    Create(oLava, 96, 100);
    Frames(1);
    EXPECT_EQ(Status(trap), 99);
    Frames(10);
    EXPECT_NEAR(GetReal(trap, "y"), 96.5, 1e-4);
    Create(oLava, 96, 84);
    Frames(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 2);
}

TEST_F(SmashTrap, TwentyOnePixelsOutsideEveryViewItDoesNothing) {
    CObjectInstance* trap = Create(oSmashTrap, 96, 96);
    Set(trap, "counter", 5);
    Player(150, 104);
    Create(oLava, 96, 100);
    ViewAt(96 + 21, 0);
    Frames(3);
    EXPECT_EQ(Status(trap), kSmashIdle);
    EXPECT_EQ(GetReal(trap, "counter"), 5);
    EXPECT_EQ(GetReal(trap, "y"), 96);
    ViewAt(96 + 19, 0);
    Frames(1);
    EXPECT_EQ(GetReal(trap, "counter"), 4);
}

}  // namespace
}  // namespace game_test
