// The built-in effects: the two systems and their depths, the ring's growth and life at
// room speed 30, the time factor, the explosion's colours, and clearing at room start.
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/run/game_loop.h"
#include "tests/particle/particle_fixture.h"

namespace {

// Creates built-in effects and reads the resulting particles back from the two effect systems. The
// first argument of Effect_Create picks the below or the above system, followed by kind, position,
// size and colour. Room speed and measured rate both start at 30, which gives a time factor of 1,
// so the expected lives and growth are unscaled unless a test changes the rates. Rates and room
// size have to be set before the effect is created, as its types and particles are worked out from
// them then.
class ParticleEffectsTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        room.speed = 30;
        SetCurrentRoom(&room);
        g_GameLoop.fps = 30;
    }
    void TearDown() override {
        // The room is a member of the fixture and the loop's rate is global, so both are reset
        // before the fixture goes away and the next test starts.
        SetCurrentRoom(nullptr);
        g_GameLoop.fps = 0;
        ParticleTest::TearDown();
    }
    CRoomData room;
};

TEST_F(ParticleEffectsTest, AMediumRingIsOneGrowingParticleBelowEverything) {
    // The ring's life is drawn at random, so twenty seeds are tried against the two permitted
    // values.
    for (int seed = 0; seed < 20; ++seed) {
        Random_SetSeed(static_cast<uint32_t>(seed));
        // Removes the ring of the previous seed; otherwise the count below would grow by one with
        // each round.
        Effect_Clear();
        Effect_Create(true, 1, 100, 100, 1, 0x00FF00);
        const int below = Effect_BelowSystem();
        ASSERT_EQ(ParticleSystem_ParticleCount(below), 1);
        EXPECT_FLOAT_EQ(ParticleSystem_Data(below)->depth, 100000);
        EXPECT_FLOAT_EQ(ParticleSystem_Data(Effect_AboveSystem())->depth, -100000);
        const CParticle& p = At(below, 0);
        EXPECT_TRUE(p.lifetime == 13 || p.lifetime == 14) << p.lifetime;
        EXPECT_EQ(p.colour, 0x00FF00u);
        EXPECT_FLOAT_EQ(p.size, 0);
        ParticleSystem_Update(below);
        // The ring starts at size 0 and gains 0.25 per update at time factor 1, giving 0.25 and
        // then 0.5. By the second update it has also begun to fade.
        EXPECT_FLOAT_EQ(At(below, 0).size, 0.25f);
        ParticleSystem_Update(below);
        EXPECT_FLOAT_EQ(At(below, 0).size, 0.5f);
        EXPECT_LT(At(below, 0).alpha, 1);
    }
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 0);
}

TEST_F(ParticleEffectsTest, TheTimeFactorFollowsRoomSpeedAndMeasuredRate) {
    const struct {
        int speed, fps;
        float e;
    } cases[] = {{30, 30, 1}, {60, 60, 0.5f}, {60, 40, 0.75f}, {60, 30, 1}, {25, 60, 1}};
    for (const auto& c : cases) {
        room.speed = c.speed;
        g_GameLoop.fps = c.fps;
        EXPECT_FLOAT_EQ(Effect_TimeScale(), c.e) << c.speed << " " << c.fps;
    }
    room.speed = g_GameLoop.fps = 60;
    Effect_Create(true, 1, 0, 0, 1, 0);
    // The type is found through the particle because effect types have no fixed index. At factor
    // 0.5 growth halves from 0.25 to 0.125 and the shortest life doubles from 13 to 26 updates, so
    // the ring looks the same in real time.
    const CParticleType& ring = *ParticleType_Data(At(Effect_BelowSystem(), 0).type);
    EXPECT_FLOAT_EQ(ring.sizeIncrease, 0.125f);
    EXPECT_EQ(ring.lifeMin, 26);
    EXPECT_EQ(ring.lifeMax, 30);
}

