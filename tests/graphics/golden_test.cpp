// Exact golden images of the software device's rasterisation: rectangles, lines, points and
// textured quads in every blend mode. Run with DELVANIX_UPDATE_GOLDENS=1 to rewrite the
// images under tests/fixtures/graphics/ after an intended change, then review and commit them.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/device/png_io.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

// Each device in these tests is started at this size, so a golden image covers the whole target.
constexpr int kW = 64, kH = 48;

// Each test draws a fixed scene and ends in Check, which flushes and compares every pixel exactly.
// A change of one pixel in the rasteriser is enough to fail.
class GoldenTest : public GraphicsTest {
protected:
    void Check(const std::string& name) { CheckGolden(name, kW, kH); }

    // A 16 x 16 texture: four alpha quadrants over a colour gradient.
    SDeviceTexture* PatternTexture() {
        std::vector<uint32_t> px(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The alphas are 0x3F top left, 0xBF top right, 0x7F bottom left and 0xFF bottom
                // right, so one quad shows four strengths of blending.
                uint32_t a = (x < 8 ? 0 : 0x80) + (y < 8 ? 0x3F : 0x7F);
                // 15 * 17 = 255, so red and green each run over the full range across the 16
                // texels.
                uint32_t r = static_cast<uint32_t>(x * 17), g = static_cast<uint32_t>(y * 17),
                         b = 0xC0;
                px[static_cast<size_t>(y) * 16 + x] = a << 24 | r << 16 | g << 8 | b;
            }
        return GR_Texture_CreateFromPixels(px.data(), 16, 16, nullptr);
    }

    void Background() {
        GR_D3D_Clear(0xFF402010u, 1.0f, 7);
        // The stripes are six rows high and start at rows 0, 12, 24 and 36, since the far corner
        // is included. The last colour is 0x2080C0 + 3 * 0x301000 = 0xB0B0C0, so no channel
        // carries into the next.
        for (int i = 0; i < 4; ++i)
            FilledRect(0, static_cast<float>(i * 12), kW - 1, static_cast<float>(i * 12 + 5),
                       Argb(0x2080C0u + static_cast<uint32_t>(i) * 0x301000u, 255));
    }
};

