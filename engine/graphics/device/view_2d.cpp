// The matrix set with the half-pixel rule, the 2D view of a region and the culling rectangle.
#include "engine/graphics/device/view_2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"

namespace {

// Keeps the matrices, the 2D view and its clip and cull rectangles in one shared state. Setting a
// view computes the clip rectangle, builds view and projection and passes both through
// GR_D3D_SetMatrix, which flushes, stores, recombines and uploads. Matrices 0 to 2 are view,
// projection and world; 3 is world by view and 4 adds the projection. The cull rectangle is worked
// out only on request, when marked out of date.
struct SViewState {
    SMatrix m[5] = {SMatrix::Identity(), SMatrix::Identity(), SMatrix::Identity(),
                    SMatrix::Identity(), SMatrix::Identity()};
    bool halfPixel = true;
    float lineOffsetX = 1.0f, lineOffsetY = 1.0f;
    float x = 0, y = 0, width = 0, height = 0, angle = 0;
    bool orthographic = true;
    float zNear = 1.0f, zFar = 32000.0f;
    SIntRect clip;
    SIntRect cull;
    bool cullDirty = true;
};

SViewState g_view;

// Truncation towards zero that saturates instead of overflowing (huge or NaN inputs).
int TruncToInt(float f) {
    // Written as a negated test so that NaN lands here too; converting such values to int directly
    // is undefined.
    if (!(f > -2147483648.0f)) return INT32_MIN;
    if (f >= 2147483648.0f) return INT32_MAX;
    return static_cast<int>(f);
}

}  // namespace

void GR_D3D_ResetMatrices() {
    g_view = SViewState{};
}

void GR_D3D_GetMatrix(int index, SMatrix& out) {
    if (index < 0 || index > 4) return;
    out = g_view.m[index];
}

void GR_D3D_SetMatrix(int index, const SMatrix& matrix) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || index < 0 || index > 2) return;
    // Vertices already reserved must be drawn under the old matrices.
    GR_D3D_FlushBatch();
    g_view.m[index] = matrix;
    // Clip space is 2 units wide, so at a viewport width of 640 a pixel is 2/640 and half of one
    // 1/640. The viewport must be set before the projection, and the stored matrix carries the
    // shift, so GR_D3D_GetMatrix returns the shifted one.
    if (index == kMatrixProjection && g_view.halfPixel) {
        g_view.lineOffsetX = g_view.lineOffsetY = 1.0f;
        gfx::Viewport vp = GR_D3D_GetViewport();
        // Half a pixel left and up, so texel and pixel centres line up on the integer grid.
        if (vp.width > 0) g_view.m[1].m[12] -= 1.0f / static_cast<float>(vp.width);
        if (vp.height > 0) g_view.m[1].m[13] += 1.0f / static_cast<float>(vp.height);
    }
    // Matrix 4 is built from 3, so the order matters.
    Matrix_Multiply(g_view.m[3], g_view.m[2], g_view.m[0]);
    Matrix_Multiply(g_view.m[4], g_view.m[3], g_view.m[1]);
    static constexpr gfx::TransformKind kKinds[3] = {gfx::kTransformView, gfx::kTransformProjection,
                                                     gfx::kTransformWorld};
    d->SetTransform(kKinds[index], g_view.m[index]);
    if (index == kMatrixProjection) Draw_UpdateFogRange();
}

void GR_D3D_GetView2D(float& x, float& y, float& width, float& height, float& angle) {
    x = g_view.x, y = g_view.y, width = g_view.width, height = g_view.height, angle = g_view.angle;
}

void GR_D3D_SetHalfPixelOffset(bool on) {
    // Takes effect when a projection is next set; the current one is left as it is.
    g_view.halfPixel = on;
}
bool GR_D3D_GetHalfPixelOffset() {
    return g_view.halfPixel;
}
void GR_D3D_GetLineOffsets(float& x, float& y) {
    x = g_view.lineOffsetX, y = g_view.lineOffsetY;
}
bool GR_D3D_IsOrthographic() {
    return g_view.orthographic;
}
void GR_D3D_GetNearFar(float& zNear, float& zFar) {
    zNear = g_view.zNear, zFar = g_view.zFar;
}
void GR_D3D_SetProjectionKind(bool orthographic, float zNear, float zFar) {
    g_view.orthographic = orthographic;
    g_view.zNear = zNear;
    g_view.zFar = zFar;
}
SIntRect GR_D3D_GetClipRect() {
    return g_view.clip;
}
SIntRect GR_D3D_GetCullRect() {
    // Returns the last computed rectangle; call Draw_UpdateClipRect first to bring it up to date.
    return g_view.cull;
}
void GR_D3D_SetClipRect(const SIntRect& rect) {
    // Holds until the next GR_D3D_SetView2D, which computes its own.
    g_view.clip = rect;
    g_view.cullDirty = true;
}
void Draw_InvalidateClipRect() {
    // The cull rectangle also depends on the world matrix, which GR_D3D_SetMatrix stores without
    // marking it stale.
    g_view.cullDirty = true;
}