TEST_F(ParticleEffectsTest, AnExplosionIsTwentyInItsColourAndABlackCoreLast) {
    Effect_Create(false, 0, 50, 60, 2, 0x0000FF);
    const int above = Effect_AboveSystem();
    ASSERT_EQ(ParticleSystem_ParticleCount(above), 21);
    // Particles keep their order of creation, so the coloured ones fill indices 0 to 19 and the
    // core, black whatever colour was asked for, is at 20.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(At(above, i).colour, 0x0000FFu);
    EXPECT_EQ(At(above, 20).colour, 0u);
    EXPECT_NE(At(above, 20).type, At(above, 0).type);
    // Size 5 is medium; kind 12 makes nothing.
    Effect_Create(false, 12, 0, 0, 1, 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(above), 21);
    Effect_Create(false, 3, 0, 0, 5, 0);
    // No update runs in this test, so nothing has died and the firework's 150 particles simply add
    // to the 21.
    EXPECT_EQ(ParticleSystem_ParticleCount(above), 21 + 150);
}

TEST_F(ParticleEffectsTest, EffectTypesNeedNotBeAdjacentAndSurviveADestroyedSystem) {
    // Free slots before the first effect: the 35 types take them first.
    Effect_Clear();
    // Leaves slot 0 free in front of an occupied slot 1. The effect types fill the gap and
    // continue behind it, so finding a type by adding its kind to a first index would give the
    // wrong shape.
    const int first = ParticleType_Create();
    ParticleType_Create();
    ParticleType_Destroy(first);
    Effect_Create(true, 6, 0, 0, 0, 0);  // a small star
    const int below = Effect_BelowSystem();
    EXPECT_EQ(ParticleType_Data(At(below, 0).type)->shape, 4);
    ParticleSystem_Destroy(below);
    Effect_Create(true, 7, 0, 0, 0, 0);  // a spark, in a new below system
    // The index is asked for again, since the old one named the destroyed system. The types live
    // in a table of their own, which is why the spark still has its shape.
    EXPECT_TRUE(ParticleSystem_Exists(Effect_BelowSystem()));
    EXPECT_EQ(ParticleType_Data(At(Effect_BelowSystem(), 0).type)->shape, 9);
}

TEST_F(ParticleEffectsTest, RainAndSnowStartAboveTheRoom) {
    // Rain and snow take their place from the room and ignore the 999 passed in. The band of 384
    // is 1.2 times the width of 320, and the lives 48 and 120 are 0.2 and 0.5 times the height of
    // 240.
    room.width = 320;
    room.height = 240;
    Effect_Create(true, 10, 999, 999, 2, 0);
    Effect_Create(true, 11, 999, 999, 2, 0);
    const int below = Effect_BelowSystem();
    ASSERT_EQ(ParticleSystem_ParticleCount(below), 9 + 7);
    for (int i = 0; i < 16; ++i) {
        const CParticle& p = At(below, i);
        EXPECT_TRUE(p.y >= -30 && p.y < -10) << p.y;
        // Rain was created first and holds indices 0 to 8; snow holds 9 to 15 and starts 60
        // further left.
        const float left = i < 9 ? 0 : -60;
        EXPECT_TRUE(p.x >= left && p.x < left + 384) << p.x;
        EXPECT_EQ(p.lifetime, i < 9 ? 48 : 120);
    }
}

TEST_F(ParticleEffectsTest, ClearingRemovesTheEffectParticlesOnly) {
    Effect_Create(true, 9, 0, 0, 0, 0);
    Effect_Create(false, 8, 0, 0, 0, 0);
    // A system made by the user stands beside the two effect systems, to show that clearing goes
    // by system and does not empty the whole table.
    const int own = ParticleSystem_Create();
    ParticleSystem_CreateParticles(own, 0, 0, StillType(), 3);
    Effect_Clear();
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_BelowSystem()), 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(own), 3);
}

}  // namespace
