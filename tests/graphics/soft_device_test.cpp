// The software device on its own: depth and stencil tests, fog, culling and clipping, and
// whole copies between surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/soft_raster.h"

namespace {

struct Vertex {
    float x, y, z;
    uint32_t colour;
};

class SoftDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::PresentParams p;
        p.backBufferWidth = 16;
        p.backBufferHeight = 16;
        device = gfx::CreateSoftwareDevice(p);
        device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse);
        device->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
        device->SetRenderState(gfx::kRsZEnable, 0);
        device->SetRenderState(gfx::kRsLighting, 0);
        // Clip space straight to the 16 x 16 target.
        device->Clear(gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil, 0xFF000000u,
                      1.0f, 0);
    }
    // A full-target quad at depth z.
    void FullQuad(float z, uint32_t colour) {
        Vertex v[4] = {
            {-1, 1, z, colour}, {1, 1, z, colour}, {-1, -1, z, colour}, {1, -1, z, colour}};
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, v, sizeof(Vertex)),
                  gfx::Result::kOk);
    }
    uint32_t At(int x, int y) {
        uint32_t p = 0;
        device->GetRenderTargetData(device->GetRenderTarget(0), gfx::Rect{x, y, x + 1, y + 1}, &p,
                                    1);
        return p;
    }
    std::unique_ptr<gfx::GfxDevice> device;
};

TEST_F(SoftDeviceTest, DepthTestKeepsTheNearerSurface) {
    device->SetRenderState(gfx::kRsZEnable, 1);
    device->SetRenderState(gfx::kRsZWriteEnable, 1);
    FullQuad(0.25f, 0xFFFF0000u);
    FullQuad(0.75f, 0xFF00FF00u);  // behind: rejected
    EXPECT_EQ(At(8, 8), 0xFFFF0000u);
    device->SetRenderState(gfx::kRsZFunc, gfx::kCmpAlways);
    FullQuad(0.75f, 0xFF0000FFu);
    EXPECT_EQ(At(8, 8), 0xFF0000FFu);
}

// A clear of the whole depth or stencil plane is held back until something tests them; each
// test must still see every clear made before it, whole or of a part, in order.
TEST_F(SoftDeviceTest, DepthAndStencilClearsAreSeenByTheNextTest) {
    device->SetRenderState(gfx::kRsZEnable, 1);
    device->SetRenderState(gfx::kRsZWriteEnable, 1);
    FullQuad(0.25f, 0xFFFF0000u);
    device->Clear(gfx::kClearZBuffer, 0, 1.0f, 0);  // the whole plane
    FullQuad(0.75f, 0xFF00FF00u);
    EXPECT_EQ(At(8, 8), 0xFF00FF00u) << "drawn over the cleared depth";
    // Cleared twice before a test: the last clear stands.
    device->Clear(gfx::kClearZBuffer, 0, 0.0f, 0);
    device->Clear(gfx::kClearZBuffer, 0, 1.0f, 0);
    // The left half cleared to the nearest depth after a held whole clear.
    device->SetViewport(gfx::Viewport{0, 0, 8, 16, 0.0f, 1.0f});
    device->Clear(gfx::kClearZBuffer, 0, 0.0f, 0);
    device->SetViewport(gfx::Viewport{0, 0, 16, 16, 0.0f, 1.0f});
    FullQuad(0.5f, 0xFF0000FFu);
    EXPECT_EQ(At(3, 8), 0xFF00FF00u) << "the part's clear holds the quad back";
    EXPECT_EQ(At(12, 8), 0xFF0000FFu) << "the whole clear lets it through";
    device->SetRenderState(gfx::kRsZEnable, 0);

    device->SetRenderState(gfx::kRsStencilEnable, 1);
    device->SetRenderState(gfx::kRsStencilFunc, gfx::kCmpEqual);
    device->SetRenderState(gfx::kRsStencilRef, 1);
    device->Clear(gfx::kClearStencil, 0, 1.0f, 1);
    FullQuad(0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(At(8, 8), 0xFFFFFFFFu) << "the stencil as cleared";
    device->Clear(gfx::kClearStencil, 0, 1.0f, 0);
    FullQuad(0.5f, 0xFF000000u);
    EXPECT_EQ(At(8, 8), 0xFFFFFFFFu) << "cleared again, the stencil holds the quad back";
}

TEST_F(SoftDeviceTest, StencilMasksLaterDrawing) {
    device->SetRenderState(gfx::kRsStencilEnable, 1);
    device->SetRenderState(gfx::kRsStencilPass, gfx::kStReplace);
    device->SetRenderState(gfx::kRsStencilRef, 1);
    // Mark the left half only.
    Vertex left[4] = {{-1, 1, 0.5f, 0xFF202020u},
                      {0, 1, 0.5f, 0xFF202020u},
                      {-1, -1, 0.5f, 0xFF202020u},
                      {0, -1, 0.5f, 0xFF202020u}};
    device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, left, sizeof(Vertex));
    device->SetRenderState(gfx::kRsStencilPass, gfx::kStKeep);
    device->SetRenderState(gfx::kRsStencilFunc, gfx::kCmpEqual);
    FullQuad(0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(At(2, 8), 0xFFFFFFFFu);
    EXPECT_EQ(At(13, 8), 0xFF000000u);
}

TEST_F(SoftDeviceTest, LinearTableFogFadesToTheFogColour) {
    device->SetRenderState(gfx::kRsFogEnable, 1);
    device->SetRenderState(gfx::kRsFogTableMode, gfx::kFogLinear);
    device->SetRenderState(gfx::kRsFogColor, 0xFF0000FFu);
    float start = 0.0f, end = 0.5f;
    uint32_t bits;
    std::memcpy(&bits, &start, 4);
    device->SetRenderState(gfx::kRsFogStart, bits);
    std::memcpy(&bits, &end, 4);
    device->SetRenderState(gfx::kRsFogEnd, bits);
    FullQuad(0.75f, 0xFFFF0000u);  // past the end: all fog
    EXPECT_EQ(At(8, 8), 0xFF0000FFu);
    FullQuad(0.25f, 0xFFFF0000u);      // half way
    EXPECT_EQ(At(8, 8), 0xFF80007Fu);  // factor 0.5 as 128 of 255: red 128, fog blue 127
}

TEST_F(SoftDeviceTest, CullingAndNearPlaneClipping) {
    device->SetRenderState(gfx::kRsCullMode, gfx::kCullCcw);
    // This strip's first triangle is clockwise on screen: kept; then counter-clockwise ones go.
    Vertex ccw[3] = {
        {-1, 1, 0.5f, 0xFFFFFFFFu}, {-1, -1, 0.5f, 0xFFFFFFFFu}, {1, 1, 0.5f, 0xFFFFFFFFu}};
    device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 1, ccw, sizeof(Vertex));
    EXPECT_EQ(At(2, 2), 0xFF000000u);
    device->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
    device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 1, ccw, sizeof(Vertex));
    EXPECT_EQ(At(2, 2), 0xFFFFFFFFu);
    // Wholly in front of the near plane: nothing drawn, nothing crashes.
    device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    FullQuad(-0.5f, 0xFFFF0000u);
    EXPECT_EQ(At(8, 8), 0xFF000000u);
    // Huge coordinates are clipped to the guard band, not overflowed.
    Vertex huge[3] = {{-1e9f, -1e9f, 0.5f, 0xFF00FF00u},
                      {1e9f, -1e9f, 0.5f, 0xFF00FF00u},
                      {0, 1e9f, 0.5f, 0xFF00FF00u}};
    device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 1, huge, sizeof(Vertex));
    EXPECT_EQ(At(8, 8), 0xFF00FF00u);
    Vertex line[2] = {{-1e9f, 0, 0.5f, 0xFFFF00FFu}, {1e9f, 0, 0.5f, 0xFFFF00FFu}};
    device->DrawPrimitiveUP(gfx::Primitive::kLineList, 1, line, sizeof(Vertex));
}

