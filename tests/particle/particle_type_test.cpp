// Particle types: slot reuse and defaults, the random range rule and its distributions,
// lifetimes, and the colour and alpha rules over a particle's life.
#include <algorithm>
#include <vector>

#include "engine/graphics/device/colour.h"
#include "tests/particle/particle_fixture.h"

namespace {

using ParticleTypeTest = ParticleTest;

// Checks particle type slots and the values a new particle draws from its type. Setters write
// ranges and colours into the record that ParticleType_Data returns, ParticleType_InitParticle
// draws a particle from that record, and Particle_ComputeColour later recomputes its colour from
// its age. The random generator is shared state, so the order and number of draws matter wherever
// a test seeds it.
TEST_F(ParticleTypeTest, ADestroyedSlotIsReusedWithTheDefaults) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ParticleType_Create(), i);
    ParticleType_Blend(2, true);
    ParticleType_Colour3(2, 1, 2, 3);
    ParticleType_Destroy(2);
    EXPECT_FALSE(ParticleType_Exists(2));
    EXPECT_NE(ParticleType_Data(2), nullptr) << "the record stays";
    EXPECT_EQ(ParticleType_Create(), 2);
    const CParticleType& t = *ParticleType_Data(2);
    EXPECT_EQ(t.additive, 0);
    EXPECT_EQ(t.sprite, -1);
    EXPECT_EQ(t.lifeMin, 100);
    EXPECT_FLOAT_EQ(t.gravityDirection, 270);
    EXPECT_EQ(t.colourKind, 0);
    EXPECT_EQ(t.colours[0], 0xFFFFFF);
    EXPECT_EQ(t.colours[2], 0xFFFFFF);
    EXPECT_EQ(t.colours[3], 0);
    EXPECT_EQ(ParticleType_Create(), 5) << "grows by one when every slot is in use";
}

TEST_F(ParticleTypeTest, AnEmptyRangeGivesItsMinimumWithoutADraw) {
    const SRandomState before = Random_State();
    for (int distribution : {0, 1, 2}) {
        EXPECT_FLOAT_EQ(Particle_RandomRange(5, 5, distribution), 5);
        // A maximum below the minimum counts as empty too: 5..2 gives 5, not a value between 2 and
        // 5.
        EXPECT_FLOAT_EQ(Particle_RandomRange(5, 2, distribution), 5);
    }
    EXPECT_FALSE(Drew(before));
    const int type = StillType(50);
    ParticleType_Speed(type, 4, 1, 0, 0);
    CParticle p{};
    Random_SetSeed(7);
    // The speed range 4..1 is empty, so the particle gets exactly 4 and the range takes nothing
    // from the random stream.
    ParticleType_InitParticle(0, 0, type, &p);
    // Only the frame-less particle's wiggle phase drew.
    Random_SetSeed(7);
    // Seeding with 7 again replays the same stream. The phase equals this first draw only if
    // nothing drew ahead of it in ParticleType_InitParticle.
    const uint32_t phase = Random_IntBelow(100000);
    EXPECT_EQ(static_cast<uint32_t>(p.wigglePhase), phase);
    EXPECT_FLOAT_EQ(p.speed, 4);
    EXPECT_EQ(p.lifetime, 50);
}

TEST_F(ParticleTypeTest, LifetimesRunFromMinimumToOneBelowMaximum) {
    const int type = StillType();
    ParticleType_Life(type, 30, 60);
    // Both start outside 30..59, so the first particle replaces them.
    int low = 1000, high = 0;
    for (int i = 0; i < 2000; ++i) {
        CParticle p{};
        ParticleType_InitParticle(0, 0, type, &p);
        low = std::min(low, p.lifetime);
        high = std::max(high, p.lifetime);
    }
    EXPECT_EQ(low, 30);
    // With 2000 draws over 30 possible lifetimes, missing either end is practically impossible. An
    // inclusive maximum would show up as 60.
    EXPECT_EQ(high, 59);
}

