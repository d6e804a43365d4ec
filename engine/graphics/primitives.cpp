// The 2D shapes and primitive lists; every vertex takes the current primitive depth.
#include "engine/graphics/primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/texture/texture_table.h"

namespace {

// Turns shape calls into coloured vertices written straight into space reserved in the vertex
// batcher, and gathers script-built vertices in a separate list until that list is ended. Plain
// shape calls use the drawing colour, while the colour variants take colours per corner or for
// centre and edge; both get the current drawing alpha. Round shapes read shared cosine and sine
// tables, which must be refilled whenever the precision changes. A script list has to be begun,
// filled and ended in that order, and the one global buffer holds a single list at a time.
constexpr int kMaxPrecision = 64;
// Segments in a full circle. It stays a multiple of four between 4 and 64, because each rounded
// corner takes exactly a quarter of them.
int g_precision = 24;
// One entry more than the largest precision: entry g_precision completes the full turn, so a loop
// can read entry i + 1 on its last segment without wrapping.
float g_cos[kMaxPrecision + 1], g_sin[kMaxPrecision + 1];

struct SPrimitiveList {
    // Vertices wait here until the end call, when their number is known and a single reservation
    // can take them all.
    SVertexPCT vertices[kPrimitiveListLimit];
    int count = 0;
    int kind = 0;
    int64_t texture = -1;
    // Borrowed, and non-null only when the list was begun with a page-entry handle. pageW and
    // pageH are read only in that case.
    TexturePageEntry* page = nullptr;
    float pageW = 1, pageH = 1;
} g_list;

void Offsets(float& ox, float& oy) {
    GR_D3D_GetLineOffsets(ox, oy);
}

// Shape colours carry no alpha of their own; the current drawing alpha is joined to them here.
uint32_t WithAlpha(uint32_t c) {
    return Colour_ToARGB(c, Draw_GetAlphaByte());
}

// Null means nothing was reserved, and callers then draw nothing. The format constant and the
// vertex struct must change together, since callers write whole structs through the returned
// pointer.
SVertexPC* Reserve16(int kind, int n) {
    return static_cast<SVertexPC*>(GR_D3D_ReserveVertices(kind, nullptr, kVertexPosColour, n));
}

SVertexPCT* Reserve24(int kind, int n) {
    return static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(kind, nullptr, kVertexPosColourUV, n));
}

bool Whole(float v) {
    return v == std::floor(v);
}

// With 24 segments, entry 6 is a quarter turn, with cosine about 0 and sine about 1. Entries past
// g_precision may hold values from an earlier, finer setting and must not be read.
void FillTables() {
    for (int i = 0; i <= g_precision; ++i) {
        float theta = static_cast<float>(i) * 6.2831855f / static_cast<float>(g_precision);
        g_cos[i] = std::cos(theta);
        g_sin[i] = std::sin(theta);
    }
}

// Runs during static initialisation, so round shapes work without any earlier call to set the
// precision.
struct SFillTablesAtStart {
    SFillTablesAtStart() { FillTables(); }
} g_fillAtStart;

// Builds the outline from four quarter arcs, each moved out from the centre towards its own
// corner. The colours are device colours with alpha already in them. rx and ry are the full width
// and height of the corner ellipse, not its radii.
void Draw_RoundRectShape(float x1, float y1, float x2, float y2, float rx, float ry,
                         uint32_t centre, uint32_t edge, bool outline) {
    float ox, oy;
    Offsets(ox, oy);
    x1 += ox, x2 += ox, y1 += oy, y2 += oy;
    float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    // Capping the corner size at the shape's own size keeps hx and hy from going negative. A width
    // of 100 with rx 20 gives hx = 40, and the arc's radius of 10 then reaches the edge at 50.
    rx = std::min(rx, w);
    ry = std::min(ry, h);
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, hx = w / 2 - rx / 2, hy = h / 2 - ry / 2;
    const int n = g_precision, q = n / 4;
    // Each arc writes q + 1 vertices because both its ends are included. With 24 segments that is
    // 4 * 7 = 28, plus the centre and the closing vertex: 30, or n + 6. This count relies on n
    // being a multiple of four.
    SVertexPCT* v = Reserve24(outline ? kPrimLineStrip : kPrimTriangleFan, n + 6);
    if (!v) return;
    float z = Draw_GetDepth();
    v[0] = {cx, cy, z, centre, 0, 0};
    int k = 1;
    const float sx[4] = {hx, -hx, -hx, hx}, sy[4] = {hy, hy, -hy, -hy};
    // Consecutive arcs repeat the same table angle with different offsets, and the join between
    // those two vertices forms the straight side.
    for (int arc = 0; arc < 4; ++arc)
        for (int i = arc * q; i <= (arc + 1) * q; ++i)
            v[k++] = {
                g_cos[i] * rx / 2 + cx + sx[arc], g_sin[i] * ry / 2 + cy + sy[arc], z, edge, 0, 0};
    v[k] = v[1];
    // A line strip must not start at the centre, so the centre vertex is overwritten with the
    // first edge vertex; the first segment then has no length.
    if (outline) v[0] = v[1];
}