TEST_F(SoftDeviceTest, DrawFromABufferChecksItsBounds) {
    gfx::VertexBuffer* vb =
        device->CreateVertexBuffer(3 * sizeof(Vertex), gfx::kUsageDynamic,
                                   gfx::kFvfXyz | gfx::kFvfDiffuse, gfx::Pool::kSystemMem);
    ASSERT_NE(vb, nullptr);
    device->SetStreamSource(vb, 0, sizeof(Vertex));
    EXPECT_EQ(device->DrawPrimitive(gfx::Primitive::kTriangleList, 0, 1), gfx::Result::kOk);
    EXPECT_EQ(device->DrawPrimitive(gfx::Primitive::kTriangleList, 1, 1), gfx::Result::kFail);
    EXPECT_EQ(device->DrawPrimitive(gfx::Primitive::kTriangleList, 0, 2), gfx::Result::kFail);
    void* p = nullptr;
    EXPECT_EQ(device->Lock(vb, 0, 4 * sizeof(Vertex), &p, 0), gfx::Result::kFail);
    device->Release(vb);
}

// A rectangle over the whole target that does not read it may be drawn late; whatever comes
// next sees the target as if it had been drawn at once: a change to what it copies, a blend
// over part of it, a clear, another such rectangle over it, a read, the rest of its own list.
TEST_F(SoftDeviceTest, ACopyOverTheWholeTargetIsSeenAsDrawnByWhatComesNext) {
    struct TexVertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    gfx::Texture* texture = device->CreateTexture(16, 16, 1, gfx::kUsageRenderTarget,
                                                  gfx::Format::kA8R8G8B8, gfx::Pool::kDefault);
    ASSERT_NE(texture, nullptr);
    gfx::Surface* source = device->GetSurfaceLevel(texture, 0);
    gfx::Surface* back = device->GetRenderTarget(0);
    const auto fill = [&](gfx::Surface* surface, uint32_t colour) {
        device->SetRenderTarget(0, surface);
        device->Clear(gfx::kClearTarget, colour, 1.0f, 0);
        device->SetRenderTarget(0, back);
    };
    // The texture copied over the whole back buffer, as two triangles of a rectangle.
    const auto copy = [&] {
        const uint32_t w = 0xFFFFFFFFu;
        const TexVertex v[6] = {{-1, 1, 0.5f, w, 0, 0},  {1, 1, 0.5f, w, 1, 0},
                                {-1, -1, 0.5f, w, 0, 1}, {1, 1, 0.5f, w, 1, 0},
                                {1, -1, 0.5f, w, 1, 1},  {-1, -1, 0.5f, w, 0, 1}};
        device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1);
        device->SetTexture(0, texture);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 2, v, sizeof(TexVertex)),
                  gfx::Result::kOk);
        device->SetTexture(0, nullptr);
        device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse);
    };
    constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;

    fill(source, kRed);
    copy();
    fill(source, kGreen);
    EXPECT_EQ(At(5, 5), kRed) << "the copy shows its source as it was";

    // Half-transparent blue over the left half.
    const auto blendLeft = [&] {
        device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
        device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
        device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
        const uint32_t c = 0x800000FFu;
        Vertex left[4] = {{-1, 1, 0.5f, c}, {0, 1, 0.5f, c}, {-1, -1, 0.5f, c}, {0, -1, 0.5f, c}};
        device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, left, sizeof(Vertex));
        device->SetRenderState(gfx::kRsAlphaBlendEnable, 0);
    };
    fill(source, kRed);
    copy();
    blendLeft();
    EXPECT_EQ(At(2, 8), 0xBF7F0080u) << "blended over the copy";
    EXPECT_EQ(At(13, 8), kRed);

    copy();
    device->Clear(gfx::kClearTarget, kBlack, 1.0f, 0);
    blendLeft();
    EXPECT_EQ(At(2, 8), 0xBF000080u) << "blended over a clear after the copy";
    EXPECT_EQ(At(13, 8), kBlack);

    fill(source, kGreen);
    copy();
    FullQuad(0.5f, 0xFF0000FFu);
    copy();
    EXPECT_EQ(At(5, 5), kGreen) << "a copy after a copy";

    // A rectangle over the whole target and a smaller one after it, in one list.
    const uint32_t w = 0xFFFFFFFFu;
    const Vertex list[12] = {
        {-1, 1, 0.5f, kBlack},  {1, 1, 0.5f, kBlack},    {1, -1, 0.5f, kBlack},
        {1, -1, 0.5f, kBlack},  {-1, -1, 0.5f, kBlack},  {-1, 1, 0.5f, kBlack},
        {-0.5f, 0.5f, 0.5f, w}, {0.5f, 0.5f, 0.5f, w},   {0.5f, -0.5f, 0.5f, w},
        {0.5f, -0.5f, 0.5f, w}, {-0.5f, -0.5f, 0.5f, w}, {-0.5f, 0.5f, 0.5f, w}};
    device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 4, list, sizeof(Vertex));
    EXPECT_EQ(At(8, 8), w) << "the rest of the list is drawn over the first rectangle";
    EXPECT_EQ(At(1, 1), kBlack);
    device->Release(texture);
}

// Blended by its own alpha, a rectangle of one opaque colour over the whole target is held back
// as a copy is; drawn as a list (held) or as a strip (at once), it leaves the same pixels under
// what comes next.
TEST_F(SoftDeviceTest, AnOpaqueColourBlendedOverTheWholeTargetLeavesWhatItsTrianglesLeave) {
    device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
    device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
    device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
    const auto rect = [&](float l, float t, float r, float b, uint32_t c, bool asList) {
        const Vertex list[6] = {{l, t, 0.5f, c}, {r, t, 0.5f, c}, {r, b, 0.5f, c},
                                {r, b, 0.5f, c}, {l, b, 0.5f, c}, {l, t, 0.5f, c}};
        const Vertex strip[4] = {
            {l, t, 0.5f, c}, {r, t, 0.5f, c}, {l, b, 0.5f, c}, {r, b, 0.5f, c}};
        if (asList)
            device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 2, list, sizeof(Vertex));
        else
            device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, strip, sizeof(Vertex));
    };
    struct SNext {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<SNext> nexts = {
        {"nothing", [] {}},
        {"a translucent strip over part", [&] { rect(-1, 1, 0.2f, -0.4f, 0x80FF0000u, false); }},
        {"a translucent list over part", [&] { rect(-0.6f, 0.8f, 1, -1, 0x6000FF00u, true); }},
        {"a clear", [&] { device->Clear(gfx::kClearTarget, 0xFF123456u, 1, 0); }},
        {"an opaque list over it", [&] { rect(-1, 1, 1, -1, 0xFF00FFFFu, true); }},
    };
    int differing = 0;
    for (uint32_t colour : {0xFF204060u, 0xFE204060u, 0xFFFFFFFFu})
        for (const SNext& next : nexts) {
            std::vector<uint32_t> seen[2];
            for (bool asList : {false, true}) {
                device->Clear(gfx::kClearTarget, 0xFF808080u, 1, 0);
                rect(-0.5f, 0.5f, 0.5f, -0.5f, 0xFF0000FFu, false);  // something to cover
                rect(-1, 1, 1, -1, colour, asList);
                next.run();
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        seen[asList].push_back(At(x, y));
            }
            EXPECT_EQ(seen[true], seen[false]) << std::hex << colour << ", then " << next.name;
            differing += seen[true] != std::vector<uint32_t>(256, seen[true][0]);
        }
    EXPECT_GT(differing, 0) << "the table reaches pictures of more than one colour";
}

}  // namespace

