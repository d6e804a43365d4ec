// Sprite drawing: frame selection, view culling by the bounding circle, the origin, degrees
// to radians, and the page-entry or texture drawing forms underneath.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/profile_markers.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/object/instance_resources.h"
#include "engine/platform/console_log.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_skeleton.h"
#include "engine/sprite/sprite_vector.h"
#include "engine/texture/texture_draw.h"

namespace {

bool g_cullingSwitch = false;

float Radians(float degrees) {
    // Worked out in double and rounded once to float: 90 degrees gives about 1.5707964.
    return static_cast<float>(degrees * 3.1415927410125732 / 180.0);
}

// True when a circle of the extents about (x, y) can reach the culling rectangle.
bool Visible(float x, float y, double ex, double ey) {
    // Comes before the rectangle is fetched, so that the test uses the current clip area.
    Draw_UpdateClipRect();
    const SIntRect r = GR_D3D_GetCullRect();
    // The axes are tested apart, and touching the edge counts as visible. With the left edge at 0
    // and an extent of 23, x = -20 passes because 23 >= 20, and x = -30 fails because 23 < 30.
    return ey >= r.top - static_cast<double>(y) && ey >= static_cast<double>(y) - r.bottom &&
           ex >= r.left - static_cast<double>(x) && ex >= static_cast<double>(x) - r.right;
}

bool DrawingToSurface() {
    return GR_D3D_RenderTargetDepth() > 0;
}

}  // namespace

void Sprite_SetViewCullingSwitch(bool on) {
    g_cullingSwitch = on;
}

bool Sprite_ViewCullingSwitch() {
    return g_cullingSwitch;
}

// Returns the opposite of its argument, so callers that report success negate it again. The void
// forms call it just for the console line.
bool CSprite::DrawFailed(bool ok) {
    if (!ok) RunnerConsole().Output("Error attempting to draw sprite %s\n", name ? name : "");
    return !ok;
}

// Draws at scale 1 without rotation, and returns false both for a frame culled and for one that
// failed. SimpleDrawOffTarget repeats the conditions and corner used here, so the two must change
// together.
bool CSprite::DrawSimple(int frame, float x, float y) {
    const SProfileSection profile(kSectionSpriteDrawSimple);
    // A skeleton is never culled: its extent is its pose's.
    if (kind == kSpriteSkeleton) {
        if (frameCount <= 0 || !skeleton_) return false;
        skeleton_->DrawForInstance({frame, x, y, 1, 1, 0}, 0xFFFFFFFF, 1);
        return true;
    }
    // A vector sprite whose data did not load counts as neither kind and draws nothing.
    const bool vector = kind == kSpriteVector && vector_;
    if (frameCount <= 0 || (kind != kSpriteBitmap && !vector)) return false;
    // The culling rectangle is consulted just when drawing to no surface. The radius goes in
    // unscaled, as the scale is 1.
    if (!DrawingToSurface() && !g_cullingSwitch && !Visible(x, y, boundingRadius, boundingRadius))
        return false;
    // A vector frame drawn plainly is white and opaque, whatever the draw alpha.
    if (vector) {
        DrawVectorFrame(frame, float(xorigin), float(yorigin), x, y, 1, 1, 0, 0xFFFFFFFF, 1);
        return true;
    }
    const int f = WrapFrame(frame);
    // The plain texture forms take the top-left corner, so the origin is taken off here; the
    // extended forms receive it as an argument.
    const float left = x - static_cast<float>(xorigin), top = y - static_cast<float>(yorigin);
    return !DrawFailed(hasEntries_ ? Texture_DrawPage(Entry(f), left, top)
                                   : Texture_Draw(TextureId(f), left, top));
}

