// The render-state cache, the half-pixel rule and the view rectangles.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/host/window.h"
#include "engine/platform/console_log.h"

#include "tests/graphics/graphics_fixture.h"

namespace {

// These tests set states, matrices and views through the engine's own calls, then look at what the
// cache or the device holds, or at a pixel that was drawn. A changed state waits in the
// render-state cache until GR_D3D_FlushBatch sends it, so checks on the device follow a flush, a
// reset or a pixel read that flushes by itself. The cache and the GR_D3D settings are reached
// through global accessors, which is why several tests put values back at their end.
TEST_F(GraphicsTest, SettingAStateBackBeforeAFlushSendsNothing) {
    StartDevice(64, 64);
    CRenderStateCache& cache = RenderStateCache();
    GR_D3D_FlushBatch();
    ASSERT_FALSE(cache.Dirty());
    // State 6 was last sent as 5. Going to 2 makes the cache dirty and going back to 5 makes it
    // clean again, so dirtiness is a difference from what was sent, not a mark left by each write.
    cache.SetRender(6, 2);
    EXPECT_TRUE(cache.Dirty());
    cache.SetRender(6, 5);
    EXPECT_FALSE(cache.Dirty());
    EXPECT_EQ(cache.GetRender(33), 0);
    // Stage 8 is one past stages 0 to 7, and reading it gives 0 instead of a neighbour's value.
    EXPECT_EQ(cache.GetSampler(8, 0), 0);
    EXPECT_EQ(cache.GetSampler(0, 4), 0);
}

TEST_F(GraphicsTest, StatesReachTheDeviceTranslatedAtTheFlush) {
    StartDevice(64, 64);
    gfx::GfxDevice* d = GR_D3D_Device();
    Draw_SetBlendMode(3);  // subtract
    EXPECT_NE(d->GetRenderState(gfx::kRsSrcBlend), gfx::kBlendZero) << "not before the flush";
    GR_D3D_FlushBatch();
    // Zero times the source plus (1 - source) times the target: a source of 0.25 over a target of
    // 0.8 leaves 0.6.
    EXPECT_EQ(d->GetRenderState(gfx::kRsSrcBlend), gfx::kBlendZero);
    EXPECT_EQ(d->GetRenderState(gfx::kRsDestBlend), gfx::kBlendInvSrcColor);
    Draw_SetColourWriteEnable(true, false, false, true);
    // The mask adds one bit per channel: red 1 and alpha 8 make 9.
    EXPECT_EQ(RenderStateCache().GetRender(24), 9);
    RenderStateCache().SetRender(9, 99);  // out of range compare: always
    Draw_SetCulling(true);
    Draw_SetRepeat(false);
    Draw_SetInterpolation(true);
    GR_D3D_FlushBatch();
    EXPECT_EQ(d->GetRenderState(gfx::kRsZFunc), gfx::kCmpAlways);
    EXPECT_EQ(d->GetRenderState(gfx::kRsCullMode), gfx::kCullCcw);
    // Stages 3 and 7 are read because the calls without a stage number must reach more than stage
    // 0.
    EXPECT_EQ(d->GetSamplerState(3, gfx::kSampAddressU), gfx::kAddressClamp);
    EXPECT_EQ(d->GetSamplerState(7, gfx::kSampMagFilter), gfx::kFilterLinear);
    // After a reset every state is sent again, whatever the device held.
    d->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
    // The line above wrote to the device behind the cache's back. The cache still counts
    // counter-clockwise culling as sent, so comparing values alone would leave culling off.
    ASSERT_TRUE(GR_D3D_Reset());
    EXPECT_EQ(d->GetRenderState(gfx::kRsCullMode), gfx::kCullCcw);
    Draw_SetBlendMode(0);
}

TEST_F(GraphicsTest, AResetGivesEveryStageTheGamesInterpolationBack) {
    // A script's own setting, on every stage or on one, lasts only until the next reset.
    for (const bool gameSetting : {false, true}) {
        // Both settings are tried, since a reset that picked one fixed filter would pass for one
        // of them.
        StartDevice(64, 64, gameSetting ? kGfxFlagInterpolate : 0);
        gfx::GfxDevice* d = GR_D3D_Device();
        const auto filter = [](bool linear) {
            return linear ? gfx::kFilterLinear : gfx::kFilterPoint;
        };
        Draw_SetInterpolation(!gameSetting);
        // Stage 5 gets the game's own setting while the others get its opposite, so the reset
        // starts from stages that disagree.
        Draw_SetInterpolationStage(5, gameSetting);
        GR_D3D_FlushBatch();
        // Shows that the script's setting did reach the device; without this the checks after the
        // reset could pass with nothing to undo.
        EXPECT_EQ(d->GetSamplerState(0, gfx::kSampMagFilter), filter(!gameSetting));
        ASSERT_TRUE(GR_D3D_Reset());
        EXPECT_EQ(Draw_GetInterpolation(), gameSetting);
        for (int stage = 0; stage < 8; ++stage) {
            EXPECT_EQ(d->GetSamplerState(stage, gfx::kSampMagFilter), filter(gameSetting)) << stage;
            EXPECT_EQ(d->GetSamplerState(stage, gfx::kSampMinFilter), filter(gameSetting)) << stage;
        }
        GR_D3D_Shutdown();
    }
}

TEST_F(GraphicsTest, FogOnWithTableFogSendsLinearMode) {
    StartDevice(64, 64);
    Draw_SetFog(true, 0x0000FF, 10, 100);
    GR_D3D_FlushBatch();
    gfx::GfxDevice* d = GR_D3D_Device();
    EXPECT_EQ(d->GetRenderState(gfx::kRsFogEnable), 1u);
    EXPECT_EQ(d->GetRenderState(gfx::kRsFogTableMode), gfx::kFogLinear);
    // The script colour 0x0000FF is red in 0xBBGGRR order; the device takes 0xAARRGGBB, so red
    // moves to the upper byte and alpha is filled with FF.
    EXPECT_EQ(d->GetRenderState(gfx::kRsFogColor), 0xFFFF0000u);
    Draw_SetFog(false, 0, 0, 0);
    GR_D3D_FlushBatch();
    EXPECT_EQ(d->GetRenderState(gfx::kRsFogEnable), 0u);
}

// A whole-target square at a depth between the near (-16000) and far planes of the 2D view.
void SquareAt(float z, uint32_t argb) {
    // All four corners are written before the flush draws them. In strip order the first three
    // make one triangle and the last three the other half of the square.
    auto* v = static_cast<SVertexPC*>(
        GR_D3D_ReserveVertices(kPrimTriangleStrip, nullptr, kVertexPosColour, 4));
    v[0] = {0, 0, z, argb};
    v[1] = {16, 0, z, argb};
    v[2] = {0, 16, z, argb};
    v[3] = {16, 16, z, argb};
    GR_D3D_FlushBatch();
}

TEST_F(GraphicsTest, ADesktopOfAnotherColourDepthStopsTheStartWithItsMessage) {
    // A depth of 24 is neither of the two the start accepts, 16 and 32.
    host::DisplayMode desktop{1280, 720, 60, 24};
    host::SetStandInDesktop(&desktop);
    std::string log;
    TConsole::Sink previous =
        DebugConsole().SetSink([&log](std::string_view line) { log.append(line); });
    const bool started = GR_D3D_Init(nullptr, 64, 64, 0);
    // The sink holds a reference to the local log, so it is taken out before the test returns and
    // before any check.
    DebugConsole().SetSink(std::move(previous));
    host::SetStandInDesktop(nullptr);
    EXPECT_FALSE(started);
    EXPECT_EQ(GR_D3D_Device(), nullptr);
    EXPECT_NE(log.find("[message] "), std::string::npos) << log;
    EXPECT_NE(log.find(": This program requires 16-bit (High Color) or 32-bit (Full Color) mode. "
                       "Please change this in your display properties and run again.\n"),
              std::string::npos)
        << log;
}

TEST_F(GraphicsTest, ADrawnClearWritesOnlyWhatItsFlagsAskAndGivesTheStatesBack) {
    GR_D3D_SetSwitches(true, false, false);  // -intel: the adapter quirk of drawn clears
    std::string log;
    TConsole::Sink previous =
        RunnerConsole().SetSink([&log](std::string_view line) { log.append(line); });
    StartDevice(16, 16);
    RunnerConsole().SetSink(std::move(previous));
    ASSERT_TRUE(GR_D3D_State().drawnClears);
    EXPECT_TRUE(GR_D3D_State().smallBatches);
    // Only an adapter found to need them announces the workarounds; this one is no such.
    ASSERT_NE(log.find("Enumerate Adapters\n"), std::string::npos);
    EXPECT_EQ(log.find("Switching to manual clears"), std::string::npos);
    CRenderStateCache& cache = RenderStateCache();
    cache.SetRender(1, 1);  // the depth test, less or equal
    // Flag 1 asks for colour and 2 for depth, so 3 clears both.
    GR_D3D_Clear(0xFF000000u, 1.0f, 3);
    SquareAt(-8000, 0xFFFF0000u);  // nearer: leaves its depth behind
    EXPECT_EQ(RenderTargetPixel(8, 8), 0xFFFF0000u);
    GR_D3D_Clear(0xFF00FF00u, 1.0f, 1);  // colour only
    EXPECT_EQ(RenderTargetPixel(8, 8), 0xFF00FF00u);
    // The red square left a nearer depth. Had the colour clear also written its depth of 1.0, this
    // blue square would pass the test and show.
    SquareAt(0, 0xFF0000FFu);  // farther than the kept depth: hidden
    EXPECT_EQ(RenderTargetPixel(8, 8), 0xFF00FF00u) << "the colour clear wrote the depth";
    GR_D3D_Clear(0xFF0000FFu, 1.0f, 2);  // depth only
    EXPECT_EQ(RenderTargetPixel(8, 8), 0xFF00FF00u) << "the depth clear wrote the colour";
    // The same square as before now passes, because the depth clear put 1.0 back in place of the
    // red square's depth.
    SquareAt(0, 0xFF0000FFu);
    EXPECT_EQ(RenderTargetPixel(8, 8), 0xFF0000FFu);
    // A drawn clear is geometry and needs states of its own, so these must read as before it.
    // State 1 keeps the depth test set above, and 24 keeps 15, all four channels (1 + 2 + 4 + 8),
    // even after a clear that wrote no colour.
    const struct {
        int index, want;
    } kept[] = {{1, 1}, {4, 1}, {5, 0}, {8, 0}, {9, 4}, {12, 1}, {21, 0}, {24, 15}};
    for (const auto& k : kept)
        EXPECT_EQ(cache.GetRender(k.index), k.want) << "render state " << k.index;
    EXPECT_TRUE(GR_D3D_GetHalfPixelOffset());
    cache.SetRender(1, 0);
    GR_D3D_SetSwitches(false, false, false);
    GR_D3D_State().drawnClears = GR_D3D_State().smallBatches = false;
}

TEST_F(GraphicsTest, IdentityProjectionIsStoredWithTheHalfPixelShift) {
    StartDevice(320, 240);
    SMatrix identity = SMatrix::Identity(), got;
    GR_D3D_SetMatrix(kMatrixProjection, identity);
    GR_D3D_GetMatrix(kMatrixProjection, got);
    // Clip space is 2 wide, so a pixel of a 320-wide target is 2/320 and half of it 1/320, to the
    // left. Clip y points up, so the same shift up by half a row is +1/240.
    EXPECT_FLOAT_EQ(got.m[12], -1.0f / 320);
    EXPECT_FLOAT_EQ(got.m[13], 1.0f / 240);
    float ox, oy;
    GR_D3D_GetLineOffsets(ox, oy);
    EXPECT_EQ(ox, 1.0f);
    EXPECT_EQ(oy, 1.0f);
}

TEST_F(GraphicsTest, ClipRectanglesOfUnrotatedAndRotatedViews) {
    StartDevice(640, 480);
    GR_D3D_SetView2D(0, 0, 640, 480, 0);
    SIntRect r = GR_D3D_GetClipRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    GR_D3D_SetView2D(0, 0, 640, 480, 90);
    r = GR_D3D_GetClipRect();
    // Turned by 90 degrees, the view covers 480 x 640 around the same centre (320, 240): about 80
    // to 560 across and -80 to 560 down. It is not cut to the target, and the slack of 1 allows
    // for rounding.
    EXPECT_NEAR(r.right - r.left, 480, 1);
    EXPECT_NEAR(r.bottom - r.top, 640, 1);
    EXPECT_NEAR((r.left + r.right) / 2.0, 320, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 240, 1);
}

TEST_F(GraphicsTest, ScaledWorldHalvesTheCullingRectangle) {
    StartDevice(640, 480);
    GR_D3D_SetView2D(0, 0, 640, 480, 0);
    SMatrix world = SMatrix::Identity();
    // The culling rectangle is in world units before scaling, so the view goes through the inverse
    // of this matrix: 640 / 2 = 320 and 480 / 2 = 240.
    world.m[0] = world.m[5] = 2.0f;
    GR_D3D_SetMatrix(kMatrixWorld, world);
    Draw_InvalidateClipRect();
    Draw_UpdateClipRect();
    SIntRect c = GR_D3D_GetCullRect();
    EXPECT_EQ(c.right - c.left, 320);
    EXPECT_EQ(c.bottom - c.top, 240);
    // A singular world does not divide by zero; the corners go through it unchanged.
    SMatrix zero{};
    GR_D3D_SetMatrix(kMatrixWorld, zero);
    Draw_InvalidateClipRect();
    Draw_UpdateClipRect();
    SMatrix identity = SMatrix::Identity();
    GR_D3D_SetMatrix(kMatrixWorld, identity);
}

TEST(Matrix, InverseOfATransformAndOfASingularMatrix) {
    SMatrix m, rz, inv, product;
    Matrix_BuildRotationZ(rz, 30);
    m = rz;
    // Elements 12 and 13 are the translation. With the rotation present, the inverse cannot just
    // negate them; it has to turn them back as well.
    m.m[12] = 5, m.m[13] = -7;
    inv = m;
    ASSERT_TRUE(Matrix_Invert(inv));
    Matrix_Multiply(product, m, inv);
    // The diagonal of a 4 x 4 matrix lies at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f);
    SMatrix singular{};
    singular.m[0] = 1;
    // Three rows are all zero, so there is no inverse; the copy shows that a failed inversion
    // leaves its argument as it was.
    SMatrix kept = singular;
    EXPECT_FALSE(Matrix_Invert(singular));
    EXPECT_EQ(singular.m[0], kept.m[0]);
}

}  // namespace
