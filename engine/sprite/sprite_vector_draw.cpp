// Drawing vector sprite frames through the vertex batcher: placed shapes with solid, gradient
// and bitmap fills, outlines, an optional fading fringe, and masks kept in the stencil.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/window_state.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_vector.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"

namespace {

// Turns one frame of a vector sprite into triangles for the vertex batcher. DrawVectorFrame builds
// the frame's world matrix and walks the placed instances in order; DrawVectorInstance hands the
// fill and the outline of a mesh to DrawMeshPart, which writes the vertices. An instance with a
// clipDepth above 0 is a mask: it is drawn into the stencil only, and later shapes pass where the
// stencil count equals the number of active masks. State changes made while drawing go through
// SetState and SetAddress, which flush the batch first, and DrawVectorFrame puts the caller's
// states back at the end.
constexpr float kTwips = 0.05f;
// Mesh indices are 16-bit and reach 65535 at most, so cutting a longer vertex list here loses no
// vertex a triangle could name.
constexpr size_t kMaxVertices = 65536;

// Render-state cache indices and sampler kinds the masks and fills change.
enum : int {
    kCacheZWrite = 4,
    kCacheColourWrite = 24,
    kCacheStencilEnable = 25,
    kCacheStencilPass = 28,
    kCacheStencilFunc = 29,
    kCacheStencilRef = 30,
};
constexpr int kSamplerAddressU = 2, kSamplerAddressV = 3;
constexpr int32_t kAddressWrap = 0, kAddressClamp = 1;
constexpr int32_t kStencilKeep = 1, kStencilIncrement = 7, kStencilDecrement = 8;
constexpr int32_t kCompareEqual = 3, kCompareAlways = 8;

struct SChannels {
    int c[4];  // red, green, blue, alpha
};

// The channel order matches multiply, add and fringeAdd of an instance, so one loop index serves
// all of them.
SChannels Split(uint32_t argb) {
    return {{int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24)}};
}