// A false answer means the frame has to be drawn the normal way, so each condition that cannot be
// judged here gives false. Off a surface, DrawSimple does its own culling.
bool CSprite::SimpleDrawOffTarget(int frame, float x, float y) {
    // The route DrawSimple takes to a page entry on a surface, up to the quad.
    if (kind != kSpriteBitmap || frameCount <= 0 || !hasEntries_ || !DrawingToSurface())
        return false;
    const float left = x - static_cast<float>(xorigin), top = y - static_cast<float>(yorigin);
    return Texture_PageOffTarget(Entry(WrapFrame(frame)), left, top);
}

// Joins the target rectangles of all the frames, relative to the drawing corner, and passes the
// origin on separately. The output is written at the end, so a false result leaves it untouched.
bool CSprite::SimpleDrawFramesBox(SPlainFramesBox* out) const {
    if (kind != kSpriteBitmap || frameCount <= 0 || !hasEntries_) return false;
    // Starts inside out, so the first frame sets all four sides.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int f = 0; f < frameCount; ++f) {
        const TexturePageEntry* e = Entry(f);
        // A page without its texture is a failure the draw reports; a size of nothing the ask
        // would mend first.
        if (!e || !Texture_Entry(e->texture) || e->targetWidth == 0 || e->targetHeight == 0)
            return false;
        // The sums Texture_PageOffTarget adds to the corner: the box's own sides are among them,
        // so the float sums of the box bound each frame's.
        const int32_t x0 = e->targetX, x1 = e->targetX + e->targetWidth;
        const int32_t y0 = e->targetY, y1 = e->targetY + e->targetHeight;
        // Both ends take part in the minimum and the maximum, so a negative size would still be
        // spanned. Frames reaching from 2 to 10 and from -1 to 6 give -1 to 10.
        left = std::min({left, x0, x1});
        right = std::max({right, x0, x1});
        top = std::min({top, y0, y1});
        bottom = std::max({bottom, y0, y1});
    }
    *out = {static_cast<float>(xorigin), static_cast<float>(yorigin), left, top, right, bottom};
    return true;
}

// Quad f belongs to frame f, so a reader can index by wrapped frame number. After a false result
// the vector has been resized but may be part filled, and must not be used.
bool CSprite::SimpleDrawPageQuads(std::vector<STexturePageQuad>* out) const {
    if (kind != kSpriteBitmap || frameCount <= 0 || !hasEntries_) return false;
    out->resize(static_cast<size_t>(frameCount));
    for (int f = 0; f < frameCount; ++f)
        if (!Texture_ReadPageQuad(Entry(f), &(*out)[static_cast<size_t>(f)])) return false;
    return true;
}

// One extent serves both axes, because a turned frame can point its longer side either way.
// Negative scales mirror without shrinking: radius 23 at scales 2 and -3 gives max(46, 69) = 69.
double CSprite::CullExtent(float xscale, float yscale) const {
    return std::max(std::fabs(static_cast<double>(boundingRadius) * xscale),
                    std::fabs(static_cast<double>(boundingRadius) * yscale));
}

// In line in both its callers: out of line its call and arguments cost each sprite drawn more
// than a row of glyphs saves.
[[gnu::always_inline]] inline bool CSprite::DrawBitmapFrame(int frame, float x, float y,
                                                            float xscale, float yscale,
                                                            float radians, uint32_t colour,
                                                            float alpha) {
    // Checks neither the kind nor the frame count: both callers have done so, and have culled,
    // before they get here.
    const int f = WrapFrame(frame);
    // The origin is handed down and not subtracted as in DrawSimple, since scale and angle change
    // where the top-left corner falls.
    const float ox = static_cast<float>(xorigin), oy = static_cast<float>(yorigin);
    return !DrawFailed(
        hasEntries_
            ? Texture_DrawPageExt(Entry(f), ox, oy, x, y, xscale, yscale, radians, colour, alpha)
            : Texture_DrawExt(TextureId(f), ox, oy, x, y, xscale, yscale, radians, colour, alpha));
}

