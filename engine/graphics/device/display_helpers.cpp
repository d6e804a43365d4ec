// Display helpers over SDL's display queries.
#include "engine/graphics/device/display_helpers.h"

#include <SDL.h>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"

namespace {

// The desktop's mode is never changed here (the window goes full screen at the desktop's own
// mode), so a request succeeds only when it asks for what the desktop already has; fields of 0
// or less keep the current setting.
bool DesktopAlreadyIs(int width, int height, int frequency, int bits) {
    host::DisplayMode d;
    // An unreadable desktop mode counts as no match, so the request fails.
    if (!host::DesktopMode(&d)) return false;
    return (width <= 0 || width == d.width) && (height <= 0 || height == d.height) &&
           (frequency <= 0 || frequency == d.refreshRate) && (bits <= 0 || bits == d.bitsPerPixel);
}

}  // namespace

int Display_GetWidth() {
    host::DisplayMode m;
    // The live desktop mode comes first, then the width stored for the first adapter, and a fixed
    // value only when no adapter is listed.
    if (host::DesktopMode(&m)) return m.width;
    return Display_Adapters().empty() ? 1920 : Display_Adapters().front().desktopWidth;
}

int Display_GetHeight() {
    host::DisplayMode m;
    if (host::DesktopMode(&m)) return m.height;
    return Display_Adapters().empty() ? 1080 : Display_Adapters().front().desktopHeight;
}

int Display_GetFrequency() {
    host::DisplayMode m;
    // A reported rate of 0 also counts as unknown and gives -1.
    return host::DesktopMode(&m) && m.refreshRate > 0 ? m.refreshRate : -1;
}

int Display_GetColourDepth() {
    host::DisplayMode m;
    return host::DesktopMode(&m) && m.bitsPerPixel > 0 ? m.bitsPerPixel : -1;
}

bool Display_TestMode(int width, int height, int frequency, int bits) {
    // A request that names nothing succeeds even when the desktop mode cannot be read.
    if (width <= 0 && height <= 0 && frequency <= 0 && bits <= 0) return true;
    return DesktopAlreadyIs(width, height, frequency, bits);
}

bool Display_SetMode(int width, int height, int frequency, int bits) {
    if (width <= 0 && height <= 0 && frequency <= 0 && bits <= 0) return true;
    return DesktopAlreadyIs(width, height, frequency, bits);
}

bool Display_SetSize(int width, int height) {
    // The zeros leave frequency and depth out of the comparison: on a 1920 by 1080 desktop, 1920
    // by 1080 succeeds and 1280 by 720 fails.
    return Display_SetMode(width, height, 0, 0);
}
bool Display_SetFrequency(int frequency) {
    return Display_SetMode(0, 0, frequency, 0);
}
bool Display_SetColourDepth(int bits) {
    return Display_SetMode(0, 0, 0, bits);
}

int Display_GetMouseX() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return x;
}

int Display_GetMouseY() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return y;
}

void Display_SetMousePos(int x, int y) {
    // Without focus the cursor is left alone, as it may be in use in another window.
    if (!Window_State().focus || !Window_Get()) return;
    SDL_WarpMouseGlobal(x, y);
}

void Display_SetAntialias(int level) {
    SD3DDisplayState& s = GR_D3D_State();
    bool valid = level == 2 || level == 4 || level == 8 || level == 16;
    // An unlisted level such as 3 turns antialiasing off and is not rounded to a near one. Only
    // the stored settings change here, not the running device.
    s.antialias = valid ? level : 0;
    s.swapDiscard = valid;
}

void Display_SetVsync(bool on) {
    GR_D3D_State().vsync = on;
}

void Display_Reset(int antialias, bool vsync) {
    Display_SetAntialias(antialias);
    Display_SetVsync(vsync);
    Window_State().resizeCountdown = 1;
}

void Display_LeaveFullscreen() {
    Window_ShowFirstTime();
    SD3DDisplayState& s = GR_D3D_State();
    if (!s.fullscreen) return;
    s.fullscreen = false;
    // Has to be read before GR_D3D_EndFrame, which sets the nesting back to 0. An open scene is
    // closed around the reset without presenting the half-drawn frame, then opened again so the
    // caller can go on drawing.
    bool open = GR_D3D_SceneNesting() > 0;
    if (open) GR_D3D_EndFrame(false);
    GR_D3D_ResetDevice();
    if (open) GR_D3D_BeginFrame();
}

void Graphics_FinishInit() {}
