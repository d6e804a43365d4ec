// oShopkeeper wronged: the shotgun's range, stomps, the throw and the ceiling strike, whip and
// machete hits, taking a shotgun, jumps, and the dead body's loot given once.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kIdle = 0, kWalk = 1, kAttack = 2, kThrow = 3, kPatrol = 4, kStunned = 98,
                 kDead = 99;
constexpr double kLeft = 0, kRight = 1;
constexpr int kCollisionEvent = 4, kOtherEvent = 7, kAnimationEndEvent = 7;

class ShopkeeperHostile : public PlayerRoom {
protected:
    void SetUp() override {
        StubScript("playSound");
        StubScript("playSoundAt");
        StubScript("playSoundLife");
        StartRoom();
        SetGlobal("currLevel", 2);
        for (float x = 16; x < 304; x += 16)
            Create(oBrick, x, 128);
    }
    // A keeper standing on the floor at x in the state given, facing left, shop greeting done.
    CObjectInstance* Keeper(double status, float x = 200) {
        CObjectInstance* keeper = Create(oShopkeeper, x, 112);
        Set(keeper, "welcomed", 1);
        Set(keeper, "status", status);
        Set(keeper, "facing", kLeft);
        return keeper;
    }
    // The gap between the boxes of the keeper and the instance.
    double Gap(CObjectInstance* keeper, CObjectInstance* instance) {
        return gm::Call(keeper, keeper, "distance_to_object", {gm::Id(instance)}).Real();
    }
    void Touch(CObjectInstance* keeper, CObjectInstance* toucher, int object) {
        gm::Call(keeper, toucher, "event_perform", {kCollisionEvent, object});
    }
    CObjectInstance* Swing(int object, const char* type, double damage, float x) {
        CObjectInstance* swing = Create(object, x, 112);
        gm::Set(swing, "type", type);
        Set(swing, "damage", damage);
        return swing;
    }
};

TEST_F(ShopkeeperHostile, HeFiresSixPelletsAtATargetWithin96PixelsInFront) {
    struct Case {
        const char* what;
        double gap;  // between the boxes; 0 places the player 100 px left of his x
        bool fires;
    };
    for (const Case& c : {Case{"gap 80", 80, true}, Case{"gap 96", 96, false},
                          Case{"100 px left of his x", 0, true}}) {
        SCOPED_TRACE(c.what);
        CObjectInstance* keeper = Keeper(kAttack);
        CObjectInstance* player = Player(100, 120);
        if (c.gap > 0) {
            Set(player, "x", 100 + Gap(keeper, player) - c.gap);
            ASSERT_DOUBLE_EQ(Gap(keeper, player), c.gap);
        }
        Frames(1);
        EXPECT_EQ(InstanceCount(oShotgunBlastLeft), c.fires ? 1 : 0);
        ASSERT_EQ(InstanceCount(oBullet), c.fires ? 6 : 0);
        for (int k = 0; k < InstanceCount(oBullet); ++k) {
            CObjectInstance* bullet =
                gm::Instance(gm::Call(keeper, keeper, "instance_find", {oBullet, k}).Int());
            EXPECT_LE(GetReal(bullet, "xVel"), -6);
            EXPECT_EQ(GetReal(bullet, "owner"), gm::Id(keeper));
            EXPECT_EQ(GetReal(bullet, "safe"), 1);
        }
        EXPECT_EQ(GetReal(keeper, "firing"), c.fires ? 30 : 0);
        for (int object : {oShopkeeper, oPlayer1, oBullet, oShotgunBlastLeft})
            gm::With(object, keeper, keeper, [](CObjectInstance* each, CObjectInstance*) {
                gm::Call(each, each, "instance_destroy");
            });
        Frames(1);
    }
}

