// oItem's Step part 2: a fast item hitting creatures and damsels, bomb arrows, spent arrows,
// and sticky bombs gluing themselves to what they touch.
#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ItemHits : public BasesRoom {
protected:
    void SetUp() override {
        StubScript("scrItemHit");
        StubScript("scrShopkeeperAnger");
        StartRoom();
        gm::SetGlobal("graphicsHigh", 0);
        Cells(0, 160, {"##########"});
    }
    CObjectInstance* Snake(float x, float y) {
        CObjectInstance* snake = Thing(oEnemy, x, y, "Snake");
        Set(snake, "invincible", 0);
        Set(snake, "hitItem", 0);
        return snake;
    }
    // A damsel standing on the floor (her 16 x 16 box is centred on her origin).
    CObjectInstance* Damsel(float x) {
        CObjectInstance* damsel = Thing(oDamsel, x, 152, "Damsel");
        for (const char* name : {"status", "hit", "invincible", "hitItem", "forSale"})
            Set(damsel, name, 0);
        Set(damsel, "hp", 4);
        return damsel;
    }
    CObjectInstance* Thrown(float x, float y, double xVel, const char* type = "Rock") {
        CObjectInstance* item = Thing(oRock, x, y, type);
        Set(item, "xVel", xVel);
        return item;
    }
    int Calls(const char* script) {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script;
        return n;
    }
};

TEST_F(ItemHits, OnlyAFastItemHitsAndOnlyOnceWhileItTouches) {
    CObjectInstance* snake = Snake(100, 100);
    CObjectInstance* slow = Thrown(104, 108, 2);
    Frames(1);
    EXPECT_EQ(Calls("scrItemHit"), 0);
    gm::Call(slow, slow, "instance_destroy");

    CObjectInstance* rock = Thrown(104, 108, 2.5);
    Frames(1);
    ASSERT_EQ(Calls("scrItemHit"), 1);
    EXPECT_EQ(StubCalls().back().arguments[0], gm::Id(snake));
    EXPECT_EQ(GetReal(snake, "hitItem"), gm::Id(rock));
    EXPECT_EQ(GetReal(snake, "hitTimer"), 0);
    EXPECT_EQ(GetReal(snake, "xVel"), 2.5 * 0.3);
    Frames(1);  // still inside the snake: its hitItem shields it
    EXPECT_EQ(Calls("scrItemHit"), 1);
    EXPECT_EQ(InstanceCount(oRock), 1);  // a rock flies on

    // Invincible creatures and the magma man are never hit.
    for (const char* name : {"invincible", "type"}) {
        CObjectInstance* other = Snake(200, 100);
        if (std::string(name) == "type")
            gm::Set(other, "type", "Magma Man");
        else
            Set(other, "invincible", 1);
        CObjectInstance* thrown = Thrown(204, 108, -3);
        Frames(1);
        EXPECT_EQ(Calls("scrItemHit"), 1) << name;
        gm::Call(other, other, "instance_destroy");
        gm::Call(thrown, thrown, "instance_destroy");
    }
}

TEST_F(ItemHits, AnArrowHitsACreatureAndADamselThenIsGone) {
    CObjectInstance* damsel = Damsel(110);
    CObjectInstance* snake = Snake(100, 140);
    CObjectInstance* arrow = Thrown(108, 150, 5, "Arrow");
    const int32_t id = gm::Id(arrow);
    // The arrow's Step alone: the snake's End Step would forget the spent arrow, and the
    // damsel's own Step would carry her, a fast item now, on into the snake.
    Perform(arrow, 3, 0);
    EXPECT_EQ(Calls("scrItemHit"), 1);
    EXPECT_EQ(GetReal(snake, "hitItem"), id);
    EXPECT_EQ(GetReal(damsel, "hitItem"), id);
    EXPECT_EQ(GetReal(damsel, "hp"), 3);
    EXPECT_EQ(GetReal(damsel, "yVel"), -6);
    EXPECT_EQ(GetReal(damsel, "status"), 2);
    EXPECT_EQ(GetReal(damsel, "counter"), 120);
    EXPECT_EQ(GetReal(damsel, "hit"), 10);
    EXPECT_EQ(InstanceCount(oRock), 0);
    EXPECT_EQ(InstanceCount(oExplosion), 0);
    EXPECT_EQ(Sounds("playSoundAt").size(), 1u);  // the damsel's
    EXPECT_EQ(Calls("scrShopkeeperAnger"), 0);
}

