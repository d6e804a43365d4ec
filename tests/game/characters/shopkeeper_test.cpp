// oShopkeeper unwronged: the greeting by shop kind, the dice house's judging of a throw, and a
// held item destroyed under his prompt.
#include <string>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

using namespace res::object;

VMValue* FixedName(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, gm::Value("OTTO"));
}

class Shopkeeper : public PlayerRoom {
protected:
    void SetUp() override {
        ReplaceScript("scrGetName", FixedName);
        StartRoom();
        SetGlobal("currLevel", 2);
        for (float x = 48; x < 288; x += 16)
            Create(oBrick, x, 128);
    }
    // A keeper standing on the floor with a player beside him in his grid cell.
    CObjectInstance* Keeper(const char* style) {
        CObjectInstance* keeper = Create(oShopkeeper, 112, 112);
        gm::Set(keeper, "style", style);
        player_ = Player(150, 120);
        return keeper;
    }
    CObjectInstance* Die(float x, double value) {
        CObjectInstance* die = Create(oDice, x, 120);
        Set(die, "rolled", 1);
        Set(die, "value", value);
        return die;
    }
    std::string Message(const char* name) { return gm::Global(name).Str(); }
    CObjectInstance* player_ = nullptr;
};

TEST_F(Shopkeeper, HeGreetsOnceByHisShopKindWhenHisTargetIsInHisCell) {
    CObjectInstance* keeper = Keeper("Bomb");
    Frames(1);
    EXPECT_EQ(Message("message"), "WELCOME TO OTTO'S BOMB SHOP!");
    EXPECT_EQ(Message("message2"), "");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 200);
    EXPECT_EQ(GetReal(keeper, "welcomed"), 1);
    SetGlobal("messageTimer", 0);
    gm::SetGlobal("message", "");
    Frames(3);
    EXPECT_EQ(Message("message"), "");
}

TEST_F(Shopkeeper, AKissingParlourNamesTheKissPriceAndAnAngryThiefGetsNoGreeting) {
    CObjectInstance* keeper = Keeper("Kissing");
    Frames(1);
    EXPECT_EQ(Message("message"), "WELCOME TO OTTO'S KISSING PARLOR!");
    EXPECT_EQ(Message("message2").rfind("$10000 A KISS. PRESS ", 0), 0u) << Message("message2");
    gm::Call(keeper, keeper, "instance_destroy");
    gm::SetGlobal("message", "");
    SetGlobal("thiefLevel", 1);
    CObjectInstance* wronged = Create(oShopkeeper, 112, 112);
    Frames(1);
    EXPECT_EQ(Message("message"), "");
    EXPECT_EQ(GetReal(wronged, "status"), 4);  // PATROL
}

TEST_F(Shopkeeper, TwoRolledDiceJudgeTheBet) {
    CObjectInstance* keeper = Keeper("Craps");
    Set(keeper, "welcomed", 1);
    struct Case {
        double a, b, money;
        const char* message;
        const char* message2;
    };
    double xmoney = 0;
    for (const Case& c : {Case{5, 3, 3000, "YOU ROLLED A 8!", "CONGRATULATIONS! YOU WIN!"},
                          Case{1, 2, 0, "YOU ROLLED A 3!", "I'M SORRY, BUT YOU LOSE!"}}) {
        SetGlobal("xmoney", 0);
        Set(player_, "bet", 1500);
        CObjectInstance* one = Die(80, c.a);
        CObjectInstance* two = Die(96, c.b);
        Frames(1);
        xmoney = GetGlobalReal("xmoney");
        EXPECT_EQ(xmoney, c.money) << c.a + c.b;
        EXPECT_EQ(Message("message"), c.message);
        EXPECT_EQ(Message("message2"), c.message2);
        EXPECT_EQ(GetReal(player_, "bet"), 0);
        EXPECT_EQ(GetReal(one, "rolled"), 0);
        for (CObjectInstance* die : {one, two})
            gm::Call(die, die, "instance_destroy");
    }
}

