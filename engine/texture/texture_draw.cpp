// The whole-image, part, general, position and tiled quad forms of texture ids and page
// entries; they keep no state of their own.
#include "engine/texture/texture_draw.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "engine/code/value_rules.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"

namespace {

// Below these angles (radians) a form draws axis-aligned corners.
constexpr float kExtThreshold = 0.001f;
// Ten times kExtThreshold: an angle of 0.005 is turned by Texture_DrawPart but drawn straight by
// Texture_DrawGeneral.
constexpr float kGeneralThreshold = 0.01f;

// Corner indices (top-left, top-right, bottom-right, bottom-left) of the six vertices.
constexpr int kQuadOrder[6] = {0, 1, 2, 2, 3, 0};
// Splits the quad from top-right to bottom-left, where kQuadOrder splits it from top-left to
// bottom-right.
constexpr int kPagePartOrder[6] = {0, 1, 3, 1, 2, 3};
// The same split as kPagePartOrder, with the first triangle starting at the bottom-left corner.
constexpr int kPageTiledOrder[6] = {3, 0, 1, 1, 2, 3};

// One quad before it becomes six vertices. The corners may be turned, but the texture part is
// always an upright rectangle, so two u and two v values serve the four corners. Colours are
// packed, with alpha in the top byte.
struct SQuad {
    STexturePoint corner[4];  // top-left, top-right, bottom-right, bottom-left
    float u0, v0, u1, v1;
    uint32_t colour[4];
};

// Writes exactly six vertices at v. The order picks a corner for each vertex, and us and vs follow
// the same corner numbering: corner 2, bottom-right, gets (u1, v1).
void FillQuad(SVertexPCT* v, const SQuad& q, const int order[6], bool cornerIds, float z) {
    const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        const uint32_t colour = cornerIds ? Texture_WithCornerId(q.colour[k], k) : q.colour[k];
        v[i] = {q.corner[k].x, q.corner[k].y, z, colour, us[k], vs[k]};
    }
}

bool WriteQuad(SDeviceTexture* t, const SQuad& q, const int order[6], bool cornerIds) {
    // Sprites drawn onto a surface skip the view's culling, so most of a room drawn there lies
    // outside it: such a quad is left out, as the device would drop it.
    if (GR_D3D_RenderTargetDepth() > 0) {
        const float xs[4] = {q.corner[0].x, q.corner[1].x, q.corner[2].x, q.corner[3].x};
        const float ys[4] = {q.corner[0].y, q.corner[1].y, q.corner[2].y, q.corner[3].y};
        // True, since a quad left out is no failure; false is kept for a reservation that gives no
        // vertices.
        if (GR_D3D_QuadOffTarget(xs, ys, Draw_GetDepth())) return true;
    }
    auto* v = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, t, kVertexPosColourUV, 6));
    if (!v) return false;
    // Corner ids need both the caller's wish and the draw state's switch.
    FillQuad(v, q, order, cornerIds && Draw_GetCornerIds(), Draw_GetDepth());
    return true;
}

// An unturned quad's sides.
struct SBox {
    float left, top, right, bottom;
};

// An unturned quad (top-left, top-right, bottom-right, bottom-left) as WriteQuad writes it with
// corner ids in kQuadOrder, or in kPagePartOrder where `partOrder`: its corners take two values
// on each axis, so the box test gives the quad test's answer. Inlined: left out of line, its
// call and its vertices built on the stack cost the page's draw more than the box test saves.
// `knownOn`: the caller has found the box on the surface by the device's test as it stands.
[[gnu::always_inline]] inline bool WriteBox(SDeviceTexture* t, SBox b, float u0, float v0, float u1,
                                            float v1, uint32_t colour, bool partOrder,
                                            bool knownOn = false) {
    const float z = Draw_GetDepth();
    if (!knownOn && GR_D3D_RenderTargetDepth() > 0 &&
        GR_D3D_BoxOffTarget(b.left, b.top, b.right, b.bottom, z))
        return true;
    auto* v = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, t, kVertexPosColourUV, 6));
    if (!v) return false;
    // Corner ids make the four colours differ, so one colour is not enough for the box.
    uint32_t c[4] = {colour, colour, colour, colour};
    if (Draw_GetCornerIds())
        for (int k = 0; k < 4; ++k)
            c[k] = Texture_WithCornerId(colour, k);
    if (!partOrder) {  // corners 0 1 2, 2 3 0
        Texture_FillBox(v, b.left, b.top, b.right, b.bottom, z, c, u0, v0, u1, v1);
        return true;
    }
    // corners 0 1 3, 1 2 3
    v[0] = {b.left, b.top, z, c[0], u0, v0};
    v[1] = {b.right, b.top, z, c[1], u1, v0};
    // Bottom-left is corner 3, so the third vertex takes c[3], and bottom-right below takes c[2].
    v[2] = {b.left, b.bottom, z, c[3], u0, v1};
    v[3] = v[1];
    v[4] = {b.right, b.bottom, z, c[2], u1, v1};
    v[5] = v[2];
    return true;
}

