// The one drawing device of the runner: start-up, adapters and their modes, device reset
// after loss or display changes, screen size and viewport, shut-down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/device/gfx_device.h"

namespace host {
class Window;
}

struct SDisplayModeInfo {
    uint16_t width = 0, height = 0;
    uint8_t bitsPerPixel = 0, refreshRate = 0;
    uint16_t modeNumber = 0;
    uint32_t adapter = 0;
};

struct SAdapterInfo {
    uint32_t flags = 0;  // bit 0 desktop taller than wide, bit 1 not the master of a group
    int groupSize = 1;
    std::string description, deviceName;
    std::vector<SDisplayModeInfo> modes;
    int desktopX = 0, desktopY = 0, desktopWidth = 640, desktopHeight = 480, desktopBits = 8,
        desktopRefresh = 60;
    int ordinal = 0;
};

// Header flags word given at start-up.
constexpr uint32_t kGfxFlagFullscreen = 1u << 0;
constexpr uint32_t kGfxFlagVsync = 1u << 1;
constexpr uint32_t kGfxFlagSoftwareVertices = 1u << 2;
constexpr uint32_t kGfxFlagInterpolate = 1u << 3;
constexpr uint32_t kGfxFlagKeepAspect = 1u << 4;
constexpr uint32_t kGfxFlagShowCursor = 1u << 5;
constexpr uint32_t kGfxFlagSizeable = 1u << 6;
constexpr uint32_t kGfxFlagBorderless = 1u << 14;

bool GR_D3D_Init(host::Window* window, int width, int height, uint32_t flags);
bool GR_D3D_CreateDevice(host::Window* window, int width, int height, uint32_t flags);
void Display_EnumerateAdapters();
const std::vector<SAdapterInfo>& Display_Adapters();
SDisplayModeInfo Display_FindMode(int width, int height);
void GR_D3D_DetectManualClears();
bool GR_D3D_Reset();
bool GR_D3D_ResetDevice();
void GR_D3D_ApplyWindowSize();
void GR_D3D_SetScreenSize(int width, int height);
void GR_D3D_GetScreenSize(int& width, int& height);
void GR_D3D_SetViewport(int x, int y, int width, int height);
// The device's viewport alone (depth 0 to 1): no flush, nothing remembered.
void Graphics_SetDeviceViewport(int x, int y, int width, int height);
gfx::Viewport GR_D3D_GetViewport();
bool GR_D3D_ShadersSupported();
int GR_D3D_GetFogMode();
void GR_D3D_Shutdown();
void GR_D3D_Release();
void GR_D3D_ShowFatalMessage(const std::string& text);

// The device, null before start-up and after release: every drawing call checks it.
gfx::GfxDevice* GR_D3D_Device();
// The 1 x 1 white texture made at start-up: the first entry of the texture table, which owns
// it; the device only names it.
struct SDeviceTexture;
SDeviceTexture* GR_D3D_DefaultTexture();
// The white default texture and how the table that holds it frees it at shut-down.
void GR_D3D_SetDefaultTexture(SDeviceTexture* texture, std::function<void()> freeIt = {});

// Command-line switches that touch the device (-intel, -vanillaGFX, -software).
void GR_D3D_SetSwitches(bool intel, bool vanillaGfx, bool software);
// Freeing of all surfaces, done by the surface module at every reset.
void GR_D3D_SetSurfaceFreeHook(std::function<void()> freeAll);
// Freeing of the script-made vertex formats, which live above the device, at shut-down (with
// the device buffers of the vertex buffers drawn in them).
void GR_D3D_SetVertexFormatFreeHook(std::function<void()> freeAll);
// The message box of start-up errors (Dialog_ShowMessage), which lives above the device.
void GR_D3D_SetMessageHook(std::function<void(const std::string&)> show);

// Shared display state (window procedure, display builtins, window state).
struct SD3DDisplayState {
    int screenWidth = 640, screenHeight = 480;  // back buffer
    int drawWidth = 640, drawHeight = 480;      // the game's drawing size
    bool fullscreen = false;
    int windowedWidth = 640, windowedHeight = 480;
    int savedWidth = -1, savedHeight = -1;
    int pendingWidth = -1, pendingHeight = -1;
    int antialias = 0;
    bool swapDiscard = false;
    bool vsync = false;
    uint32_t supportedAntialias = 0;  // bits 2, 4, 8, 16
    int renderTargetCount = 1;
    bool drawnClears = false;
    bool smallBatches = false;
    bool interpolate = false;
    bool keepAspect = false;
    bool usePlainInterface = true;
    uint32_t flags = 0;
};
SD3DDisplayState& GR_D3D_State();
