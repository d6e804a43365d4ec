// oTombLord: the attack's ten flies and its length, the centre line that neither turns nor
// draws an attack, stomps by fall and shoes, the sceptre's level and the whip's reach.
#include <set>
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

class TombLord : public AliensRoom {
protected:
    // A tomb lord walking left on a long floor, at rest.
    CObjectInstance* Walking(float x) {
        Cells(0, 112, {"########################################"});
        CObjectInstance* lord = CreateIn(oTombLord, x, 80, 1);
        Set(lord, "facing", 0);
        Set(lord, "xVel", 0);
        return lord;
    }
};

TEST_F(TombLord, AnAttackReleasesTenFliesInTwentyEightStepsAndThirtyIdleStepsFollow) {
    CObjectInstance* lord = Walking(300);
    StandIn(40, 100);  // far in front, at its height
    Frames(1);
    ASSERT_EQ(GetReal(lord, "status"), 3);
    // Flies may meet something and go: count the releases by the last fly's id, one a step.
    std::set<double> flies;
    int active = 0, idle = 0;
    for (; GetReal(lord, "status") == 3 && active < 40; ++active) {
        Frames(1);
        if (GetReal(lord, "obj") > 0) flies.insert(GetReal(lord, "obj"));
    }
    EXPECT_EQ(active - 1, 28);  // the last of these steps ended the animation
    EXPECT_EQ(GetReal(lord, "status"), 0);
    // That step was the first in IDLE; the thirtieth turns it to WALK.
    for (idle = 1; GetReal(lord, "status") == 0 && idle < 40; ++idle)
        Frames(1);
    EXPECT_EQ(idle, 30);
    EXPECT_EQ(GetReal(lord, "status"), 1);
    EXPECT_EQ(flies.size(), 10u);
}

TEST_F(TombLord, ThirtySixPixelsBeyondEveryViewItWaitsEvenDying) {
    for (const auto& [freeze, x, dies] :
         {std::tuple<bool, float, bool>{true, 357, false}, {true, 355, true}, {false, 600, true}}) {
        Freeze(freeze);
        CObjectInstance* lord = Create(oTombLord, x, 100);
        Set(lord, "hp", 0);
        Frames(1);
        EXPECT_EQ(InstanceCount(oTombLord), dies ? 0 : 1) << x;
        RemoveAll(oTombLord);
        RemoveAll(oBone);
    }
}

TEST_F(TombLord, APlayerOnItsCentreLineNeitherTurnsNorDrawsAnAttack) {
    for (const auto& [offset, status] : {std::pair<float, double>{0, 1}, {1, 2}, {-1, 3}}) {
        CObjectInstance* lord = Walking(200);
        CObjectInstance* p = StandIn(216 + offset, 112);  // at its feet
        Step(lord);
        EXPECT_EQ(GetReal(lord, "status"), status) << offset;
        Remove({lord, p});
    }
}

TEST_F(TombLord, TwentyStompsFromShortFallsKillItOrSevenWithSpikeShoes) {
    for (const auto& [shoes, stomps] : {std::pair<double, int>{0, 20}, {1, 7}}) {
        gm::SetGlobal("hasSpikeShoes", shoes, 1);
        gm::SetGlobal("tomblords", 0);
        CObjectInstance* lord = Walking(200);
        CObjectInstance* p = StandIn(216, 70);
        for (int k = 1; k <= stomps; ++k) {
            Falling(p, 15);
            Touch(lord, p, oCharacter);
            EXPECT_EQ(GetReal(lord, "hp") > 0, k < stomps) << shoes << " " << k;
        }
        EXPECT_EQ(InstanceCount(oBone), stomps);
        Remove({p});
        Step(lord);
        EXPECT_EQ(InstanceCount(oTombLord), 0) << shoes;
        EXPECT_EQ(Tally("tomblords"), 1) << shoes;
        RemoveAll(oBone);
    }
}

TEST_F(TombLord, OnlyOnLevelThirteenDoesItLeaveTheSceptre) {
    for (const auto& [level, sceptres] : {std::pair<double, int>{13, 1}, {12, 0}, {14, 0}}) {
        gm::SetGlobal("currLevel", level);
        CObjectInstance* lord = Walking(200);
        Set(lord, "hp", 0);
        Step(lord);
        ASSERT_EQ(InstanceCount(oSceptre), sceptres) << level;
        if (sceptres) {
            EXPECT_EQ(GetReal(First(oSceptre), "x"), 216);
            EXPECT_EQ(GetReal(First(oSceptre), "y"), 96);
        }
        EXPECT_EQ(InstanceCount(oBone), 4);
        RemoveAll(oSceptre);
        RemoveAll(oBone);
    }
}

TEST_F(TombLord, AWhipHurtsOnlyAboveTwelvePixelsDownAndOnceInTenSteps) {
    for (const auto& [dy, hp] : {std::pair<float, double>{11, 18}, {12, 20}}) {
        CObjectInstance* lord = Walking(200);
        CObjectInstance* whip = Weapon(200, 80 + dy, "Whip", 2);
        Touch(lord, whip, oWhip);
        Touch(lord, whip, oWhip);  // within the cooldown
        EXPECT_EQ(GetReal(lord, "hp"), hp) << dy;
        EXPECT_EQ(InstanceCount(oBlood), hp < 20 ? 1 : 0) << dy;
        Remove({lord, whip});
        RemoveAll(oBlood);
    }
}

TEST_F(TombLord, AnyOtherTouchHarmsForTwoAndPushesAwayFromTheCentreLine) {
    for (const auto& [offset, xVel] : {std::pair<float, double>{1, 6}, {0, -6}, {-5, -6}}) {
        CObjectInstance* lord = Walking(200);
        CObjectInstance* p = StandIn(216 + offset, 100);
        Touch(lord, p, oCharacter);
        EXPECT_EQ(GetReal(p, "xVel"), xVel) << offset;
        EXPECT_EQ(LastCall("scrPlayerHarm")->arguments.at(1), 2);
        Remove({lord, p});
    }
    CObjectInstance* lord = Walking(200);
    CObjectInstance* p = StandIn(233, 100);  // 17 pixels aside
    Touch(lord, p, oCharacter);
    EXPECT_EQ(GetReal(p, "xVel"), 0);
}

}  // namespace
}  // namespace game_test
