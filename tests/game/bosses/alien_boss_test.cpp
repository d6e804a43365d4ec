// oAlienBoss: the last hit point, the four gems, who is spared the psychic attack, the stomp
// by fall and shoes, and the emitters that go when its death animation ends.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Each case builds its boss through Boss or Create, runs a single event or frame, and removes what
// it made so that the next case counts from nothing.
class AlienBoss : public AliensRoom {
protected:
    // A boss on the floor, ready to attack.
    CObjectInstance* Boss(float x) {
        Cells(0, 112, {"##############################"});
        CObjectInstance* boss = Create(oAlienBoss, x, 80);
        // An attack sets this to 100, so 0 lets the boss attack on its very first step.
        Set(boss, "psychicRecover", 0);
        return boss;
    }
    // Only the sum of the three kinds is checked, not how many of each fell.
    int Gems() {
        return InstanceCount(oRubyBig) + InstanceCount(oSapphireBig) + InstanceCount(oEmeraldBig);
    }
};

// Dying starts below one hit point and not at zero: 1 leaves status 0, while 0.5 gives status 99
// and the gems.
TEST_F(AlienBoss, OneHitPointKeepsItAliveHalfOfOneKillsItAndItDropsFourGems) {
    for (const auto& [hp, dead] : {std::pair<double, bool>{1, false}, {0.5, true}}) {
        CObjectInstance* boss = Boss(200);
        Set(boss, "hp", hp);
        Step(boss);
        EXPECT_EQ(GetReal(boss, "status"), dead ? 99 : 0) << hp;
        ASSERT_EQ(Gems(), dead ? 4 : 0) << hp;
        // Only the boss is removed; its gems stay for the velocity checks after the loop.
        Remove({boss});
    }
    for (int gem : {oRubyBig, oSapphireBig, oEmeraldBig})
        gm::With(gem, self_, self_, [&](CObjectInstance* g, CObjectInstance*) {
            EXPECT_EQ(GetReal(g, "yVel"), -2);
            EXPECT_LE(std::abs(GetReal(g, "xVel")), 3);
        });
    EXPECT_EQ(Tally("alienbosses"), 1);
    EXPECT_EQ(Tally("kills"), 1);
    EXPECT_EQ(Kills(17), 0);  // not a real level
}

// The limit is 320 + 36 = 356: with the freeze on, a boss at 357 stays as it is and one at 355
// dies. With the freeze off, even x 600 is no hindrance.
TEST_F(AlienBoss, ThirtySixPixelsBeyondEveryViewItCannotStartDying) {
    // View 0 spans 0-320 x 0-240.
    for (const auto& [freeze, x, dies] :
         {std::tuple<bool, float, bool>{true, 357, false}, {true, 355, true}, {false, 600, true}}) {
        Freeze(freeze);
        CObjectInstance* boss = Create(oAlienBoss, x, 100);
        Set(boss, "hp", 0);
        Frames(1);
        EXPECT_EQ(GetReal(boss, "status"), dies ? 99 : 0) << x;
        EXPECT_EQ(GetReal(boss, "y"), dies ? 101 : 100) << x;  // it falls only when acting
        Remove({boss});
    }
}

// The attack reaches less than 96 pixels: 95 is hit and 96 is not. The other cases stand well
// inside at 40, so only the flag can spare the player.
TEST_F(AlienBoss, APlayerFarDeadStunnedOrInvincibleIsNotAttacked) {
    struct SCase {
        double distance;
        const char* flag;
        bool attacked;
    };
    for (const SCase& c : {SCase{95, "", true}, SCase{96, "", false}, SCase{40, "dead", false},
                           SCase{40, "stunned", false}, SCase{40, "invincible", false}}) {
        CObjectInstance* boss = Boss(200);
        CObjectInstance* p = StandIn(300, 96);
        // The distance has to be exact, because one pixel decides between the first two cases.
        ASSERT_EQ(Apart(boss, p, c.distance), c.distance);
        if (*c.flag) Set(p, c.flag, 1);
        Step(boss);
        EXPECT_EQ(InstanceCount(oPsychicWave), c.attacked ? 1 : 0) << c.distance << c.flag;
        EXPECT_EQ(InstanceCount(oPsychicCreate), c.attacked ? 6 : 0) << c.distance << c.flag;
        EXPECT_EQ(GetReal(boss, "psychicRecover"), c.attacked ? 100 : 0) << c.distance << c.flag;
        Remove({boss, p});
        // Leftover waves would be counted again in the next case.
        RemoveAll(oPsychicWave);
        RemoveAll(oPsychicCreate);
    }
}

// The boss starts with 10 hit points: 10 - 3 = 7 without the shoes, 10 - 9 = 1 with them. The
// stomp also sets the player's fallTimer back to 0.
TEST_F(AlienBoss, AStompAfterFortyStepsOfFallTakesThreeOrNineWithSpikeShoes) {
    for (const auto& [shoes, hp] : {std::pair<double, double>{0, 7}, {1, 1}}) {
        gm::SetGlobal("hasSpikeShoes", shoes, 1);
        CObjectInstance* boss = Boss(200);
        CObjectInstance* p = StandIn(216, 80);
        Falling(p, 40);
        Touch(boss, p, oCharacter);
        EXPECT_EQ(GetReal(boss, "hp"), hp) << shoes;
        EXPECT_EQ(GetReal(p, "fallTimer"), 0) << shoes;
        Remove({boss, p});
    }
}

TEST_F(AlienBoss, TheEndOfItsDeathAnimationTakesEveryEmitterAndBarrier) {
    // A column of cells with blocks at y 24 and 24 + 6 * 16 = 120, so each emitter below hangs
    // directly under one. Only the first emitter makes a barrier.
    Cells(96, 24, {"#", "", "", "", "", "", "#"});
    Create(oBarrierEmitter, 96, 40);
    Create(oBarrierEmitter, 96, 136);
    ASSERT_EQ(InstanceCount(oBarrier), 1);
    CObjectInstance* boss = Boss(200);
    // Puts the boss in its dying sprite, so the Animation End run next is the end of its death.
    Set(boss, "sprite_index", res::sprite::sAlienBossDie);
    AnimationEnd(boss);
    EXPECT_EQ(GetReal(boss, "sprite_index"), res::sprite::sAlienBossDead);
    EXPECT_EQ(InstanceCount(oBarrierEmitter), 0);
    EXPECT_EQ(InstanceCount(oBarrier), 0);
    EXPECT_EQ(InstanceCount(oFlareSpark), 12);
    EXPECT_EQ(Calls("scrShake"), 2);
}

}  // namespace
}  // namespace game_test
