// The window-pixel pass over the finished frame and the debug font's texture.
#include "engine/graphics/device/window_overlay.h"

#include <algorithm>

#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/matrix.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"

namespace {

constexpr int kDebugFontImage = 15;  // the built-in 256 x 128 debug font image
SDeviceTexture* g_font = nullptr;

// The state Begin found, put back by End.
struct SSaved {
    int32_t depth, cull, lighting, fog;
    SMatrix projection, view;
};
SSaved g_saved;

}  // namespace

void Debug_BeginOverlay() {
    GR_D3D_FlushBatch();
    CRenderStateCache& cache = RenderStateCache();
    g_saved.depth = cache.GetRender(1);
    g_saved.cull = cache.GetRender(8);
    g_saved.lighting = cache.GetRender(21);
    g_saved.fog = cache.GetRender(13);
    GR_D3D_GetMatrix(kMatrixProjection, g_saved.projection);
    GR_D3D_GetMatrix(kMatrixView, g_saved.view);
    const SWindowState& window = Window_State();
    const int w = std::max(1, window.clientWidth), h = std::max(1, window.clientHeight);
    SMatrix view, projection, world;
    Matrix_Identity(view);
    // Row vectors: the translation is the fourth row.
    view.m[12] = -static_cast<float>(w / 2) - 1.0f / static_cast<float>(w);
    view.m[13] = -static_cast<float>(h / 2) + 1.0f / static_cast<float>(h);
    view.m[14] = 16000.0f;
    Matrix_BuildOrtho(projection, static_cast<float>(w), -static_cast<float>(h), 1, 32000);
    Matrix_Identity(world);
    GR_D3D_SetMatrix(kMatrixView, view);
    GR_D3D_SetMatrix(kMatrixProjection, projection);
    GR_D3D_SetMatrix(kMatrixWorld, world);
    cache.SetRender(8, 0);
    cache.SetRender(1, 0);
    cache.SetRender(21, 0);
    cache.SetRender(13, 0);
    cache.SetRender(12, 1);
    WindowOverlay_LoadFont();
}

void Debug_EndOverlay() {
    GR_D3D_FlushBatch();
    CRenderStateCache& cache = RenderStateCache();
    cache.SetRender(12, 1);
    cache.SetRender(1, g_saved.depth);
    cache.SetRender(8, g_saved.cull);
    cache.SetRender(21, g_saved.lighting);
    cache.SetRender(13, g_saved.fog);
    GR_D3D_SetMatrix(kMatrixProjection, g_saved.projection);
    GR_D3D_SetMatrix(kMatrixView, g_saved.view);
    cache.MarkAllDirty();
}

void WindowOverlay_ForgetFont() {
    g_font = nullptr;
}

void WindowOverlay_FillRectangle(float x, float y, float width, float height, uint32_t colour) {
    auto* v = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleStrip, nullptr, kVertexPosColourUV, 4));
    if (!v) return;
    v[0] = {x, y + height, 0, colour, 0, 0};
    v[1] = {x, y, 0, colour, 0, 0};
    v[2] = {x + width, y + height, 0, colour, 0, 0};
    v[3] = {x + width, y, 0, colour, 0, 0};
}

SDeviceTexture* WindowOverlay_Font() {
    return g_font;
}

SDeviceTexture* WindowOverlay_LoadFont() {
    if (!g_font) g_font = GR_Texture_LoadBuiltin(kDebugFontImage);
    return g_font;
}