bool CSprite::Draw(int frame, float x, float y, float xscale, float yscale, float angle,
                   uint32_t colour, float alpha) {
    if (frameCount <= 0) return false;
    // Timed only once there is a frame to draw.
    const SProfileSection profile(kSectionSpriteDraw);
    // A skeleton is never culled: its extent is its pose's.
    if (kind == kSpriteSkeleton) {
        // A skeletal sprite whose record did not read still has a frame count, so the missing
        // skeleton has to be caught here.
        if (!skeleton_) return false;
        skeleton_->DrawForInstance({frame, x, y, xscale, yscale, angle}, colour, alpha);
        return true;
    }
    const bool vector = kind == kSpriteVector && vector_;
    if (kind != kSpriteBitmap && !vector) return false;
    // In 3D mode the culling rectangle says nothing of what the projection shows.
    if (!g_cullingSwitch && !Draw_Get3DMode()) {
        // The scaled radius covers the frame at any angle, so the angle plays no part in the test.
        const double e = CullExtent(xscale, yscale);
        if (!Visible(x, y, e, e)) return false;
    }
    if (vector) {
        // The vector form takes the angle in degrees; the bitmap form below needs radians.
        // Converting before this branch would turn vector frames by the wrong amount.
        DrawVectorFrame(frame, float(xorigin), float(yorigin), x, y, xscale, yscale, angle, colour,
                        alpha);
        return true;
    }
    return DrawBitmapFrame(frame, x, y, xscale, yscale, Radians(angle), colour, alpha);
}

void CSprite::DrawRow(const int* frames, const float* xs, int count, float y, float xscale,
                      float yscale, float angle, uint32_t colour, float alpha) {
    // Other kinds go through Draw frame by frame, where skeletons and vector shapes are handled; a
    // sprite without frames returns from there at once.
    if (kind != kSpriteBitmap || frameCount <= 0) {
        for (int k = 0; k < count; ++k)
            Draw(frames[k], xs[k], y, xscale, yscale, angle, colour, alpha);
        return;
    }
    // Scale, angle and the culling switches are the same for the whole row, so these are worked
    // out once. Just the frame and its x differ inside the loop.
    const double e = CullExtent(xscale, yscale);
    const float radians = Radians(angle);
    const bool cull = !g_cullingSwitch && !Draw_Get3DMode();
    for (int k = 0; k < count; ++k) {
        // Opened per frame, as separate calls to Draw would do, so a row is profiled in the same
        // way.
        const SProfileSection profile(kSectionSpriteDraw);
        // Goes on to the next frame instead of ending the row: the positions need not be in order,
        // and a later one may be in view.
        if (cull && !Visible(xs[k], y, e, e)) continue;
        // The result is dropped, so a frame that fails is reported on the console and the rest of
        // the row is still drawn.
        DrawBitmapFrame(frames[k], xs[k], y, xscale, yscale, radians, colour, alpha);
    }
}

// Turns the wanted size into scales and uses the same drawing forms as Draw, without culling. A
// skeletal sprite draws nothing here.
void CSprite::DrawStretched(int frame, float x, float y, float w, float h, uint32_t colour,
                            float alpha) {
    const bool vector = kind == kSpriteVector && vector_;
    if (frameCount <= 0 || (kind != kSpriteBitmap && !vector)) return;
    // The sprite's own size is a divisor below, so zero must not get through. A wanted size of
    // zero or less draws nothing, so this form cannot mirror a frame.
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
    // A 32 pixel wide sprite stretched to 64 gets a scale of 64 / 32 = 2.
    const auto xs = static_cast<float>(static_cast<double>(w) / width);
    const auto ys = static_cast<float>(static_cast<double>(h) / height);
    // Stretching ignores the origin: the frame's top-left corner lands on (x, y).
    if (vector) {
        DrawVectorFrame(frame, 0, 0, x, y, xs, ys, 0, colour, alpha);
        return;
    }
    const int f = WrapFrame(frame);
    DrawFailed(hasEntries_ ? Texture_DrawPageExt(Entry(f), 0, 0, x, y, xs, ys, 0, colour, alpha)
                           : Texture_DrawExt(TextureId(f), 0, 0, x, y, xs, ys, 0, colour, alpha));
}