// Gives all four corners the same packed colour; ids are added later, in FillQuad.
void SetColour(SQuad& q, uint32_t colour) {
    std::fill(q.colour, q.colour + 4, colour);
}

// Corner offsets (left, top, right, bottom) about (x, y), rotated when the angle reaches the
// threshold.
void Corners(float x, float y, float l, float t, float r, float b, float angle, float threshold,
             STexturePoint c[4]) {
    // Below the threshold sine and cosine are left out, so the sides stay exactly upright and two
    // corners share each value.
    if (std::fabs(angle) < threshold) {
        c[0] = {x + l, y + t}, c[1] = {x + r, y + t}, c[2] = {x + r, y + b}, c[3] = {x + l, y + b};
        return;
    }
    // With y growing downwards, a positive angle turns counter-clockwise on the screen: a quarter
    // turn gives s = 1 and k = 0, and the offset (10, 0) lands at (x, y - 10), straight above.
    const float s = std::sin(angle), k = std::cos(angle);
    const float dx[4] = {l, r, r, l}, dy[4] = {t, t, b, b};
    for (int i = 0; i < 4; ++i)
        c[i] = {x + dx[i] * k + dy[i] * s, y - dx[i] * s + dy[i] * k};
}

// Full white under the draw state's alpha: an alpha byte of 128 gives 0x80FFFFFF.
uint32_t DrawAlphaWhite() {
    return static_cast<uint32_t>(Draw_GetAlphaByte()) << 24 | 0xFFFFFF;
}

// Turns 0..1 into 0..255 and clamps what lies outside. Alpha 0.5 is 127.5, which gives 127 when
// cut off and 128 when rounded.
uint32_t AlphaByte(float alpha, bool rounded) {
    const float a = alpha * 255.0f;
    if (a >= 255) return 255;
    // Written as a negated test so that NaN ends here as 0; converting it to an integer would be
    // undefined.
    if (!(a > 0)) return 0;
    return static_cast<uint32_t>(rounded ? a + 0.5f : a);
}