// Sorts the corners in place, then pushes a far edge on a whole coordinate out by 0.01. Corners 20
// and 10 become 10 and 20.01, while a far edge at 20.5 stays put.
void OrderedFarOut(float& x1, float& y1, float& x2, float& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (Whole(x2)) x2 += 0.01f;
    if (Whole(y2)) y2 += 0.01f;
}

}  // namespace

static void PointDevice(float x, float y, uint32_t deviceColour) {
    float ox, oy;
    Offsets(ox, oy);
    SVertexPC* v = Reserve16(kPrimPointList, 1);
    if (v) v[0] = {x + ox, y + oy, Draw_GetDepth(), deviceColour};
}

void Draw_Point(float x, float y) {
    PointDevice(x, y, Draw_GetDeviceColour());
}

void Draw_PointColour(float x, float y, uint32_t colour) {
    PointDevice(x, y, WithAlpha(colour));
}

void Draw_Line(float x1, float y1, float x2, float y2) {
    // Keeps the three colour channels only; the called variant adds the alpha again.
    uint32_t c = Draw_GetColour() & 0xFFFFFF;
    Draw_LineColour(x1, y1, x2, y2, c, c);
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    float ox, oy;
    Offsets(ox, oy);
    SVertexPC* v = Reserve16(kPrimLineList, 2);
    if (!v) return;
    v[0] = {x1 + ox, y1 + oy, Draw_GetDepth(), WithAlpha(c1)};
    v[1] = {x2 + ox, y2 + oy, Draw_GetDepth(), WithAlpha(c2)};
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float w) {
    uint32_t c = Draw_GetColour() & 0xFFFFFF;
    Draw_LineWidthColour(x1, y1, x2, y2, w, c, c);
}