namespace {

// A triangle or a rectangle beside one side of a viewport smaller than the target, its near
// edge at a distance from that side's last pixel centre: a list (which drops what lies off the
// target before any set-up, and takes two triangles of a rectangle as one) sets the same pixels
// as a fan or a strip of the same corners, which are drawn triangle by triangle.
struct SEdgeCase {
    int side;        // 0 left, 1 right, 2 top, 3 bottom
    float distance;  // of the near edge past the side's last pixel centre (negative: inside)
    bool rect;
    bool transformed;  // clip-space corners through the viewport, else screen corners
    float w = 1;       // the clip-space corners' w, the same place on the screen
};

TEST(SoftDeviceCulling, WhatAListDropsOffTheTargetWouldHaveSetNoPixel) {
    struct ScreenVertex {
        float x, y, z, rhw;
        uint32_t colour;
    };
    const gfx::Viewport vp{3, 2, 9, 10, 0.0f, 1.0f};  // pixels [3, 12) x [2, 12)
    std::vector<SEdgeCase> cases;
    for (int side = 0; side < 4; ++side)
        for (float d : {-0.5f, -0.001f, 0.0f, 0.001f, 0.5f, 0.999f, 1.0f, 1.001f, 1.5f, 3.0f})
            for (bool rect : {false, true}) {
                for (bool transformed : {false, true})
                    cases.push_back({side, d, rect, transformed});
                cases.push_back({side, d, rect, true, 2.5f});
            }
    const auto draw = [&](const SEdgeCase& c, bool asList) {
        gfx::PresentParams p;
        p.backBufferWidth = 16;
        p.backBufferHeight = 16;
        auto device = gfx::CreateSoftwareDevice(p);
        device->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
        device->SetRenderState(gfx::kRsZEnable, 0);
        device->SetRenderState(gfx::kRsLighting, 0);
        device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        device->SetViewport(vp);
        // The shape spans 4 pixels away from the side, 6 along it, from the near edge.
        const float lastLeft = float(vp.x), lastRight = float(vp.x + vp.width - 1);
        const float lastTop = float(vp.y), lastBottom = float(vp.y + vp.height - 1);
        float x0, x1, y0 = 4, y1 = 10;
        if (c.side == 0) x1 = lastLeft - c.distance, x0 = x1 - 4;
        if (c.side == 1) x0 = lastRight + c.distance, x1 = x0 + 4;
        if (c.side >= 2) {
            x0 = 4, x1 = 10;
            if (c.side == 2) y1 = lastTop - c.distance, y0 = y1 - 4;
            if (c.side == 3) y0 = lastBottom + c.distance, y1 = y0 + 4;
        }
        // Corners: left-top, right-top, left-bottom, right-bottom.
        float corner[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        ScreenVertex q[4];
        for (int k = 0; k < 4; ++k) {
            float x = corner[k][0], y = corner[k][1];
            if (c.transformed) {
                x = (x - float(vp.x)) * 2.0f / float(vp.width) - 1.0f;
                y = 1.0f - (y - float(vp.y)) * 2.0f / float(vp.height);
            }
            q[k] = {x, y, 0.5f, 1.0f, 0xFF30C050u};
        }
        // The four corners as a list of one or two triangles, or as a fan or a strip.
        const auto submit = [&](const auto& t) {
            using V = std::decay_t<decltype(t[0])>;
            const V list[6] = {t[0], t[1], t[2], t[1], t[3], t[2]};
            const V tri[3] = {t[0], t[1], t[3]};
            if (asList)
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, c.rect ? 2 : 1,
                                        c.rect ? list : tri, sizeof(V));
            else if (c.rect)
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, t, sizeof(V));
            else
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleFan, 1, tri, sizeof(V));
        };
        if (c.transformed) {
            struct ClipVertex {
                float x, y, z;
                uint32_t colour;
            };
            ClipVertex t[4];
            for (int k = 0; k < 4; ++k)
                t[k] = {q[k].x * c.w, q[k].y * c.w, q[k].z * c.w, q[k].colour};
            gfx::Matrix projection = gfx::Matrix::Identity();
            projection.m[15] = c.w;
            device->SetTransform(gfx::kTransformProjection, projection);
            device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse);
            submit(t);
        } else {
            device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse);
            submit(q);
        }
        std::vector<uint32_t> pixels(256);
        device->GetRenderTargetData(device->GetRenderTarget(0), gfx::Rect{0, 0, 16, 16},
                                    pixels.data(), 16);
        return pixels;
    };
    int drawnSomewhere = 0;
    for (const SEdgeCase& c : cases) {
        const std::vector<uint32_t> list = draw(c, true), reference = draw(c, false);
        EXPECT_EQ(list, reference)
            << "side " << c.side << ", distance " << c.distance
            << (c.rect ? ", rectangle" : ", triangle")
            << (c.transformed ? ", transformed" : ", on screen") << ", w " << c.w;
        drawnSomewhere += reference != std::vector<uint32_t>(256, 0xFF000000u);
    }
    EXPECT_GT(drawnSomewhere, 0) << "the table reaches shapes that are drawn";
    EXPECT_LT(drawnSomewhere, int(cases.size())) << "and shapes that are not";
}

// A 24 x 24 target of one colour, blended onto by source alpha through the viewport.
std::unique_ptr<gfx::GfxDevice> BlendingOnto24(uint32_t cull, const gfx::Viewport& vp) {
    gfx::PresentParams p;
    p.backBufferWidth = p.backBufferHeight = 24;
    auto device = gfx::CreateSoftwareDevice(p);
    device->SetRenderState(gfx::kRsCullMode, cull);
    device->SetRenderState(gfx::kRsZEnable, 0);
    device->SetRenderState(gfx::kRsLighting, 0);
    device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
    device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
    device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
    device->Clear(gfx::kClearTarget, 0xFF102030u, 1.0f, 0);
    device->SetViewport(vp);
    return device;
}

// A filled circle comes as one list of triangles about its centre; drawn so, it sets the pixels
// its triangles set when each comes in a draw of its own (which no polygon can stand for).
TEST(SoftDeviceFans, ACircleListSetsWhatItsTrianglesSetOneByOne) {
    struct SCircle {
        const char* name;
        float cx, cy, r;
        uint32_t cull;
        bool transformed;
        uint32_t colour;
        int recoloured = -1;  // a vertex of the list in another colour, where one stands twice
    };
    const SCircle circles[] = {
        {"on screen", 12.3f, 11.6f, 9.0f, gfx::kCullNone, false, 0x80C04020u},
        {"through the viewport", 12.3f, 11.6f, 9.0f, gfx::kCullNone, true, 0x80C04020u},
        {"past the viewport's corner", 4.4f, 3.2f, 7.5f, gfx::kCullNone, true, 0xFF20A0F0u},
        {"culled clockwise", 12, 12, 6, gfx::kCullCw, false, 0xFFFFFFFFu},
        {"culled counter-clockwise", 12, 12, 6, gfx::kCullCcw, false, 0xFFFFFFFFu},
        {"culled, through the viewport", 12, 12, 6, gfx::kCullCcw, true, 0xFFFFFFFFu},
        {"the centre's third copy recoloured", 12.3f, 11.6f, 9.0f, gfx::kCullNone, true,
         0x80C04020u, 6},
        {"a ring corner's second copy recoloured", 12.3f, 11.6f, 9.0f, gfx::kCullNone, true,
         0x80C04020u, 4},
        {"the last corner recoloured on screen", 12.3f, 11.6f, 9.0f, gfx::kCullNone, false,
         0x80C04020u, 71},
        // A light off the view sets nothing; one whose centre is off reaches in with its ring.
        {"wholly past the viewport's right", 36, 11.6f, 9.0f, gfx::kCullNone, true, 0xFFFFFFFFu},
        {"wholly above the target", 12, -14, 9.0f, gfx::kCullNone, false, 0xFFFFFFFFu},
        {"its centre past the viewport's right", 27.5f, 11.6f, 9.0f, gfx::kCullNone, true,
         0xFFFFFFFFu},
        {"its centre below the target, culled", 12, 29, 8.0f, gfx::kCullCcw, false, 0xFFFFFFFFu},
        {"its centre above the viewport", 12, -3.5f, 9.0f, gfx::kCullNone, true, 0x80C04020u}};
    const gfx::Viewport vp{2, 1, 20, 19, 0.0f, 1.0f};
    const auto draw = [&](const SCircle& c, bool asOneList) {
        auto device = BlendingOnto24(c.cull, vp);
        struct ScreenVertex {
            float x, y, z, rhw;
            uint32_t colour;
        };
        std::vector<ScreenVertex> list;
        const int segments = 24;
        const auto at = [&](int k) {
            const double turn = 6.283185307179586 * k / segments;
            float x = c.cx + float(std::cos(turn)) * c.r, y = c.cy + float(std::sin(turn)) * c.r;
            if (c.transformed) {
                x = (x - float(vp.x)) * 2.0f / float(vp.width) - 1.0f;
                y = 1.0f - (y - float(vp.y)) * 2.0f / float(vp.height);
            }
            return ScreenVertex{x, y, 0.5f, 1.0f, c.colour};
        };
        ScreenVertex centre = at(0);
        centre.x = c.transformed ? (c.cx - float(vp.x)) * 2.0f / float(vp.width) - 1.0f : c.cx;
        centre.y = c.transformed ? 1.0f - (c.cy - float(vp.y)) * 2.0f / float(vp.height) : c.cy;
        for (int k = 0; k < segments; ++k) {
            list.push_back(centre);
            list.push_back(at(k));
            list.push_back(at(k + 1));
        }
        if (c.recoloured >= 0) list[size_t(c.recoloured)].colour = 0xFF00FF00u;
        struct ClipVertex {
            float x, y, z;
            uint32_t colour;
        };
        std::vector<ClipVertex> clip;
        for (const ScreenVertex& v : list)
            clip.push_back({v.x, v.y, v.z, v.colour});
        device->SetFVF(c.transformed ? gfx::kFvfXyz | gfx::kFvfDiffuse
                                     : gfx::kFvfXyzRhw | gfx::kFvfDiffuse);
        const void* data = c.transformed ? static_cast<const void*>(clip.data()) : list.data();
        const int stride = c.transformed ? int(sizeof(ClipVertex)) : int(sizeof(ScreenVertex));
        if (asOneList) {
            device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, segments, data, stride);
        } else {
            for (int k = 0; k < segments; ++k)
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 1,
                                        static_cast<const uint8_t*>(data) + 3 * k * stride, stride);
        }
        std::vector<uint32_t> pixels(24 * 24);
        device->GetRenderTargetData(device->GetRenderTarget(0), gfx::Rect{0, 0, 24, 24},
                                    pixels.data(), 24);
        return pixels;
    };
    for (const SCircle& c : circles)
        EXPECT_EQ(draw(c, true), draw(c, false)) << c.name;
    EXPECT_NE(draw(circles[3], true), draw(circles[4], true)) << "one winding is culled";
}

