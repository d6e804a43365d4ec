// Particle systems: the motion pass with gravity, the life pass with death and step spawns
// (and the bound on endless chains), particle creation messages, automatic update, and
// indices outside the tables.
#include <cmath>
#include <string>

#include "tests/particle/particle_fixture.h"

namespace {

using ParticleSystemTest = ParticleTest;

TEST_F(ParticleSystemTest, GravityTurnsTheMotionVectorAndMovesByIt) {
    const int system = ParticleSystem_Create();
    const int type = StillType();
    ParticleType_Speed(type, 3, 3, 0, 0);
    ParticleType_Direction(type, 0, 0, 0, 0);
    // Gravity 1 pointing down joins speed 3 to the right, giving the vector (3, 1). Its length is
    // the square root of 10, about 3.16, and its angle 18.43 degrees below the horizontal, or
    // 341.57.
    ParticleType_Gravity(type, 1, 270);
    ParticleSystem_CreateParticles(system, 10, 20, type, 1);

    ParticleSystem_Update(system);

    const CParticle& p = At(system, 0);
    EXPECT_NEAR(p.speed, std::sqrt(10.0f), 1e-5);
    EXPECT_NEAR(p.direction, 360 - std::atan2(1.0, 3.0) * 180 / M_PI, 1e-3);
    EXPECT_NEAR(p.direction, 341.57, 0.01);
    // Down is +y on screen: (3, 1) in room coordinates.
    EXPECT_NEAR(p.x, 13, 1e-4);
    // y has already moved by 1, so gravity enters the motion before the particle is moved, not one
    // update later.
    EXPECT_NEAR(p.y, 21, 1e-4);
    // The previous position is the one from before this update's move; deflectors rely on it to
    // put a particle back.
    EXPECT_FLOAT_EQ(p.xPrevious, 10);
    EXPECT_FLOAT_EQ(p.yPrevious, 20);
}

TEST_F(ParticleSystemTest, WithoutGravityOrAttractorsTheDirectionIsNeverWrapped) {
    const int system = ParticleSystem_Create();
    const int type = StillType();
    ParticleType_Direction(type, 350, 350, 20, 0);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    ParticleSystem_Update(system);
    // 350 + 20 stays 370 here, as the direction is merely added to. Code reading it must accept
    // values of 360 and more.
    EXPECT_FLOAT_EQ(At(system, 0).direction, 370);
    // A destroyed attractor still leaves its slot: the vector path wraps it.
    ParticleAttractor_Destroy(system, ParticleAttractor_Create(system));
    ParticleType_Speed(type, 1, 1, 0, 0);
    ParticleSystem_Update(system);
    // 370 + 20 = 390 comes out as 30, because rebuilding the direction from a motion vector brings
    // it back into one turn.
    EXPECT_NEAR(At(system, 0).direction, 30, 1e-3);
}

TEST_F(ParticleSystemTest, DeathAndStepSpawnsAreAgedInTheSamePass) {
    const int system = ParticleSystem_Create();
    const int spark = StillType(1);
    const int shell = StillType(1);
    ParticleType_Death(shell, 3, spark);
    ParticleSystem_CreateParticles(system, 0, 0, shell, 1);
    // The shell reaches its life of 1 and leaves three sparks at the end of the array. The same
    // pass goes on to them, and their life is 1 too.
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0) << "the sparks die in the same pass";

    // Two B particles per live A per update at its pre-move position; a dying A adds none.
    const int b = StillType(1000);
    const int a = StillType(2);
    ParticleType_Step(a, 2, b);
    ParticleType_Speed(a, 5, 5, 0, 0);
    ParticleSystem_CreateParticles(system, 7, 8, a, 1);
    ParticleSystem_Update(system);
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 3);
    // A itself moves by 5 in this update, yet its B particles appear at 7, where it stood before.
    EXPECT_FLOAT_EQ(At(system, 1).x, 7);
    EXPECT_EQ(At(system, 1).age, 1) << "spawned particles are visited by the same pass";
    ParticleSystem_Update(system);
    // On the second update A reaches its life of 2 and is removed, leaving the two B particles
    // from the first. A last spawn on dying would have made it 4.
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 2) << "A died and spawned nothing";
}

TEST_F(ParticleSystemTest, NegativeSpawnNumbersAreAChance) {
    const int system = ParticleSystem_Create();
    const int spark = StillType(1000);
    const int shell = StillType(1);
    // A number of -4 is a one in four chance for each death. All 4000 shells die in one update,
    // leaving about 1000 sparks; the standard deviation is about 27, well within the tolerance of
    // 100.
    ParticleType_Death(shell, -4, spark);
    ParticleSystem_CreateParticles(system, 0, 0, shell, 4000);
    ParticleSystem_Update(system);
    EXPECT_NEAR(ParticleSystem_ParticleCount(system), 1000, 100);
}