// The instance's added colour can push a channel outside a byte, so each is clamped before
// packing: 300 becomes 255 and -20 becomes 0. Unclamped, the excess bits would spill into the
// neighbouring channel.
uint32_t Join(const int c[4]) {
    auto clamp = [](int v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return clamp(c[3]) << 24 | clamp(c[0]) << 16 | clamp(c[1]) << 8 | clamp(c[2]);
}

void SetState(int index, int32_t value) {
    // An unchanged value returns before the flush, which keeps successive shapes with the same
    // states in one batch.
    if (RenderStateCache().GetRender(index) == value) return;
    GR_D3D_FlushBatch();  // what was batched keeps the states it was made under
    RenderStateCache().SetRender(index, value);
}

void SetAddress(int32_t mode) {
    // Both axes are set together, so one flush covers the pair, and it is skipped only when both
    // already match.
    if (RenderStateCache().GetSampler(0, kSamplerAddressU) == mode &&
        RenderStateCache().GetSampler(0, kSamplerAddressV) == mode)
        return;
    GR_D3D_FlushBatch();
    RenderStateCache().SetSampler(0, kSamplerAddressU, mode);
    RenderStateCache().SetSampler(0, kSamplerAddressV, mode);
}

struct SPoint {
    float x, y;
};

// Points are row vectors with z taken as 0, so the translation is read from m[12] and m[13].
SPoint Apply(const SMatrix& m, float x, float y) {
    return {x * m.m[0] + y * m.m[4] + m.m[12], x * m.m[1] + y * m.m[5] + m.m[13]};
}

// Unlike SMatrix, the translation here sits at the end of each row of three, in a[2] and a[5].
SPoint Affine(const float a[6], float x, float y) {
    return {a[0] * x + a[1] * y + a[2], a[3] * x + a[4] * y + a[5]};
}

struct SDrawContext {
    const SVectorData* data;
    SChannels tint, fringeTint;
    float fringeScale = 1;
};

// What every shape of a frame is drawn under: the frame's world matrix and packed colour.
struct SFrameContext {
    const SVectorData* data;
    SMatrix world;
    uint32_t colour;
};

// One fill or outline: its triangles and, with a fringe scale, its fading edge.
struct SPart {
    const std::vector<float>* vertices;
    const std::vector<uint16_t>* triangles;
    const std::vector<uint16_t>* fringe;
    const std::vector<float>* fringeOffsets;
};

// Works out an inner and an outer colour, picks the texture, gathers all corners in a local list
// and only then reserves batcher space for exactly that many. Each early return comes before any
// vertex is written, so a part is drawn whole or not at all. A null fill means an outline in the
// solid colour.
void DrawMeshPart(const SPart& part, const SMatrix& m, const SVectorFill* fill, uint32_t solid,
                  const SVectorInstance& in, const SDrawContext& ctx, bool antialias) {
    const std::vector<float>& v = *part.vertices;
    // An unpaired last float is ignored: 7 floats give 3 vertices.
    const size_t count = std::min(v.size() / 2, kMaxVertices);
    if (count == 0 || part.triangles->empty()) return;
    // Colours: a solid fill is tinted and transformed; a textured one takes its colours from
    // the texture, modulated by the tint.
    const SChannels fillColour = Split(solid);
    int inner[4], outer[4];
    const bool textured = fill && fill->kind != 1;
    for (int c = 0; c < 4; ++c) {
        // Inside this loop m is the channel's multiplier and hides the matrix parameter of the
        // same name.
        const int m = in.multiply[c];
        if (textured) {
            // 256 stands for a factor of 1, so a tint of 255 with a multiplier of 128 gives 255 *
            // 128 / 256 = 127 before the addition.
            inner[c] = ctx.tint.c[c] * m / 256 + in.add[c];
            outer[c] = ctx.fringeTint.c[c] * m / 256 + in.fringeAdd[c];
        } else {
            // Each division truncates, so the order of steps matters to the exact result: fill 255
            // under tint 255 gives 65025 / 256 = 254, which a multiplier of 256 then leaves at
            // 254.
            inner[c] = ((fillColour.c[c] * ctx.tint.c[c]) / 256 * m) / 256 + in.add[c];
            outer[c] = ((fillColour.c[c] * ctx.fringeTint.c[c]) / 256 * m) / 256 + in.fringeAdd[c];
        }
    }
    const uint32_t innerColour = Join(inner), outerColour = Join(outer);

    SDeviceTexture* texture = nullptr;
    float texScaleX = 1, texScaleY = 1;
    bool gradient = false;
    if (fill && fill->kind == 2) {
        texture = Texture_GetDeviceTexture(fill->texture);
        if (!texture) return;
        gradient = true;
        // The address mode is set before the vertices are reserved, because a change flushes what
        // is already batched. Clamping holds the texture's edge colour beyond the gradient's
        // range.
        SetAddress(kAddressClamp);
    } else if (fill && fill->kind == 3) {
        const auto& items = ctx.data->items;
        if (fill->bitmapItem < 0 || size_t(fill->bitmapItem) >= items.size()) return;
        const SVectorItem& bitmap = items[size_t(fill->bitmapItem)];
        texture = Texture_GetDeviceTexture(bitmap.texture);
        if (!texture || bitmap.width <= 0 || bitmap.height <= 0) return;
        // The fill matrix yields bitmap pixels, and these factors bring them to the 0 to 1 range:
        // pixel 16 of a 64 pixel wide bitmap becomes 0.25.
        texScaleX = 1.0f / float(bitmap.width);
        texScaleY = 1.0f / float(bitmap.height);
        SetAddress(fill->fillType == 0 || fill->fillType == 2 ? kAddressWrap : kAddressClamp);
    }
    // Texture coordinates from the shape's own coordinates.
    auto uv = [&](float x, float y, float* u, float* w) {
        // Reached only when a texture was found, which requires a non-null fill. Gradient space
        // runs from -16384 to 16384, which the division and offset map to 0 and 1.
        const SPoint p = Affine(fill->matrix, x, y);
        if (gradient) {
            *u = p.x / 32768.0f + 0.5f;
            *w = p.y / 32768.0f + 0.5f;
        } else {
            *u = p.x * texScaleX;
            *w = p.y * texScaleY;
        }
    };
    const float z = Draw_GetDepth();
    struct SCorner {
        float x, y, sx, sy;  // placed, then in shape coordinates
        uint32_t colour;
    };
    std::vector<SCorner> corners;
    auto base = [&](size_t i) {
        // The untransformed position is kept beside the placed one, since texture coordinates are
        // computed from shape coordinates.
        const SPoint p = Apply(m, v[2 * i], v[2 * i + 1]);
        return SCorner{p.x, p.y, v[2 * i], v[2 * i + 1], innerColour};
    };
    auto edge = [&](size_t i) {
        const std::vector<float>& o = *part.fringeOffsets;
        // A vertex without a stored offset pair gets 0, so its fringe corner falls on the vertex
        // itself.
        const float ox = 2 * i + 1 < o.size() ? o[2 * i] * ctx.fringeScale : 0;
        const float oy = 2 * i + 1 < o.size() ? o[2 * i + 1] * ctx.fringeScale : 0;
        SCorner c = base(i);
        // The offset is a direction, so only the matrix's linear part applies; the translation is
        // already in the corner from base.
        c.x += ox * m.m[0] + oy * m.m[4];
        c.y += ox * m.m[1] + oy * m.m[5];
        // Moving the shape coordinates as well lets a texture or gradient carry on across the
        // fringe instead of stretching.
        c.sx += ox;
        c.sy += oy;
        c.colour = outerColour;
        return c;
    };
    // A triangle naming a vertex beyond the cut leaves the part undrawn.
    if (!std::all_of(part.triangles->begin(), part.triangles->end(),
                     [count](uint16_t i) { return i < count; }))
        return;
    // One or two leftover indices at the end form no triangle and are dropped.
    for (size_t t = 0; t + 2 < part.triangles->size(); t += 3)
        for (int k = 0; k < 3; ++k)
            corners.push_back(base((*part.triangles)[t + size_t(k)]));
    if (antialias && !part.fringeOffsets->empty())
        for (size_t f = 0; f + 1 < part.fringe->size(); f += 2) {
            const size_t i = (*part.fringe)[f], j = (*part.fringe)[f + 1];
            // A bad index here costs only this one edge, whereas a bad triangle index above drops
            // the whole part.
            if (i >= count || j >= count) continue;
            const SCorner bi = base(i), bj = base(j), ei = edge(i), ej = edge(j);
            // Two triangles form the strip between the edge i-j and its displaced copy; the colour
            // runs from inner at the edge to outer at the far side.
            corners.insert(corners.end(), {bi, bj, ei, ei, bj, ej});
        }
    if (corners.empty()) return;
    const int n = static_cast<int>(corners.size());
    if (texture) {
        auto* out = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimTriangleList, texture, kVertexPosColourUV, n));
        if (!out) return;
        for (int i = 0; i < n; ++i) {
            const SCorner& c = corners[size_t(i)];
            out[i] = {c.x, c.y, z, c.colour, 0, 0};
            uv(c.sx, c.sy, &out[i].u, &out[i].v);
        }
    } else {
        auto* out = static_cast<SVertexPC*>(
            GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColour, n));
        if (!out) return;
        for (int i = 0; i < n; ++i) {
            const SCorner& c = corners[size_t(i)];
            out[i] = {c.x, c.y, z, c.colour};
        }
    }
}

