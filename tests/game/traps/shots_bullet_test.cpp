// Bullets and flies: who they pass and whom they strike, what each strike does to a player,
// a creature, the damsel and a block, and whom a player's death is blamed on.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Puts targets in a shot's path and reads the outcome in two ways: creatures and the damsel by
// their own variables, players mostly by the recorded calls of the hurt script.
class Shots : public EffectsRoom {
protected:
    void SetUp() override {
        // With the stub in place, a strike on a player shows up as a call with its arguments,
        // which Hurts() reads back.
        StubScript("scrPlayerHurt");
        EffectsRoom::SetUp();
    }
    // A character standing at (x, y) with a player's variables, visible and unprotected.
    CObjectInstance* Character(float x, float y, double index) {
        CObjectInstance* p = Thing(oCharacter, x, y, "");
        Set(p, "sprite_index", res::sprite::sStandLeft);
        Bounds(p);
        for (const auto& [name, value] : {std::pair<const char*, double>{"index", index},
                                          {"sprExit", res::sprite::sExit},
                                          {"visible", 1},
                                          {"invincible", 0},
                                          {"stunned", 0}})
            Set(p, name, value);
        return p;
    }
    // Answers an id and not the pointer, because a shot is often removed within the next step. The
    // owner and `safe` are set on bullets only; for a fly both arguments are ignored.
    int32_t Shoot(int object, float x, float y, double xVel, double owner = -1, double safe = 0) {
        CObjectInstance* shot = Create(object, x, y);
        Set(shot, "xVel", xVel);
        Set(shot, "yVel", 0);
        if (object == oBullet) {
            Set(shot, "owner", owner);
            Set(shot, "safe", safe);
        }
        return IdOf(shot);
    }
    // The calls pile up over the whole test, so a test that loops over cases must compare against
    // the count it took before the shot.
    std::vector<SStubCall> Hurts() const {
        std::vector<SStubCall> calls;
        for (const SStubCall& call : StubCalls())
            if (call.script == "scrPlayerHurt") calls.push_back(call);
        return calls;
    }
};

// The bullet starts on its firer and has 60 px to go at 6 px a step, about 10 steps. Ending within
// 12, under the limit of 20, shows that it struck and did not just run out the loop.
TEST_F(Shots, APlayersBulletPassesItsFirerAndStrikesAnotherPlayer) {
    CObjectInstance* firer = Character(100, 100, 1);
    CObjectInstance* target = Character(160, 100, 2);
    const int32_t bullet = Shoot(oBullet, 100, 100, 6, IdOf(firer));
    EXPECT_LE(FramesUntilGone(bullet, 20), 12);
    const auto hurts = Hurts();
    ASSERT_EQ(hurts.size(), 1u);
    // The first argument is the struck player's index, the second the damage, the same 4 that
    // creatures lose to a bullet.
    EXPECT_EQ(hurts[0].arguments[0], 2);
    EXPECT_EQ(hurts[0].arguments[1], 4);
    EXPECT_EQ(hurts[0].texts[2], "");
    EXPECT_EQ(GetReal(target, "xVel"), 6);
    EXPECT_EQ(GetReal(target, "yVel"), -4);
    EXPECT_EQ(GetReal(target, "stunned"), 1);
    EXPECT_EQ(GetReal(target, "stunTimer"), 20);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(GetReal(firer, "stunned"), 0);
    // Exactly one sound: passing through the firer made none.
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{kSndHurt});
}

// The shot starts inside its owner and crosses the caveman at 130 before it reaches the player at
// 180. With `safe` at 1 both creatures keep their 10 hp, and the owner's type is the text handed
// to the hurt script.
TEST_F(Shots, TheShopkeepersVolleyPassesEveryCreatureAndIsBlamedOnIt) {
    CObjectInstance* keeper = Creature(oShopkeeper, 100, 100, "Shopkeeper", 10);
    CObjectInstance* caveman = Creature(oCaveman, 130, 100, "Caveman", 10);
    Character(180, 100, 1);
    const int32_t bullet = Shoot(oBullet, 104, 104, 6, IdOf(keeper), 1);
    FramesUntilGone(bullet, 30);
    EXPECT_EQ(GetReal(keeper, "hp"), 10);
    EXPECT_EQ(GetReal(caveman, "hp"), 10);
    const auto hurts = Hurts();
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_EQ(hurts[0].texts[2], "Shopkeeper");
}

