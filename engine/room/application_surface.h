// The application surface: the off-screen target the room is drawn into each frame, its
// upkeep at the start of a drawn frame, where it lands in the window and its copy there.
#pragma once

#include <cstdint>

struct SApplicationSurface {
    bool enabled = true;         // the setting
    bool inUse = false;          // latched from the setting once per frame
    bool usedLastFrame = false;  // in use in the previous drawn frame
    int defaultWidth = -1;       // -1: the game's drawing size
    int defaultHeight = -1;
    bool resizePending = false;
    int requestedWidth = 0, requestedHeight = 0;
    int32_t surface = -1;  // its surface id, -1 none
    // The size it had when application_surface_enable last found it enabled.
    int previousWidth = -1, previousHeight = -1;
};
// The surface id, size and draw switch are the run globals' (application_surface reads them).
SApplicationSurface& AppSurface_State();

// Frame start: made, resized or freed as the setting asks; then the setting is latched.
void AppSurface_Upkeep();
// Makes the surface the render target (pushing the window's); false when it has none.
bool AppSurface_SetTarget();
void AppSurface_ResetTarget();
// Freed with its texture, id set to the freed marker (setting off, device reset, shut-down).
void AppSurface_Free();

struct SFloatRect {
    float x = 0, y = 0, width = 0, height = 0;
};
// Where a sw x sh surface is drawn in the area (x, y, width, height); with keepAspect it is
// centred at its own aspect ratio, letterboxed or pillarboxed.
SFloatRect AppSurface_Placement(float sw, float sh, float x, float y, float width, float height,
                                bool keepAspect);
// The surface's rectangle on the back buffer {left, top, right, bottom}.
void Display_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom);
// Copies the surface to the current target over the area.
void Display_DrawApplicationSurface(int x, int y, int width, int height, bool keepAspect,
                                    bool restoreStates);