static void ComputeClipRect(float x, float y, float width, float height, float angle) {
    SIntRect& r = g_view.clip;
    // Unrotated edges are widened by almost a pixel before truncation: x 10.5 and width 100 give 9
    // to 111.
    if (std::fabs(angle) < 0.001f) {
        r.left = TruncToInt(x - 0.999f);
        r.top = TruncToInt(y - 0.999f);
        r.right = TruncToInt(x + width + 0.999f);
        r.bottom = TruncToInt(y + height + 0.999f);
        return;
    }
    // The upright box around the turned region, about the same centre: 200 by 100 at the origin,
    // turned 90 degrees, spans about 50 to 150 across and -50 to 150 down.
    float a = angle * kDegToRad, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    float w = c * width + s * height, h = s * width + c * height;
    r.left = TruncToInt(x + (width - w) / 2);
    r.top = TruncToInt(y + (height - h) / 2);
    r.right = TruncToInt(x + (width + w) / 2);
    r.bottom = TruncToInt(y + (height + h) / 2);
}

void GR_D3D_SetView2D(float x, float y, float width, float height, float angle) {
    g_view.x = x, g_view.y = y, g_view.width = width, g_view.height = height, g_view.angle = angle;
    ComputeClipRect(x, y, width, height, angle);
    float cx = x + width / 2, cy = y + height / 2;
    float a = -angle * kDegToRad;
    float up[3] = {std::sin(a), std::cos(a), 0};
    SMatrix view, projection;
    bool mode3d = Draw_Get3DMode();
    g_view.zNear = 1.0f;
    g_view.zFar = 32000.0f;
    if (mode3d && Draw_GetPerspective()) {
        // At this distance the view volume, 1 wide at depth 1, is exactly the region's width, so
        // the plane z = 0 fills the view as in 2D.
        float eye[3] = {cx, cy, -width}, at[3] = {cx, cy, 0};
        Matrix_BuildLookAt(view, eye, at, up);
        g_view.orthographic = false;
        Matrix_BuildPerspective(projection, 1.0f, height / width, 1.0f, 32000.0f);
    } else {
        // Half the far distance back, so depths from about -16000 to 16000 are visible.
        float eye[3] = {cx, cy, -16000.0f}, at[3] = {cx, cy, 0};
        Matrix_BuildLookAt(view, eye, at, up);
        g_view.orthographic = true;
        // The negative height turns y downwards for 2D; 3D mode keeps it upwards.
        Matrix_BuildOrtho(projection, width, mode3d ? height : -height, 1.0f, 32000.0f);
    }
    GR_D3D_SetMatrix(kMatrixView, view);
    GR_D3D_SetMatrix(kMatrixProjection, projection);
    Draw_InvalidateClipRect();
}

void Draw_UpdateClipRect() {
    if (!g_view.cullDirty) return;
    SMatrix inv = g_view.m[kMatrixWorld];
    Matrix_Invert(inv);  // a singular world maps through itself, as before
    const SIntRect& c = g_view.clip;
    const float px[4] = {static_cast<float>(c.left), static_cast<float>(c.right),
                         static_cast<float>(c.right), static_cast<float>(c.left)};
    const float py[4] = {static_cast<float>(c.top), static_cast<float>(c.top),
                         static_cast<float>(c.bottom), static_cast<float>(c.bottom)};
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    // All four corners go through the inverse world matrix, since a rotation or mirroring can make
    // any of them the extreme. A world shifted right by 100 turns a clip of 0 to 640 into -100 to
    // 540. The first corner seeds the bounds.
    for (int i = 0; i < 4; ++i) {
        int X = TruncToInt(px[i] * inv.m[0] + py[i] * inv.m[4] + inv.m[12]);
        int Y = TruncToInt(px[i] * inv.m[1] + py[i] * inv.m[5] + inv.m[13]);
        if (i == 0 || X < minX) minX = X;
        if (i == 0 || X > maxX) maxX = X;
        if (i == 0 || Y < minY) minY = Y;
        if (i == 0 || Y > maxY) maxY = Y;
    }
    g_view.cull = {minX, minY, maxX, maxY};
    g_view.cullDirty = false;
}
