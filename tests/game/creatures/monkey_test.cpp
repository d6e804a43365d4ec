// oMonkey: what its act takes from a grabbed player by the chain of chances, the knock-down,
// the wait before the next grab, the item swat and the stomp.
#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Monkey : public BeastsRoom {
protected:
    // A monkey clinging to the player, its ride over at the next step.
    CObjectInstance* Riding(CObjectInstance* p) {
        // The body sits 8 pixels left of and above the player, the same offset that grabX and
        // grabY hold below, so the grab finds it where a clinging monkey would be. Status 7 is
        // what a touch leads to in AfterLeapingOffItCannotGrabForSixtySteps.
        CObjectInstance* monkey = CreateIn(oMonkey, GetReal(p, "x") - 8, GetReal(p, "y") - 8, 7);
        Set(monkey, "grabX", -8);
        Set(monkey, "grabY", -8);
        Set(monkey, "counter", 0);
        return monkey;
    }
};

// Gold is taken only when there are 500 or more: 600 becomes 100 and drops a nugget, while 400
// stays 400 and the same draws end in a thrown rope.
TEST_F(Monkey, AGoldTheftTakesFiveHundredAndWithLessGoldTheActFallsThroughToTheRopes) {
    for (const auto& [money, left] : {std::pair<double, double>{600, 100}, {400, 400}}) {
        gm::SetGlobal("money", money);
        CObjectInstance* p = StandIn(200, 100);
        // The count is read before the act, so the check further down compares a difference and
        // needs no fixed starting number of ropes.
        const double ropes = Run("scrPlayerRopes", p, {1}).Real();
        CObjectInstance* monkey = Riding(p);
        // No knock-down, then 1: the theft roll with gold enough, else the coin toss for ropes.
        Draws({2, 1}, monkey);
        Frames(1);
        EXPECT_EQ(gm::GlobalReal("money"), left) << money;
        EXPECT_EQ(InstanceCount(oGoldNugget), money >= 500 ? 1 : 0) << money;
        EXPECT_EQ(InstanceCount(oRopeThrow), money >= 500 ? 0 : 1) << money;
        EXPECT_EQ(Run("scrPlayerRopes", p, {1}).Real(), money >= 500 ? ropes : ropes - 1);
        EXPECT_EQ(GetReal(monkey, "status"), 1) << money;  // it leaps off
        EXPECT_EQ(GetReal(monkey, "grabCounter"), 60) << money;
        // Both passes count instances in the whole room, so the nugget, the rope, the monkey and
        // the player must go before the next one starts.
        Remove({monkey, p});
        RemoveAll(oGoldNugget);
        RemoveAll(oRopeThrow);
    }
}

TEST_F(Monkey, AKnockDownMakesThePlayerDropWhatHeHolds) {
    CObjectInstance* p = StandIn(200, 100);
    Set(p, "facing", 19);
    Set(p, "holdItem", gm::Id(Create(oFrill, 200, 100)));
    // A first draw of 1 is the knock-down; the gold test draws 2 there to get past it.
    Draws({1}, Riding(p));
    Frames(1);
    EXPECT_EQ(GetReal(p, "xVel"), 3);
    EXPECT_EQ(GetReal(p, "yVel"), -3);
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    EXPECT_EQ(GetReal(p, "stunTimer"), 40);
    EXPECT_EQ(GetReal(p, "status"), 16);
    const SStubCall* drop = LastCall("scrDropItem");
    // Stops the test if no drop was recorded, since the next lines read through the pointer.
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->self, p);
    EXPECT_EQ(drop->arguments, (std::vector<double>{0, 0}));
}

TEST_F(Monkey, AfterLeapingOffItCannotGrabForSixtySteps) {
    CObjectInstance* p = StandIn(200, 100);
    CObjectInstance* monkey = CreateIn(oMonkey, 192, 92, 0);
    // The grabbing case has to come last, because it leaves the monkey in status 7. No step runs
    // between the touches, so each one meets exactly the wait set here.
    for (const auto& [wait, status] : {std::pair<double, double>{60, 0}, {1, 0}, {0, 7}}) {
        Set(monkey, "grabCounter", wait);
        Touch(monkey, p, oCharacter);
        EXPECT_EQ(GetReal(monkey, "status"), status) << wait;
    }
}

TEST_F(Monkey, AFallingRopeIsLeftAloneAndTheSameRopeAtRestIsSwatted) {
    CObjectInstance* monkey = CreateIn(oMonkey, 100, 100, 0);
    Set(monkey, "facing", 1);
    // With no throw wait left, the falling flag is the one thing that differs between the two
    // touches.
    Set(monkey, "throwCounter", 0);
    CObjectInstance* rope = Thing(oItem, 104, 80, "Rope");
    Set(rope, "active", 1);
    Set(rope, "held", 0);
    Set(rope, "falling", 1);
    Touch(monkey, rope, oItem);
    EXPECT_EQ(GetReal(rope, "xVel"), 0);
    Set(rope, "falling", 0);
    Touch(monkey, rope, oItem);
    // Facing 1 sends the rope right at 5 and up at 4; the swat also starts a wait of 60 and
    // remembers the rope by its id.
    EXPECT_EQ(GetReal(rope, "xVel"), 5);
    EXPECT_EQ(GetReal(rope, "yVel"), -4);
    EXPECT_EQ(GetReal(monkey, "throwCounter"), 60);
    EXPECT_EQ(GetReal(monkey, "hitItem"), gm::Id(rope));
}

TEST_F(Monkey, AStompKillsItAndOnlyARealLevelAddsToTheMonkeysOfAllGames) {
    for (const bool real : {false, true}) {
        RealLevel() = real;
        CObjectInstance* monkey = CreateIn(oMonkey, 100, 100, 0);
        CObjectInstance* p = StandIn(108, 96);
        Falling(p, 0);
        Touch(monkey, p, oCharacter);
        EXPECT_EQ(GetReal(p, "yVel"), -7);
        // The touch bounces the player at once, but the monkey's removal is checked only after a
        // step.
        Frames(1);
        EXPECT_EQ(InstanceCount(oMonkey), 0) << real;
        Remove({p});
    }
    // The tallies run on over both passes: two kills in all, of which only the second, with
    // RealLevel() true, reaches totalMonkeyKills.
    EXPECT_EQ(Tally("monkeys"), 2);
    EXPECT_EQ(Tally("kills"), 2);
    EXPECT_EQ(Tally("totalMonkeyKills"), 1);
}

}  // namespace
}  // namespace game_test