// A real player dropped over him falls onto his head: the stomp costs a heart per 16 steps of
// the fall (three with spike shoes), once, and stuns him; an idle keeper is never stomped.
TEST_F(ShopkeeperHostile, AStompCostsTheFallOrThriceWithSpikeShoesAndOnlyOnce) {
    struct Case {
        double status, spikes;
        bool stomps;
    };
    for (const Case& c : {Case{kAttack, 1, true}, Case{kAttack, 0, true}, Case{kIdle, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " spikes " << c.spikes);
        // An attacking keeper runs on right at 3 px a step: the player drops where he will be
        // as it comes down, 13 steps on; one who stands still, over his middle.
        CObjectInstance* keeper = Keeper(c.status, 100);
        Set(keeper, "facing", kRight);
        CObjectInstance* player = Player(c.status == kAttack ? 146 : 108, 16);
        const gm::Value stash = Run("findStash", player, {gm::Get(player, "index")});
        gm::SetGlobal("hasSpikeShoes", c.spikes, stash.Int());
        double fall = 0, yVel = 0;
        int frames = 0;
        // Until he is hit, or the player has fallen past where a stomp can land (his y + 5).
        for (; frames < 60 && GetReal(keeper, "hp") == 20 && GetReal(player, "y") < 117; ++frames) {
            fall = GetReal(player, "fallTimer");
            yVel = GetReal(player, "yVel");
            Frames(1);
        }
        if (!c.stomps) {
            EXPECT_EQ(GetReal(keeper, "hp"), 20);
            EXPECT_EQ(GetReal(keeper, "status"), c.status);
        } else {
            ASSERT_LT(GetReal(keeper, "hp"), 20) << "no stomp in " << frames << " frames";
            // The step counts the fall's last step before the contact is met.
            const double hearts = std::ceil((fall + 1) / 16);
            EXPECT_GE(fall, 10);
            EXPECT_EQ(GetReal(keeper, "hp"), 20 - (c.spikes ? 3 : 1) * hearts);
            EXPECT_EQ(GetReal(keeper, "status"), kStunned);
            EXPECT_EQ(GetReal(keeper, "counter"), 5);
            EXPECT_LT(GetReal(player, "yVel"), -6);
            EXPECT_GT(GetReal(player, "yVel"), -6 - 0.2 * (yVel + 1));
            EXPECT_EQ(GetReal(player, "fallTimer"), 0);
            // One landing costs him once: the bounce and the fall after it, beside him as he
            // lies stunned, take nothing more.
            const double hp = GetReal(keeper, "hp");
            Frames(30);
            EXPECT_EQ(GetReal(keeper, "hp"), hp);
        }
        gm::Call(keeper, keeper, "instance_destroy");
        gm::Call(player, player, "instance_destroy");
        Frames(1);
    }
}

// A unit test of his contact event alone: a falling player's landing on a keeper already
// stunned, set by hand (the bounce of a real stomp carries the player clear of him).
TEST_F(ShopkeeperHostile, ALandingOnAStunnedKeeperTakesNothing) {
    CObjectInstance* keeper = Keeper(kStunned);
    CObjectInstance* player = Player(208, 100);
    Set(player, "state", 16);  // falling
    Set(player, "fallTimer", 64);
    Set(player, "yVel", 5);
    Touch(keeper, player, oCharacter);
    EXPECT_EQ(GetReal(keeper, "hp"), 20);
    EXPECT_EQ(GetReal(player, "fallTimer"), 64);
}

TEST_F(ShopkeeperHostile, ATouchingPlayerIsThrownUntilTheAnimationEndsOrStruckUnderALowCeiling) {
    CObjectInstance* keeper = Keeper(kPatrol);
    CObjectInstance* player = Player(212, 120);
    Set(player, "invincible", 0);  // past the spawn's protection
    Touch(keeper, player, oCharacter);
    EXPECT_EQ(GetReal(keeper, "status"), kThrow);
    EXPECT_EQ(GetReal(keeper, "sprite_index"), res::sprite::sShopThrowL);
    EXPECT_EQ(GetReal(keeper, "facing"), kRight);
    EXPECT_EQ(GetReal(player, "x"), 200);
    EXPECT_EQ(GetReal(player, "y"), 112);
    EXPECT_EQ(GetReal(player, "xVel"), 6);
    EXPECT_EQ(GetReal(player, "yVel"), -6);
    EXPECT_EQ(GetReal(player, "stunned"), 1);
    EXPECT_EQ(GetReal(player, "wallHurt"), 1);
    gm::Call(keeper, keeper, "event_perform", {kOtherEvent, kAnimationEndEvent});
    EXPECT_EQ(GetReal(keeper, "status"), kAttack);
    EXPECT_EQ(GetReal(keeper, "sprite_index"), res::sprite::sShopLeft);

    CObjectInstance* low = Keeper(kAttack, 96);
    Create(oBrick, 96, 96);
    CObjectInstance* struck = Player(100, 120);
    Set(struck, "invincible", 0);
    const double life = Run("scrPlayerLife", struck, {gm::Get(struck, "index")}).Real();
    Touch(low, struck, oCharacter);
    EXPECT_EQ(GetReal(low, "status"), kAttack);
    EXPECT_EQ(GetReal(struck, "invincible"), 30);
    EXPECT_EQ(GetReal(struck, "blink"), 30);
    EXPECT_EQ(GetReal(struck, "xVel"), 6);
    EXPECT_EQ(Run("scrPlayerLife", struck, {gm::Get(struck, "index")}).Real(), life - 1);
    ASSERT_FALSE(StubCalls().empty());
    EXPECT_EQ(StubCalls().back().script, "playSoundLife");
}

// The wind-up knocks him whatever his state; the lash only while he is up; a machete cuts.
TEST_F(ShopkeeperHostile, SwingsKnockHimOncePerTenStepsAndAMacheteCuts) {
    struct Case {
        int object;
        const char* type;
        double status, hp, after;
    };
    for (const Case& c : {Case{oWhipPre, "Machete", kPatrol, 20 - 3, kAttack},
                          Case{oWhip, "Whip", kIdle, 20, kAttack},
                          Case{oWhipPre, "Machete", kStunned, 20 - 3, kStunned},
                          Case{oWhip, "Machete", kStunned, 20, kStunned}}) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.type << " " << c.status);
        CObjectInstance* keeper = Keeper(c.status);
        CObjectInstance* swing = Swing(c.object, c.type, 3, 190);
        Touch(keeper, swing, c.object);
        const bool knocked = c.object == oWhipPre || c.status < kStunned;
        EXPECT_EQ(GetReal(keeper, "hp"), c.hp);
        EXPECT_EQ(GetReal(keeper, "status"), c.after);
        EXPECT_EQ(GetReal(keeper, "whipped"), knocked ? 1 : 0);
        EXPECT_EQ(GetReal(keeper, "xVel"), knocked ? 1 : 0);
        if (knocked) {
            Touch(keeper, swing, c.object);
            EXPECT_EQ(GetReal(keeper, "hp"), c.hp);  // still within the ten steps
            EXPECT_EQ(GetReal(keeper, "alarm", 0), 10);
        }
        gm::Call(keeper, keeper, "instance_destroy");
        gm::Call(swing, swing, "instance_destroy");
    }
}

