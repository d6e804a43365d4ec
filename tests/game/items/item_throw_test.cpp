// Throwing the held item (speeds by keys, weight and mitt; walls; damsel, player and armed
// bomb extras) and scrDropItem.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Checks what leaves the player's hands and how: Use throws the held item with the keys set by
// Keys, and scrDropItem lets it go at a given speed. The tests set the mitt, the player's state or
// a wall first, act once, then read the item's motion and the emptied hands. The player stands at
// 160, 200, and expected positions are offsets from there.
class ItemThrow : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(); }
};

TEST_F(ItemThrow, TheThrowSpeedFollowsTheKeysTheWeightAndTheMitt) {
    // A light item leaves at 8 and a heavy one at half that. Down on the ground lays the item
    // down, at 4.8 and from 2 px higher, while down in the air keeps the full 8 and sends it
    // downwards at 3. The mitt gives 14 with a gravity of 0.1, so the flight is flat, yet up still
    // gives the same -9.
    struct Case {
        double heavy;
        bool up, down, air, mitt;
        double xVel, yVel, myGrav, dy;
    };
    const Case cases[] = {
        {0, false, false, false, false, 8, -3, 0.6, 0},
        {0, true, false, false, false, 8, -9, 0.6, 0},
        {1, false, false, false, false, 4, -2, 0.6, 0},
        {1, true, false, false, false, 4, -4, 0.6, 0},
        {0, false, true, false, false, 4.8, 0.5, 0.6, -2},
        {0, false, true, true, false, 8, 3, 0.6, 0},
        {0, false, false, false, true, 14, -0.4, 0.1, 0},
        {0, true, false, false, true, 14, -9, 0.1, 0},
        {0, false, true, true, true, 14, 6, 0.1, 0},
    };
    for (const Case& c : cases) {
        CObjectInstance* rock = InHands(oRock, "Rock", c.heavy);
        // The flag is written for each row, 0 included, so that one row's mitt does not carry over
        // into the next.
        gm::SetGlobal("hasMitt", c.mitt ? 1 : 0, 1);
        // The state's value is read from the player's own JUMPING or STANDING field, so the test
        // does not depend on the numbers behind them.
        Set(p, "state", GetReal(p, c.air ? "JUMPING" : "STANDING"));
        Keys(c.down, c.up);
        Use();
        EXPECT_DOUBLE_EQ(GetReal(rock, "xVel"), c.xVel) << c.heavy << c.up << c.down << c.mitt;
        EXPECT_DOUBLE_EQ(GetReal(rock, "yVel"), c.yVel) << c.heavy << c.up << c.down << c.mitt;
        EXPECT_DOUBLE_EQ(GetReal(rock, "myGrav"), c.myGrav);
        EXPECT_EQ(GetReal(rock, "y"), 200 + c.dy);
        EXPECT_EQ(GetReal(rock, "held"), 0);
        EXPECT_EQ(GetReal(rock, "safe"), 1);
        EXPECT_EQ(GetReal(rock, "alarm", 2), 7);
        EXPECT_EQ(GetReal(rock, "owner"), gm::Id(p));
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(Carried(), "");
    }
    // One sound for each of the nine rows; the list is not cleared between throws.
    EXPECT_EQ(Sounds("playSoundAt").size(), 9u);
}

TEST_F(ItemThrow, AWallBesideThePlayerPushesTheItemBackAndAnOverhangFlattensIt) {
    Create(oBrick, 168, 185);  // 8 px ahead, at the player's height and 10 px up
    CObjectInstance* rock = InHands(oRock, "Rock");
    Use();
    // The item starts 8 px back, 152 instead of 160, and leaves at 9 instead of 8. The overhang
    // turns the usual -3 upwards into 0.
    EXPECT_EQ(GetReal(rock, "x"), 152);
    EXPECT_EQ(GetReal(rock, "xVel"), 9);
    EXPECT_EQ(GetReal(rock, "yVel"), 0);

    // The mitt throws over it all the same.
    gm::SetGlobal("hasMitt", 1, 1);
    rock = InHands(oRock, "Rock");
    Use();
    EXPECT_EQ(GetReal(rock, "xVel"), 14);
    EXPECT_DOUBLE_EQ(GetReal(rock, "yVel"), -0.4);
}

TEST_F(ItemThrow, AThrownDamselIsStunnedAndScreamsOnlyWhileAlive) {
    for (double hp : {3.0, 0.0}) {
        CObjectInstance* damsel = InHands(oDamsel, "Damsel", 1);
        // An unusual 55 makes sure that the counter is filled from this damsel's own stunMax.
        Set(damsel, "stunMax", 55);
        Set(damsel, "hp", hp);
        Use();
        EXPECT_EQ(GetReal(damsel, "status"), 2);
        EXPECT_EQ(GetReal(damsel, "counter"), 55);
        EXPECT_EQ(GetReal(damsel, "y"), 196);
        EXPECT_EQ(GetReal(damsel, "xVel"), 4);
    }
    // The living damsel's throw gives 206 and 201, the dead one's 201 alone, so 206 is the scream.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{206, 201, 201}));
}