TEST_F(GoldenTest, FilledRectangles) {
    StartDevice(kW, kH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    FilledRect(2, 2, 11, 11, Argb(0xFF0000));
    FilledRect(20, 4, 20, 4, Argb(0x00FF00));  // one pixel
    FilledRect(30, 2, 60, 20, Argb(0x0000FF, 128));
    FilledRect(40, 10, 50, 40, Argb(0xFFFF00, 128));          // blended over the blue one
    FilledRect(3.5f, 30.25f, 17.75f, 44.5f, Argb(0xFF00FF));  // fractional corners
    Check("filled_rectangles");
}

TEST_F(GoldenTest, OutlinedRectangles) {
    StartDevice(kW, kH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    OutlineRect(2, 2, 11, 11, Argb(0xFFFFFF));
    OutlineRect(20, 5, 60, 40, Argb(0x00FFFF));
    // The corners are one pixel apart, the smallest outline here, where lines and corner points
    // nearly coincide.
    OutlineRect(30, 20, 31, 21, Argb(0xFF8000));
    Check("outlined_rectangles");
}

TEST_F(GoldenTest, LinesOfEverySlope) {
    StartDevice(kW, kH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Line(2, 2, 60, 2, Argb(0xFF0000), Argb(0x0000FF));    // horizontal, colour ramp
    Line(2, 5, 2, 45, Argb(0x00FF00), Argb(0x00FF00));    // vertical
    Line(5, 5, 45, 45, Argb(0xFFFF00), Argb(0xFFFF00));   // diagonal
    Line(60, 6, 10, 30, Argb(0xFF00FF), Argb(0x00FFFF));  // shallow, right to left
    Line(50, 45, 40, 8, Argb(0xFFFFFF), Argb(0x808080));  // steep, upwards
    Check("lines");
}

TEST_F(GoldenTest, Points) {
    StartDevice(kW, kH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    // The row wraps at 40, so the last point (i = 15) is at x = 47, y = 2 + 105 % 40 = 27. Its red
    // is 0x10 + 15 * 0x0F = 0xF1, which still fits in its byte.
    for (int i = 0; i < 16; ++i)
        Point(static_cast<float>(2 + i * 3), static_cast<float>(2 + (i * 7) % 40),
              Argb(0x10F0F0u + static_cast<uint32_t>(i) * 0x0F0000u));
    Point(0, 0, Argb(0xFFFFFF));
    // The last pixel of the target; together with (0, 0) it pins the line offsets at both
    // extremes.
    Point(63, 47, Argb(0xFFFFFF));
    Point(64, 48, Argb(0xFF0000));  // outside: nothing
    Check("points");
}

// The name serves both as the trace label and as the golden file's name, so renaming a case also
// means renaming its image.
struct BlendCase {
    const char* name;
    std::function<void()> set;
};

TEST_F(GoldenTest, TexturedQuadsInEachBlendMode) {
    const BlendCase cases[] = {
        {"textured_blend_normal", [] { Draw_SetBlendMode(0); }},
        {"textured_blend_add", [] { Draw_SetBlendMode(1); }},
        {"textured_blend_max", [] { Draw_SetBlendMode(2); }},
        {"textured_blend_subtract", [] { Draw_SetBlendMode(3); }},
        {"textured_blend_ext_destcolour", [] { Draw_SetBlendFactors(9, 1); }},
        {"textured_blend_off", [] { Draw_EnableAlphaBlend(false); }},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartDevice(kW, kH);
        SDeviceTexture* t = PatternTexture();
        ASSERT_NE(t, nullptr);
        Background();
        // The mode is set after the background is drawn, so within a case it applies to the three
        // quads and not to the stripes beneath them.
        c.set();
        Quad(t, 2, 2, 18, 18, 0xFFFFFFFFu);                               // texel for pixel
        Quad(t, 22, 2, 54, 34, Argb(0xFFC080, 200));                      // doubled and tinted
        // Half the texture in each direction, 8 texels, is spread over 16 pixels, so this part is
        // also doubled.
        Quad(t, 4, 24, 20, 40, 0xFFFFFFFFu, 0.25f, 0.25f, 0.75f, 0.75f);  // a part
        Check(c.name);
        GR_Texture_Free(t);
        // Every case starts its own device, so the texture is freed and the device shut down
        // before the next pass.
        GR_D3D_Shutdown();
    }
}

TEST_F(GoldenTest, FilteredRepeatedAndAlphaTestedQuads) {
    // The flag starts the device with linear filtering on, so the first quad needs no call to
    // Draw_SetInterpolation.
    StartDevice(kW, kH, kGfxFlagInterpolate);
    SDeviceTexture* t = PatternTexture();
    ASSERT_NE(t, nullptr);
    Background();
    Quad(t, 2, 2, 34, 34, 0xFFFFFFFFu);  // linear filtering, magnified
    Draw_SetInterpolation(false);
    Draw_SetRepeat(true);
    Quad(t, 36, 2, 60, 22, 0xFFFFFFFFu, 0, 0, 2.5f, 1.5f);  // wrapped
    Draw_SetRepeat(false);
    Draw_SetAlphaTest(true);
    // 0x90 lies between the alphas of the texture's left half (0x3F, 0x7F) and those of its right
    // half (0xBF, 0xFF), so the test separates the two halves.
    Draw_SetAlphaTestRef(0x90);
    // Repeat is off again, so coordinates beyond 1 take the edge texels. 24 pixels for 1.5 widths
    // is one texel per pixel across, and the last 8 columns repeat the edge.
    Quad(t, 36, 26, 60, 46, 0xFFFFFFFFu, 0, 0, 1.5f, 1.5f);  // clamped, alpha-tested
    Draw_SetAlphaTest(false);
    Check("textured_filter_repeat_alphatest");
    GR_Texture_Free(t);
}

}  // namespace
