// The 3D mode flags, projections, world transforms, the transform stack and the frustum.
#include "engine/graphics/d3d/d3d_state.h"

#include <cmath>

#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/graphics_hooks.h"

namespace {

// Keeps the lighting flag, the saved world matrices and the frustum planes in one record, and
// turns camera and transform requests into device matrices. The current view, projection and world
// matrices are not held here: they go out through GR_D3D_SetMatrix, and a push reads the world
// matrix back. Each write is followed by Draw_InvalidateClipRect, so the culling rectangle is not
// left over from older matrices. Frustum_TestSphere uses the planes of the last
// Frustum_BuildPlanes, which must run again after a camera change.
struct SD3DState {
    bool shaderLighting = false;
    SMatrix stack[kTransformStackSlots];
    int top = -1;
    float planes[6][4] = {};
};

SD3DState g_d3d;

void SpriteViewCulling(bool on) {
    if (Graphics_Hooks().setSpriteViewCulling) Graphics_Hooks().setSpriteViewCulling(on);
}

void SetViewAndProjection(const SMatrix& view, const SMatrix& projection) {
    GR_D3D_SetMatrix(kMatrixView, view);
    Draw_InvalidateClipRect();
    GR_D3D_SetMatrix(kMatrixProjection, projection);
    Draw_InvalidateClipRect();
}

// The camera both room cameras use: looking along +z at the rectangle's centre.
void RoomCamera(SMatrix& view, float x, float y, float w, float h, float angle, float eyeZ) {
    // Eye and target share cx and cy, so the view runs straight along z and only the up vector
    // turns: angle 0 gives (0, 1, 0), angle 90 gives (-1, 0, 0).
    float cx = x + w / 2, cy = y + h / 2, a = -angle * kDegToRad;
    const float eye[3] = {cx, cy, eyeZ}, at[3] = {cx, cy, 0}, up[3] = {std::sin(a), std::cos(a), 0};
    Matrix_BuildLookAt(view, eye, at, up);
}

}  // namespace

bool Draw_Set3DMode(bool on) {
    if (on == Draw_Get3DMode()) return true;
    // Vertices already batched belong to the old mode and must be drawn before the flags change.
    GR_D3D_FlushBatch();
    Draw_Set3DModeFlag(on);
    Draw_SetPerspective(on);
    Draw_SetHidden(on);
    return true;
}

void D3D_SetShaderLighting(bool on) {
    g_d3d.shaderLighting = on;
}
bool D3D_ShaderLighting() {
    return g_d3d.shaderLighting;
}

// Points are row vectors, so the factors act from left to right and the translation is not scaled:
// without rotation, xscale 2 and x 10 take 1 to 1 * 2 + 10 = 12.
void Matrix_BuildTransform(SMatrix& out, float x, float y, float z, float xrot, float yrot,
                           float zrot, float xscale, float yscale, float zscale) {
    SMatrix ry, rx, rz, a, b;
    Matrix_BuildRotationY(ry, yrot);
    Matrix_BuildRotationX(rx, xrot);
    Matrix_BuildRotationZ(rz, zrot);
    Matrix_Multiply(a, ry, rx);
    Matrix_Multiply(b, a, rz);
    SMatrix st = SMatrix::Identity();
    st.m[0] = xscale, st.m[5] = yscale, st.m[10] = zscale;
    st.m[12] = x, st.m[13] = y, st.m[14] = z;  // S x T: scaling then the translation row
    Matrix_Multiply(out, b, st);
}

// Replaces the view alone; the projection matrix and sprite culling stay as they were.
void D3D_SetProjection(const float from[3], const float to[3], const float up[3]) {
    SMatrix view;
    Matrix_BuildLookAt(view, from, to, up);
    GR_D3D_SetMatrix(kMatrixView, view);
    Draw_InvalidateClipRect();
}

void D3D_SetProjectionExt(const float from[3], const float to[3], const float up[3],
                          float angleDegrees, float aspect, float zNear, float zFar) {
    SMatrix view, projection;
    Matrix_BuildLookAt(view, from, to, up);
    GR_D3D_SetProjectionKind(false, zNear, zFar);
    Matrix_BuildPerspectiveFov(projection, angleDegrees * kDegToRad, aspect, zNear, zFar);
    SetViewAndProjection(view, projection);
    SpriteViewCulling(false);
}