// Draws the line as a four-cornered fan, with c1 across the start and c2 across the end.
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float w, uint32_t c1,
                          uint32_t c2) {
    float ox, oy;
    Offsets(ox, oy);
    x1 += ox, x2 += ox, y1 += oy, y2 += oy;
    float len = std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
    // A line without length has no direction, and the divisions below would be by zero.
    if (len == 0) return;
    // (t, u) is half the width at right angles to the line. From (0, 0) to (10, 0) with width 4, t
    // = 0 and u = 2, so the corners lie at y = 2 and y = -2.
    float t = (y2 - y1) * w / 2 / len, u = (x2 - x1) * w / 2 / len;
    SVertexPC* v = Reserve16(kPrimTriangleFan, 4);
    if (!v) return;
    float z = Draw_GetDepth();
    uint32_t a = WithAlpha(c1), b = WithAlpha(c2);
    v[0] = {x1 - t, y1 + u, z, a};
    v[1] = {x2 - t, y2 + u, z, b};
    v[2] = {x2 + t, y2 - u, z, b};
    v[3] = {x1 + t, y1 - u, z, a};
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    uint32_t c = Draw_GetColour() & 0xFFFFFF;
    Draw_TriangleColour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1,
                         uint32_t c2, uint32_t c3, bool outline) {
    SVertexPCT* v = Reserve24(outline ? kPrimLineStrip : kPrimTriangleList, outline ? 4 : 3);
    if (!v) return;
    float z = Draw_GetDepth();
    v[0] = {x1, y1, z, WithAlpha(c1), 0, 0};
    v[1] = {x2, y2, z, WithAlpha(c2), 0, 0};
    v[2] = {x3, y3, z, WithAlpha(c3), 0, 0};
    // A strip does not close itself, so the first corner is repeated.
    if (outline) v[3] = v[0];
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    float ox, oy;
    Offsets(ox, oy);
    float z = Draw_GetDepth();
    uint32_t c = Draw_GetDeviceColour();
    // Only the far edges of a filled rectangle take the line offsets, so they widen the area; the
    // outline below is moved as a whole.
    if (!outline) {
        SVertexPCT* v = Reserve24(kPrimTriangleList, 6);
        if (!v) return;
        v[0] = {x1, y1, z, c, 0, 0};
        v[1] = {x2 + ox, y1, z, c, 0, 0};
        v[2] = {x2 + ox, y2 + oy, z, c, 0, 0};
        v[3] = v[2];
        v[4] = {x1, y2 + oy, z, c, 0, 0};
        v[5] = v[0];
        return;
    }
    const float xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
    SVertexPCT* s = Reserve24(kPrimLineStrip, 5);
    if (!s) return;
    for (int i = 0; i < 5; ++i)
        s[i] = {xs[i] + ox, ys[i] + oy, z, c, 0, 0};
    // Plots the four corners again as points over the strip. The fifth entry of xs and ys only
    // closes the strip and is left out.
    SVertexPCT* p = Reserve24(kPrimPointList, 4);
    if (!p) return;
    for (int i = 0; i < 4; ++i)
        p[i] = {xs[i] + ox, ys[i] + oy, z, c, 0, 0};
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2,
                          uint32_t c3, uint32_t c4, bool outline) {
    float ox, oy;
    Offsets(ox, oy);
    x2 += ox;
    y2 += oy;
    // The colours belong to the corners after sorting: c1 goes to the smallest x and y, c2 to the
    // largest x, c3 to the opposite corner and c4 to the largest y, whichever way round the caller
    // gave them.
    OrderedFarOut(x1, y1, x2, y2);
    SVertexPCT* v = Reserve24(outline ? kPrimLineStrip : kPrimTriangleFan, 5);
    if (!v) return;
    float z = Draw_GetDepth();
    v[0] = {x1, y1, z, WithAlpha(c1), 0, 0};
    v[1] = {x2, y1, z, WithAlpha(c2), 0, 0};
    v[2] = {x2, y2, z, WithAlpha(c3), 0, 0};
    v[3] = {x1, y2, z, WithAlpha(c4), 0, 0};
    v[4] = v[0];
}

void Draw_EllipseShape(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                       bool outline) {
    float ox, oy;
    Offsets(ox, oy);
    x1 += ox, x2 += ox, y1 += oy, y2 += oy;
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // The absolute values let the bounding corners come in any order.
    float rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
    const int n = g_precision;
    float z = Draw_GetDepth();
    if (outline) {
        SVertexPC* v = Reserve16(kPrimLineStrip, n + 1);
        if (!v) return;
        for (int i = 0; i <= n; ++i)
            v[i] = {g_cos[i] * rx + cx, g_sin[i] * ry + cy, z, edge};
        return;
    }
    // The fill is made of separate triangles, each with its own centre vertex: 24 segments take 72
    // vertices.
    SVertexPC* v = Reserve16(kPrimTriangleList, 3 * n);
    if (!v) return;
    for (int i = 0; i < n; ++i) {
        v[3 * i] = {cx, cy, z, centre};
        v[3 * i + 1] = {g_cos[i] * rx + cx, g_sin[i] * ry + cy, z, edge};
        v[3 * i + 2] = {g_cos[i + 1] * rx + cx, g_sin[i + 1] * ry + cy, z, edge};
    }
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    Draw_EllipseShape(x1, y1, x2, y2, Draw_GetDeviceColour(), Draw_GetDeviceColour(), outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2,
                        bool outline) {
    Draw_EllipseShape(x1, y1, x2, y2, WithAlpha(c1), WithAlpha(c2), outline);
}

void Draw_Circle(float x, float y, float r, bool outline) {
    Draw_Ellipse(x - r, y - r, x + r, y + r, outline);
}

void Draw_CircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline) {
    Draw_EllipseColour(x - r, y - r, x + r, y + r, c1, c2, outline);
}