// The pixels one shape unit covers on the screen, halved; its reciprocal scales the fringe.
float FringeScale(const SMatrix& m) {
    // Fringe offsets are in shape units, so the scale has to undo the placement, the view and the
    // projection for the fringe to keep its width on screen.
    SMatrix view, projection, vp, full;
    GR_D3D_GetMatrix(kMatrixView, view);
    GR_D3D_GetMatrix(kMatrixProjection, projection);
    Matrix_Multiply(vp, view, projection);
    Matrix_Multiply(full, m, vp);
    int width, height;
    GR_D3D_GetScreenSize(width, height);
    // Clip space spans 2 units across the screen, so half the size converts it to pixels.
    const float hw = float(width) / 2, hh = float(height) / 2;
    // lx and ly are the on-screen lengths of the shape's unit x and y axes. The longer one
    // decides: lengths of 0.5 and 0.25 give 0.5 / 2 = 0.25, hence a scale of 4 times the antialias
    // level. A collapsed matrix with length 0 uses 1 rather than dividing by zero.
    const float lx = std::hypot(full.m[0] * hw, full.m[1] * hh);
    const float ly = std::hypot(full.m[4] * hw, full.m[5] * hh);
    const float length = std::max(lx, ly) / 2;
    return Draw_GetVectorAntialiasLevel() * (length == 0 ? 1.0f : 1.0f / length);
}

// Draws a mask's shape into the stencil only, counting up or down.
void DrawMask(const SVectorInstance& mask, const SFrameContext& frame, int32_t operation) {
    // The test has to pass whatever the stencil holds, or a mask would be counted only where
    // earlier masks left a matching value.
    SetState(kCacheStencilFunc, kCompareAlways);
    SetState(kCacheStencilPass, operation);
    SetState(kCacheColourWrite, 0);
    SetState(kCacheZWrite, 0);
    // The fringe is left out so that only the shape itself is counted. Drawing the same instance
    // again with the same world matrix and the opposite operation takes back what it added.
    CSprite::DrawVectorInstance(*frame.data, mask, frame.world, frame.colour, false);
}