TEST_F(ShopkeeperHostile, AnUnarmedChaserTakesACarriedShotgunAndNoOtherKeeperDoes) {
    for (double status : {kAttack, kWalk}) {
        SCOPED_TRACE(status);
        CObjectInstance* keeper = Keeper(status);
        Set(keeper, "hasGun", 0);
        CObjectInstance* carrier = Player(150, 120);
        CObjectInstance* gun = Create(oShotgun, 150, 112);
        Set(gun, "held", GetReal(carrier, "index"));
        Set(carrier, "holdItem", gm::Id(gun));
        Touch(keeper, gun, oShotgun);
        const bool taken = status == kAttack;
        EXPECT_EQ(GetReal(keeper, "hasGun"), taken ? 1 : 0);
        EXPECT_EQ(InstanceCount(oShotgun), taken ? 0 : 1);
        EXPECT_EQ(GetReal(carrier, "holdItem"), taken ? 0 : gm::Id(gun));
        for (CObjectInstance* each : {keeper, carrier})
            gm::Call(each, each, "instance_destroy");
        if (!taken) gm::Call(gun, gun, "instance_destroy");
    }
}

TEST_F(ShopkeeperHostile, HeJumpsAWallAheadOnlyWithFourFreePixelsOverHisHead) {
    struct Case {
        const char* what;
        bool ceiling;
        float playerX, playerY;
        bool jumps;
    };
    for (const Case& c :
         {Case{"open", false, 40, 120, true}, Case{"low ceiling", true, 40, 120, false},
          Case{"target close below", false, 200, 200, false}}) {
        SCOPED_TRACE(c.what);
        CObjectInstance* keeper = Keeper(kAttack);
        Set(keeper, "hasGun", 0);
        CObjectInstance* wall = Create(oBrick, 184, 112);
        CObjectInstance* roof = c.ceiling ? Create(oBrick, 200, 93) : nullptr;
        CObjectInstance* player = Player(c.playerX, c.playerY);
        Frames(1);
        EXPECT_EQ(GetReal(keeper, "yVel") < -6, c.jumps) << GetReal(keeper, "yVel");
        for (CObjectInstance* each : {keeper, wall, roof, player})
            if (each) gm::Call(each, each, "instance_destroy");
        Frames(1);
    }
}

TEST_F(ShopkeeperHostile, TheBodyLeavesItsLootAndBooksTheKillOnceHoweverItIsKnocked) {
    SetGlobal("kills", 0);
    SetGlobal("shopkeepers", 0);
    Player(40, 120);
    CObjectInstance* keeper = Keeper(kAttack);
    Set(keeper, "hp", 0);
    Frames(1);
    EXPECT_EQ(GetReal(keeper, "status"), kDead);
    EXPECT_EQ(GetReal(keeper, "hasGun"), 0);
    EXPECT_EQ(InstanceCount(oShotgun), 1);
    EXPECT_EQ(GetReal(keeper, "dead"), 1);
    const int nuggets = InstanceCount(oGoldNugget);
    EXPECT_GE(nuggets, 1);
    EXPECT_LE(nuggets, 4);
    EXPECT_EQ(GetGlobalReal("murderer"), 1);
    EXPECT_EQ(GetGlobalReal("kills"), 1);
    EXPECT_EQ(GetGlobalReal("shopkeepers"), 1);
    Set(keeper, "xVel", 3);  // knocked along the floor
    Frames(1);
    EXPECT_EQ(GetReal(keeper, "status"), kStunned);
    for (int k = 0; k < 60 && GetReal(keeper, "status") != kDead; ++k)
        Frames(1);
    EXPECT_EQ(GetReal(keeper, "status"), kDead);
    EXPECT_EQ(GetGlobalReal("kills"), 1);
    EXPECT_EQ(InstanceCount(oGoldNugget), nuggets);
}

}  // namespace
}  // namespace game_test
