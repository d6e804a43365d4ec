// A headless drawing device for graphics tests, with small drawing helpers over the batcher.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/device/png_io.h"

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "tests/graphics/target_pixel.h"
#include "tests/test_paths.h"

// Tests call StartDevice first and then draw through the helpers. These only reserve vertices and
// fill them in; nothing reaches the target until a flush, a state change or an incompatible
// reservation sends the batch.
class GraphicsTest : public ::testing::Test {
protected:
    // The ASSERT macros return from the function they are in, which is why this one must return
    // void. A failure here is recorded, but the calling test goes on to its next line.
    void StartDevice(int width, int height, uint32_t flags = 0) {
        ASSERT_TRUE(GR_D3D_Init(nullptr, width, height, flags));
        ASSERT_NE(GR_D3D_Device(), nullptr);
    }
    // This also runs after tests that started no device or have already shut theirs down.
    void TearDown() override { GR_D3D_Shutdown(); }

    // Device colour from 0xRRGGBB and an alpha byte.
    static uint32_t Argb(uint32_t rgb, uint32_t alpha = 255) { return alpha << 24 | rgb; }

    static void Quad(SDeviceTexture* t, float x1, float y1, float x2, float y2, uint32_t colour,
                     float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        // The memory belongs to the batcher and holds no defaults, so all six vertices must be
        // written in full. Quads with the same texture and state join one batch; a null texture
        // draws plain colour.
        auto* v = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimTriangleList, t, kVertexPosColourUV, 6));
        // Two triangles share the diagonal from top left to bottom right, and those two corners
        // are stored twice because a triangle list has no shared vertices.
        v[0] = {x1, y1, 0, colour, u0, v0};
        v[1] = {x2, y1, 0, colour, u1, v0};
        v[2] = {x2, y2, 0, colour, u1, v1};
        v[3] = {x2, y2, 0, colour, u1, v1};
        v[4] = {x1, y2, 0, colour, u0, v1};
        v[5] = {x1, y1, 0, colour, u0, v0};
    }

    // A filled rectangle with its far corner moved by the line offsets.
    static void FilledRect(float x1, float y1, float x2, float y2, uint32_t colour) {
        float ox, oy;
        GR_D3D_GetLineOffsets(ox, oy);
        // Only the far corner moves, which makes it inclusive: for a rectangle from (20, 4) to
        // (20, 4) the offsets are its whole width and height, and it still covers one pixel.
        Quad(nullptr, x1, y1, x2 + ox, y2 + oy, colour);
    }

    // An outline: a line strip through the corners and the corners again as points.
    static void OutlineRect(float x1, float y1, float x2, float y2, uint32_t colour) {
        float ox, oy;
        GR_D3D_GetLineOffsets(ox, oy);
        // The fifth entry repeats the first corner to close the strip; the points below use only
        // the first four.
        const float xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
        auto* s = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimLineStrip, nullptr, kVertexPosColourUV, 5));
        // The strip has to be complete before the points are reserved, because that reservation is
        // a different primitive and sends the strip off.
        for (int i = 0; i < 5; ++i)
            s[i] = {xs[i] + ox, ys[i] + oy, 0, colour, 0, 0};
        auto* p = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimPointList, nullptr, kVertexPosColourUV, 4));
        for (int i = 0; i < 4; ++i)
            p[i] = {xs[i] + ox, ys[i] + oy, 0, colour, 0, 0};
    }

    static void Line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
        float ox, oy;
        GR_D3D_GetLineOffsets(ox, oy);
        auto* v = static_cast<SVertexPC*>(
            GR_D3D_ReserveVertices(kPrimLineList, nullptr, kVertexPosColour, 2));
        // Both ends move by the offsets, unlike in FilledRect, so the line keeps its length and
        // slope.
        v[0] = {x1 + ox, y1 + oy, 0, c1};
        v[1] = {x2 + ox, y2 + oy, 0, c2};
    }

    // Compares the top-left w x h pixels of the target with a golden image under
    // tests/fixtures/graphics/; DELVANIX_UPDATE_GOLDENS=1 rewrites the image instead.
    static void CheckGolden(const std::string& name, int w, int h) {
        // The last shapes may still be waiting in the batcher, so they are drawn before the target
        // is read.
        GR_D3D_FlushBatch();
        std::vector<uint32_t> got(static_cast<size_t>(w) * h);
        gfx::GfxDevice* d = GR_D3D_Device();
        ASSERT_EQ(
            d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, w, h}, got.data(), w),
            gfx::Result::kOk);
        std::string path = std::string(DELVANIX_TEST_FIXTURES) + "/graphics/" + name + ".png";
        const char* update = std::getenv("DELVANIX_UPDATE_GOLDENS");
        // Unset, empty or starting with 0 means compare. Any other value writes the image and
        // returns without checking it.
        if (update && *update && *update != '0') {
            ASSERT_TRUE(gfx::EncodePngFile(path, got.data(), w, h)) << path;
            return;
        }
        std::vector<uint32_t> want;
        int ww = 0, wh = 0;
        ASSERT_TRUE(gfx::DecodePngFile(path, want, ww, wh))
            << "missing golden " << path << " (DELVANIX_UPDATE_GOLDENS=1 writes it)";
        // Both sizes must match before the loop, which uses the same index for the two images.
        ASSERT_EQ(ww, w);
        ASSERT_EQ(wh, h);
        int differing = 0, first = -1;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differing;
            }
        // The index of the first difference is turned back into a position: with a width of 64,
        // index 130 is reported as (2, 2).
        EXPECT_EQ(differing, 0) << name << ": first at (" << first % w << ", " << first / w
                                << ") got " << std::hex << got[first < 0 ? 0 : first] << " want "
                                << want[first < 0 ? 0 : first];
    }

    // One pixel of the render target (0xAARRGGBB), after the pending batch.
    static uint32_t TargetPixel(int x, int y) { return RenderTargetPixel(x, y); }

    // Uses the same offsets as the lines, so a point and a line end given the same coordinates
    // land on the same place.
    static void Point(float x, float y, uint32_t colour) {
        float ox, oy;
        GR_D3D_GetLineOffsets(ox, oy);
        auto* v = static_cast<SVertexPC*>(
            GR_D3D_ReserveVertices(kPrimPointList, nullptr, kVertexPosColour, 1));
        v[0] = {x + ox, y + oy, 0, colour};
    }
};
