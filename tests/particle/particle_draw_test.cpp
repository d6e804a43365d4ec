// Particle drawing under the software device: the six vertices of a shape with its colour
// and alpha, blending left normal, the depth walk, and a golden image of two effects.
#include <vector>

#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/run/game_loop.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/particle/particle_fixture.h"

namespace {

// Puts particles into a system, draws them, and checks the vertices still waiting in the batcher,
// or, in the last test, the finished picture. The batch is shared state: vertices stay pending
// until a flush, so a test flushes before the draw whose count it reads. Depth tests use the same
// counts, six vertices to a drawn particle, to tell which systems a call reached.
constexpr int kW = 96, kH = 72;

class ParticleDrawTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // The order matters: the device comes first, then the image table, then the particle
        // textures. A failed assertion in SetUp makes gtest skip the test body, so no test draws
        // without its textures.
        ASSERT_TRUE(GR_D3D_Init(nullptr, kW, kH, 0));
        GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable());
        Particle_InitTextures();
        ASSERT_TRUE(Particle_TexturesReady());
        GR_D3D_SetViewport(0, 0, kW, kH);
        // The view has the size of the viewport, so one room unit is one pixel and expected
        // corners can be written as plain pixel positions.
        GR_D3D_SetView2D(0, 0, kW, kH, 0);
        Draw_SetDepth(0);
        system = ParticleSystem_Create();
        type = StillType();
    }
    void TearDown() override {
        // Textures are released while the device still exists. The room pointer is reset as well,
        // because the golden image test points it at a local variable of its own body.
        Particle_FreeTextures();
        GR_D3D_Shutdown();
        SetCurrentRoom(nullptr);
        ParticleTest::TearDown();
    }

    // Draws the system alone and reads back the vertices it queued with the shape's texture.
    std::vector<SVertexPCT> Drawn(int shape) {
        // Empties the batch first, so the pending count below covers this draw alone. It also lets
        // a test call Drawn repeatedly, since the vertices of the previous call are still queued.
        GR_D3D_FlushBatch();
        ParticleSystem_Draw(system);
        int kind = -1;
        const int n = GR_D3D_PendingVertexCount(&kind);
        if (n == 0) return {};
        // Reserving zero more vertices with the same kind, texture and format gives the write
        // position just behind the queued ones, so the n before it are those drawn. They are
        // copied into the vector and stay valid after the batch moves on.
        auto* end = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kind, Particle_ShapeTexture(shape), kVertexPosColourUV, 0));
        return {end - n, end};
    }

    int system = -1, type = -1;
};

TEST_F(ParticleDrawTest, APixelShapeIsASixtyFourPixelSquareAtTheTruncatedPosition) {
    // The type's colour keeps red in its low byte, 0x11, while the vertex has blue there, hence
    // 112233. Alpha 0.5 * 255 = 127.5 is cut to 127, or 0x7F.
    ParticleType_Colour1(type, 0x332211);
    ParticleType_Alpha1(type, 0.5f);
    ParticleSystem_CreateParticles(system, 10.7f, -3.2f, type, 1);
    const std::vector<SVertexPCT> v = Drawn(0);
    ASSERT_EQ(v.size(), 6u);
    // The position is cut towards zero: 10.7 becomes 10 and -3.2 becomes -3, where rounding down
    // would give -4. With 32 pixels to each side, x runs from -22 to 42 and y from -35 to 29. The
    // two triangles share the diagonal from top left to bottom right.
    const struct {
        float x, y, u, v;
    } want[6] = {{-22, -35, 0, 0}, {42, -35, 1, 0}, {42, 29, 1, 1},
                 {42, 29, 1, 1},   {-22, 29, 0, 1}, {-22, -35, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, want[i].x);
        EXPECT_FLOAT_EQ(v[i].y, want[i].y);
        EXPECT_FLOAT_EQ(v[i].u, want[i].u);
        EXPECT_FLOAT_EQ(v[i].v, want[i].v);
        EXPECT_EQ(v[i].colour, 0x7F112233u) << "alpha 127, red in the high byte";
    }
}

TEST_F(ParticleDrawTest, VertexAlphaIsClampedAndAngleTurnsCounterClockwise) {
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    CParticle& p = ParticleSystem_Data(system)->particles[0];
    // Alpha is written straight into the live particle to get values out of range. Unclamped, 1.2
    // * 255 = 306 would wrap to 50 in eight bits.
    for (const auto& [alpha, byte] : {std::pair{1.2f, 255u}, std::pair{-0.1f, 0u}}) {
        p.alpha = alpha;
        EXPECT_EQ(Drawn(0).at(0).colour >> 24, byte) << alpha;
    }
    p.orientation = 90;
    p.size = 0.5f;
    const std::vector<SVertexPCT> v = Drawn(0);
    ASSERT_EQ(v.size(), 6u);
    // The top-left corner (-16, -16) turned a quarter counter-clockwise lands bottom-left.
    EXPECT_NEAR(v[0].x, -16, 1e-4);
    EXPECT_NEAR(v[0].y, 16, 1e-4);
}