// Swaps the lowest and the third byte and puts alpha on top: 0x0000FF with alpha 255 becomes
// 0xFFFF0000. Anything in the top byte of the given colour is dropped.
uint32_t Pack(uint32_t colour, uint32_t alphaByte) {
    return alphaByte << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// Null for a null entry as well as for a texture that Texture_Entry does not give, so callers test
// one result.
STextureEntry* PageTexture(TexturePageEntry* e) {
    return e ? Texture_Entry(e->texture) : nullptr;
}

// Fills only the texture coordinates; corners and colours stay the caller's work. With texelWidth
// 1/256, a source 64 wide at 32 runs from 0.125 to 0.375.
void PageUVs(const TexturePageEntry& e, const STextureEntry& t, SQuad& q) {
    q.u0 = static_cast<float>(e.sourceX) * t.texelWidth;
    q.v0 = static_cast<float>(e.sourceY) * t.texelHeight;
    q.u1 = static_cast<float>(e.sourceX + e.sourceWidth) * t.texelWidth;
    q.v1 = static_cast<float>(e.sourceY + e.sourceHeight) * t.texelHeight;
}

// The rectangle is in texture pixels and is not clipped to the texture.
void TextureUVs(const STextureEntry& t, float left, float top, float width, float height,
                SQuad& q) {
    q.u0 = left * t.texelWidth, q.v0 = top * t.texelHeight;
    q.u1 = (left + width) * t.texelWidth, q.v1 = (top + height) * t.texelHeight;
}

// Changes the entry itself, so the size of 1 stays for later draws. Texture_DrawPagePart does not
// come through here and deals with a zero size on its own.
void MendZeroTarget(TexturePageEntry* e) {
    if (e->targetWidth == 0) e->targetWidth = 1;
    if (e->targetHeight == 0) e->targetHeight = 1;
}

// A part of the untrimmed image cut to the stored pixels: where the quad starts, its size
// and where it starts inside the stored rectangle.
struct SPagePart {
    float x, y, width, height, startX, startY;
};

SPagePart ClipPagePart(const TexturePageEntry& e, float left, float top, float width, float height,
                       float x, float y, float xScale, float yScale, float angle) {
    // No turn (+0, whose sine and cosine are 0 and 1 exactly) asks neither.
    const bool none = std::bit_cast<uint32_t>(angle) == 0;
    const float s = none ? 0.0f : std::sin(angle), k = none ? 1.0f : std::cos(angle);
    // The start is counted from the stored pixels' edge: left 15 with targetX 10 starts 5 pixels
    // inside them. It is negative when the part begins in the trimmed margin, which the two cuts
    // below put right.
    SPagePart p{x, y, width, height, left - e.targetX, top - e.targetY};
    // The part begins left of the stored pixels, so the missing strip is cut off. With targetX 10,
    // left 4 and width 20, d is 6: the width becomes 14 and the start 0.
    if (e.targetX > left) {
        const float d = e.targetX - left;
        p.width -= d;
        p.startX = 0;
        // The start moves by the strip's width along the part's own turned horizontal axis, in
        // whole pixels: unturned at scale 1.5, a strip of 6 moves x by 9 and leaves y alone.
        p.x += std::trunc(d * k * xScale);
        p.y -= std::trunc(d * s * yScale);
    }
    if (e.targetY > top) {
        const float d = e.targetY - top;
        p.height -= d;
        p.startY = 0;
        // The part's own vertical axis leans by the angle, so cutting rows off the top moves x as
        // well as y.
        p.x += std::trunc(d * s * xScale);
        p.y += std::trunc(d * k * yScale);
    }
    p.width = std::min(p.width, static_cast<float>(e.targetWidth));
    p.height = std::min(p.height, static_cast<float>(e.targetHeight));
    return p;
}

// First tile position of a tiled texture along one axis.
int64_t TileStart(float position, int step, bool tiled, int regionStart) {
    // Untiled, the rounded position is the answer. Tiled, the step must be above 0, which
    // Texture_DrawTiled checks first.
    const int64_t p = Real_ToInt64(Real_RoundHalfEven(position));
    if (!tiled) return p;
    int64_t c = p % step;  // the sign of p
    // Brings the start into the range above -step up to 0: position 70 with step 32 leaves 6,
    // which becomes -26.
    if (c > 0) c -= step;
    // Skips whole tiles that end before the region. From -26 with step 32 and a region starting at
    // 100, (94 + 31) / 32 = 3 steps lead to 70, whose tile reaches 102.
    if (regionStart > c + step) c += (regionStart - c - step + step - 1) / step * step;
    return c;
}

}  // namespace

uint32_t Texture_WithCornerId(uint32_t colour, int corner) {
    // The id sits in the lowest bit of the first and the third byte, so either channel changes by
    // at most 1. The corner must be 0 to 3, since it indexes the table unchecked.
    static const uint32_t kCodes[4] = {0x000000, 0x000001, 0x010000, 0x010001};
    return (colour & ~0x010001u) | kCodes[corner];
}

uint32_t Texture_PackColour(uint32_t colour, float alpha) {
    return Pack(colour, AlphaByte(alpha, false));
}

uint32_t Texture_PackColourRounded(uint32_t colour, float alpha) {
    return Pack(colour, AlphaByte(alpha, true));
}

// The colours are written as given, without corner ids; a caller that wants ids puts them in
// first, as Texture_DrawPageGeneral does.
bool Texture_WriteQuad(SDeviceTexture* texture, const STexturePoint corners[4], float u0, float v0,
                       float u1, float v1, const uint32_t colours[4]) {
    SQuad q{{corners[0], corners[1], corners[2], corners[3]}, u0, v0, u1, v1,
            {colours[0], colours[1], colours[2], colours[3]}};
    return WriteQuad(texture, q, kQuadOrder, false);
}

bool Texture_Draw(int id, float x, float y) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    SQuad q;
    // The position is the image's top-left corner; no origin and no scale apply here.
    Corners(x, y, 0, 0, t->width, t->height, 0, kExtThreshold, q.corner);
    TextureUVs(*t, 0, 0, t->width, t->height, q);
    SetColour(q, DrawAlphaWhite());
    return WriteQuad(t->deviceTexture, q, kQuadOrder, true);
}