TEST_F(ParticleSystemTest, AnEndlessSpawnChainStopsAtTheLimitAndFiniteOnesPlayOut) {
    const int system = ParticleSystem_Create();
    // Each particle dies in the pass that made it and makes two more: no end of its own.
    const int loop = StillType(1);
    ParticleType_Death(loop, 2, loop);
    // The limit is global to the particle code, so the fixture's TearDown puts the default back.
    Particle_SetSpawnLimit(5000);
    ParticleSystem_CreateParticles(system, 0, 0, loop, 1);
    ParticleSystem_Update(system);
    // Once the limit is reached no more are made, and those already made die in the same pass, so
    // nothing is left over.
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    // The particle array must not grow far past the limit either, which keeps a runaway type from
    // using up memory.
    EXPECT_LE(ParticleSystem_Data(system)->capacity, 5100);

    // A chain of three generations (1 -> 10 -> 100 -> 1000) is not cut.
    const int last = StillType(1000), third = StillType(1), second = StillType(1);
    ParticleType_Death(third, 10, last);
    ParticleType_Death(second, 10, third);
    ParticleType_Death(loop, 10, second);
    ParticleType_Life(loop, 1, 1);
    ParticleSystem_CreateParticles(system, 0, 0, loop, 1);
    // The chain makes 10 + 100 + 1000 = 1110 particles, below 5000. It runs in full although the
    // previous update used up its limit, so the count starts afresh with an update.
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 1000);
}

TEST_F(ParticleSystemTest, CreationReportsAMissingSystemOrTypeOncePerCall) {
    const int system = ParticleSystem_Create();
    const int type = StillType();
    ParticleSystem_CreateParticles(system, 0, 0, type, 0);
    EXPECT_EQ(console, "");
    ParticleSystem_Destroy(system);
    // Fifty particles are asked for but one message appears: the system is checked once for the
    // call, before any particle is made.
    ParticleSystem_CreateParticles(system, 0, 0, type, 50);
    EXPECT_EQ(console, "part_particles_create :: particle system does not exist!\n");
    console.clear();
    const int other = ParticleSystem_Create();
    // The variant with a colour reports under the name of the plain function, so the message does
    // not tell which of the two was called.
    ParticleSystem_CreateParticlesColour(other, 0, 0, 99, 0xff, 3);
    EXPECT_EQ(console, "part_particles_create :: particle type does not exist!\n");
    ParticleSystem_CreateParticlesColour(other, 0, 0, type, 0xff, 2);
    EXPECT_EQ(At(other, 1).colour, 0xffu);
}

TEST_F(ParticleSystemTest, OnlyAutomaticSystemsUpdateEachStep) {
    const int frozen = ParticleSystem_Create(), running = ParticleSystem_Create();
    const int type = StillType();
    ParticleType_Speed(type, 1, 1, 0, 0);
    // The flag concerns UpdateAll alone. An explicit update still moves the frozen system, as the
    // last check shows.
    ParticleSystem_AutomaticUpdate(frozen, false);
    ParticleSystem_CreateParticles(frozen, 0, 0, type, 1);
    ParticleSystem_CreateParticles(running, 0, 0, type, 1);
    ParticleSystem_UpdateAll();
    ParticleSystem_UpdateAll();
    EXPECT_FLOAT_EQ(At(frozen, 0).x, 0);
    EXPECT_FLOAT_EQ(At(running, 0).x, 2);
    ParticleSystem_Update(frozen);
    EXPECT_FLOAT_EQ(At(frozen, 0).x, 1);
}

TEST_F(ParticleSystemTest, IndicesOutsideTheTablesDoNothing) {
    const int system = ParticleSystem_Create();
    const int destroyed = ParticleSystem_Create();
    ParticleSystem_Destroy(destroyed);
    // The values cover below the table, a freed slot, the first number not yet handed out, and one
    // so large that using it as an index would reach far outside the table.
    for (int bad : {-1, destroyed, 2, 1 << 30}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParticleSystem_Exists(bad));
        EXPECT_EQ(ParticleSystem_ParticleCount(bad), 0);
        EXPECT_EQ(ParticleEmitter_Create(bad), -1);
        EXPECT_EQ(ParticleAttractor_Create(bad), -1);
        EXPECT_EQ(ParticleDestroyer_Create(bad), -1);
        EXPECT_EQ(ParticleDeflector_Create(bad), -1);
        EXPECT_EQ(ParticleChanger_Create(bad), -1);
        // These calls return nothing, so the test is that they come back without touching memory
        // outside the tables.
        ParticleSystem_Update(bad);
        ParticleSystem_Draw(bad);
        ParticleSystem_Depth(bad, 5);
        ParticleEmitter_Burst(bad, 0, 0, 10);
        EXPECT_FALSE(ParticleType_Exists(bad));
        ParticleType_Life(bad, 1, 1);
        // From here the system is valid and only the part's index is wrong, which needs a check of
        // its own in the emitter, attractor and changer functions.
        EXPECT_FALSE(ParticleEmitter_Exists(system, bad));
        ParticleEmitter_Burst(system, bad, 0, 10);
        ParticleAttractor_Force(system, bad, 1, 1, 0, true);
        ParticleChanger_Types(system, bad, 0, 0);
    }
    // None of the calls with a bad index may have fallen through to the one valid system.
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    // A destroyed slot is reused first.
    EXPECT_EQ(ParticleSystem_Create(), destroyed);
}

}  // namespace