TEST_F(ParticleTypeTest, DistributionsGatherInTheMiddleOrAtTheEnds) {
    // Counts of 10,000 draws on 0..100 that land below 10, above 90, and within 45..55.
    struct SCounts {
        int low = 0, high = 0, middle = 0;
    };
    const auto count = [](int distribution) {
        SCounts c;
        for (int i = 0; i < 10000; ++i) {
            const float v = Particle_RandomRange(0, 100, distribution);
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 100);
            // Each comparison adds 0 or 1. Exactly 10 or 90 counts as neither low nor high, while
            // 45 and 55 belong to the middle.
            c.low += v<10, c.high += v> 90, c.middle += v >= 45 && v <= 55;
        }
        return c;
    };
    const SCounts linear = count(0), gaussian = count(1), inverse = count(2);
    // A tenth of the range should catch a tenth of 10,000 even draws. The standard deviation is
    // 30, so 150 allows five of them.
    EXPECT_NEAR(linear.low, 1000, 150);
    EXPECT_NEAR(linear.middle, 1000, 150);
    EXPECT_LT(gaussian.low + gaussian.high, 250);
    EXPECT_GT(gaussian.middle, 2000);
    EXPECT_GT(inverse.low, 2000);
    EXPECT_GT(inverse.high, 2000);
    EXPECT_LT(inverse.middle, 100);
}

TEST_F(ParticleTypeTest, ColourAndAlphaFollowTheLife) {
    const int type = StillType(10);
    const int c1 = 0x0000FF, c2 = 0x00FF00, c3 = 0xFF0000;
    ParticleType_Colour3(type, c1, c2, c3);
    ParticleType_Alpha2(type, 1, 0);
    // The two-value setter fills in the middle alpha as the mean: (1 + 0) / 2 = 0.5.
    EXPECT_FLOAT_EQ(ParticleType_Data(type)->alphaMiddle, 0.5f);
    CParticle p{};
    ParticleType_InitParticle(0, 0, type, &p);
    EXPECT_EQ(p.colour, uint32_t{c1});
    // Life is 10, so the blend changes pairs at age 5. Age 4 is 4/5 = 0.8 of the way from c1 to
    // c2, age 8 is (8 - 5)/5 = 0.6 from c2 to c3, and age 12, past the end, holds c3.
    const struct {
        int age;
        uint32_t colour;
    } cases[] = {
        {4, Colour_Merge(c1, c2, 0.8f)},
        {5, uint32_t{c2}},
        {8, Colour_Merge(c2, c3, 0.6f)},
        {12, uint32_t{c3}},
    };
    for (const auto& c : cases) {
        p.age = c.age;
        Particle_ComputeColour(&p);
        EXPECT_EQ(p.colour, c.colour) << c.age;
    }

    // A two-colour setter keeps the RGB ranges in the values it does not name.
    ParticleType_ColourRGB(type, 10, 20, 30, 40, 50, 50);
    ParticleType_Colour2(type, c1, c2);
    const CParticleType& t = *ParticleType_Data(type);
    EXPECT_EQ(t.colourKind, 1);
    // Only entries 0 and 1 are overwritten, so 30, 40, 50, 50 survive from the RGB call.
    EXPECT_EQ(std::vector<int>(t.colours + 2, t.colours + 6), (std::vector<int>{30, 40, 50, 50}));

    ParticleType_ColourRGB(type, 10, 20, 30, 40, 50, 50);
    for (int i = 0; i < 200; ++i) {
        CParticle q{};
        ParticleType_InitParticle(0, 0, type, &q);
        // Red is the low byte. Blue is taken without a mask, so a stray bit above the 24 colour
        // bits would fail the check too.
        const uint32_t r = q.colour & 0xFF, g = q.colour >> 8 & 0xFF, b = q.colour >> 16;
        EXPECT_TRUE(r >= 10 && r < 20 && g >= 30 && g < 40 && b == 50) << std::hex << q.colour;
    }

    // The HSV ranges are hue, saturation and value, in that order.
    ParticleType_ColourHSV(type, 20, 20, 200, 200, 120, 120);
    CParticle hsv{};
    ParticleType_InitParticle(0, 0, type, &hsv);
    // Every pair is an empty range, which makes the colour exact. The three values differ, so a
    // swapped order would build another triple.
    EXPECT_EQ(hsv.colour, Colour_FromHSV(Colour_MakeHSVTriple(20, 200, 120)))
        << std::hex << hsv.colour;
}

}  // namespace