// A room's sprites come as one list of rectangles, two triangles each, through a view's
// projection; drawn so, they set the pixels their triangles set when each comes in a draw of its
// own. Among them pairs that are no rectangle: a corner of another colour or depth, one past the
// far plane, a turned quad, texture coordinates that do not follow the sides.
TEST(SoftDeviceRects, AListOfRectanglesSetsWhatItsTrianglesSetOneByOne) {
    struct SQuad {
        const char* name;
        float x0, y0, x1, y1, u0, v0, u1, v1;
        uint32_t colour, otherColour;  // the last corner's
        float z, otherZ;
        float turn;      // radians about the centre
        int split;       // 0 along the sprites' diagonal, 1 the other, 2 both on one side, 3 the
                         // tiled pages' order (from the left-bottom corner)
        bool crossedUv;  // the corners' u and v swapped on one triangle
        // A vertex of the six in another colour, where a corner is given twice, or moved in x by
        // `nudged`.
        int recoloured = -1;
        float nudged = 0;
    };
    const uint32_t tint = 0xC0FF8040u, white = 0xFFFFFFFFu;
    const SQuad quads[] = {
        {"plain", 2.5f, 3, 12, 10, 0, 0, 1, 1, white, white, 0.5f, 0.5f, 0, false, false},
        {"tinted, a texel per pixel", 4, 2, 20, 18, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0, false,
         false},
        {"mirrored", 1.3f, 5.7f, 9.2f, 14, 1, 0, 0, 1, tint, tint, 0.2f, 0.2f, 0, false, false},
        {"flipped, part of the texture", 6, 6, 15, 13, 0.25f, 0.75f, 0.75f, 0.25f, white, white,
         0.5f, 0.5f, 0, false, false},
        // No texel starts on a pixel centre: where one does, the triangles split this
        // way take u or v a hair apart from the rectangle and may sample its neighbour.
        {"split the other way", 3.4f, 9.3f, 17, 21, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0, true,
         false},
        {"past the view's edges", -7, -5, 30, 27, 0, 0, 2, 2, white, white, 0.5f, 0.5f, 0, false,
         false},
        // Far beyond the guard band: the clipper brings them back, where a rectangle told from
        // them would overflow its snapped corners.
        {"past the guard band on the left", -1e20f, 3, 12, 10, 0, 0, 1, 1, white, white, 0.5f, 0.5f,
         0, false, false},
        {"past the guard band below", 3, 4, 12, 1e20f, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0, false,
         false},
        {"a corner of another colour", 2, 2, 12, 12, 0, 0, 1, 1, white, tint, 0.5f, 0.5f, 0, false,
         false},
        {"a corner at another depth", 2, 2, 12, 12, 0, 0, 1, 1, white, white, 0.5f, 0.6f, 0, false,
         false},
        {"a corner past the far plane", 2, 2, 12, 12, 0, 0, 1, 1, white, white, 0.5f, 1.5f, 0,
         false, false},
        {"turned", 4, 4, 16, 12, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0.3f, false, false},
        {"texture coordinates across", 4, 4, 16, 12, 0, 0, 1, 1, white, white, 0.5f, 0.5f, 0, false,
         true},
        // Three corners each and all four together, but sharing a side: the two overlap.
        {"two triangles over one side", 3, 4, 15, 13, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0, 2,
         false},
        {"from the left-bottom corner", 2.5f, 3, 12, 10, 0.25f, 0, 1, 0.5f, tint, tint, 0.5f, 0.5f,
         0, 3, false},
        // A corner's two copies apart, in colour or in place: each triangle on its own.
        {"the shared corner's second copy in another colour", 3, 4, 15, 13, 0, 0, 1, 1, white,
         white, 0.5f, 0.5f, 0, 0, false, 3},
        {"the first corner's second copy in another colour", 3, 4, 15, 13, 0, 0, 1, 1, tint, tint,
         0.5f, 0.5f, 0, 1, false, 5},
        {"the shared corner's second copy moved", 3, 4, 15, 13, 0, 0, 1, 1, white, white, 0.5f,
         0.5f, 0, 1, false, 3, 0.75f},
        {"the last corner's copy moved", 3, 4, 15, 13, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0, 0,
         false, 5, 2.0f},
        // Each corner given once, in another colour or moved: no rectangle of one colour.
        {"the second corner in another colour", 3, 4, 15, 13, 0, 0, 1, 1, tint, tint, 0.5f, 0.5f, 0,
         0, false, 1},
        {"the third corner in another colour", 3, 4, 15, 13, 0, 0, 1, 1, white, white, 0.5f, 0.5f,
         0, 1, false, 2},
        {"the third corner moved", 3, 4, 15, 13, 0, 0, 1, 1, white, white, 0.5f, 0.5f, 0, 0, false,
         2, 0.5f}};
    struct SVertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    const auto corners = [](const SQuad& q) {
        // Left-top, right-top, right-bottom, left-bottom, as the sprites' quads give them.
        const float xs[4] = {q.x0, q.x1, q.x1, q.x0}, ys[4] = {q.y0, q.y0, q.y1, q.y1};
        const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
        const float cx = (q.x0 + q.x1) / 2, cy = (q.y0 + q.y1) / 2;
        const float c = std::cos(q.turn), s = std::sin(q.turn);
        SVertex v[4];
        for (int k = 0; k < 4; ++k) {
            const float dx = xs[k] - cx, dy = ys[k] - cy;
            const bool last = k == 3;
            v[k] = {q.turn != 0 ? cx + dx * c - dy * s : xs[k],
                    q.turn != 0 ? cy + dx * s + dy * c : ys[k],
                    last ? q.otherZ : q.z,
                    last ? q.otherColour : q.colour,
                    us[k],
                    vs[k]};
        }
        const int orders[4][6] = {
            {0, 1, 2, 2, 3, 0}, {0, 1, 3, 1, 2, 3}, {0, 1, 2, 0, 1, 3}, {3, 0, 1, 1, 2, 3}};
        std::vector<SVertex> list;
        for (int i = 0; i < 6; ++i)
            list.push_back(v[orders[q.split][i]]);
        if (q.crossedUv) std::swap(list[4].u, list[4].v);
        if (q.recoloured >= 0 && q.nudged != 0)
            list[size_t(q.recoloured)].x += q.nudged;
        else if (q.recoloured >= 0)
            list[size_t(q.recoloured)].colour = 0xFF30C0A0u;
        return list;
    };
    const gfx::Viewport vp{2, 1, 20, 19, 0.0f, 1.0f};
    const auto draw = [&](const std::vector<SQuad>& each, bool asOneList) {
        auto device = BlendingOnto24(gfx::kCullNone, vp);
        // The view's projection: its pixels to clip space, w left at 1.
        gfx::Matrix projection = gfx::Matrix::Identity();
        projection.m[0] = 2.0f / float(vp.width), projection.m[5] = -2.0f / float(vp.height);
        projection.m[12] = -1.0f, projection.m[13] = 1.0f;
        device->SetTransform(gfx::kTransformProjection, projection);
        gfx::Texture* texture =
            device->CreateTexture(16, 16, 1, 0, gfx::Format::kA8R8G8B8, gfx::Pool::kManaged);
        gfx::LockedRect r{};
        EXPECT_EQ(device->LockRect(texture, 0, nullptr, &r), gfx::Result::kOk);
        for (uint32_t i = 0; i < 256; ++i)  // alpha of every kind, clear and opaque included
            static_cast<uint32_t*>(r.bits)[i] = (i % 3 == 0   ? 255u
                                                 : i % 3 == 1 ? 0u
                                                              : i)
                                                    << 24 |
                                                (i + 1) * 2654435761u >> 8;
        device->UnlockRect(texture, 0);
        device->SetTexture(0, texture);
        device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1);
        std::vector<SVertex> list;
        for (const SQuad& q : each) {
            const std::vector<SVertex> six = corners(q);
            list.insert(list.end(), six.begin(), six.end());
        }
        const int triangles = int(list.size()) / 3;
        if (asOneList) {
            device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, triangles, list.data(),
                                    sizeof(SVertex));
        } else {
            for (int k = 0; k < triangles; ++k)
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 1, list.data() + 3 * k,
                                        sizeof(SVertex));
        }
        std::vector<uint32_t> pixels(24 * 24);
        device->GetRenderTargetData(device->GetRenderTarget(0), gfx::Rect{0, 0, 24, 24},
                                    pixels.data(), 24);
        return pixels;
    };
    const std::vector<SQuad> all(std::begin(quads), std::end(quads));
    const std::vector<uint32_t> untouched = draw({}, true);
    for (const SQuad& q : quads) {
        const std::vector<uint32_t> list = draw({q}, true);
        EXPECT_EQ(list, draw({q}, false)) << q.name;
        EXPECT_NE(list, untouched) << q.name << " is drawn";
    }
    EXPECT_EQ(draw(all, true), draw(all, false)) << "all in one list";
}