// Three cases with two kinds of shot make six shots, each lying still on the player for one step.
// Only the fly strikes, and only the invisible and the protected player; one shown with the exit
// sprite is spared by both.
TEST_F(Shots, ProtectedInvisibleOrLeavingPlayersAreSparedByBulletsNotByFlies) {
    struct Case {
        const char* what;
        double visible, invincible;
        bool leaving;
    };
    for (const Case& c : {Case{"invisible", 0, 0, false}, Case{"protected", 1, 5, false},
                          Case{"leaving", 1, 0, true}}) {
        for (int object : {oBullet, oFly}) {
            CObjectInstance* p = Character(100, 100, 1);
            Set(p, "visible", c.visible);
            Set(p, "invincible", c.invincible);
            if (c.leaving) Set(p, "sprite_index", res::sprite::sExit);
            const size_t before = Hurts().size();
            const int32_t shot = Shoot(object, 100, 100, 0);
            Frames(1);
            const bool struck = object == oFly && !c.leaving;
            EXPECT_EQ(Hurts().size() - before, struck ? 1u : 0u) << c.what << " " << object;
            EXPECT_EQ(Live(shot) == nullptr, struck) << c.what << " " << object;
            // A shot that struck nothing is still there and would hit the next case's player, so
            // it is looked up again by id and removed.
            if (CObjectInstance* left = Live(shot)) gm::Call(left, left, "instance_destroy");
            gm::Call(p, p, "instance_destroy");
            Frames(1);
        }
    }
    const auto hurts = Hurts();
    // The two hurts are the fly's. Its damage is 2 and its blame is a fixed text, though no such
    // creature stands in the room.
    ASSERT_EQ(hurts.size(), 2u);
    EXPECT_EQ(hurts[0].arguments[1], 2);
    EXPECT_EQ(hurts[0].texts[2], "Tomblord");
    // A fly's hit on a player is played through another script than a bullet's, so it is looked
    // for under that name.
    EXPECT_EQ(Sounds("playSoundLife"), (std::vector<double>{kSndHurt, kSndHurt}));
}

// All cases use the same object, so the type text alone makes the difference. Every one loses 4 of
// 10 hp; the stun is status 98 with the counter at 20. A caveman already at status 99 keeps it and
// his counter stays 0, and the two big ones take half the push, 3 and -2.
TEST_F(Shots, ABulletHurtsEveryCreatureAndStunsOnlyTheFourHumanKindsAlive) {
    const struct {
        const char* type;
        double status, after;
        double xVel, yVel;
    } cases[] = {{"Caveman", 0, 98, 6, -4},  {"Yeti", 0, 98, 6, -4},
                 {"Hawkman", 0, 98, 6, -4},  {"Shopkeeper", 0, 98, 6, -4},
                 {"Caveman", 99, 99, 6, -4}, {"Snake", 0, 0, 6, -4},
                 {"Yeti King", 0, 0, 3, -2}, {"Tomb Lord", 0, 0, 3, -2}};
    for (const auto& c : cases) {
        CObjectInstance* creature = Creature(oEnemy, 100, 100, c.type, 10);
        Set(creature, "status", c.status);
        Set(creature, "counter", 0);
        const int32_t bullet = Shoot(oBullet, 104, 104, 6);
        Frames(1);
        EXPECT_FALSE(Live(bullet)) << c.type;
        EXPECT_EQ(GetReal(creature, "hp"), 6) << c.type;
        EXPECT_EQ(GetReal(creature, "status"), c.after) << c.type;
        EXPECT_EQ(GetReal(creature, "counter"), c.after == 98 ? 20 : 0) << c.type;
        EXPECT_EQ(GetReal(creature, "xVel"), c.xVel) << c.type;
        EXPECT_EQ(GetReal(creature, "yVel"), c.yVel) << c.type;
        gm::Call(creature, creature, "instance_destroy");
    }
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>(std::size(cases), kSndHit));
}

