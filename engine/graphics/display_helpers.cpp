// Display helpers over SDL's display queries.
#include "engine/graphics/display_helpers.h"

#include <SDL.h>

#include "engine/graphics/d3d_device.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/main_window.h"
#include "engine/host/window.h"

namespace {

bool Desktop(SDL_DisplayMode& mode) {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0;
}

// The mode a request asks for: fields of 0 or less keep the desktop's.
bool Requested(int width, int height, int frequency, int bits, SDL_DisplayMode& want) {
    if (!Desktop(want)) return false;
    if (width > 0) want.w = width;
    if (height > 0) want.h = height;
    if (frequency > 0) want.refresh_rate = frequency;
    if (bits > 0) want.format = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    return true;
}

}  // namespace

int Display_GetWidth() {
    SDL_DisplayMode m;
    if (Desktop(m)) return m.w;
    return Display_Adapters().empty() ? 1920 : Display_Adapters().front().desktopWidth;
}

int Display_GetHeight() {
    SDL_DisplayMode m;
    if (Desktop(m)) return m.h;
    return Display_Adapters().empty() ? 1080 : Display_Adapters().front().desktopHeight;
}

int Display_GetFrequency() {
    SDL_DisplayMode m;
    return Desktop(m) ? m.refresh_rate : -1;
}

int Display_GetColourDepth() {
    SDL_DisplayMode m;
    if (!Desktop(m)) return -1;
    int bytes = SDL_BYTESPERPIXEL(m.format);
    return bytes >= 3 ? 32 : bytes * 8;
}

bool Display_TestMode(int width, int height, int frequency, int bits) {
    if (width <= 0 && height <= 0 && frequency <= 0 && bits <= 0) return true;
    SDL_DisplayMode want, got;
    if (!Requested(width, height, frequency, bits, want)) return false;
    return SDL_GetClosestDisplayMode(0, &want, &got) != nullptr && got.w == want.w &&
           got.h == want.h;
}

bool Display_SetMode(int width, int height, int frequency, int bits) {
    if (width <= 0 && height <= 0 && frequency <= 0 && bits <= 0) return true;
    // The desktop itself is left alone: the mode applies to the window when full screen.
    SDL_DisplayMode want, got;
    if (!Requested(width, height, frequency, bits, want)) return false;
    if (!SDL_GetClosestDisplayMode(0, &want, &got)) return false;
    host::Window* w = Window_Get();
    return w && SDL_SetWindowDisplayMode(w->Native(), &got) == 0;
}

bool Display_SetSize(int width, int height) {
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
    if (!Window_State().focus || !Window_Get()) return;
    SDL_WarpMouseGlobal(x, y);
}

void Display_SetAntialias(int level) {
    SD3DDisplayState& s = GR_D3D_State();
    bool valid = level == 2 || level == 4 || level == 8 || level == 16;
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
    bool open = GR_D3D_SceneNesting() > 0;
    if (open) GR_D3D_EndFrame(false);
    GR_D3D_ResetDevice();
    if (open) GR_D3D_BeginFrame();
}

void Graphics_FinishInit() {}