// The sides are offsets from a draw position still to come, so one reading serves draws at many
// places while the entry and its texture stay the same. On false, *out is untouched.
bool Texture_ReadPageQuad(TexturePageEntry* e, STexturePageQuad* out) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    // Must come before the sides are worked out, or a zero target size would give a box without
    // area.
    MendZeroTarget(e);
    SQuad q;
    PageUVs(*e, *t, q);
    *out = {t->deviceTexture,
            static_cast<float>(e->targetX),
            static_cast<float>(e->targetY),
            static_cast<float>(e->targetX + e->targetWidth),
            static_cast<float>(e->targetY + e->targetHeight),
            q.u0,
            q.v0,
            q.u1,
            q.v1};
    return true;
}

bool Texture_DrawPageQuad(const STexturePageQuad& q, float x, float y) {
    // The room's plain sprites come this way: written without the quad's general form.
    return WriteBox(q.texture, SBox{x + q.left, y + q.top, x + q.right, y + q.bottom}, q.u0, q.v0,
                    q.u1, q.v1, DrawAlphaWhite(), false);
}

// Draws the same box without asking whether it lies on the surface. The caller must have asked for
// this position and the current depth; a box outside would otherwise still take six vertices.
bool Texture_DrawPageQuadOnAnew(const STexturePageQuad& q, float x, float y) {
    return WriteBox(q.texture, SBox{x + q.left, y + q.top, x + q.right, y + q.bottom}, q.u0, q.v0,
                    q.u1, q.v1, DrawAlphaWhite(), false, true);
}

// Reads the entry anew at each call; a caller drawing one entry often can keep the quad and use
// Texture_DrawPageQuad.
bool Texture_DrawPage(TexturePageEntry* e, float x, float y) {
    STexturePageQuad q;
    return Texture_ReadPageQuad(e, &q) && Texture_DrawPageQuad(q, x, y);
}

bool Texture_PageOffTarget(TexturePageEntry* e, float x, float y) {
    // A page without its texture is the draw's failure to report.
    STexturePageQuad q;
    // Off a surface the answer is false without a look at the entry, matching WriteBox, which
    // tests only while a surface is the target.
    if (GR_D3D_RenderTargetDepth() <= 0 || !Texture_ReadPageQuad(e, &q)) return false;
    // The corners Texture_DrawPageQuad gives: two values on each axis.
    return GR_D3D_BoxOffTarget(x + q.left, y + q.top, x + q.right, y + q.bottom, Draw_GetDepth());
}

bool Texture_DrawExt(int id, float xOrigin, float yOrigin, float x, float y, float xScale,
                     float yScale, float angle, uint32_t colour, float alpha) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    // A texture without a size is taken as 8 by 8 with texels of 1/8, so its coordinates run from
    // 0 to 1. The change stays on the texture's entry for later draws.
    if (t->width == 0 || t->height == 0) {
        t->width = t->height = 8;
        t->texelWidth = t->texelHeight = 0.125f;
    }
    // The offsets put the origin on (x, y), which is also the point turned about: origin 16 at
    // scale 2 gives a left side of -32. A negative scale mirrors the image, since left and right
    // change places.
    const float l = -xScale * xOrigin, tp = -yScale * yOrigin;
    SQuad q;
    Corners(x, y, l, tp, l + xScale * t->width, tp + yScale * t->height, angle, kExtThreshold,
            q.corner);
    TextureUVs(*t, 0, 0, t->width, t->height, q);
    SetColour(q, Texture_PackColour(colour, alpha));
    return WriteQuad(t->deviceTexture, q, kQuadOrder, false);
}