// A rectangle whose row reads only opaque texels copies them, told from a table of the page's
// opaque runs; drawn as one list of rectangles it sets what its triangles set one by one, the
// page's texels changed or not since the list before: by a lock of the texture or of its
// surface, a copy into it, a draw into it, or a page that is a render target drawn to.
TEST(SoftDeviceRects, RectanglesOfOpaqueTexelsSetWhatTheirTrianglesSet) {
    constexpr int kW = 32, kH = 16;
    struct SQuad {
        const char* name;
        float x0, y0, x1, y1;  // on the 24 x 24 target
        int u0, v0, u1, v1;    // in texels of the page
        uint32_t colour;
    };
    const uint32_t white = 0xFFFFFFFFu;
    const SQuad quads[] = {
        {"an opaque frame", 4, 2, 20, 18, 0, 0, 16, 16, white},
        {"an opaque frame of a row not of whole eights", 3, 3, 14, 9, 5, 2, 16, 8, white},
        {"24 opaque texels a row", 0, 4, 24, 12, 0, 8, 24, 16, white},
        {"a row into the texels that are not opaque", 4, 2, 20, 18, 12, 0, 28, 16, white},
        {"tinted", 4, 2, 20, 18, 0, 0, 16, 16, 0xFFC08040u},
        {"alpha below one", 4, 2, 20, 18, 0, 0, 16, 16, 0x80FFFFFFu},
        {"two pixels a texel", 4, 4, 20, 20, 2, 2, 10, 10, white},
        {"mirrored", 4, 2, 20, 18, 16, 0, 0, 16, white}};
    // The left 24 columns opaque, the rest of every alpha; `clear` makes one texel of the opaque
    // part clear, its colour kept.
    const auto fill = [](uint32_t* texels, int pitch, bool clear) {
        for (uint32_t y = 0; y < kH; ++y)
            for (uint32_t x = 0; x < kW; ++x) {
                const uint32_t i = y * kW + x, colour = (i + 1) * 2654435761u >> 8;
                const uint32_t alpha = x < 24 ? 255u : (i % 3 == 0 ? 0u : i * 7 % 256);
                texels[y * uint32_t(pitch) + x] = alpha << 24 | colour;
            }
        if (clear) texels[5 * pitch + 9] &= 0x00FFFFFFu;
    };
    enum EChange { kNone, kTextureLock, kSurfaceLock, kCopy, kDrawnInto, kRenderTarget };
    const char* const changes[] = {
        "unchanged",      "a lock of the texture", "a lock of its surface",
        "a copy into it", "a draw into it",        "a render target drawn to"};
    struct SVertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    const gfx::Viewport vp{0, 0, 24, 24, 0.0f, 1.0f};
    const auto draw = [&](const SQuad& q, EChange change, bool asOneList) {
        auto device = BlendingOnto24(gfx::kCullNone, vp);
        gfx::Matrix projection = gfx::Matrix::Identity();
        projection.m[0] = 2.0f / 24, projection.m[5] = -2.0f / 24;
        projection.m[12] = -1.0f, projection.m[13] = 1.0f;
        device->SetTransform(gfx::kTransformProjection, projection);
        const bool target = change == kRenderTarget;
        gfx::Texture* page = device->CreateTexture(
            kW, kH, 1, target ? gfx::kUsageRenderTarget : 0, gfx::Format::kA8R8G8B8,
            target ? gfx::Pool::kDefault : gfx::Pool::kManaged);
        gfx::Texture* other =
            device->CreateTexture(kW, kH, 1, 0, gfx::Format::kA8R8G8B8, gfx::Pool::kManaged);
        const auto lockAndFill = [&](gfx::Texture* t, bool clear) {
            gfx::LockedRect r{};
            EXPECT_EQ(device->LockRect(t, 0, nullptr, &r), gfx::Result::kOk);
            fill(static_cast<uint32_t*>(r.bits), r.pitch / 4, clear);
            device->UnlockRect(t, 0);
        };
        gfx::Surface* surface = device->GetSurfaceLevel(page, 0);
        if (target)
            lockAndFill(other, false),
                device->StretchRect(device->GetSurfaceLevel(other, 0), nullptr, surface, nullptr,
                                    gfx::kFilterPoint);
        else
            lockAndFill(page, false);
        device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1);
        const auto drawQuad = [&] {
            const float u0 = float(q.u0) / kW, u1 = float(q.u1) / kW, v0 = float(q.v0) / kH,
                        v1 = float(q.v1) / kH;
            const SVertex lt{q.x0, q.y0, 0.5f, q.colour, u0, v0},
                rt{q.x1, q.y0, 0.5f, q.colour, u1, v0}, rb{q.x1, q.y1, 0.5f, q.colour, u1, v1},
                lb{q.x0, q.y1, 0.5f, q.colour, u0, v1};
            // Twice over, as a room's tiles come: the second on what the first left.
            const SVertex list[12] = {lt, rt, rb, rb, lb, lt, lt, rt, rb, rb, lb, lt};
            device->SetTexture(0, page);
            if (asOneList) {
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 4, list, sizeof(SVertex));
            } else {
                for (int k = 0; k < 4; ++k)
                    device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 1, list + 3 * k,
                                            sizeof(SVertex));
            }
        };
        drawQuad();
        // A clear texel where an opaque one was: a row that still copies shows its colour.
        gfx::LockedRect r{};
        switch (change) {
            case kNone:
                break;
            case kTextureLock:
                lockAndFill(page, true);
                break;
            case kSurfaceLock:
                // Drawn from while locked, before the caller writes through the lock.
                EXPECT_EQ(device->LockRect(surface, nullptr, &r), gfx::Result::kOk);
                drawQuad();
                fill(static_cast<uint32_t*>(r.bits), r.pitch / 4, true);
                device->UnlockRect(surface);
                break;
            case kCopy:
                lockAndFill(other, true);
                device->UpdateTexture(other, page);
                break;
            case kDrawnInto:
            case kRenderTarget: {
                // A clear pixel drawn over the opaque texel, unblended.
                gfx::Surface* back = device->GetRenderTarget(0);
                device->SetRenderTarget(0, surface);
                device->SetTexture(0, nullptr);
                device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse);
                device->SetRenderState(gfx::kRsAlphaBlendEnable, 0);
                struct SPoint {
                    float x, y, z, rhw;
                    uint32_t colour;
                };
                const SPoint texel[4] = {{9, 5, 0, 1, 0x00C0FFEEu},
                                         {10, 5, 0, 1, 0x00C0FFEEu},
                                         {9, 6, 0, 1, 0x00C0FFEEu},
                                         {10, 6, 0, 1, 0x00C0FFEEu}};
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, texel, sizeof(SPoint));
                device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
                device->SetRenderTarget(0, back);
                device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1);
                break;
            }
        }
        device->Clear(gfx::kClearTarget, 0xFF102030u, 1.0f, 0);
        drawQuad();
        std::vector<uint32_t> pixels(24 * 24);
        device->GetRenderTargetData(device->GetRenderTarget(0), gfx::Rect{0, 0, 24, 24},
                                    pixels.data(), 24);
        return pixels;
    };
    const std::vector<uint32_t> untouched = draw({"none", 0, 0, 0, 0, 0, 0, 0, 0, 0}, kNone, true);
    for (const SQuad& q : quads)
        for (const EChange change :
             {kNone, kTextureLock, kSurfaceLock, kCopy, kDrawnInto, kRenderTarget}) {
            const std::vector<uint32_t> list = draw(q, change, true);
            EXPECT_EQ(list, draw(q, change, false)) << q.name << ", " << changes[change];
            EXPECT_NE(list, untouched) << q.name << " is drawn";
        }
    // The clear texel shows: each change is seen.
    for (const EChange change : {kTextureLock, kSurfaceLock, kCopy, kDrawnInto, kRenderTarget})
        EXPECT_NE(draw(quads[0], kNone, true), draw(quads[0], change, true)) << changes[change];
}