void Draw_RoundRect(float x1, float y1, float x2, float y2, float rx, float ry, bool outline) {
    OrderedFarOut(x1, y1, x2, y2);
    Draw_RoundRectShape(x1, y1, x2, y2, rx, ry, Draw_GetDeviceColour(), Draw_GetDeviceColour(),
                        outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float rx, float ry, uint32_t c1,
                          uint32_t c2, bool outline) {
    OrderedFarOut(x1, y1, x2, y2);
    Draw_RoundRectShape(x1, y1, x2, y2, rx, ry, WithAlpha(c1), WithAlpha(c2), outline);
}

void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    float len = std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
    if (len == 0) return;
    // A head longer than the line would start behind its first point.
    size = std::min(size, len);
    Draw_Line(x1, y1, x2, y2);
    // (a, b) runs along the line with the head's length, and a third of it, turned sideways, is
    // half the base. From (0, 0) to (10, 0) with size 6, the base corners are (4, 2) and (4, -2).
    float a = size * (x2 - x1) / len, b = size * (y2 - y1) / len;
    SVertexPCT* v = Reserve24(kPrimTriangleList, 3);
    if (!v) return;
    float z = Draw_GetDepth();
    uint32_t c = Draw_GetDeviceColour();
    v[0] = {x2 - a - b / 3, y2 - b + a / 3, z, c, 0, 0};
    v[1] = {x2, y2, z, c, 0, 0};
    v[2] = {x2 - a + b / 3, y2 - b - a / 3, z, c, 0, 0};
}

void Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    // A raised button is white on its upper left half and grey on its lower right; a pressed one
    // swaps the two. The face, in the drawing colour, then covers all but a border of 2.
    uint32_t light = WithAlpha(up ? 0xFFFFFF : 0x808080),
             dark = WithAlpha(up ? 0x808080 : 0xFFFFFF);
    float z = Draw_GetDepth();
    SVertexPCT* v = Reserve24(kPrimTriangleList, 3);
    if (v) {
        v[0] = {x1, y1, z, light, 0, 0};
        v[1] = {x2, y1, z, light, 0, 0};
        v[2] = {x1, y2, z, light, 0, 0};
    }
    v = Reserve24(kPrimTriangleList, 3);
    if (v) {
        v[0] = {x1, y2, z, dark, 0, 0};
        v[1] = {x2, y1, z, dark, 0, 0};
        v[2] = {x2, y2, z, dark, 0, 0};
    }
    Draw_Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2, false);
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back,
                    uint32_t minColour, uint32_t midColour, uint32_t maxColour, int direction,
                    bool showBack, bool showBorder) {
    if (showBack) {
        Draw_RectangleColour(x1, y1, x2, y2, back, back, back, back, false);
        if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    amount = std::clamp(amount, 0.0f, 100.0f);
    // An empty bar still shows its backing, which is already drawn by now.
    if (amount == 0) return;
    float f = amount / 100;
    // The direction picks the edge the bar grows from: 1 the x2 edge, 2 the y1 edge, 3 the y2
    // edge, and other values the x1 edge. Only the opposite edge moves with the amount.
    switch (direction) {
        case 1:
            x1 = x2 - (x2 - x1) * f;
            break;
        case 2:
            y2 = y1 + (y2 - y1) * f;
            break;
        case 3:
            y1 = y2 - (y2 - y1) * f;
            break;
        default:
            x2 = x1 + (x2 - x1) * f;
            break;
    }
    // The colour runs through two halves that meet at midColour. An amount of 75 gives (75 - 50) /
    // 50 = 0.5, halfway from midColour to maxColour.
    uint32_t c = amount <= 50 ? Colour_Lerp(minColour, midColour, amount / 50)
                              : Colour_Lerp(midColour, maxColour, (amount - 50) / 50);
    Draw_RectangleColour(x1, y1, x2, y2, c, c, c, c, false);
    if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
}

void Draw_SetCirclePrecision(int n) {
    n = std::clamp(n, 4, kMaxPrecision);
    // Rounds down to a multiple of four, so 27 becomes 24. The clamp comes first, so the result
    // cannot fall below 4.
    g_precision = n & ~3;
    FillTables();
}

void Draw_SetCirclePrecisionDefault() {
    Draw_SetCirclePrecision(24);
}

int Draw_GetCirclePrecision() {
    return g_precision;
}

bool Draw_PrimitiveBegin(int kind, int64_t texture) {
    // The old list is dropped before the texture is looked at, so a failed begin leaves an empty,
    // untextured list. The kind is not checked until the end call.
    g_list.count = 0;
    g_list.kind = kind;
    g_list.page = nullptr;
    g_list.texture = -1;
    if (texture == -1) return true;
    if (Texture_Exists(texture)) {
        g_list.texture = texture;
        return true;
    }
    TexturePageEntry* e = TexturePage_FromHandle(texture);
    SDeviceTexture* t = e ? Texture_GetDeviceTexture(e->texture) : nullptr;
    if (!t) return false;
    g_list.page = e;
    g_list.texture = e->texture;
    g_list.pageW = static_cast<float>(t->Width());
    g_list.pageH = static_cast<float>(t->Height());
    return true;
}

// Vertices past the limit are dropped silently. The depth is read for each vertex, so a depth
// change affects only those added later.
static void Append(float x, float y, uint32_t colour, float u, float v) {
    if (g_list.count >= kPrimitiveListLimit) return;
    if (g_list.page) {
        const TexturePageEntry& e = *g_list.page;
        // Maps 0 to 1 across the page entry onto the whole page. With sourceX 64, targetWidth 32
        // and a page 256 wide, u = 0.5 becomes (64 + 16) / 256 = 0.3125.
        u = (static_cast<float>(e.sourceX) + static_cast<float>(e.targetWidth) * u) / g_list.pageW;
        v = (static_cast<float>(e.sourceY) + static_cast<float>(e.targetHeight) * v) / g_list.pageH;
    }
    g_list.vertices[g_list.count++] = {x, y, Draw_GetDepth(), colour, u, v};
}

void Draw_Vertex(float x, float y) {
    if (g_list.count < kPrimitiveListLimit)
        g_list.vertices[g_list.count++] = {x, y, Draw_GetDepth(), Draw_GetDeviceColour(), 0, 0};
}

// Takes its alpha from the argument, not from the drawing alpha the shapes use.
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha) {
    if (g_list.count < kPrimitiveListLimit)
        g_list.vertices[g_list.count++] = {
            x, y, Draw_GetDepth(), Colour_ToARGB(colour, Colour_UnitToByte(alpha)), 0, 0};
}

void Draw_VertexTexture(float x, float y, float u, float v) {
    Append(x, y, Draw_GetDeviceColour(), u, v);
}

void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
    Append(x, y, Colour_ToARGB(colour, Colour_UnitToByte(alpha)), u, v);
}

// Copies the list into the batcher without emptying it, so the vertex count stays readable and a
// second call sends the same vertices again.
void Draw_PrimitiveEnd() {
    int n = g_list.count;
    int primitives = 0;
    // Lists send whole primitives only, so a stray vertex cannot shift later batched shapes.
    switch (g_list.kind) {
        case kPrimPointList:
            primitives = n;
            break;
        case kPrimLineList:
            primitives = n / 2, n = primitives * 2;
            break;
        case kPrimLineStrip:
            primitives = n - 1;
            break;
        case kPrimTriangleList:
            // Seven vertices make two triangles, and n drops to 6.
            primitives = n / 3, n = primitives * 3;
            break;
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
            primitives = n - 2;
            break;
        default:
            return;
    }
    // Also catches lists that are too short: an empty line strip gives -1 and a two-vertex fan
    // gives 0.
    if (primitives < 1) return;
    auto* v = static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(
        g_list.kind, Texture_GetDeviceTexture(g_list.texture), kVertexPosColourUV, n));
    if (v) std::copy(g_list.vertices, g_list.vertices + n, v);
}

int Draw_PrimitiveVertexCount() {
    return g_list.count;
}