TEST_F(ItemHits, ABombArrowExplodesOnACreatureOnly) {
    Snake(100, 100);
    CObjectInstance* arrow = Thrown(104, 108, 5, "Arrow");
    Set(arrow, "sprite_index", res::sprite::sBombArrowRight);
    Frames(1);
    EXPECT_EQ(InstanceCount(oExplosion), 1);
    EXPECT_EQ(InstanceCount(oRock), 0);

    Damsel(200);
    CObjectInstance* second = Thrown(196, 150, 5, "Arrow");
    Set(second, "sprite_index", res::sprite::sBombArrowRight);
    Frames(1);
    EXPECT_EQ(InstanceCount(oExplosion), 1);
    EXPECT_EQ(InstanceCount(oRock), 0);
}

TEST_F(ItemHits, AHitDamselLeavesHerCarriersHandsAndAWareAngersTheShopkeeper) {
    CObjectInstance* holder = Holder(100, 150);
    CObjectInstance* damsel = Damsel(104);
    Set(damsel, "heavy", 1);
    Set(damsel, "forSale", 1);
    Hold(holder, damsel);
    Thrown(112, 150, -4);
    Frames(1);
    EXPECT_EQ(GetReal(damsel, "held"), 0);
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    EXPECT_EQ(GetReal(damsel, "hp"), 3);
    ASSERT_EQ(Calls("scrShopkeeperAnger"), 1);
    for (const SStubCall& call : StubCalls()) {
        if (call.script == "scrShopkeeperAnger") {
            EXPECT_EQ(call.arguments[0], 3);
        }
    }
}

TEST_F(ItemHits, DamselsThatCannotBeHitAreLeftAlone) {
    struct Case {
        const char* name;
        double value;
    };
    for (const Case& c : {Case{"status", 99}, Case{"hit", 3}, Case{"invincible", 1}}) {
        CObjectInstance* damsel = Damsel(104);
        Set(damsel, c.name, c.value);
        CObjectInstance* rock = Thrown(96, 150, 4);
        Frames(1);
        EXPECT_EQ(GetReal(damsel, "hp"), 4) << c.name;
        gm::Call(damsel, damsel, "instance_destroy");
        gm::Call(rock, rock, "instance_destroy");
    }
    // Carried, she is safe from an item just let go.
    CObjectInstance* holder = Holder(100, 150);
    CObjectInstance* damsel = Damsel(104);
    Set(damsel, "heavy", 1);
    Hold(holder, damsel);
    CObjectInstance* rock = Thrown(112, 150, -4);
    Set(rock, "safe", 1);
    Frames(1);
    EXPECT_EQ(GetReal(damsel, "hp"), 4);
    EXPECT_EQ(GetReal(damsel, "held"), 1);
}

TEST_F(ItemHits, AStickyBombGluesItselfToTheNearestCreatureUnlessItIsCarried) {
    Snake(100, 100);                             // in the bomb's square
    CObjectInstance* nearest = Snake(112, 120);  // nearer, out of the square
    CObjectInstance* bomb = Thrown(110, 108, 3, "Bomb");
    Set(bomb, "sticky", 1);
    Frames(1);
    EXPECT_EQ(GetReal(bomb, "enemyID"), gm::Id(nearest));
    EXPECT_EQ(GetReal(nearest, "bombID"), gm::Id(bomb));
    EXPECT_EQ(GetReal(bomb, "stickyXDiff"), 112 - 113);
    EXPECT_EQ(GetReal(bomb, "stickyYDiff"), 120 - 108);
    EXPECT_EQ(GetReal(bomb, "xVel"), 0);
    EXPECT_EQ(GetReal(bomb, "yVel"), 0);
    EXPECT_EQ(Calls("scrItemHit"), 0);

    // Touching a carried creature it neither sticks nor looks for a damsel.
    CObjectInstance* second = Thrown(306, 108, 3, "Bomb");
    Set(second, "sticky", 1);
    // Its carrier holds it at (300, 100).
    CObjectInstance* carried = Snake(300, 100);
    Set(carried, "status", 98);
    Hold(Holder(304, 112), carried);
    Damsel(308);
    Frames(1);
    EXPECT_EQ(GetReal(second, "enemyID"), 0);
}

}  // namespace
}  // namespace game_test