bool Texture_DrawPageExt(TexturePageEntry* e, float xOrigin, float yOrigin, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    MendZeroTarget(e);
    // The origin is measured in the untrimmed image, where the stored pixels begin at targetX.
    // Origin 16, targetX 4 and scale 2 give a left side of -24, and a target width of 10 puts the
    // right side at -4.
    const float l = -xScale * (xOrigin - e->targetX), tp = -yScale * (yOrigin - e->targetY);
    const float r = l + xScale * e->targetWidth, b = tp + yScale * e->targetHeight;
    SQuad q;
    PageUVs(*e, *t, q);
    const uint32_t packed = Texture_PackColour(colour, alpha);
    // Unturned, the corners Corners gives take two values on each axis: a box (sprites and
    // sprite fonts' glyphs mostly come this way).
    if (std::fabs(angle) < kExtThreshold)
        return WriteBox(t->deviceTexture, SBox{x + l, y + tp, x + r, y + b}, q.u0, q.v0, q.u1, q.v1,
                        packed, false);
    Corners(x, y, l, tp, r, b, angle, kExtThreshold, q.corner);
    SetColour(q, packed);
    return WriteQuad(t->deviceTexture, q, kQuadOrder, true);
}

bool Texture_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                      float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    SQuad q;
    // The part's own top-left corner lies at (x, y) and is the point it turns about.
    Corners(x, y, 0, 0, width * xScale, height * yScale, angle, kExtThreshold, q.corner);
    TextureUVs(*t, left, top, width, height, q);
    SetColour(q, Texture_PackColour(colour, alpha));
    return WriteQuad(t->deviceTexture, q, kQuadOrder, false);
}

bool Texture_DrawPagePart(TexturePageEntry* e, float left, float top, float width, float height,
                          float x, float y, float xScale, float yScale, float angle,
                          uint32_t colour, float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    // The part is given in untrimmed pixels, so it is first cut to what the page stores; p.x and
    // p.y may differ from x and y after that.
    const SPagePart p = ClipPagePart(*e, left, top, width, height, x, y, xScale, yScale, angle);
    SQuad q;
    // A zero target size leaves a quad of no size: its ratio is taken as 0, not infinite, so
    // that its texture coordinates stay numbers.
    const auto ratio = [](int source, int target) {
        return target == 0 ? 0.0f : static_cast<float>(source) / static_cast<float>(target);
    };
    // Source pixels for each target pixel: a source of 32 stored for a target of 64 gives 0.5, so
    // a part starting 10 target pixels in starts 5 source pixels in.
    const float rx = ratio(e->sourceWidth, e->targetWidth);
    const float ry = ratio(e->sourceHeight, e->targetHeight);
    q.u0 = (e->sourceX + rx * p.startX) * t->texelWidth;
    q.v0 = (e->sourceY + ry * p.startY) * t->texelHeight;
    q.u1 = (e->sourceX + rx * p.startX + rx * p.width) * t->texelWidth;
    q.v1 = (e->sourceY + ry * p.startY + ry * p.height) * t->texelHeight;
    const uint32_t packed = Texture_PackColour(colour, alpha);
    const float right = p.width * xScale, bottom = p.height * yScale;
    if (std::fabs(angle) < kExtThreshold) {
        // The corners Corners gives below the threshold (+ 0 kept: it makes a -0 side +0).
        const SBox b{p.x + 0.0f, p.y + 0.0f, p.x + right, p.y + bottom};
        return WriteBox(t->deviceTexture, b, q.u0, q.v0, q.u1, q.v1, packed, true);
    }
    Corners(p.x, p.y, 0, 0, right, bottom, angle, kExtThreshold, q.corner);
    SetColour(q, packed);
    // The same vertex order as the unturned box above, so a part is split the same way whatever
    // its angle.
    return WriteQuad(t->deviceTexture, q, kPagePartOrder, true);
}

bool Texture_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    SQuad q;
    // The wider threshold applies here, so small angles that Texture_DrawPart would turn are drawn
    // upright.
    Corners(x, y, 0, 0, width * xScale, height * yScale, angle, kGeneralThreshold, q.corner);
    TextureUVs(*t, left, top, width, height, q);
    // One alpha serves all four corners, while each corner keeps its own colour.
    const uint32_t a = AlphaByte(alpha, false);
    const uint32_t colours[4] = {colour1, colour2, colour3, colour4};
    for (int i = 0; i < 4; ++i)
        q.colour[i] = Pack(colours[i], a);
    return WriteQuad(t->deviceTexture, q, kQuadOrder, false);
}

