// The application surface's life over the frames and its copy to the window.
#include "engine/room/application_surface.h"

#include <iterator>

#include "engine/base/run_state.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"

namespace {

// Keeps one off-screen surface in step with its settings and copies it to the window.
// AppSurface_Upkeep comes first in a drawn frame: it makes, resizes or frees the surface and
// latches the setting. Drawing then goes between AppSurface_SetTarget and AppSurface_ResetTarget,
// and Display_DrawApplicationSurface stretches the result onto the current target. Id and size are
// published in g_RunGlobals, where the placement code reads the size back, so Create and
// AppSurface_Free keep the id there in step with g_surface.
SApplicationSurface g_surface;

bool SurfaceExists() {
    // Asks for the device texture, not just the id: where the id has outlived its texture, Create
    // remakes the surface under that id.
    return Texture_GetDeviceTexture(Surface_GetTexture(g_surface.surface)) != nullptr;
}

// Remade at the size under the same id where it has one; a failure leaves none of 1 x 1.
void Create(int width, int height) {
    const bool made = Surface_Exists(g_surface.surface)
                          ? Surface_Resize(g_surface.surface, width, height)
                          : (g_surface.surface = Surface_Create(width, height, -1)) >= 0;
    if (!made) {
        g_surface.surface = -1;
        width = height = 1;
    }
    g_RunGlobals.applicationSurfaceId =
        made ? static_cast<uint32_t>(g_surface.surface) : kNoApplicationSurface;
    // Written after a failure too, as 1 x 1, so the size stays positive for the divisions in the
    // placement code.
    g_RunGlobals.applicationSurfaceWidth = width;
    g_RunGlobals.applicationSurfaceHeight = height;
}

}  // namespace

SApplicationSurface& AppSurface_State() {
    return g_surface;
}

void AppSurface_Free() {
    if (g_surface.surface >= 0) Surface_Free(g_surface.surface, true);
    g_surface.surface = -1;
    g_RunGlobals.applicationSurfaceId = kNoApplicationSurface;
}

void AppSurface_Upkeep() {
    const SD3DDisplayState& display = GR_D3D_State();
    if (g_surface.enabled) {
        int& width = g_RunGlobals.applicationSurfaceWidth;
        int& height = g_RunGlobals.applicationSurfaceHeight;
        // Only a frame that follows one without the surface goes back to the default size; while
        // it stays in use, a size set by an earlier resize is kept. The references write straight
        // into the run globals.
        if (!g_surface.usedLastFrame) {
            width = g_surface.defaultWidth > 0 ? g_surface.defaultWidth : display.drawWidth;
            height = g_surface.defaultHeight > 0 ? g_surface.defaultHeight : display.drawHeight;
        }
        if (!SurfaceExists()) Create(width, height);
        // A request made while the surface is disabled waits here until it is enabled. It comes
        // after the creation above, so the requested size wins over the default.
        if (g_surface.resizePending) {
            g_surface.resizePending = false;
            Create(g_surface.requestedWidth, g_surface.requestedHeight);
        }
    } else {
        g_RunGlobals.applicationSurfaceWidth = display.screenWidth;
        g_RunGlobals.applicationSurfaceHeight = display.screenHeight;
        if (SurfaceExists()) AppSurface_Free();
    }
    // Latched last: a setting changed in mid-frame counts from the next upkeep, which reads
    // usedLastFrame as the frame before its own.
    g_surface.inUse = g_surface.enabled;
    g_surface.usedLastFrame = g_surface.inUse;
}

bool AppSurface_SetTarget() {
    return SurfaceExists() && Surface_SetTarget(0, g_surface.surface);
}

void AppSurface_ResetTarget() {
    Surface_ResetTarget();
}

SFloatRect AppSurface_Placement(float sw, float sh, float x, float y, float width, float height,
                                bool keepAspect) {
    // Worked example: 640 x 360 in an 800 x 600 area has fitHeight 450, so it is shown 450 high
    // and moved down by 75. 320 x 240 in 1920 x 1080 has fitHeight 1440, so it is shown 1440 wide
    // and moved right by 240.
    if (!keepAspect || sw <= 0 || sh <= 0) return {x, y, width, height};
    const float aspect = sw / sh;
    const float fitHeight = width / aspect;
    if (height > fitHeight) {
        const float shown = sh / sw * width;
        return {x, y + (height - shown) / 2, width, shown};
    }
    if (height < fitHeight) {
        const float shown = height * aspect;
        return {x + (width - shown) / 2, y, shown, height};
    }
    return {x, y, width, height};
}

void Display_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom) {
    const SD3DDisplayState& display = GR_D3D_State();
    const float bw = static_cast<float>(display.screenWidth);
    const float bh = static_cast<float>(display.screenHeight);
    *left = *top = 0;
    *right = display.screenWidth;
    *bottom = display.screenHeight;
    const float sw = static_cast<float>(g_RunGlobals.applicationSurfaceWidth);
    const float sh = static_cast<float>(g_RunGlobals.applicationSurfaceHeight);
    // The whole window, stored above, is the answer whenever nothing is fitted.
    if (!display.keepAspect || !g_surface.enabled || sw <= 0 || sh <= 0) return;
    const float aspect = sw / sh;
    if (bh > bw / aspect) {
        const float h = sh / sw * bw;
        *top = static_cast<int>((bh - h) * 0.5f);
        *bottom = static_cast<int>(static_cast<float>(*top) + h);
    } else {
        // The left edge is cut to a whole pixel and the right one counted from it, so an odd pixel
        // falls to the right: a square surface in an 801 x 600 window gets left 100 and right 700.
        const float w = bh * aspect;
        *left = static_cast<int>((bw - w) * 0.5f);
        *right = static_cast<int>(static_cast<float>(*left) + w);
    }
}

void Display_DrawApplicationSurface(int x, int y, int width, int height, bool keepAspect,
                                    bool restoreStates) {
    // Vertices batched earlier must be drawn under their own states, before the copy changes them.
    GR_D3D_FlushBatch();
    if (!SurfaceExists()) return;
    const float sw = static_cast<float>(g_RunGlobals.applicationSurfaceWidth);
    const float sh = static_cast<float>(g_RunGlobals.applicationSurfaceHeight);
    CRenderStateCache& cache = RenderStateCache();
    // Culling, depth test, lighting, fog, blending, alpha test and stencil off: a plain copy.
    static constexpr int kCopyStates[] = {8, 1, 21, 13, 12, 5, 25};
    int32_t kept[std::size(kCopyStates)] = {};
    if (restoreStates)
        for (size_t i = 0; i < std::size(kCopyStates); ++i) {
            kept[i] = cache.GetRender(kCopyStates[i]);
            cache.SetRender(kCopyStates[i], 0);
        }
    const SFloatRect area =
        AppSurface_Placement(sw, sh, static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(width), static_cast<float>(height), keepAspect);
    Surface_DrawStretched(g_surface.surface, area.x, area.y, area.width, area.height, 0xffffff,
                          1.0f);
    // Draws the copy while its states still hold; restoring them first would apply the old states
    // to it.
    GR_D3D_FlushBatch();
    if (restoreStates) {
        for (size_t i = 0; i < std::size(kCopyStates); ++i)
            cache.SetRender(kCopyStates[i], kept[i]);
        cache.MarkAllDirty();
    }
}