// Every frame presented, whole.
class FrameKeeper : public gfx::FramePresenter {
public:
    bool PresentFrame(const uint32_t* pixels, int width, int height, int pitch) override {
        std::vector<uint32_t>& frame = frames.emplace_back();
        for (int y = 0; y < height; ++y)
            frame.insert(frame.end(), pixels + y * (pitch / 4), pixels + y * (pitch / 4) + width);
        return true;
    }
    std::vector<std::vector<uint32_t>> frames;
};

// A vertex on the screen, coloured and textured.
struct ScreenQuadVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

// A quad over (x0, y0)-(x1, y1) onto `onto`, textured from `from` unless null; the window is
// the target after it.
void DrawScreenQuad(gfx::GfxDevice& device, gfx::Surface* onto, gfx::Texture* from, float x0,
                    float y0, float x1, float y1, uint32_t colour) {
    device.SetRenderTarget(0, onto);
    device.SetTexture(0, from);
    const ScreenQuadVertex v[4] = {{x0, y0, 0, 1, colour, 0, 0},
                                   {x1, y0, 0, 1, colour, 1, 0},
                                   {x0, y1, 0, 1, colour, 0, 1},
                                   {x1, y1, 0, 1, colour, 1, 1}};
    device.DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, v, sizeof(ScreenQuadVertex));
    device.SetRenderTarget(0, device.GetBackBuffer());
}

// A window of w x h shown through `presenter`, for quads on the screen blended by source alpha:
// nothing culled, no depth test, no lighting.
std::unique_ptr<gfx::GfxDevice> ScreenQuadDevice(int w, int h, gfx::FramePresenter* presenter) {
    gfx::PresentParams p;
    p.backBufferWidth = w;
    p.backBufferHeight = h;
    auto d = gfx::CreateSoftwareDevice(p);
    d->SetPresenter(presenter);
    d->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1);
    d->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
    d->SetRenderState(gfx::kRsZEnable, 0);
    d->SetRenderState(gfx::kRsLighting, 0);
    d->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
    d->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
    d->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
    return d;
}

