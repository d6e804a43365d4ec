// Emitters: a seeded emitter script replays exactly, the region shapes and distributions,
// bursts and streams of zero or negative numbers, and slot reuse after a clear.
#include <cmath>
#include <vector>

#include "tests/particle/particle_fixture.h"

namespace {

using ParticleEmitterTest = ParticleTest;

// Two emitters of one system, streaming and bursting in every region shape, over 100 steps;
// every particle position of every step.
std::vector<float> RunEmitterScript(uint32_t seed) {
    // Tables and generator are reset on entry, so two runs within one test start from the same
    // state and hand out the same indices.
    Particle_Init();
    Random_SetSeed(seed);
    const int system = ParticleSystem_Create();
    const int type = ParticleType_Create();
    // Life, speed, direction and colour are given as ranges, so creating a particle draws many
    // random numbers. One draw more or less, or in another order, shifts the positions that
    // follow.
    ParticleType_Life(type, 20, 40);
    ParticleType_Speed(type, 0.5f, 2, -0.01f, 0.3f);
    ParticleType_Direction(type, 0, 360, 1, 15);
    ParticleType_Gravity(type, 0.05f, 270);
    ParticleType_ColourHSV(type, 0, 255, 100, 200, 150, 255);
    const int stream = ParticleEmitter_Create(system);
    ParticleEmitter_Region(system, stream, 0, 100, 0, 50, 1, 1);
    ParticleEmitter_Stream(system, stream, type, 3);
    const int burst = ParticleEmitter_Create(system);
    std::vector<float> positions;
    for (int step = 0; step < 100; ++step) {
        ParticleEmitter_Region(system, burst, 10, 60, 20, 90, step % 4, 2);
        // Bursts of 12 fall on multiples of 10, where step % 4 is 0 or 2. Bursts of -3, a one in
        // three chance of a particle, fall on multiples of 7 and so pass through all four shapes.
        if (step % 10 == 0) ParticleEmitter_Burst(system, burst, type, 12);
        if (step % 7 == 0) ParticleEmitter_Burst(system, burst, type, -3);
        ParticleSystem_Update(system);
        const CParticleSystem& s = *ParticleSystem_Data(system);
        // The number of live particles differs from step to step, so a particle that dies early or
        // late changes the length of the result as well as its values.
        for (int i = 0; i < s.count; ++i) {
            positions.push_back(s.particles[i].x);
            positions.push_back(s.particles[i].y);
        }
    }
    return positions;
}

TEST_F(ParticleEmitterTest, ASeededEmitterScriptReplaysExactly) {
    const std::vector<float> first = RunEmitterScript(2101988);
    const std::vector<float> second = RunEmitterScript(2101988);
    // Two empty results would also be equal, so the script must first prove that it produced
    // something. The comparison after it is exact, without tolerance.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    EXPECT_NE(RunEmitterScript(2101989), first) << "the positions do come from the generator";
}

TEST_F(ParticleEmitterTest, RegionShapesAndDistributionsPlaceThePoints) {
    const int system = ParticleSystem_Create();
    const int type = StillType();
    const int emitter = ParticleEmitter_Create(system);
    struct SCase {
        int shape, distribution;
    };
    for (const SCase c : {SCase{1, 1}, SCase{1, 0}, SCase{2, 0}, SCase{3, 2}, SCase{0, 2}}) {
        SCOPED_TRACE(c.shape * 10 + c.distribution);
        // Clears the particles but keeps the emitter, which ParticleSystem_Clear would remove too.
        ParticleSystem_ClearParticles(system);
        ParticleEmitter_Region(system, emitter, 100, 200, 0, 50, c.shape, c.distribution);
        // No update follows, so the particles are still exactly where the emitter placed them.
        ParticleEmitter_Burst(system, emitter, type, 2000);
        ASSERT_EQ(ParticleSystem_ParticleCount(system), 2000);
        int nearEnds = 0;
        for (int i = 0; i < 2000; ++i) {
            const CParticle& p = At(system, i);
            // Scales the region to -1..1 around its centre (150, 25): the corner (200, 0) becomes
            // (1, -1). An ellipse is then u * u + v * v <= 1, a diamond |u| + |v| <= 1, and the
            // line from corner to corner u = v. The small excess allowed below is for float
            // rounding.
            const float u = (p.x - 150) / 50, v = (p.y - 25) / 25;
            ASSERT_TRUE(std::fabs(u) <= 1 && std::fabs(v) <= 1);
            if (c.shape == 1) {
                EXPECT_LE(u * u + v * v, 1.0001f);
            }
            if (c.shape == 2) {
                EXPECT_LE(std::fabs(u) + std::fabs(v), 1.0001f);
            }
            if (c.shape == 3) {
                EXPECT_NEAR(u, v, 1e-4) << "on the segment";
            }
            // Counts points in the outer fifth of the width. An even spread along x would put
            // about 400 of 2000 there; fewer than 200 shows gathering in the middle, more than 700
            // gathering at the ends.
            nearEnds += std::fabs(u) > 0.8f;
        }
        if (c.distribution == 1) {
            EXPECT_LT(nearEnds, 200);
        }
        if (c.shape == 3) {
            EXPECT_GT(nearEnds, 700) << "gathered at the two ends";
        }
    }
    // A region with no width puts every particle on one vertical line.
    ParticleSystem_ClearParticles(system);
    ParticleEmitter_Region(system, emitter, 5, 5, 0, 50, 1, 0);
    ParticleEmitter_Burst(system, emitter, type, 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(At(system, i).x, 5);
}

TEST_F(ParticleEmitterTest, ZeroCreatesNothingAndNegativeIsOneDrawPerUpdate) {
    const int system = ParticleSystem_Create();
    // The life is far longer than the 3000 updates below, so the final count equals the number of
    // particles created.
    const int type = StillType(1000000);
    const int emitter = ParticleEmitter_Create(system);
    const SRandomState before = Random_State();
    ParticleEmitter_Burst(system, emitter, type, 0);
    ParticleEmitter_Stream(system, emitter, type, 0);
    ParticleSystem_Update(system);
    // Zero must leave the generator untouched, not just create nothing; otherwise an idle emitter
    // would change the random numbers other code gets.
    EXPECT_FALSE(Drew(before));
    ParticleEmitter_Stream(system, emitter, type, -10);
    for (int i = 0; i < 3000; ++i)
        ParticleSystem_Update(system);
    // A number of -10 means a one in ten chance per update: 3000 / 10 = 300. The standard
    // deviation is about 16, so 60 leaves ample room.
    EXPECT_NEAR(ParticleSystem_ParticleCount(system), 300, 60);
}

TEST_F(ParticleEmitterTest, AClearedSystemStartsItsEmittersAgain) {
    const int system = ParticleSystem_Create();
    EXPECT_EQ(ParticleEmitter_Create(system), 0);
    EXPECT_EQ(ParticleEmitter_Create(system), 1);
    ParticleEmitter_Destroy(system, 0);
    EXPECT_FALSE(ParticleEmitter_Exists(system, 0));
    EXPECT_EQ(ParticleEmitter_Create(system), 0) << "a destroyed slot is reused first";
    // Clearing drops the emitters along with the particles, so slot 1 is gone and numbering starts
    // again at 0.
    ParticleSystem_Clear(system);
    EXPECT_FALSE(ParticleEmitter_Exists(system, 1));
    EXPECT_EQ(ParticleEmitter_Create(system), 0);
    // A stream of a type that does not exist reports each particle it tries.
    ParticleEmitter_Stream(system, 0, 42, 2);
    // Setting the stream accepts the unknown type; the message comes with the update. Two
    // particles are tried, hence two lines, unlike a direct creation call, which reports once
    // however many it was asked for.
    ParticleSystem_Update(system);
    EXPECT_EQ(console,
              "part_particles_create :: particle type does not exist!\n"
              "part_particles_create :: particle type does not exist!\n");
}

}  // namespace