TEST_F(ItemThrow, DroppingGivesTheHandsBackTheirOwnKind) {
    // Empty hands: 0, and a drawn bow shoots nothing.
    Set(p, "bowArmed", 1);
    // Empty hands return 0 while a real drop returns undefined, as checked below, so the result
    // tells the two apart. The early return also comes before the bow is looked at.
    EXPECT_EQ(Run("scrDropItem", p, {2, -1}).Real(), 0);
    EXPECT_EQ(InstanceCount(oArrow), 0);
    EXPECT_EQ(GetReal(p, "bowArmed"), 1);
    Set(p, "bowArmed", 0);

    CObjectInstance* shotgun = InHands(oShotgun, "Shotgun");
    EXPECT_TRUE(Run("scrDropItem", p, {-3, -2}).IsUndefined());
    EXPECT_EQ(GetReal(shotgun, "xVel"), -3);
    EXPECT_EQ(GetReal(shotgun, "yVel"), -2);
    EXPECT_EQ(GetReal(shotgun, "held"), 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "");

    // A bomb the switch gave: the shotgun comes back; with nothing carried, empty hands.
    CObjectInstance* bomb = InHands(oBomb, "Bomb");
    // The type is overwritten after InHands so that it names what was carried before the bomb, not
    // the bomb itself. The drop reads it to decide what goes back into the hands.
    gm::Set(p, "pickupItemType", "Shotgun");
    Run("scrDropItem", p, {1, 1});
    EXPECT_EQ(GetReal(bomb, "held"), 0);
    CObjectInstance* back = gm::Instance(int32_t(Held()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetReal(back, "object_index"), oShotgun);
    EXPECT_EQ(GetReal(back, "held"), 1);
    InHands(oBomb, "Bomb");
    // A Gold Idol is not among the kinds scrHoldItem can make, and here too the hands end up empty
    // and the type is cleared.
    gm::Set(p, "pickupItemType", "Gold Idol");
    Run("scrDropItem", p, {1, 1});
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "");

    // A drawn bow shoots before it goes.
    CObjectInstance* bow = InHands(oBow, "Bow");
    Set(p, "bowArmed", 1);
    // The bow needs arrows in stock for the shot that the drop sets off.
    gm::SetGlobal("arrows", 4);
    Run("scrDropItem", p, {0, 0});
    EXPECT_EQ(InstanceCount(oArrow), 1);
    EXPECT_EQ(GetReal(p, "bowArmed"), 0);
    EXPECT_EQ(GetReal(bow, "held"), 0);
    EXPECT_EQ(Held(), 0);
}

// What the probe saw at its latest step. held starts at 1 so that a 0 proves the item had already
// been let go when it stepped. The record lives outside the fixture because the probe is a plain
// function with no access to it.
struct SThrownSeen {
    int steps = 0;
    double stunned = 0, xVel = 0, held = 1;
};
SThrownSeen g_thrown;

void CarriedStep(CObjectInstance* self, CObjectInstance*) {
    ++g_thrown.steps;
    g_thrown.stunned = gm::GetReal(self, "stunned");
    g_thrown.xVel = gm::GetReal(self, "xVel");
    g_thrown.held = gm::GetReal(self, "held");
}

// A stand-in for a carried player: an item whose Step is a probe.
class ThrowingAPlayer : public ItemUseRoom {
protected:
    // The probe is registered and attached as a Step event before the room starts, since the edit
    // applies to the game data the room is built from. The record is cleared last, so steps
    // counted during the start or an earlier test do not remain.
    void SetUp() override {
        const int step = AddEvent("test_oFishBone_Step", CarriedStep);
        editGame = [step](SPackGame& game) {
            game.objects[size_t(oFishBone)].events.push_back({3, 0, step});
        };
        StartItems();
        g_thrown = {};
    }
};

TEST_F(ThrowingAPlayer, TheThrownPlayerIsStunnedAndStepsAtOnce) {
    CObjectInstance* carried = InHands(oFishBone, "Player", 1);
    // bounced starts at 1 so that the 0 below shows the throw resetting it.
    Set(carried, "bounced", 1);
    Use();
    EXPECT_EQ(g_thrown.steps, 1);
    EXPECT_EQ(g_thrown.stunned, 1);
    EXPECT_EQ(g_thrown.xVel, 4);  // its speed is given before it steps
    EXPECT_EQ(g_thrown.held, 0);
    EXPECT_EQ(GetReal(carried, "bounced"), 0);
    EXPECT_EQ(GetReal(carried, "y"), 196);
    // The speeds 4 and -2 are those of any heavy item thrown without keys; being a player adds the
    // stun and the immediate step.
    EXPECT_EQ(GetReal(carried, "yVel"), -2);
    EXPECT_EQ(Held(), 0);
}

}  // namespace
}  // namespace game_test