// A whole copy of a render target into its texture takes the target's rows and leaves the
// target's pixels in the texture's, until the target next needs them, and a texture copied over
// the whole window by a quad at the present is shown from the texture, the quad held; whatever
// comes after, every surface reads, and every frame is presented, as after the same copy made in
// two parts, which is copied pixel by pixel.
TEST(SoftDeviceCopies, AWholeCopyIntoATextureLeavesWhatACopyInPartsLeaves) {
    using ScreenVertex = ScreenQuadVertex;
    struct SScene {
        std::unique_ptr<FrameKeeper> presenter = std::make_unique<FrameKeeper>();
        std::unique_ptr<gfx::GfxDevice> device;
        gfx::Surface *target = nullptr, *other = nullptr;  // render targets
        gfx::Texture *texture = nullptr, *spare = nullptr;
        gfx::Surface* Level(gfx::Texture* t) const {
            return t ? device->GetSurfaceLevel(t, 0) : nullptr;
        }
        void Fill(gfx::Surface* s, uint32_t seed) {
            gfx::LockedRect r{};
            ASSERT_EQ(device->LockRect(s, nullptr, &r), gfx::Result::kOk);
            auto* px = static_cast<uint32_t*>(r.bits);
            for (uint32_t i = 0; i < 256; ++i)
                px[i] = 0xFF000000u | ((i + 1) * 2654435761u * seed) >> 8;
            device->UnlockRect(s);
        }
        // A quad over (x0, y0)-(x1, y1) onto the target, textured from `from` unless null.
        void Quad(gfx::Surface* onto, gfx::Texture* from, float x0, float y0, float x1, float y1,
                  uint32_t colour) {
            DrawScreenQuad(*device, onto, from, x0, y0, x1, y1, colour);
        }
        // The texture over the whole window, texel for pixel and unblended, as one quad or as
        // its top and bottom halves; then the present.
        void CopyOntoWindowAndPresent(bool whole) {
            device->SetRenderTarget(0, device->GetBackBuffer());
            device->SetTexture(0, texture);
            device->SetRenderState(gfx::kRsAlphaBlendEnable, 0);
            const uint32_t c = 0xFFFFFFFFu;
            const auto half = [&](float top, float bottom, float v0, float v1) {
                // Two triangles of a list, as the batcher sends a quad.
                const ScreenVertex tl{-0.5f, top, 0, 1, c, 0, v0}, tr{15.5f, top, 0, 1, c, 1, v0},
                    bl{-0.5f, bottom, 0, 1, c, 0, v1}, br{15.5f, bottom, 0, 1, c, 1, v1};
                const ScreenVertex v[6] = {tl, tr, br, br, bl, tl};
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 2, v, sizeof(ScreenVertex));
            };
            if (whole) {
                half(-0.5f, 15.5f, 0, 1);
            } else {
                half(-0.5f, 7.5f, 0, 0.5f);
                half(7.5f, 15.5f, 0.5f, 1);
            }
            device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
            device->Present();
        }
        // One list onto the target: a colour over all of it, then a translucent part.
        void WholeThenPart(uint32_t c) {
            if (!target) return;
            device->SetRenderTarget(0, target);
            device->SetTexture(0, nullptr);
            const uint32_t t = 0x80FFFFFFu;
            const ScreenVertex v[12] = {
                {0, 0, 0, 1, c, 0, 0},   {16, 0, 0, 1, c, 0, 0}, {16, 16, 0, 1, c, 0, 0},
                {16, 16, 0, 1, c, 0, 0}, {0, 16, 0, 1, c, 0, 0}, {0, 0, 0, 1, c, 0, 0},
                {2, 2, 0, 1, t, 0, 0},   {9, 2, 0, 1, t, 0, 0},  {9, 7, 0, 1, t, 0, 0},
                {9, 7, 0, 1, t, 0, 0},   {2, 7, 0, 1, t, 0, 0},  {2, 2, 0, 1, t, 0, 0}};
            device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 4, v, sizeof(ScreenVertex));
            device->SetRenderTarget(0, device->GetBackBuffer());
        }
        std::vector<uint32_t> Read(gfx::Surface* s) {
            std::vector<uint32_t> out(256, 0);
            if (s) device->GetRenderTargetData(s, gfx::Rect{0, 0, 16, 16}, out.data(), 16);
            return out;
        }
    };
    const auto start = [] {
        SScene s;
        s.device = ScreenQuadDevice(16, 16, s.presenter.get());
        gfx::GfxDevice& d = *s.device;
        s.target = d.CreateRenderTarget(16, 16, gfx::Format::kA8R8G8B8, 0);
        s.other = d.CreateRenderTarget(16, 16, gfx::Format::kA8R8G8B8, 0);
        s.texture = d.CreateTexture(16, 16, 1, gfx::kUsageRenderTarget, gfx::Format::kA8R8G8B8,
                                    gfx::Pool::kDefault);
        s.spare = d.CreateTexture(16, 16, 1, gfx::kUsageRenderTarget, gfx::Format::kA8R8G8B8,
                                  gfx::Pool::kDefault);
        s.Fill(s.target, 1);
        s.Fill(s.other, 2);
        s.Fill(s.Level(s.texture), 3);
        s.Fill(s.Level(s.spare), 4);
        s.Fill(d.GetBackBuffer(), 5);
        return s;
    };
    const auto copy = [](SScene& s, gfx::Surface* from, gfx::Surface* to, bool whole) {
        if (!from || !to) return;
        if (whole) {
            s.device->StretchRect(from, nullptr, to, nullptr, gfx::kFilterLinear);
            return;
        }
        for (int top : {0, 8}) {
            const gfx::Rect half{0, top, 16, top + 8};
            s.device->StretchRect(from, &half, to, &half, gfx::kFilterLinear);
        }
    };
    struct SStep {
        const char* name;
        std::function<void(SScene&, bool whole)> run;
    };
    const std::vector<SStep> steps = {
        {"the target cleared whole",
         [](SScene& s, bool) {
             s.device->SetRenderTarget(0, s.target);
             s.device->Clear(gfx::kClearTarget, 0xFF102030u, 1, 0);
             s.device->SetRenderTarget(0, s.device->GetBackBuffer());
         }},
        {"a part of the target cleared",
         [](SScene& s, bool) {
             s.device->SetRenderTarget(0, s.target);
             s.device->SetViewport(gfx::Viewport{2, 3, 5, 6, 0, 1});
             s.device->Clear(gfx::kClearTarget, 0xFF405060u, 1, 0);
             s.device->SetRenderTarget(0, s.device->GetBackBuffer());
         }},
        {"a translucent quad on the target",
         [](SScene& s, bool) { s.Quad(s.target, nullptr, 1, 2, 11, 9, 0x80FF8040u); }},
        {"an opaque colour over the whole target, then a quad in the same list",
         [](SScene& s, bool) { s.WholeThenPart(0xFF3060C0u); }},
        {"a colour just short of opaque over the whole target, then a quad",
         [](SScene& s, bool) { s.WholeThenPart(0xFE3060C0u); }},
        {"the texture drawn on the window",
         [](SScene& s, bool) {
             s.Quad(s.device->GetBackBuffer(), s.texture, 0, 0, 16, 16, 0xC0FFFFFFu);
         }},
        {"the texture drawn on its target",
         [](SScene& s, bool) { s.Quad(s.target, s.texture, 3, 1, 15, 13, 0xC0FFFFFFu); }},
        {"the target drawn into the texture",
         [](SScene& s, bool) { s.Quad(s.Level(s.texture), nullptr, 0, 4, 9, 16, 0x90204080u); }},
        {"the texture locked and written",
         [](SScene& s, bool) {
             if (!s.texture) return;
             gfx::LockedRect r{};
             s.device->LockRect(s.texture, 0, nullptr, &r);
             static_cast<uint32_t*>(r.bits)[17] = 0xFF00FF00u;
             s.device->UnlockRect(s.texture, 0);
         }},
        {"the target locked and written",
         [](SScene& s, bool) {
             gfx::LockedRect r{};
             if (!s.target || s.device->LockRect(s.target, nullptr, &r) != gfx::Result::kOk) return;
             static_cast<uint32_t*>(r.bits)[40] = 0xFFFF0000u;
             s.device->UnlockRect(s.target);
         }},
        {"the texture copied back onto the target",
         [&](SScene& s, bool whole) { copy(s, s.Level(s.texture), s.target, whole); }},
        {"the target copied into the spare",
         [&](SScene& s, bool whole) { copy(s, s.target, s.Level(s.spare), whole); }},
        {"the texture copied into the spare",
         [&](SScene& s, bool whole) { copy(s, s.Level(s.texture), s.Level(s.spare), whole); }},
        {"the other target copied into the texture",
         [&](SScene& s, bool whole) { copy(s, s.other, s.Level(s.texture), whole); }},
        {"the target copied into the texture again",
         [&](SScene& s, bool whole) { copy(s, s.target, s.Level(s.texture), whole); }},
        {"the texture updated from the spare",
         [](SScene& s, bool) {
             if (s.texture && s.spare) s.device->UpdateTexture(s.spare, s.texture);
         }},
        {"the spare updated from the texture",
         [](SScene& s, bool) {
             if (s.texture && s.spare) s.device->UpdateTexture(s.texture, s.spare);
         }},
        {"the window copied into the texture and presented",
         [&](SScene& s, bool whole) {
             copy(s, s.device->GetBackBuffer(), s.Level(s.texture), whole);
             s.device->Present();
         }},
        {"the texture copied over the window and presented",
         [](SScene& s, bool whole) {
             if (s.texture) s.CopyOntoWindowAndPresent(whole);
         }},
        {"the same frame presented three times more",
         [](SScene& s, bool whole) {
             for (int i = 0; s.texture && i < 3; ++i) {
                 s.device->Clear(gfx::kClearTarget, 0xFF000000u, 1, 0);
                 s.CopyOntoWindowAndPresent(whole);
             }
         }},
        {"the window cleared whole",
         [](SScene& s, bool) { s.device->Clear(gfx::kClearTarget, 0xFF705030u, 1, 0); }},
        {"the texture released",
         [](SScene& s, bool) {
             if (s.texture) s.device->Release(s.texture);
             s.texture = nullptr;
         }},
        {"the target released",
         [](SScene& s, bool) {
             if (s.target) s.device->Release(s.target);
             s.target = nullptr;
         }},
    };
    int cases = 0;
    for (size_t first = 0; first < steps.size(); ++first)
        for (size_t second = 0; second < steps.size(); ++second) {
            std::vector<std::vector<uint32_t>> seen[2];
            for (bool whole : {false, true}) {
                SScene s = start();
                copy(s, s.target, s.Level(s.texture), whole);
                steps[first].run(s, whole);
                steps[second].run(s, whole);
                for (gfx::Surface* surface : {s.target, s.other, s.Level(s.texture),
                                              s.Level(s.spare), s.device->GetBackBuffer()})
                    seen[whole].push_back(s.Read(surface));
                for (const std::vector<uint32_t>& frame : s.presenter->frames)
                    seen[whole].push_back(frame);
            }
            EXPECT_EQ(seen[true], seen[false])
                << "after " << steps[first].name << ", then " << steps[second].name;
            ++cases;
        }
    EXPECT_EQ(cases, int(steps.size() * steps.size()));
}