// After the stack changed: shapes draw where every active mask covers them.
void UseMasks(size_t depth, int32_t colourWrite, int32_t zWrite) {
    // With two masks active the reference is 2, so only pixels counted by both pass.
    SetState(kCacheStencilRef, static_cast<int32_t>(depth));
    SetState(kCacheStencilFunc, kCompareEqual);
    SetState(kCacheStencilPass, kStencilKeep);
    SetState(kCacheColourWrite, colourWrite);
    SetState(kCacheZWrite, zWrite);
}

}  // namespace

void CSprite::DrawVectorInstance(const SVectorData& data, const SVectorInstance& in,
                                 const SMatrix& world, uint32_t colour, bool antialias) {
    const auto& items = data.items;
    // Instances that do not draw, name no existing item or place something other than a shape are
    // skipped without touching any state.
    if (!in.draws || in.item < 0 || size_t(in.item) >= items.size()) return;
    const SVectorItem& item = items[size_t(in.item)];
    if (item.kind != 1) return;
    SDrawContext ctx{&data, Split(colour), {}, 1};
    ctx.fringeTint = ctx.tint;
    // The outer edge of the fringe has the same colour with alpha 0, so it fades out instead of
    // darkening.
    ctx.fringeTint.c[3] = 0;
    SMatrix m;
    // The instance's own placement applies first, then the frame's world matrix.
    Matrix_Multiply(m, in.matrix, world);
    if (antialias) ctx.fringeScale = FringeScale(m);
    for (const SVectorSubShape& shape : item.shapes)
        for (const SVectorMesh& mesh : shape.meshes) {
            // A mesh may carry a fill, an outline or both; a style of -1 or past the list skips
            // that half. The outline comes second and so lies over the fill.
            if (mesh.fillStyle >= 0 && size_t(mesh.fillStyle) < shape.fills.size()) {
                const SVectorFill& fill = shape.fills[size_t(mesh.fillStyle)];
                if (fill.kind != 0)
                    DrawMeshPart({&mesh.fillVertices, &mesh.fillTriangles, &mesh.fillFringe,
                                  &mesh.fillFringeOffsets},
                                 m, &fill, fill.colour, in, ctx, antialias);
            }
            if (mesh.lineStyle >= 0 && size_t(mesh.lineStyle) < shape.lines.size())
                DrawMeshPart({&mesh.lineVertices, &mesh.lineTriangles, &mesh.lineFringe,
                              &mesh.lineFringeOffsets},
                             m, nullptr, shape.lines[size_t(mesh.lineStyle)], in, ctx, antialias);
        }
}