// Draws bitmap frames alone, without culling or rotation. The sprite's origin is not passed on, so
// it has no effect on where the part lands.
void CSprite::DrawPart(int frame, float left, float top, float w, float h, float x, float y,
                       float xscale, float yscale, uint32_t colour, float alpha) {
    if (frameCount <= 0 || kind != kSpriteBitmap) return;
    const int f = WrapFrame(frame);
    DrawFailed(hasEntries_ ? Texture_DrawPagePart(Entry(f), left, top, w, h, x, y, xscale, yscale,
                                                  0, colour, alpha)
                           : Texture_DrawPart(TextureId(f), left, top, w, h, x, y, xscale, yscale,
                                              0, colour, alpha));
}

void CSprite::DrawPos(int frame, float x1, float y1, float x2, float y2, float x3, float y3,
                      float x4, float y4, uint32_t colour, float alpha) {
    // There is no form of this for a bare texture id, so a sprite made from bitmaps needs its
    // local page entries from InitLocalTPE before it can be drawn by corners.
    if (frameCount <= 0 || kind != kSpriteBitmap || !hasEntries_) return;
    const int f = WrapFrame(frame);
    DrawFailed(Texture_DrawPagePos(Entry(f), x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha));
}

void CSprite::DrawGeneral(int frame, float left, float top, float w, float h, float x, float y,
                          float xscale, float yscale, float angle, uint32_t colour1,
                          uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha) {
    if (frameCount <= 0 || kind != kSpriteBitmap) return;
    // Each axis is tested with its own scaled radius: 23 at scales 2 and 1 reaches 46 across and
    // 23 down. Drawing to a surface skips the test, as in DrawSimple.
    if (!DrawingToSurface() && !g_cullingSwitch &&
        !Visible(x, y, std::fabs(static_cast<double>(boundingRadius) * xscale),
                 std::fabs(static_cast<double>(boundingRadius) * yscale)))
        return;
    const int f = WrapFrame(frame);
    // Both texture forms take radians. The origin is not passed on, so (x, y) places the part
    // without it.
    const float a = Radians(angle);
    DrawFailed(hasEntries_
                   ? Texture_DrawPageGeneral(Entry(f), left, top, w, h, x, y, xscale, yscale, a,
                                             colour1, colour2, colour3, colour4, alpha)
                   : Texture_DrawGeneral(TextureId(f), left, top, w, h, x, y, xscale, yscale, a,
                                         colour1, colour2, colour3, colour4, alpha));
}

// Nothing is culled here, since the copies spread over the area and the position of one says
// little about the others.
void CSprite::DrawTiled(int frame, float x, float y, float xscale, float yscale,
                        bool tileHorizontally, bool tileVertically, int areaLeft, int areaTop,
                        int areaWidth, int areaHeight, uint32_t colour, float alpha) {
    // A vector sprite without data or frames falls through to the next check, which returns.
    if (kind == kSpriteVector && vector_ && frameCount > 0) {
        DrawTiledVector(frame, x, y, xscale, yscale, tileHorizontally, tileVertically, areaLeft,
                        areaTop, areaWidth, areaHeight, colour, alpha);
        return;
    }
    if (frameCount <= 0 || kind != kSpriteBitmap) return;
    const int f = WrapFrame(frame);
    // Unlike DrawPart and DrawGeneral, tiling honours the origin, so it is handed down with the
    // position and scales.
    const float ox = static_cast<float>(xorigin), oy = static_cast<float>(yorigin);
    DrawFailed(hasEntries_ ? Texture_DrawPageTiled(Entry(f), ox, oy, x, y, xscale, yscale,
                                                   tileHorizontally, tileVertically, areaLeft,
                                                   areaTop, areaWidth, areaHeight, colour, alpha)
                           : Texture_DrawTiled(TextureId(f), ox, oy, x, y, xscale, yscale,
                                               tileHorizontally, tileVertically, areaLeft, areaTop,
                                               areaWidth, areaHeight, colour, alpha));
}
