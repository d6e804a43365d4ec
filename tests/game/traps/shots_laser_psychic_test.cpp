// The laser's pulsing fall, its trail and what it strikes; the psychic waves' damage, whom
// they spare, how they steer, and the sparks.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// An empty fixture that gives these tests their own group name; the room and the helpers such as
// Create, Frames and Live come from EffectsRoom.
class Laser : public EffectsRoom {};

TEST_F(Laser, ItFallsInASevenStepCycleNeverMovingMoreThanThreePointSix) {
    CObjectInstance* laser = Create(oLaser, 50, 10);
    std::vector<double> moves;
    double y = GetReal(laser, "y");
    // Fourteen steps are two full cycles, so the drop from 3.6 back to 0 is covered too. y is read
    // again after each step, which makes each entry the distance of that one step and not the
    // total fall.
    for (int k = 0; k < 14; ++k) {
        Frames(1);
        moves.push_back(GetReal(laser, "y") - y);
        y = GetReal(laser, "y");
    }
    // The eighth move (k = 7) is compared with cycle[0] again. The tolerance takes up the rounding
    // left by subtracting two stored positions.
    const double cycle[] = {0, 0.6, 1.2, 1.8, 2.4, 3.0, 3.6};
    for (size_t k = 0; k < moves.size(); ++k)
        EXPECT_NEAR(moves[k], cycle[k % 7], 1e-4) << "step " << k + 1;
    // One mark a step, each living seven.
    EXPECT_EQ(InstanceCount(oLaserTrail), 7);
}

TEST_F(Laser, ABlockItStrikesGoesWithItsGoldUnlessInvincibleAndTheLaserExplodes) {
    // The invincible block comes first, then the plain one. The laser is spent in both passes;
    // what changes is whether the block and the gold in the same cell survive.
    for (double invincible : {1, 0}) {
        CObjectInstance* brick = Create(oBrick, 96, 96);
        Set(brick, "invincible", invincible);
        // Ids are kept instead of pointers because these instances may be gone after the step.
        // Live gives null for an id that no longer lives, so it is the way to ask.
        const int32_t brickId = IdOf(brick), gold = IdOf(Create(oGold, 96, 96));
        const int32_t laser = IdOf(Create(oLaser, 104, 96));  // its box reaches y 99
        Frames(1);
        EXPECT_FALSE(Live(laser));
        EXPECT_EQ(InstanceCount(oLaserExplode), 1);
        EXPECT_EQ(Live(brickId) != nullptr, invincible == 1);
        EXPECT_EQ(Live(gold) != nullptr, invincible == 1);
        // The first pass leaves its block, gold and explosion behind. Without this clearing, the
        // second pass would strike the old invincible block and count two explosions.
        for (int object : {oBrick, oGold, oLaserExplode})
            gm::With(object, self_, self_, [](CObjectInstance* s, CObjectInstance* o) {
                gm::Call(s, o, "instance_destroy");
            });
        Frames(1);
    }
    // The list covers the whole test, so one explosion sound in each of the two passes gives two
    // entries.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{kSndSmallExplode, kSndSmallExplode}));
}

TEST_F(Laser, AStruckCreatureIsThrownUpAndLeftButUfosAndTheProtectedArePassed) {
    CObjectInstance* snake = Creature(oEnemy, 96, 96, "Snake", 10);
    CObjectInstance* ufo = Creature(oUFO, 196, 96, "UFO", 10);
    CObjectInstance* guarded = Creature(oEnemy, 296, 96, "Snake", 10);
    Set(guarded, "invincible", 1);
    // Each laser starts 8 px right of and 4 px below its creature's position, so the three
    // meetings are alike and differ just in the creature.
    const int32_t hit = IdOf(Create(oLaser, 104, 100));
    const int32_t passed = IdOf(Create(oLaser, 204, 100));
    const int32_t spared = IdOf(Create(oLaser, 304, 100));
    Frames(1);
    EXPECT_FALSE(Live(hit));
    // One strike takes 3: 10 - 3 = 7. The speeds -1 and -6 are the throw, left and up, as y grows
    // downwards.
    EXPECT_EQ(GetReal(snake, "hp"), 7);
    EXPECT_EQ(GetReal(snake, "xVel"), -1);
    EXPECT_EQ(GetReal(snake, "yVel"), -6);
    EXPECT_TRUE(Live(passed));
    EXPECT_TRUE(Live(spared));
    EXPECT_EQ(GetReal(ufo, "hp"), 10);
    EXPECT_EQ(GetReal(guarded, "hp"), 10);
}

TEST_F(Laser, ALaserLeavingTheRoomIsRemoved) {
    const int32_t laser = IdOf(Create(oLaser, 50, 478));
    // Given a speed of 3 at y 478, it is past the bottom within two steps. The missing explosion
    // tells this end apart from a strike.
    Set(Live(laser), "yVel", 3);
    Frames(2);
    EXPECT_FALSE(Live(laser));
    EXPECT_EQ(InstanceCount(oLaserExplode), 0);
}

class Waves : public EffectsRoom {};