TEST_F(Shopkeeper, ASevenFreesThePrizeAndPutsANewOneInItsPlace) {
    CObjectInstance* keeper = Keeper("Craps");
    Set(keeper, "welcomed", 1);
    CObjectInstance* prize = Create(oRock, 200, 120);
    Set(prize, "inDiceHouse", 1);
    Set(prize, "cost", 500);  // not marked for sale, so carrying it off is no theft
    Set(player_, "bet", 1500);
    Die(80, 3);
    Die(96, 4);
    Frames(1);
    EXPECT_EQ(Message("message"), "YOU ROLLED A SEVEN!");
    EXPECT_EQ(Message("message2"), "YOU WIN A PRIZE!");
    EXPECT_EQ(GetReal(player_, "bet"), 0);
    EXPECT_EQ(GetGlobalReal("xmoney"), 0);
    EXPECT_EQ(GetReal(prize, "inDiceHouse"), 0);
    EXPECT_EQ(GetReal(prize, "cost"), 0);
    EXPECT_LT(GetReal(prize, "x"), 200 - 30);  // slid toward the bettor
    CObjectInstance* next = nullptr;           // the item now on display
    gm::With(oItem, keeper, keeper, [&](CObjectInstance* item, CObjectInstance*) {
        if (item != prize && GetReal(item, "inDiceHouse") == 1) next = item;
    });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GetReal(gm::Instance(gm::Get(prize, "obj").Int()), "xVel"), 0.4)
        << "the prize keeps the last puff";
}

TEST_F(Shopkeeper, OneOrThreeDiceJudgeNothing) {
    CObjectInstance* keeper = Keeper("Craps");
    Set(keeper, "welcomed", 1);
    Set(player_, "bet", 1500);
    Die(80, 5);
    Frames(1);
    EXPECT_EQ(GetReal(player_, "bet"), 1500);
    Die(96, 5);
    Die(64, 5);
    Frames(1);
    EXPECT_EQ(GetReal(player_, "bet"), 1500);
}

// A held item destroyed before his step counts as no price: no prompt, no following.
TEST_F(Shopkeeper, AGoneHeldItemHasNoPrice) {
    CObjectInstance* keeper = Keeper("General");
    Set(keeper, "welcomed", 1);
    CObjectInstance* rock = Create(oRock, 150, 120);
    const double id = gm::Id(rock);
    gm::Call(rock, rock, "instance_destroy");
    Set(player_, "holdItem", id);
    gm::SetGlobal("message", "");
    Frames(1);
    EXPECT_EQ(GetReal(keeper, "status"), 0);
    EXPECT_EQ(Message("message"), "");
}

// The step in which the body comes to rest DEAD already counts down. A unit test of the
// challenge keeper's death count: his death is written by hand, since only the count is looked at.
TEST_F(Shopkeeper, TheChallengeKeeperStartsHostileUnarmedAndBurstsAfterLying200StepsDead) {
    CObjectInstance* keeper = Create(oShopkeeper2, 112, 112);
    EXPECT_EQ(GetReal(keeper, "status"), 2);
    EXPECT_EQ(GetReal(keeper, "hasGun"), 0);
    Set(keeper, "hp", 0);
    Set(keeper, "status", 99);
    Frames(200);
    ASSERT_EQ(InstanceCount(oShopkeeper2), 1);
    EXPECT_EQ(GetReal(keeper, "deathTimer"), 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oShopkeeper2), 0);
}

// A unit test of the challenge keeper's step: his body thrown straight up comes to rest on
// the floor and bursts, however it bounces. The body and its speeds are placed by hand so that
// each rebound the resting rule must end is met exactly; a throw by play cannot pick them.
TEST_F(Shopkeeper, TheChallengeKeepersBodyThrownStraightUpComesToRestAndBursts) {
    for (double yVel : {-4.0, -9.0}) {
        CObjectInstance* keeper = Create(oShopkeeper2, 112, 112);
        Set(keeper, "hp", 0);
        Set(keeper, "status", 99);
        Frames(2);
        Set(keeper, "xVel", 0);
        Set(keeper, "yVel", yVel);
        int frames = 0;
        for (; frames < 400 && InstanceCount(oShopkeeper2) > 0; ++frames)
            Frames(1);
        EXPECT_EQ(InstanceCount(oShopkeeper2), 0) << yVel;
        if (InstanceCount(oShopkeeper2) > 0) gm::Call(keeper, keeper, "instance_destroy");
    }
}

// A unit test of a keeper's step: his dead body, thrown straight up, lies still on the floor
// once its bounces have died away. A rebound of a landing under 2 would rise a pixel or two and
// land again a little over 1.6, and so on for ever, the body never still.
TEST_F(Shopkeeper, ADeadKeepersBodyThrownUpComesToRest) {
    CObjectInstance* keeper = Create(oShopkeeper, 112, 112);
    Set(keeper, "hp", 0);
    Set(keeper, "status", 99);
    Frames(2);
    Set(keeper, "xVel", 0);
    Set(keeper, "yVel", -4);
    Frames(100);
    int still = 0;
    for (int k = 0; k < 40; ++k) {
        Frames(1);
        if (GetReal(keeper, "yVel") == 0 && GetReal(keeper, "y") == 112) ++still;
    }
    EXPECT_EQ(still, 40);
}

}  // namespace
}  // namespace game_test
