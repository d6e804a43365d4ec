// Attractors, destroyers, deflectors and changers acting on particles in one update.
#include <cmath>

#include "tests/particle/particle_fixture.h"

namespace {

// Puts one attractor, destroyer, deflector or changer into a system, adds particles and checks
// them after one or two updates. The shared type has no speed and lives 1000 updates, so movement
// or loss comes from the part under test or from values the test sets itself. Tests that run
// several cases clear the system in between, which also removes the parts of the previous case.
class ParticlePartsTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        system = ParticleSystem_Create();
        type = StillType();
    }
    int system = -1, type = -1;
};

TEST_F(ParticlePartsTest, AttractorsPullIntoTheMotionOrOnlyThePosition) {
    // With force 2 and reach 100, kind 0 pulls with the full 2, kind 1 with 2 * (1 - distance /
    // 100), and kind 2 with the square of that fraction: at distance 50 these give 2, 1 and 0.5.
    const struct {
        bool additive;
        float distance;  // of the particle from the attractor
        int kind;
        float moved, speed;
    } cases[] = {
        {true, 50, 1, 1, 1},      // force 2 at half the reach: 1, kept as speed
        {false, 50, 1, 1, 0},     // the same only moves it this step
        {true, 100.5f, 0, 0, 0},  // beyond the reach
        {true, 100, 0, 2, 2},     // at the reach the constant pull is whole
        {true, 100, 1, 0, 0},     // and the linear one is nothing
        {true, 50, 2, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.additive << " " << c.distance << " " << c.kind);
        // Removes the previous case's attractor as well as its particle; otherwise the pulls would
        // add up.
        ParticleSystem_Clear(system);
        const int a = ParticleAttractor_Create(system);
        // The attractor lies to the right at the same height, so the pull points in direction 0
        // and x alone shows the whole movement.
        ParticleAttractor_Position(system, a, 10 + c.distance, 5);
        ParticleAttractor_Force(system, a, 2, 100, c.kind, c.additive);
        ParticleSystem_CreateParticles(system, 10, 5, type, 1);
        ParticleSystem_Update(system);
        EXPECT_NEAR(At(system, 0).x - 10, c.moved, 1e-5);
        EXPECT_NEAR(At(system, 0).speed, c.speed, 1e-5);
        // A particle without speed has no meaningful direction, so the check is left out for it.
        if (c.speed > 0) {
            EXPECT_NEAR(At(system, 0).direction, 0, 1e-4);
        }
    }
}

TEST_F(ParticlePartsTest, DestroyersRemoveWhatTheirShapeHolds) {
    for (int shape : {0, 1, 3}) {
        SCOPED_TRACE(shape);
        ParticleSystem_Clear(system);
        ParticleDestroyer_Region(system, ParticleDestroyer_Create(system), 0, 100, 0, 100, shape);
        // The three points tell the shapes apart. (50, 50) is in the rectangle and the ellipse.
        // (2, 2) is in the rectangle alone: scaled to the ellipse it is 0.96 out on both axes, and
        // 2 * 0.96 * 0.96 = 1.84 exceeds 1. (150, 50) is outside both. The line shape removes
        // nothing, not even points on its diagonal.
        ParticleSystem_CreateParticles(system, 50, 50, type, 1);
        ParticleSystem_CreateParticles(system, 2, 2, type, 1);
        ParticleSystem_CreateParticles(system, 150, 50, type, 1);
        ParticleSystem_Update(system);
        const int kept[] = {1, 2, 3};  // rectangle, ellipse, line
        EXPECT_EQ(ParticleSystem_ParticleCount(system), kept[shape == 0 ? 0 : shape == 1 ? 1 : 2]);
        // The particle outside was created last and must still be last once the others are
        // removed.
        EXPECT_FLOAT_EQ(At(system, ParticleSystem_ParticleCount(system) - 1).x, 150);
    }
    // A region without width is inactive.
    ParticleSystem_Clear(system);
    ParticleDestroyer_Region(system, ParticleDestroyer_Create(system), 50, 50, 0, 100, 0);
    ParticleSystem_CreateParticles(system, 50, 50, type, 1);
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 1);
}

TEST_F(ParticlePartsTest, DeflectorsBounceBackToThePreviousPosition) {
    ParticleType_Speed(type, 2, 2, 0, 0);
    ParticleType_Direction(type, 30, 30, 0, 0);
    const int d = ParticleDeflector_Create(system);
    ParticleDeflector_Region(system, d, 0, 100, 0, 100);
    ParticleDeflector_Friction(system, d, 0.5f);
    ParticleSystem_CreateParticles(system, 50, 50, type, 1);
    ParticleSystem_Update(system);
    // The first kind of deflector mirrors the vertical part: 360 - 30 = 330.
    EXPECT_FLOAT_EQ(At(system, 0).direction, 330);
    // The particle ends at y = 51, below its start, instead of 49 above it. The step of 1 is 2 *
    // sin(30), so it still uses the full speed of 2; friction, which leaves 1.5, tells from the
    // next update.
    EXPECT_NEAR(At(system, 0).y, 50 + 2 * std::sin(30 * M_PI / 180), 1e-4);
    EXPECT_FLOAT_EQ(At(system, 0).speed, 1.5f);
    ParticleDeflector_Kind(system, d, 1);
    ParticleSystem_Update(system);
    // Kind 1 mirrors the horizontal part: 180 - 330 = -150, which is 210 once wrapped.
    EXPECT_FLOAT_EQ(At(system, 0).direction, 210);
}

TEST_F(ParticlePartsTest, ChangersGiveTheNewTypesValuesByKind) {
    const int to = StillType(7);
    ParticleType_Speed(to, 4, 4, 0, 0);
    ParticleType_Direction(to, 90, 90, 0, 0);
    ParticleType_Colour1(to, 0x123456);
    ParticleType_Colour1(type, 0xff);
    const int c = ParticleChanger_Create(system);
    ParticleChanger_Region(system, c, 0, 100, 0, 100, 0);
    ParticleChanger_Types(system, c, type, to);
    // Kind 2 takes over the motion alone: speed and direction come from the new type, while
    // colour, lifetime and age remain those the particle already had.
    ParticleChanger_Kind(system, c, 2);
    ParticleSystem_CreateParticles(system, 50, 50, type, 1);
    ParticleSystem_Update(system);
    const CParticle& p = At(system, 0);
    EXPECT_EQ(p.type, to);
    EXPECT_FLOAT_EQ(p.speed, 4);
    EXPECT_FLOAT_EQ(p.direction, 90);
    EXPECT_EQ(p.lifetime, 1000) << "the lifetime stays";
    EXPECT_EQ(p.age, 1);
    EXPECT_EQ(p.colour, 0xffu);

    // A type to that does not exist: kind all gives a zero-filled particle, dropped later.
    ParticleChanger_Types(system, c, to, 77);
    // The particle has type `to` by now, so the changer's pair has to start from that type to
    // match it again.
    ParticleChanger_Kind(system, c, 0);
    ParticleSystem_Update(system);
    EXPECT_EQ(At(system, 0).type, 0);
    // Type 0 is also the number of the fixture's own type, so it is inUse that marks the particle
    // as empty. It keeps its place for the rest of this update and is removed by the next one.
    EXPECT_EQ(At(system, 0).inUse, 0);
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
}

}  // namespace