bool Texture_DrawPageGeneral(TexturePageEntry* e, float left, float top, float width, float height,
                             float x, float y, float xScale, float yScale, float angle,
                             uint32_t colour1, uint32_t colour2, uint32_t colour3, uint32_t colour4,
                             float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    const SPagePart p = ClipPagePart(*e, left, top, width, height, x, y, xScale, yScale, angle);
    STexturePoint c[4];
    Corners(p.x, p.y, 0, 0, p.width * xScale, p.height * yScale, angle, kGeneralThreshold, c);
    const float u0 = (e->sourceX + p.startX) * t->texelWidth;
    const float v0 = (e->sourceY + p.startY) * t->texelHeight;
    const float u1 = (e->sourceX + p.startX + p.width) * t->texelWidth;
    const float v1 = (e->sourceY + p.startY + p.height) * t->texelHeight;
    // Rounded, where Texture_DrawGeneral cuts off: alpha 0.5 gives 128 here and 127 there.
    const uint32_t a = AlphaByte(alpha, true);
    const uint32_t given[4] = {colour1, colour2, colour3, colour4};
    const bool ids = Draw_GetCornerIds();
    uint32_t colours[4];
    // The ids go in here, because Texture_WriteQuad adds none.
    for (int i = 0; i < 4; ++i)
        colours[i] = ids ? Texture_WithCornerId(Pack(given[i], a), i) : Pack(given[i], a);
    return Texture_WriteQuad(t->deviceTexture, c, u0, v0, u1, v1, colours);
}

// The corners come from the caller as top-left, top-right, bottom-right, bottom-left, and the
// whole source rectangle is stretched over them. The entry's target offsets and size play no part.
bool Texture_DrawPagePos(TexturePageEntry* e, float x1, float y1, float x2, float y2, float x3,
                         float y3, float x4, float y4, uint32_t colour, float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    SQuad q{{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, 0, 0, 0, 0, {}};
    PageUVs(*e, *t, q);
    SetColour(q, Texture_PackColour(colour, alpha));
    return WriteQuad(t->deviceTexture, q, kQuadOrder, true);
}

bool Texture_DrawTiled(int id, float xOrigin, float yOrigin, float x, float y, float xScale,
                       float yScale, bool tileHorizontally, bool tileVertically, int regionLeft,
                       int regionTop, int regionWidth, int regionHeight, uint32_t colour,
                       float alpha) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    // The step between tiles is a whole number, while the sides below keep their fractions, so
    // scaled tiles need not meet exactly.
    const int tileW = Real_ToInt32(static_cast<double>(t->width * xScale));
    const int tileH = Real_ToInt32(static_cast<double>(t->height * yScale));
    // A step of 0 would never end the loops below, and TileStart divides by it.
    if (tileW <= 0 || tileH <= 0) return false;
    const float l = -xScale * xOrigin, r = l + t->width * xScale;
    const float tp = -yScale * yOrigin, b = tp + t->height * yScale;
    const float u1 = t->width * t->texelWidth, v1 = t->height * t->texelHeight;
    // This form rounds alpha; the page form of tiling cuts it off.
    const uint32_t c = Texture_PackColourRounded(colour, alpha);
    // Worked out once, since every column starts at the same row.
    const int64_t rowStart = TileStart(y, tileH, tileVertically, regionTop);
    // Added in 64 bits, so that a region near the limit of int does not overflow.
    const int64_t right = int64_t{regionLeft} + regionWidth,
                  bottom = int64_t{regionTop} + regionHeight;
    const float z = Draw_GetDepth();
    bool drew = false;
    for (int64_t col = TileStart(x, tileW, tileHorizontally, regionLeft); col < right;
         col += tileW) {
        for (int64_t row = rowStart; row < bottom; row += tileH) {
            // Each tile is a fan of its own, so each is a draw call of its own.
            auto* v = static_cast<SVertexPCT*>(
                GR_D3D_ReserveVertices(kPrimTriangleFan, t->deviceTexture, kVertexPosColourUV, 4));
            // Tiles already written stay, so a failure after the first one still answers true.
            if (!v) return drew;
            const float cx = static_cast<float>(col), ry = static_cast<float>(row);
            v[0] = {cx + l, ry + tp, z, c, 0, 0};
            v[1] = {cx + r, ry + tp, z, c, u1, 0};
            v[2] = {cx + r, ry + b, z, c, u1, v1};
            v[3] = {cx + l, ry + b, z, c, 0, v1};
            drew = true;
            // Without vertical tiling a column has one tile, at the rounded position.
            if (!tileVertically) break;
        }
        if (!tileHorizontally) break;
    }
    // False also when the first tile already starts at or past the region's right or bottom edge,
    // so nothing was drawn.
    return drew;
}