TEST_F(Waves, ACreatureInsideLosesThreeEachStepWhileUnprotectedAndTheAlienBossNever) {
    // The enemy's wave and the sceptre's wave must do the same harm, so both go through the same
    // three steps.
    for (int wave : {oPsychicWave, oPsychicWaveP}) {
        CObjectInstance* snake = Creature(oEnemy, 92, 92, "Snake", 30);
        CObjectInstance* boss = Creature(oEnemy, 92, 92, "Alien Boss", 30);
        CObjectInstance* guarded = Creature(oEnemy, 92, 92, "Snake", 30);
        Set(guarded, "invincible", 0.2);  // not 0: passed unharmed
        CObjectInstance* shot = Create(wave, 100, 100);
        Set(shot, "xVel", 0);
        // A struck snake is thrown, and a wave may move, so all of them are put back after each
        // step. Without that the overlap would end and the count of hits would depend on the
        // movement.
        for (int k = 0; k < 3; ++k) {
            Frames(1);
            for (CObjectInstance* c : {snake, boss, guarded}) {
                Set(c, "x", 92);
                Set(c, "y", 92);
            }
            Set(shot, "x", 100);
            Set(shot, "y", 100);
        }
        // Three steps at 3 each: 30 - 9 = 21. The boss is told from the snake by its type text,
        // since both are made as oEnemy.
        EXPECT_EQ(GetReal(snake, "hp"), 21) << wave;
        EXPECT_EQ(GetReal(snake, "xVel"), -1);
        EXPECT_EQ(GetReal(snake, "yVel"), -6);
        EXPECT_EQ(GetReal(boss, "hp"), 30) << wave;
        EXPECT_EQ(GetReal(guarded, "hp"), 30) << wave;
        for (CObjectInstance* c : {snake, boss, guarded, shot})
            gm::Call(c, c, "instance_destroy");
        Frames(1);
    }
}

TEST_F(Waves, TheEnemyWaveStandsStillWithNoVisiblePlayerAndLivesSixtyEightSteps) {
    const int32_t wave = IdOf(Create(oPsychicWave, 100, 100));
    // These ten steps belong to the life being measured: 10 + 58 = 68. The limit of 80 keeps the
    // wait from running on if the wave never ends.
    Frames(10);
    EXPECT_EQ(GetReal(Live(wave), "x"), 100);
    EXPECT_EQ(GetReal(Live(wave), "y"), 100);
    EXPECT_EQ(FramesUntilGone(wave, 80), 58);
}

TEST_F(Waves, AWaveEndsAtTheDamselAndHarmsHerOnlyUnprotected) {
    // The wave must end in both passes. Unprotected she drops from 4 to 1 and goes to status 2;
    // protected she keeps her 4 and stays in status 0.
    for (double invincible : {0, 1}) {
        CObjectInstance* damsel = Thing(oDamsel, 96, 96, "Damsel");
        Set(damsel, "hp", 4);
        Set(damsel, "invincible", invincible);
        const int32_t wave = IdOf(Create(oPsychicWave, 100, 100));
        Frames(1);
        EXPECT_FALSE(Live(wave));
        EXPECT_EQ(GetReal(damsel, "hp"), invincible ? 4 : 1);
        EXPECT_EQ(GetReal(damsel, "status"), invincible ? 0 : 2);
        gm::Call(damsel, damsel, "instance_destroy");
        Frames(1);
    }
}

TEST_F(Waves, TheSceptresWaveFliesStraightFiveStepsThenSteersAtTheNearestCreature) {
    CObjectInstance* wave = Create(oPsychicWaveP, 50, 100);
    Set(wave, "xVel", 6);
    // Five straight steps of 6 px: 50 + 30 = 80, with dir still 0, which is to the right.
    Frames(5);
    EXPECT_EQ(GetReal(wave, "x"), 80);
    EXPECT_EQ(GetReal(wave, "dir"), 0);
    Frames(1);  // no creature: on in its last direction, 2 px a step
    EXPECT_NEAR(GetReal(wave, "x"), 82, 1e-4);
    // The snake's x of 74 plus 8 gives 82, the wave's own x. The direction must then be exactly
    // 270, down, and the next 2 px go wholly into y: 100 to 102.
    Creature(oEnemy, 74, 142, "Snake", 10);  // its centre straight below the wave
    Frames(1);
    EXPECT_NEAR(GetReal(wave, "dir"), 270, 1e-3);
    EXPECT_NEAR(GetReal(wave, "x"), 82, 1e-4);
    EXPECT_NEAR(GetReal(wave, "y"), 102, 1e-4);
}

TEST_F(Waves, BossSparksDriftAtTheirBossAndSceptreSparksFallAndStopAtBlocks) {
    Creature(oAlienBoss, 200, 100, "Alien Boss", 10);
    // The direction is checked before any step runs, so it has to be set when the spark is made. 0
    // points right, towards the boss, and the first step takes x from 116 to 118.
    CObjectInstance* spark = Create(oPsychicCreate, 116, 116);  // left of the boss's centre
    EXPECT_NEAR(GetReal(spark, "dir"), 0, 1e-4);
    Frames(1);
    EXPECT_NEAR(GetReal(spark, "x"), 118, 1e-4);
    Cells(96, 160, {"#"});
    // The brick's top is at y 160. After five steps it has fallen 0 + 0.6 + 1.2 + 1.8 + 2.4 = 6,
    // so its bottom is at 158; the sixth adds 3.0 and brings the bottom to 161.
    CObjectInstance* falling = Create(oPsychicCreateP, 104, 150);
    Set(falling, "xVel", 0);
    const int32_t id = IdOf(falling);
    // Falling 0, 0.6, 1.2 ... its box's bottom (y + 2) reaches the brick in the sixth step.
    EXPECT_EQ(FramesUntilGone(id, 10), 6);
}

}  // namespace
}  // namespace game_test