// A picture drawn whole, texel for pixel, onto another by (one, 1 - source alpha) is held back,
// and a light map multiplied whole over it next is drawn with it in one pass; whatever comes
// after the over, every surface reads and every frame is presented as after the same draws made
// in halves, which are drawn at once, each by itself.
TEST(SoftDeviceOver, APictureDrawnOverAnotherLeavesWhatItsHalvesLeave) {
    constexpr int kW = 22, kH = 16;  // the wide rows, the four-pixel loop and a tail
    using ScreenVertex = ScreenQuadVertex;
    struct SScene {
        std::unique_ptr<FrameKeeper> presenter = std::make_unique<FrameKeeper>();
        std::unique_ptr<gfx::GfxDevice> device;
        gfx::Texture *screen = nullptr, *picture = nullptr, *light = nullptr;
        gfx::Surface* Level(gfx::Texture* t) const { return device->GetSurfaceLevel(t, 0); }
        void Fill(gfx::Texture* t, uint32_t seed) {
            gfx::LockedRect r{};
            ASSERT_EQ(device->LockRect(t, 0, nullptr, &r), gfx::Result::kOk);
            auto* px = static_cast<uint32_t*>(r.bits);
            const uint32_t plain[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF3080C0u};
            for (uint32_t i = 0; i < kW * kH; ++i) {
                const uint32_t x = (i + 1) * 2654435761u * seed, row = i / kW;
                const uint32_t alphas[] = {0, 255, 255, 128, x >> 24};
                // The light map in rows of plain texels, and every other row of the screen
                // opaque, as the last frame leaves it.
                px[i] = seed == 3 && row % 4 != 3   ? plain[(row + i % kW / 8) % 3]
                        : seed == 1 && row % 2 == 0 ? 0xFF000000u | (x >> 8)
                                                    : alphas[(x >> 7) % 5] << 24 | (x >> 8);
            }
            device->UnlockRect(t, 0);
        }
        // `from` onto `onto` whole, texel for pixel, by the blend given, as one quad of a list or
        // as its top and bottom halves.
        void Whole(gfx::Texture* onto, gfx::Texture* from, uint32_t src, uint32_t dest,
                   bool whole) {
            device->SetRenderTarget(0, onto ? Level(onto) : device->GetBackBuffer());
            device->SetTexture(0, from);
            device->SetRenderState(gfx::kRsSrcBlend, src);
            device->SetRenderState(gfx::kRsDestBlend, dest);
            const uint32_t c = 0xFFFFFFFFu;
            const auto part = [&](float top, float bottom, float v0, float v1) {
                const ScreenVertex tl{-0.5f, top, 0, 1, c, 0, v0},
                    tr{kW - 0.5f, top, 0, 1, c, 1, v0}, bl{-0.5f, bottom, 0, 1, c, 0, v1},
                    br{kW - 0.5f, bottom, 0, 1, c, 1, v1};
                const ScreenVertex v[6] = {tl, tr, br, br, bl, tl};
                device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 2, v, sizeof(ScreenVertex));
            };
            if (whole) {
                part(-0.5f, kH - 0.5f, 0, 1);
            } else {
                part(-0.5f, kH / 2 - 0.5f, 0, 0.5f);
                part(kH / 2 - 0.5f, kH - 0.5f, 0.5f, 1);
            }
            device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
            device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
            device->SetRenderTarget(0, device->GetBackBuffer());
        }
        void Over(gfx::Texture* onto, gfx::Texture* from, bool whole) {
            Whole(onto, from, gfx::kBlendOne, gfx::kBlendInvSrcAlpha, whole);
        }
        void Multiply(gfx::Texture* onto, gfx::Texture* from, bool whole) {
            Whole(onto, from, gfx::kBlendDestColor, gfx::kBlendZero, whole);
        }
        void Quad(gfx::Texture* onto, float x0, float y0, float x1, float y1, uint32_t colour) {
            DrawScreenQuad(*device, Level(onto), nullptr, x0, y0, x1, y1, colour);
        }
        void Clear(gfx::Texture* t, const gfx::Viewport* part) {
            device->SetRenderTarget(0, Level(t));
            if (part) device->SetViewport(*part);
            device->Clear(gfx::kClearTarget, 0x80405060u, 1, 0);
            device->SetRenderTarget(0, device->GetBackBuffer());
        }
        std::vector<uint32_t> Read(gfx::Surface* s) {
            std::vector<uint32_t> out(kW * kH, 0);
            device->GetRenderTargetData(s, gfx::Rect{0, 0, kW, kH}, out.data(), kW);
            return out;
        }
    };
    const auto start = [] {
        SScene s;
        s.device = ScreenQuadDevice(kW, kH, s.presenter.get());
        gfx::GfxDevice& d = *s.device;
        for (gfx::Texture** t : {&s.screen, &s.picture, &s.light})
            *t = d.CreateTexture(kW, kH, 1, gfx::kUsageRenderTarget, gfx::Format::kA8R8G8B8,
                                 gfx::Pool::kDefault);
        s.Fill(s.screen, 1);
        s.Fill(s.picture, 2);
        s.Fill(s.light, 3);
        return s;
    };
    const gfx::Viewport part{3, 2, 9, 7, 0, 1};
    struct SStep {
        const char* name;
        std::function<void(SScene&, bool whole)> run;
    };
    const std::vector<SStep> steps = {
        {"the light multiplied over the screen",
         [](SScene& s, bool whole) { s.Multiply(s.screen, s.light, whole); }},
        {"the picture multiplied over the screen",
         [](SScene& s, bool whole) { s.Multiply(s.screen, s.picture, whole); }},
        {"the light multiplied over the screen in halves",
         [](SScene& s, bool) { s.Multiply(s.screen, s.light, false); }},
        {"the light drawn on", [](SScene& s, bool) { s.Quad(s.light, 2, 3, 12, 9, 0x80FF8040u); }},
        {"the picture drawn on",
         [](SScene& s, bool) { s.Quad(s.picture, 1, 1, 9, 14, 0xC020F060u); }},
        {"the screen drawn on",
         [](SScene& s, bool) { s.Quad(s.screen, 4, 2, 20, 7, 0x90102030u); }},
        {"the screen drawn on the window and presented",
         [](SScene& s, bool whole) {
             s.Whole(nullptr, s.screen, gfx::kBlendOne, gfx::kBlendZero, whole);
             s.device->Present();
         }},
        {"the screen drawn into the picture",
         [](SScene& s, bool whole) { s.Over(s.picture, s.screen, whole); }},
        {"the picture drawn over the light",
         [](SScene& s, bool whole) { s.Over(s.light, s.picture, whole); }},
        {"the light drawn over the screen",
         [](SScene& s, bool whole) { s.Over(s.screen, s.light, whole); }},
        {"the screen cleared", [](SScene& s, bool) { s.Clear(s.screen, nullptr); }},
        {"a part of the screen cleared", [&](SScene& s, bool) { s.Clear(s.screen, &part); }},
        {"the picture cleared", [](SScene& s, bool) { s.Clear(s.picture, nullptr); }},
        {"the picture locked and written",
         [](SScene& s, bool) {
             gfx::LockedRect r{};
             s.device->LockRect(s.picture, 0, nullptr, &r);
             static_cast<uint32_t*>(r.bits)[30] = 0x40FF00FFu;
             s.device->UnlockRect(s.picture, 0);
         }},
        {"the screen copied into the light",
         [](SScene& s, bool) {
             s.device->StretchRect(s.Level(s.screen), nullptr, s.Level(s.light), nullptr,
                                   gfx::kFilterPoint);
         }},
        {"the light copied into the picture",
         [](SScene& s, bool) {
             s.device->StretchRect(s.Level(s.light), nullptr, s.Level(s.picture), nullptr,
                                   gfx::kFilterPoint);
         }},
        {"the picture updated from the light",
         [](SScene& s, bool) { s.device->UpdateTexture(s.light, s.picture); }},
        {"a present", [](SScene& s, bool) { s.device->Present(); }},
    };
    int cases = 0;
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        for (const SStep& first : steps)
            for (const SStep& second : steps) {
                std::vector<std::vector<uint32_t>> seen[2];
                for (bool whole : {false, true}) {
                    SScene s = start();
                    s.Over(s.screen, s.picture, whole);
                    first.run(s, whole);
                    second.run(s, whole);
                    for (gfx::Texture* t : {s.screen, s.picture, s.light})
                        seen[whole].push_back(s.Read(s.Level(t)));
                    seen[whole].push_back(s.Read(s.device->GetBackBuffer()));
                    for (const std::vector<uint32_t>& frame : s.presenter->frames)
                        seen[whole].push_back(frame);
                }
                EXPECT_EQ(seen[true], seen[false]) << "after " << first.name << ", then "
                                                   << second.name << (wide ? ", wide rows" : "");
                ++cases;
            }
    }
    gfx::soft::SetWideRows(true);
    EXPECT_EQ(cases, int(2 * steps.size() * steps.size()));
}

}  // namespace