void CSprite::DrawVectorFrame(int frame, float originX, float originY, float x, float y,
                              float xscale, float yscale, float angle, uint32_t colour,
                              float alpha) {
    if (!vector_) return;
    const SVectorData& data = *vector_;
    if (data.items.empty() || data.frames.empty()) return;
    CRenderStateCache& cache = RenderStateCache();
    // The order of this array must match the indices array used for restoring; entries 4 and 5 are
    // also read below as the caller's write masks.
    const int32_t saved[6] = {
        cache.GetRender(kCacheStencilRef),  cache.GetRender(kCacheStencilEnable),
        cache.GetRender(kCacheStencilFunc), cache.GetRender(kCacheStencilPass),
        cache.GetRender(kCacheColourWrite), cache.GetRender(kCacheZWrite)};
    const int32_t savedU = cache.GetSampler(0, kSamplerAddressU);
    const int32_t savedV = cache.GetSampler(0, kSamplerAddressV);

    const int count = static_cast<int>(data.frames.size());
    // The remainder keeps the sign of frame, so a negative one is shifted up: with 5 frames, -1
    // gives -1 and then 4.
    int f = frame % count;
    if (f < 0) f += count;
    SFrameContext ctx{&data, SMatrix::Identity(), Texture_PackColour(colour, alpha)};
    SMatrix origin = SMatrix::Identity(), scale = SMatrix::Identity(), rotation,
            place = SMatrix::Identity(), a, b;
    // Shape coordinates are twentieths of a pixel while the origin is in pixels: an origin of 16
    // moves the shape by -320 units, and the scale below brings it back to pixels.
    origin.m[12] = -originX / kTwips;
    origin.m[13] = -originY / kTwips;
    scale.m[0] = kTwips * xscale;
    scale.m[5] = kTwips * yscale;
    Matrix_BuildRotationZ(rotation, angle);
    place.m[12] = x;
    place.m[13] = y;
    // The origin has to move to zero before scaling and rotating so that both turn about it; the
    // position comes last and is affected by neither.
    Matrix_Multiply(a, origin, scale);
    Matrix_Multiply(b, a, rotation);
    Matrix_Multiply(ctx.world, b, place);

    const bool antialias = Draw_GetVectorAntialias();
    // DrawMask turns both writes off, so UseMasks needs the caller's values to turn them back on.
    const int32_t colourWrite = saved[4], zWrite = saved[5];
    // Holds pointers into the frame's own instance list, which stays unchanged while it is drawn.
    // Its size is the stencil count a visible pixel must have.
    std::vector<const SVectorInstance*> masks;
    for (const SVectorInstance& in : data.frames[size_t(f)].instances) {
        // Every mask the shape lies beyond goes, wherever it sits in the stack: a mask pushed
        // later may reach deeper than one pushed before it.
        bool changed = false;
        // Walking backwards means an erase shifts only entries already visited.
        for (size_t k = masks.size(); k-- > 0;) {
            // A mask still covers an instance at its own clipDepth: one with clipDepth 5 stays for
            // depth 5 and goes at depth 6.
            if (masks[k]->clipDepth >= in.depth) continue;
            DrawMask(*masks[k], ctx, kStencilDecrement);
            masks.erase(masks.begin() + static_cast<std::ptrdiff_t>(k));
            changed = true;
        }
        if (changed) UseMasks(masks.size(), colourWrite, zWrite);
        if (in.clipDepth > 0) {
            // The stencil must be on before the mask is drawn, or the increment would be lost.
            SetState(kCacheStencilEnable, 1);
            DrawMask(in, ctx, kStencilIncrement);
            masks.push_back(&in);
            UseMasks(masks.size(), colourWrite, zWrite);
            continue;
        }
        // With no masks left the shape draws regardless of what the stencil holds.
        if (masks.empty()) SetState(kCacheStencilEnable, 0);
        DrawVectorInstance(data, in, ctx.world, ctx.colour, antialias);
    }
    // Masks that reach past the last instance are counted back down too, so their counts do not
    // clip whatever is drawn next.
    for (size_t i = masks.size(); i-- > 0;)
        DrawMask(*masks[i], ctx, kStencilDecrement);
    // The restore below writes to the cache directly, without SetState's flush, so the pending
    // triangles must go out first.
    GR_D3D_FlushBatch();
    const int indices[6] = {kCacheStencilRef,  kCacheStencilEnable, kCacheStencilFunc,
                            kCacheStencilPass, kCacheColourWrite,   kCacheZWrite};
    for (int i = 0; i < 6; ++i)
        cache.SetRender(indices[i], saved[i]);
    cache.SetSampler(0, kSamplerAddressU, savedU);
    cache.SetSampler(0, kSamplerAddressV, savedV);
}

void CSprite::DrawTiledVector(int frame, float x, float y, float xscale, float yscale,
                              bool /*tileHorizontally*/, bool /*tileVertically*/, int left, int top,
                              int areaWidth, int areaHeight, uint32_t colour, float alpha) {
    // A vector frame always tiles both ways.
    if (xscale == 0 || yscale == 0) return;
    // Tile sizes are positive even for a mirrored sprite; the sign of the scale matters only for
    // the origin offset below.
    const float tw = std::fabs(xscale) * float(width), th = std::fabs(yscale) * float(height);
    if (tw <= 0 || th <= 0) return;
    // Distance from a tile's left edge to its drawing origin. With width 32 and xorigin 8, a scale
    // of 1 gives 8 and a scale of -1 gives -8 + 32 = 24, because the mirrored tile extends the
    // other way.
    const float u = float(xorigin) * xscale + (xscale < 0 ? tw : 0);
    const float v = float(yorigin) * yscale + (yscale < 0 ? th : 0);
    // The first tile must start at or before the area's edge. With x 100, left 0, u 8 and tw 32,
    // 92 wraps to 28 and becomes -4, so tiles begin at -4, 28, 60 and so on.
    float dx = Sprite_WrapPositive(x - float(left) - u, tw);
    if (dx > 0) dx -= tw;
    float dy = Sprite_WrapPositive(y - float(top) - v, th);
    if (dy > 0) dy -= th;
    // The extra column makes up for the first one starting up to a tile early: an area of 100 with
    // tiles of 32 needs 4 + 1 = 5.
    const int columns = int(std::ceil(float(areaWidth) / tw)) + 1;
    const int rows = int(std::ceil(float(areaHeight) / th)) + 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            DrawVectorFrame(frame, float(xorigin), float(yorigin),
                            u + float(left) + dx + float(c) * tw,
                            v + float(top) + dy + float(r) * th, xscale, yscale, 0, colour, alpha);
}