TEST_F(ParticleDrawTest, DrawingLeavesNormalBlendingAndStopsAtAnUndrawableParticle) {
    ParticleType_Blend(type, true);
    const int bad = StillType();
    ParticleType_Shape(bad, 14);
    // The undrawable particle sits between two good ones. Were it merely skipped, the count below
    // would be 12 instead of 6.
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    ParticleSystem_CreateParticles(system, 0, 0, bad, 1);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    // Drawing starts from a blend mode set by hand and an additive particle, so the normal
    // blending checked at the end has to be set by the draw itself.
    Draw_SetBlendMode(1);
    GR_D3D_FlushBatch();
    ParticleSystem_Draw(system);
    int kind = -1;
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 6) << "the shape outside 0..13 ends the drawing";
    EXPECT_EQ(RenderStateCache().GetRender(6), 5) << "normal blending afterwards";
    EXPECT_EQ(RenderStateCache().GetRender(7), 6);
}

TEST_F(ParticleDrawTest, TheDepthWalkVisitsAutomaticSystemsFromTheDeepestDown) {
    EXPECT_FLOAT_EQ(ParticleSystem_FirstDrawDepth(), 0);
    ParticleSystem_AutomaticDraw(system, false);
    // With no automatic system left, the walk returns -1e9, the value that marks its end.
    EXPECT_FLOAT_EQ(ParticleSystem_FirstDrawDepth(), -1e9f);
    const int a = ParticleSystem_Create(), b = ParticleSystem_Create(), c = ParticleSystem_Create();
    ParticleSystem_Depth(a, 10);
    ParticleSystem_Depth(b, 10.005f);
    ParticleSystem_Depth(c, -3);
    EXPECT_FLOAT_EQ(ParticleSystem_FirstDrawDepth(), 10.005f);
    // The step to the next depth has no tolerance: 10 is reported after 10.005, although a draw
    // call treats the two as one depth.
    EXPECT_FLOAT_EQ(ParticleSystem_NextDrawDepth(10.005f), 10);
    EXPECT_FLOAT_EQ(ParticleSystem_NextDrawDepth(10), -3);
    EXPECT_FLOAT_EQ(ParticleSystem_NextDrawDepth(-3), -1e9f);
    // Both within 0.01 of 10 are drawn by one call, in slot order.
    for (int s : {a, b, system})
        ParticleSystem_CreateParticles(s, 0, 0, type, 1);
    GR_D3D_FlushBatch();
    ParticleSystem_DrawAtDepth(10);
    int kind = -1;
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 12);
    GR_D3D_FlushBatch();
    ParticleSystem_DrawAtDepth(0);
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0) << "automatic draw is off";
    ParticleSystem_Draw(system);
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 6) << "drawit draws it anyway";
}

TEST_F(ParticleDrawTest, FireworkAndSmokeMatchTheirGoldenImage) {
    CRoomData room;
    room.width = kW;
    room.height = kH;
    room.speed = 30;
    SetCurrentRoom(&room);
    // Seeded before the effects are made, because creating them already draws random numbers.
    // Together with the fixed room speed and six updates this makes the picture repeatable.
    Random_SetSeed(42);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Effect_Create(true, 3, 30, 30, 0, 0x40C0FF);
    Effect_Create(false, 4, 66, 44, 1, 0xC0C0C0);
    for (int step = 0; step < 6; ++step)
        ParticleSystem_UpdateAll();
    // The effect system at depth 100000 is drawn first and the one at -100000 last. The limit -1e8
    // lies between the lowest depth in use and the end value -1e9, so no exact float comparison is
    // needed.
    for (float depth = ParticleSystem_FirstDrawDepth(); depth > -1e8f;
         depth = ParticleSystem_NextDrawDepth(depth))
        ParticleSystem_DrawAtDepth(depth);
    // GraphicsTest serves here just for its image check, which the using line makes public. It is
    // called without an object, so that fixture's SetUp does not run and the picture comes from
    // the device set up above.
    struct SGolden : GraphicsTest {
        void TestBody() override {}
        using GraphicsTest::CheckGolden;
    };
    SGolden::CheckGolden("particle_firework_smoke", kW, kH);
}

}  // namespace