bool Texture_DrawPageTiled(TexturePageEntry* e, float xOrigin, float yOrigin, float x, float y,
                           float xScale, float yScale, bool tileHorizontally, bool tileVertically,
                           int, int, int, int, uint32_t colour, float alpha) {
    // Refuses negative scales too, so a mirrored page is not drawn by this form even when it tiles
    // in neither direction.
    if (xScale < 0.0001f || yScale < 0.0001f) return false;
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    if (!tileHorizontally && !tileVertically)
        return Texture_DrawPageExt(e, xOrigin, yOrigin, x, y, xScale, yScale, 0, colour, alpha);
    Draw_UpdateClipRect();
    // The four region arguments are left unnamed and unused; the device's cull rectangle says
    // which area the tiles cover.
    const SIntRect region = GR_D3D_GetCullRect();
    // Tiles step by the untrimmed size while each quad has the target size, so trimmed edges stay
    // as gaps: an original width of 32 with a target of 20 steps 32 and draws 20.
    const float w = e->originalWidth * xScale, h = e->originalHeight * yScale;
    if (!(w > 0) || !(h > 0)) return false;  // no step to tile by
    int64_t columns = 1, rows = 1;
    if (tileHorizontally) {
        // Keeps the tiling in phase with x but starts it before the region. With left 0 and w 32,
        // x = 70 leaves 6 and starts at -26; x = -5 starts at -37. The start is less than two
        // steps before the edge.
        x = region.left + std::fmod(x - region.left, w) - w;
        // The 2 makes up for that early start, so the columns still reach the right edge.
        columns = Real_ToInt64((static_cast<float>(region.right - region.left) + w - 1) / w + 2);
    }
    if (tileVertically) {
        y = region.top + std::fmod(y - region.top, h) - h;
        rows = Real_ToInt64((static_cast<float>(region.bottom - region.top) + h - 1) / h + 2);
    }
    // Counts beyond 32 bits come only from absurd scales; their products would overflow.
    if (columns <= 0 || rows <= 0 || columns > INT32_MAX || rows > INT32_MAX) return false;
    // Reserve in blocks of whole rows that fit one reservation; a row too long for one block
    // is split into blocks of as many quads as fit.
    const int64_t maxVertices = GR_D3D_MaxBatchVertices();
    int64_t remaining = columns * rows, blockQuads = remaining;
    if (remaining > maxVertices / 6) {
        // If a reservation held 6000 vertices, 30 columns by 50 rows would be too many: 6000 / 180
        // gives 33 rows or 990 quads for the first block, and the second takes the remaining 510.
        const int64_t rowsPerBlock = maxVertices / (columns * 6);
        blockQuads = rowsPerBlock >= 1 ? rowsPerBlock * columns : maxVertices / 6;
    }
    const bool ids = Draw_GetCornerIds();
    const float z = Draw_GetDepth();
    SQuad q;
    PageUVs(*e, *t, q);
    SetColour(q, Texture_PackColour(colour, alpha));
    // Unlike the step, the quad's size comes from the target rectangle; its offset is added to
    // left and top below.
    const float qw = e->targetWidth * xScale, qh = e->targetHeight * yScale;
    SVertexPCT* v = nullptr;
    int64_t leftInBlock = 0;
    float top = y + e->targetY * yScale;
    for (int64_t row = 0; row < rows; ++row, top += h) {
        float left = x + e->targetX * xScale;
        for (int64_t col = 0; col < columns; ++col, left += w) {
            if (leftInBlock == 0) {
                // The last block asks for just the quads still to come, so that no reserved vertex
                // is left unwritten.
                leftInBlock = std::min(blockQuads, remaining);
                v = static_cast<SVertexPCT*>(
                    GR_D3D_ReserveVertices(kPrimTriangleList, t->deviceTexture, kVertexPosColourUV,
                                           static_cast<int>(leftInBlock * 6)));
                // False even when earlier blocks were filled, unlike Texture_DrawTiled, which
                // answers true once a tile is written.
                if (!v) return false;
            }
            q.corner[0] = {left, top}, q.corner[1] = {left + qw, top};
            q.corner[2] = {left + qw, top + qh}, q.corner[3] = {left, top + qh};
            FillQuad(v, q, kPageTiledOrder, ids, z);
            v += 6;
            // Both counts fall with each quad: leftInBlock keeps v within its reservation, and
            // remaining sizes the next one.
            --leftInBlock;
            --remaining;
        }
    }
    return true;
}