// The fly starts over the Tomb Lord and has to outlive its first step there. Unlike a bullet it
// stuns a snake too, and takes 2 hp, not 4.
TEST_F(Shots, AFlyHurtsAndStunsEveryCreatureButItsMaster) {
    CObjectInstance* master = Creature(oEnemy, 40, 100, "Tomb Lord", 10);
    CObjectInstance* snake = Creature(oEnemy, 100, 100, "Snake", 10);
    Set(snake, "heavy", 1);
    const int32_t fly = Shoot(oFly, 44, 104, 6);
    Frames(1);
    EXPECT_TRUE(Live(fly));
    EXPECT_EQ(GetReal(Live(fly), "sprite_index"), res::sprite::sFlyRight);
    FramesUntilGone(fly, 20);
    EXPECT_EQ(GetReal(master, "hp"), 10);
    EXPECT_EQ(GetReal(snake, "hp"), 8);
    EXPECT_EQ(GetReal(snake, "status"), 98);
    EXPECT_EQ(GetReal(snake, "counter"), 20);
    EXPECT_EQ(GetReal(snake, "xVel"), 3);  // heavy: half the push
    EXPECT_EQ(GetReal(snake, "yVel"), -2);
    // The sprite follows the sign of the horizontal speed, so a second fly is sent left.
    CObjectInstance* left = Create(oFly, 200, 50);
    Set(left, "xVel", -3);
    Frames(1);
    EXPECT_EQ(GetReal(left, "sprite_index"), res::sprite::sFlyLeft);
}

// A bullet takes 4 hp: from 10 she is left with 6 and cries, from 4 she is left with 0 and is
// silent. She is let go and thrown in both cases.
TEST_F(Shots, ABulletThrowsTheDamselFromHerCarrierAndCriesOnlyWhileSheLives) {
    for (const auto& [hp, cries] : {std::pair<double, bool>{10, true}, {4, false}}) {
        CObjectInstance* holder = Holder(100, 100);
        CObjectInstance* damsel = Thing(oDamsel, 100, 100, "Damsel");
        Set(damsel, "hp", hp);
        Set(damsel, "invincible", 0);
        Hold(holder, damsel);
        const size_t before = Sounds("playSoundAt").size();
        Shoot(oBullet, 100, 96, 5);
        Frames(1);
        EXPECT_EQ(GetReal(damsel, "hp"), hp - 4);
        EXPECT_EQ(GetReal(damsel, "held"), 0);
        EXPECT_EQ(GetReal(damsel, "status"), 2);
        EXPECT_EQ(GetReal(damsel, "counter"), 120);
        // She gets 0.3 of the bullet's speed, 0.3 x 5 = 1.5, compared with a tolerance because 0.3
        // has no exact binary form.
        EXPECT_NEAR(GetReal(damsel, "xVel"), 1.5, 1e-9);
        EXPECT_EQ(Sounds("playSoundAt").size() - before, cries ? 1u : 0u) << hp;
        gm::Call(damsel, damsel, "instance_destroy");
        gm::Call(holder, holder, "instance_destroy");
        Frames(1);
    }
}

// From x 90 at 4 px a step the shot is past the brick's left edge at 96 by its second step, well
// within the limit of 5. The first puff must be gone before the second shot, or the count of one
// would fail.
TEST_F(Shots, AShotIntoABlockLeavesOneSmokePuffAndTheBlockIntact) {
    Cells(96, 96, {"#"});
    for (int object : {oBullet, oFly}) {
        const int32_t shot = Shoot(object, 90, 100, 4);
        FramesUntilGone(shot, 5);
        EXPECT_FALSE(Live(shot));
        EXPECT_EQ(InstanceCount(oSmokePuff), 1) << object;
        EXPECT_EQ(InstanceCount(oBrick), 1) << object;
        Frames(25);  // the puff ends
    }
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{kSndHit, kSndHit}));
}

}  // namespace
}  // namespace game_test
