// oAlienEject and oAlien: the rise a ceiling cuts short, the pause and the float, the web, the
// stomp and the harm; the walker's first steps and its facing between two walls.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Aliens : public AliensRoom {
protected:
    // Steps until the ejected alien floats; answers the steps taken (at most 20).
    int RiseOf(CObjectInstance* eject) {
        int steps = 0;
        while (GetReal(eject, "status") != 2 && steps < 20) {
            Frames(1);
            ++steps;
        }
        return steps;
    }
};

TEST_F(Aliens, ItRisesThirtyNinePixelsUnlessACeilingCloserStopsItEarly) {
    CObjectInstance* free = Create(oAlienEject, 100, 100);
    EXPECT_EQ(RiseOf(free), 12);
    EXPECT_EQ(GetReal(free, "y"), 61);
    EXPECT_EQ(GetReal(free, "sprite_index"), res::sprite::sAlienDeploy);

    Cells(192, 54, {"#"});  // its underside at y 70, 30 pixels above the launch
    CObjectInstance* capped = Create(oAlienEject, 200, 100);
    EXPECT_EQ(RiseOf(capped), 6);
    EXPECT_EQ(GetReal(capped, "y"), 71.5);
}

TEST_F(Aliens, AfterTheChangeToFloatItStandsOneStepThenSinksTwoAndDriftsOne) {
    CObjectInstance* eject = Create(oAlienEject, 100, 100);
    Set(eject, "dir", 1);
    RiseOf(eject);
    Frames(1);
    EXPECT_EQ(GetReal(eject, "x"), 100);
    EXPECT_EQ(GetReal(eject, "y"), 61);
    for (int step = 1; step <= 3; ++step) {
        Frames(1);
        EXPECT_EQ(GetReal(eject, "x"), 100 + step);
        EXPECT_EQ(GetReal(eject, "y"), 61 + 2 * step);
    }
}

TEST_F(Aliens, AWebInAnyStateMakesAWalkingAlienWhereItWas) {
    for (double status : {0, 2}) {
        CObjectInstance* eject = CreateIn(oAlienEject, 100, 100, status);
        Touch(eject, self_, oWeb);
        EXPECT_EQ(InstanceCount(oAlienEject), 0) << status;
        ASSERT_EQ(InstanceCount(oAlien), 1) << status;
        EXPECT_EQ(GetReal(First(oAlien), "x"), 92);
        EXPECT_EQ(GetReal(First(oAlien), "y"), 88);
        RemoveAll(oAlien);
    }
}

TEST_F(Aliens, ALandingFromAboveStompsItAndAnyOtherTouchHarmsAndKnocksAway) {
    CObjectInstance* eject = Create(oAlienEject, 100, 100);
    CObjectInstance* p = StandIn(96, 90);
    Falling(p, 20);
    Touch(eject, p, oPlayer1);
    EXPECT_EQ(InstanceCount(oAlienEject), 0);
    EXPECT_EQ(GetReal(p, "yVel"), -7);
    EXPECT_EQ(Tally("aliens"), 1);
    EXPECT_EQ(InstanceCount(oBlood), 3);

    for (const auto& [harmable, xVel, yVel] :
         {std::tuple<bool, double, double>{true, -6, -6}, {false, 0, 5}}) {
        Harmable() = harmable;
        eject = Create(oAlienEject, 100, 100);
        p = StandIn(96, 98);  // above by only 2 pixels: no stomp
        Falling(p, 20);
        Touch(eject, p, oPlayer1);
        EXPECT_EQ(InstanceCount(oAlienEject), 1) << harmable;
        EXPECT_EQ(GetReal(p, "xVel"), xVel) << harmable;
        EXPECT_EQ(GetReal(p, "yVel"), yVel) << harmable;
        Remove({eject, p});
    }
    EXPECT_EQ(Tally("aliens"), 1);
}

TEST_F(Aliens, ANewWalkerKeepsItsCreateSpeedForTwoStepsThenWalksAtOne) {
    Cells(32, 112, {"####################"});
    CObjectInstance* alien = Create(oAlien, 100, 96);
    Draws({1, 50, 50, 50}, alien);  // it faces right and does not pause
    // This room has no step counter, so each step of 2.5 takes 3 whole pixels; the game's
    // counter alternates 3 and 2, 5 over the two steps.
    for (const auto& [speed, moved] :
         {std::pair<double, double>{2.5, 3}, {2.5, 3}, {1, 1}, {1, 1}}) {
        EXPECT_EQ(GetReal(alien, "xVel"), speed);
        const double x = GetReal(alien, "x");
        Frames(1);
        EXPECT_EQ(GetReal(alien, "x") - x, moved) << speed;
    }
    EXPECT_EQ(GetReal(alien, "status"), 1);
    EXPECT_EQ(GetReal(alien, "facing"), 1);
}

TEST_F(Aliens, AWalkerTurnsAtLedgesAndBetweenTwoWallsFacesRight) {
    struct SCase {
        const char* name;
        const char* floor;  // cells from x 80 under it: it stands over the second
        double start, facing, xVel;
    };
    for (const SCase& c :
         {SCase{"ledge on the left", " ###", 0, 1, 1}, SCase{"ledge on the right", "##", 1, 0, -1},
          SCase{"one tile wide, no wall", " # ", 1, 0, 0}}) {
        Cells(80, 112, {c.floor});
        CObjectInstance* alien = CreateIn(oAlien, 96, 96, 1);
        Set(alien, "facing", c.start);
        Set(alien, "xVel", 0);
        Draws({50}, alien);
        Frames(1);
        EXPECT_EQ(GetReal(alien, "facing"), c.facing) << c.name;
        EXPECT_EQ(GetReal(alien, "xVel"), c.xVel) << c.name;
        Remove({alien});
        RemoveAll(oBrick);
    }
    Cells(32, 112, {"####################"});
    Cells(86, 96, {"#"});   // touches its box's left edge
    Cells(115, 96, {"#"});  // and its right
    CObjectInstance* alien = CreateIn(oAlien, 100, 96, 1);
    Set(alien, "facing", 0);
    Set(alien, "xVel", 0);
    Draws({50}, alien);
    Frames(1);
    EXPECT_EQ(GetReal(alien, "facing"), 1);
}

TEST_F(Aliens, OutOfSightAnEjectedAlienHangsStill) {
    Freeze(true);
    CObjectInstance* eject = Create(oAlienEject, 400, 100);
    Frames(3);
    EXPECT_EQ(GetReal(eject, "y"), 100);
    EXPECT_EQ(GetReal(eject, "status"), 0);
    Freeze(false);
    Frames(1);
    EXPECT_EQ(GetReal(eject, "y"), 94);
}

TEST_F(Aliens, ASolidAtItsCentreCrushesItOutOfSightItWaits) {
    Freeze(true);
    CObjectInstance* hidden = Create(oAlien, 400, 100);
    Set(hidden, "hp", 0);
    Create(oAlien, 100, 100);
    Cells(100, 100, {"#"});
    Frames(1);
    EXPECT_EQ(InstanceCount(oAlien), 1);
    EXPECT_EQ(Tally("aliens"), 1);
    EXPECT_EQ(First(oAlien), hidden);
}

}  // namespace
}  // namespace game_test