void D3D_SetProjectionOrtho(float x, float y, float w, float h, float angle) {
    SMatrix view, projection;
    RoomCamera(view, x, y, w, h, angle, -16000.0f);
    GR_D3D_SetProjectionKind(true, 1.0f, 32000.0f);
    // With the eye at z = -16000, these limits cover z from -15999 to 16000. The negated height
    // flips the picture vertically.
    Matrix_BuildOrtho(projection, w, -h, 1.0f, 32000.0f);
    SetViewAndProjection(view, projection);
    SpriteViewCulling(true);
}

void D3D_SetProjectionPerspective(float x, float y, float w, float h, float angle) {
    SMatrix view, projection;
    RoomCamera(view, x, y, w, h, angle, -w);
    GR_D3D_SetProjectionKind(false, 1.0f, 32000.0f);
    // The near plane is 1 wide at distance 1 and the eye is w away from z = 0, so a 640 by 480
    // view shows exactly 640 by 480 there.
    Matrix_BuildPerspective(projection, 1.0f, h / w, 1.0f, 32000.0f);
    SetViewAndProjection(view, projection);
    SpriteViewCulling(false);
}

void D3D_SetWorld(const SMatrix& world) {
    GR_D3D_SetMatrix(kMatrixWorld, world);
    Draw_InvalidateClipRect();
}

void D3D_AddWorld(const SMatrix& transform) {
    SMatrix world, product;
    GR_D3D_GetMatrix(kMatrixWorld, world);
    Matrix_Multiply(product, world, transform);
    D3D_SetWorld(product);
}

void D3D_StackClear() {
    g_d3d.top = -1;
}
bool D3D_StackEmpty() {
    return g_d3d.top < 0;
}
bool D3D_StackPush() {
    // The last slot is index 50; a full stack refuses the push and stays unchanged.
    if (g_d3d.top >= kTransformStackSlots - 1) return false;
    GR_D3D_GetMatrix(kMatrixWorld, g_d3d.stack[++g_d3d.top]);
    return true;
}
bool D3D_StackPop() {
    if (g_d3d.top < 0) return false;
    D3D_SetWorld(g_d3d.stack[g_d3d.top--]);
    return true;
}
bool D3D_StackTop() {
    if (g_d3d.top < 0) return false;
    // The culling rectangle follows the world matrix here too, as after a pop.
    D3D_SetWorld(g_d3d.stack[g_d3d.top]);
    return true;
}
bool D3D_StackDiscard() {
    if (g_d3d.top < 0) return false;
    --g_d3d.top;
    return true;
}

// Clip x, y, z and w are a point's products with columns 0 to 3, so w + x >= 0 gives the plane c3
// + c0. Depth starts at 0, hence c2 alone.
void Frustum_BuildPlanes(const SMatrix& m) {
    auto column = [&m](int j, float sign, int plane, bool add) {
        for (int r = 0; r < 4; ++r)
            g_d3d.planes[plane][r] += (add ? sign : 1.0f) * m.m[r * 4 + j];
    };
    for (auto& p : g_d3d.planes)
        for (float& f : p)
            f = 0;
    // Each plane is c3 plus or minus one column (plane 4 is c2 alone).
    const int others[6] = {0, 0, 1, 1, 2, 2};
    const float signs[6] = {1, -1, -1, 1, 1, -1};
    for (int p = 0; p < 6; ++p) {
        if (p != 4) column(3, 1, p, false);
        column(others[p], signs[p], p, true);
    }
    // Every plane is divided, one without a normal too: its coefficients become infinite or
    // not a number, as the division gives them.
    for (auto& p : g_d3d.planes) {
        float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (float& f : p)
            f /= length;
    }
}

// With unit normals the sum is signed distance plus radius: 3 behind a plane, radius 2 gives -1
// and is outside, radius 5 passes. A not-a-number plane fails the comparison and rejects nothing.
bool Frustum_TestSphere(float x, float y, float z, float radius) {
    for (const auto& p : g_d3d.planes)
        if (p[0] * x + p[1] * y + p[2] * z + p[3] + radius < 0.0f) return false;
    return true;
}

void D3D_ResetState() {
    g_d3d = SD3DState{};
}
