// Device start-up, adapter and mode lists, reset after loss or display changes, shut-down.
#include "engine/graphics/device/d3d_device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/display_helpers.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/sdl_presenter.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/vertex_declarations.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/device/window_overlay.h"
#include "engine/host/dialogs.h"
#include "engine/host/window.h"
#include "engine/platform/console_log.h"

namespace {

// Owns the one drawing device and keeps the window, back buffer, viewport and drawing size in step
// with it. Start-up lists the display adapters, creates a software device, attaches a presenter
// for the window and sets the first drawing state. A later size or full-screen change is written
// into the shared display state and takes effect when the device is reset. Modules above the
// device register hooks, so surfaces, vertex formats and the default texture can be freed from
// here in the right order. Most functions read or change the two globals below, and the device
// pointer is null until creation and after release.
struct SDeviceModule {
    std::unique_ptr<gfx::GfxDevice> device;
    // The device is given this as a raw pointer. Members are destroyed in reverse order, so at
    // program exit the presenter goes before the device.
    std::unique_ptr<gfx::SdlPresenter> presenter;
    host::Window* window = nullptr;
    std::vector<SAdapterInfo> adapters;
    bool switchIntel = false, switchVanilla = false, switchSoftware = false;
    std::function<void()> freeSurfaces, freeVertexFormats;
    std::function<void(const std::string&)> showMessage;
    gfx::Viewport viewport;
    // Named here but not owned; freeDefaultTexture is how its owner takes it back.
    SDeviceTexture* defaultTexture = nullptr;
    std::function<void()> freeDefaultTexture;
};

SDeviceModule g_module;
// Handed out by reference through GR_D3D_State, so code elsewhere can change it between calls;
// g_module stays private to these functions.
SD3DDisplayState g_state;

// Every surface goes with the device's render targets; the surfaces live above the device,
// so their module frees them through the hook the wiring installs.
void FreeAllSurfaces() {
    if (g_module.freeSurfaces) g_module.freeSurfaces();
}

// Full screen, vsync and antialias come from g_state, so set them before calling. ResetDevice
// relies on this when it clears antialias and builds the parameters again for its second try.
gfx::PresentParams ParamsFor(int width, int height) {
    gfx::PresentParams p;
    p.backBufferWidth = width;
    p.backBufferHeight = height;
    p.backBufferFormat = gfx::Format::kA8R8G8B8;
    p.depthStencilFormat = gfx::Format::kD24S8;
    p.autoDepthStencil = true;
    p.windowed = !g_state.fullscreen;
    p.vsync = g_state.vsync;
    p.multiSample = g_state.antialias;
    return p;
}

void AttachPresenter() {
    if (!g_module.device) return;
    g_module.presenter.reset();
    if (g_module.window && g_module.window->Native()) {
        g_module.presenter =
            std::make_unique<gfx::SdlPresenter>(g_module.window->Native(), host::IsHeadless());
        // A presenter that failed to start is dropped, and the device is then given null, as it is
        // when there is no native window.
        if (!g_module.presenter->Ok()) g_module.presenter.reset();
    }
    g_module.device->SetPresenter(g_module.presenter.get());
}

}  // namespace

SD3DDisplayState& GR_D3D_State() {
    return g_state;
}
gfx::GfxDevice* GR_D3D_Device() {
    return g_module.device.get();
}

// These are only stored; device creation reads them, so a change afterwards has no effect until a
// device is created again.
void GR_D3D_SetSwitches(bool intel, bool vanillaGfx, bool software) {
    g_module.switchIntel = intel;
    g_module.switchVanilla = vanillaGfx;
    g_module.switchSoftware = software;
}

void GR_D3D_SetSurfaceFreeHook(std::function<void()> freeAll) {
    g_module.freeSurfaces = std::move(freeAll);
}

void GR_D3D_SetVertexFormatFreeHook(std::function<void()> freeAll) {
    g_module.freeVertexFormats = std::move(freeAll);
}

void GR_D3D_SetMessageHook(std::function<void(const std::string&)> show) {
    g_module.showMessage = std::move(show);
}

void GR_D3D_ShowFatalMessage(const std::string& text) {
    host::ShowMessage(Window_GetCaption(), text);
}

void Display_EnumerateAdapters() {
    g_module.adapters.clear();
    // Without SDL video the count is 0, the loop is skipped, and the list is filled by one of the
    // fallbacks below.
    int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        SAdapterInfo a;
        a.ordinal = i;
        const char* name = SDL_GetDisplayName(i);
        a.description = name ? name : "display";
        a.deviceName = a.description;
        SDL_DisplayMode desktop;
        SDL_Rect bounds;
        if (SDL_GetDesktopDisplayMode(i, &desktop) == 0) {
            a.desktopWidth = desktop.w;
            a.desktopHeight = desktop.h;
            // Counts storage bytes, so a format with 24 colour bits in 4 bytes reports 32. The
            // floor of 8 covers an unknown format, whose byte count is 0.
            a.desktopBits = std::max(8, static_cast<int>(SDL_BYTESPERPIXEL(desktop.format)) * 8);
            a.desktopRefresh = desktop.refresh_rate > 0 ? desktop.refresh_rate : 60;
        }
        if (SDL_GetDisplayBounds(i, &bounds) == 0) a.desktopX = bounds.x, a.desktopY = bounds.y;
        int modes = SDL_GetNumDisplayModes(i);
        for (int m = 0; m < modes; ++m) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(i, m, &mode) != 0) continue;
            int bits = SDL_BYTESPERPIXEL(mode.format) * 8;
            // Packed 24-bit modes and other depths are left out, so the mode search meets only 16
            // and 32 from SDL.
            if (bits != 16 && bits != 32) continue;
            a.modes.push_back({static_cast<uint16_t>(mode.w), static_cast<uint16_t>(mode.h),
                               static_cast<uint8_t>(bits), static_cast<uint8_t>(mode.refresh_rate),
                               static_cast<uint16_t>(m), static_cast<uint32_t>(i)});
        }
        // Every adapter ends up with at least one mode. If the desktop query failed too, this one
        // is 640 x 480 at 60, from the defaults in SAdapterInfo.
        if (a.modes.empty())
            a.modes.push_back(
                {static_cast<uint16_t>(a.desktopWidth), static_cast<uint16_t>(a.desktopHeight), 32,
                 static_cast<uint8_t>(a.desktopRefresh), 0, static_cast<uint32_t>(i)});
        if (a.desktopWidth < a.desktopHeight) a.flags |= 1;
        g_module.adapters.push_back(std::move(a));
    }
    host::DisplayMode standIn;
    if (host::HasStandInDesktop() && host::DesktopMode(&standIn)) {
        // A stand-in desktop is the first adapter's, with its one mode.
        if (g_module.adapters.empty()) g_module.adapters.emplace_back();
        SAdapterInfo& a = g_module.adapters.front();
        if (a.description.empty()) a.description = a.deviceName = "stand-in display";
        a.desktopWidth = standIn.width, a.desktopHeight = standIn.height;
        a.desktopBits = standIn.bitsPerPixel, a.desktopRefresh = standIn.refreshRate;
        a.modes = {{static_cast<uint16_t>(standIn.width), static_cast<uint16_t>(standIn.height),
                    static_cast<uint8_t>(standIn.bitsPerPixel),
                    static_cast<uint8_t>(standIn.refreshRate), 0, 0}};
        a.flags = a.desktopWidth < a.desktopHeight ? 1u : 0u;
    }
    // After this the list has at least one adapter, which the callers that use front() without a
    // test depend on.
    if (g_module.adapters.empty()) {
        // No video system: one virtual adapter with a common desktop.
        SAdapterInfo a;
        a.description = a.deviceName = "software rasteriser";
        a.desktopWidth = 1920, a.desktopHeight = 1080, a.desktopBits = 32, a.desktopRefresh = 60;
        a.modes.push_back({1920, 1080, 32, 60, 0, 0});
        g_module.adapters.push_back(std::move(a));
    }
}

const std::vector<SAdapterInfo>& Display_Adapters() {
    return g_module.adapters;
}

// Looks for the tightest mode that holds the whole request, and only if there is none for the mode
// closest in pixel count. Only the first adapter is searched, and the answer is a copy, so it
// outlives a new enumeration.
SDisplayModeInfo Display_FindMode(int width, int height) {
    if (g_module.adapters.empty()) Display_EnumerateAdapters();
    const auto& modes = g_module.adapters.front().modes;
    const SDisplayModeInfo* best = nullptr;
    int bestDh = 0, bestDw = 0;
    for (const auto& m : modes) {
        if (m.height < height || m.width < width) continue;
        int dh = m.height - height, dw = m.width - width;
        // Height decides and width only breaks ties. For 800 x 600, 1280 x 720 beats 1024 x 768,
        // since it is 120 lines too tall against 168.
        if (!best || dh < bestDh || (dh == bestDh && dw < bestDw))
            best = &m, bestDh = dh, bestDw = dw;
    }
    if (best) return *best;
    // Reached only when every mode is too small in some direction. For 4000 x 3000, 1920 x 1080 is
    // off by about 0.83 and 1280 x 720 by 0.92, so the first wins.
    double want = static_cast<double>(width) * height;
    double bestDiff = 0;
    for (const auto& m : modes) {
        double diff =
            want > 0 ? std::fabs(1.0 - (static_cast<double>(m.width) * m.height) / want) : 0;
        if (!best || diff < bestDiff) {
            best = &m, bestDiff = diff;
        } else if (diff == bestDiff) {
            // Equal areas prefer 32 bits, then the refresh rate nearest 60: of 75 and 60, 60 is
            // taken.
            if (m.bitsPerPixel == 32 && best->bitsPerPixel != 32)
                best = &m;
            else if (m.bitsPerPixel == 32 && best->bitsPerPixel == 32 &&
                     std::abs(m.refreshRate - 60) < std::abs(best->refreshRate - 60))
                best = &m;
        }
    }
    return best ? *best : SDisplayModeInfo{};
}

// -intel asks for both workarounds outright; only the adapter check says so on the console.
void GR_D3D_DetectManualClears() {
    if (g_module.switchIntel) g_state.drawnClears = g_state.smallBatches = true;
    // The vanilla switch stops only the adapter check; what -intel set on the line before stays.
    // The check also needs a filled adapter list, so enumeration has to come first.
    if (g_module.switchVanilla || g_module.adapters.empty()) return;
    std::string d = g_module.adapters.front().description;
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes outside ASCII can be.
    std::transform(d.begin(), d.end(), d.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (d.find("intel") == std::string::npos) return;
    g_state.drawnClears = g_state.smallBatches = true;
    RunnerConsole().Output("Switching to manual clears\n");
}

bool GR_D3D_CreateDevice(host::Window* window, int width, int height, uint32_t flags) {
    g_module.window = window;
    g_state.flags = flags;
    g_state.vsync = (flags & kGfxFlagVsync) != 0;
    g_state.interpolate = (flags & kGfxFlagInterpolate) != 0;
    g_state.keepAspect = (flags & kGfxFlagKeepAspect) != 0;
    // Affects only the console text below; the same software device is created either way.
    bool software = (flags & kGfxFlagSoftwareVertices) || g_module.switchSoftware;
    RunnerConsole().Output("Create D3D9 interface\n");
    RunnerConsole().Output("Enumerate Adapters\n");
    Display_EnumerateAdapters();
    GR_D3D_DetectManualClears();
    (void)Display_FindMode(width, height);  // one software adapter draws on any display
    // Has to be set before ParamsFor, which derives the windowed flag from it.
    g_state.fullscreen = (flags & kGfxFlagFullscreen) != 0;
    // Full screen ignores the requested size: 640 x 480 on a 1920 x 1080 desktop gets a 1920 x
    // 1080 back buffer.
    if (g_state.fullscreen) {
        width = g_module.adapters.front().desktopWidth;
        height = g_module.adapters.front().desktopHeight;
    }
    RunnerConsole().Output("Selected Resolution: %dx%d\n", width, height);
    RunnerConsole().Output("Prepare to create device\n");
    // Antialiasing starts off because the supported levels are not known until the device exists.
    g_state.antialias = 0;
    g_state.swapDiscard = false;
    RunnerConsole().Output("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, %s\n",
                           software ? "Software vertex processing" : "Hardware vertex processing");
    g_module.device = gfx::CreateSoftwareDevice(ParamsFor(width, height));
    GR_D3D_QuadCullStale();  // its mapping is read from the device it names
    // Failure ends the process after the message, so whenever this function returns, it returns
    // true with a device in place.
    if (!g_module.device) {
        GR_D3D_ShowFatalMessage(
            "Failed to create Direct3D Screen requirements and that your drivers are up-to-date. "
            "If your graphics card has little memory, try switching your computer to a lower "
            "resolution.");
        std::exit(-1);
    }
    AttachPresenter();
    RunnerConsole().Output("Creating screen render target\n");
    g_state.screenWidth = width;
    g_state.screenHeight = height;
    RunnerConsole().Output("Get Device Caps\n");
    g_state.supportedAntialias = 0;
    // Each level is its own bit, so support for 2, 4 and 8 is stored as 14.
    for (int level : {2, 4, 8, 16})
        if (g_module.device->CheckMultiSampleType(level)) g_state.supportedAntialias |= level;
    g_state.renderTargetCount = std::min(g_module.device->GetCaps().numSimultaneousRTs, 4);
    // -1 means no size change is waiting; ResetDevice tests the width alone.
    g_state.pendingWidth = g_state.pendingHeight = -1;
    RunnerConsole().Output("Graphics initialisation end...\n");
    return true;
}

bool GR_D3D_Init(host::Window* window, int width, int height, uint32_t flags) {
    if (g_module.adapters.empty()) Display_EnumerateAdapters();
    // Good only until GR_D3D_CreateDevice, which clears and rebuilds the adapter list and leaves
    // this reference dangling.
    const SAdapterInfo& first = g_module.adapters.front();
    // A request larger than the desktop is cut on each axis separately: 2560 x 900 on 1920 x 1080
    // becomes 1920 x 900.
    g_state.drawWidth = std::min(width, first.desktopWidth);
    g_state.drawHeight = std::min(height, first.desktopHeight);
    int depth = Display_GetColourDepth();
    // -1 is let through along with 16 and 32; any other depth stops start-up before a device is
    // made.
    if (depth != -1 && depth != 16 && depth != 32) {
        const std::string text =
            "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change "
            "this in your display properties and run again.";
        // The start-up message box lives above the device; without it, the host's box.
        if (g_module.showMessage)
            g_module.showMessage(text);
        else
            GR_D3D_ShowFatalMessage(text);
        return false;
    }
    bool ok = GR_D3D_CreateDevice(window, g_state.drawWidth, g_state.drawHeight, flags);
    GR_D3D_ResetMatrices();
    SMatrix identity = SMatrix::Identity();
    GR_D3D_SetMatrix(kMatrixWorld, identity);
    Draw_ResetDrawStateDefaults();
    RenderStateCache().Reset();
    GR_D3D_RestoreDrawState();
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    if (GR_D3D_Device()) {
        GR_D3D_FlushBatch();
        // Uses the back buffer size, not the drawing size. In full screen they can differ, for
        // example 1920 x 1080 against 640 x 480.
        GR_D3D_SetViewport(0, 0, g_state.screenWidth, g_state.screenHeight);
    }
    GR_D3D_SetView2D(0, 0, static_cast<float>(g_state.screenWidth),
                     static_cast<float>(g_state.screenHeight), 0);
    GR_D3D_InitFrameState();
    return ok;
}

SDeviceTexture* GR_D3D_DefaultTexture() {
    return g_module.defaultTexture;
}

// Replaces the texture and its free function together. With the default empty function, shut-down
// only forgets the pointer.
void GR_D3D_SetDefaultTexture(SDeviceTexture* texture, std::function<void()> freeIt) {
    g_module.defaultTexture = texture;
    g_module.freeDefaultTexture = std::move(freeIt);
}

// Rebuilds the back buffer for the current mode and any pending size, then brings window, viewport
// and drawing size into line. Surfaces are not freed here; GR_D3D_Reset does that first.
bool GR_D3D_ResetDevice() {
    SD3DDisplayState& s = g_state;
    if (!s.fullscreen && s.savedWidth != -1) {
        // Back in a window, the saved size becomes the pending one unless a newer request is
        // already waiting. It is then cleared so that it is used once.
        if (s.pendingWidth == -1) s.pendingWidth = s.savedWidth, s.pendingHeight = s.savedHeight;
        s.savedWidth = s.savedHeight = -1;
    }
    GR_D3D_PopAllRenderTargets();
    gfx::GfxDevice* device = GR_D3D_Device();
    if (!device) return false;
    // The level may have been changed since the last reset, so an unsupported one falls back to
    // none before the parameters are built.
    if (!device->CheckMultiSampleType(s.antialias)) s.antialias = 0, s.swapDiscard = false;
    bool pending = s.pendingWidth != -1;
    int bw = pending ? s.pendingWidth : s.screenWidth;
    int bh = pending ? s.pendingHeight : s.screenHeight;
    if (!s.fullscreen) {
        Window_SetFullscreenStyle(false);
        // With nothing pending, a window returns to its last windowed size rather than to
        // screenWidth, which may still hold the desktop size from full screen.
        if (!pending) {
            bw = s.windowedWidth, bh = s.windowedHeight;
            Window_SetClientSizeRecord(bw, bh);
        }
    } else {
        Window_SetFullscreenStyle(true);
        // Overrides any pending size for the back buffer; the request is kept further down as the
        // size for going back to a window.
        bw = g_module.adapters.front().desktopWidth;
        bh = g_module.adapters.front().desktopHeight;
        s.screenWidth = bw, s.screenHeight = bh;
    }
    if (const gfx::Result failed = device->Reset(ParamsFor(bw, bh)); failed != gfx::Result::kOk) {
        RunnerConsole().Output("Reset() Failed: %X\n", static_cast<uint32_t>(failed));
        // The second try drops antialiasing, which ParamsFor picks up from g_state. If that fails
        // as well, the function returns with the pending size still set, so a later reset can try
        // it again.
        s.antialias = 0;
        s.swapDiscard = true;
        RunnerConsole().Output("Change SWAP+Multisample type effect, try Reset() again\n");
        if (device->Reset(ParamsFor(bw, bh)) != gfx::Result::kOk) return false;
    }
    GR_D3D_SetViewport(0, 0, bw, bh);
    // Full screen keeps the desktop's size as the screen's, and draws over all of it.
    if (pending) {
        if (!s.fullscreen) s.screenWidth = s.pendingWidth, s.screenHeight = s.pendingHeight;
        GR_D3D_SetScreenSize(s.screenWidth, s.screenHeight);
    }
    if (!s.fullscreen) {
        // Must come before the record and screen size below, which copy the windowed size. With
        // 800 x 600 pending over a 640 x 480 window, all three end at 800 x 600.
        if (pending) s.windowedWidth = s.pendingWidth, s.windowedHeight = s.pendingHeight;
        Window_SetClientSizeRecord(s.windowedWidth, s.windowedHeight);
        s.screenWidth = s.windowedWidth, s.screenHeight = s.windowedHeight;
        // A window the user has resized is left where it is; otherwise it is centred and the
        // drawing size follows the window.
        if (!Window_UserResized()) {
            Window_CentreAtClientSize(s.windowedWidth, s.windowedHeight);
            GR_D3D_SetScreenSize(s.screenWidth, s.screenHeight);
        }
    } else if (pending) {
        // Remembered for leaving full screen, when the branch above will use it as the window
        // size.
        s.windowedWidth = s.pendingWidth, s.windowedHeight = s.pendingHeight;
    }
    // Cleared after the test, so one user resize affects only one reset.
    Window_ClearUserResized();
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    // Marks the request as done; left set, it would be applied again by the next reset.
    s.pendingWidth = s.pendingHeight = -1;
    GR_D3D_RestoreDrawState();
    return true;
}

bool GR_D3D_Reset() {
    // Must come first, because the surfaces go with the render targets that the device reset
    // replaces. The clear and state restore below run whether or not the reset succeeded.
    FreeAllSurfaces();
    bool ok = GR_D3D_ResetDevice();
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    GR_D3D_RestoreDrawState();
    return ok;
}

void GR_D3D_ApplyWindowSize() {
    Window_ApplyPendingSize();
}

void GR_D3D_SetScreenSize(int width, int height) {
    // Capped to the display on each axis, so GR_D3D_GetScreenSize may report less than was asked
    // for.
    width = std::min(width, Display_GetWidth());
    height = std::min(height, Display_GetHeight());
    // The comparison uses the capped size, so repeating an oversized request costs nothing.
    // Without a device the new size is still recorded.
    if (width == g_state.drawWidth && height == g_state.drawHeight) return;
    g_state.drawWidth = width;
    g_state.drawHeight = height;
    if (!GR_D3D_Device()) return;
    // What has been batched so far belongs to the old viewport and view, so it goes out before
    // either changes.
    GR_D3D_FlushBatch();
    GR_D3D_SetViewport(0, 0, width, height);
    GR_D3D_SetView2D(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void GR_D3D_GetScreenSize(int& width, int& height) {
    width = g_state.drawWidth;
    height = g_state.drawHeight;
}

void GR_D3D_SetViewport(int x, int y, int width, int height) {
    if (!GR_D3D_Device()) return;
    GR_D3D_FlushBatch();
    // Remembered here for GR_D3D_GetViewport. A viewport set through Graphics_SetDeviceViewport
    // alone does not show up there, and nothing is remembered while there is no device.
    g_module.viewport = {x, y, width, height, 0.0f, 1.0f};
    Graphics_SetDeviceViewport(x, y, width, height);
}

void Graphics_SetDeviceViewport(int x, int y, int width, int height) {
    if (gfx::GfxDevice* device = GR_D3D_Device())
        device->SetViewport({x, y, width, height, 0.0f, 1.0f});
}

gfx::Viewport GR_D3D_GetViewport() {
    return g_module.viewport;
}

bool GR_D3D_ShadersSupported() {
    gfx::GfxDevice* device = GR_D3D_Device();
    if (!device) return false;
    const gfx::Caps& caps = device->GetCaps();
    // Direct3D keeps the shader version in the low word with the major number in its upper byte,
    // so 0x200 is 2.0 and 0xFFFE0300 masks to 0x300, which passes. Both shader kinds must qualify.
    return (caps.vertexShaderVersion & 0xFFFF) >= 0x200 &&
           (caps.pixelShaderVersion & 0xFFFF) >= 0x200;
}

int GR_D3D_GetFogMode() {
    gfx::GfxDevice* device = GR_D3D_Device();
    if (!device) return 0;
    const gfx::Caps& caps = device->GetCaps();
    // Table fog wins when both are offered: 1 for table, 2 for vertex, 0 for neither, the same as
    // with no device.
    return caps.fogTable ? 1 : (caps.fogVertex ? 2 : 0);
}

void GR_D3D_Shutdown() {
    // The white texture is an entry of the texture table, which gives it back.
    if (g_module.defaultTexture && g_module.freeDefaultTexture) g_module.freeDefaultTexture();
    // Cleared at once so that nothing picks up the freed texture during the rest of the shut-down.
    g_module.defaultTexture = nullptr;
    g_module.freeDefaultTexture = nullptr;
    // Surfaces, vertex formats and vertex buffers go while the device still exists; GR_D3D_Release
    // destroys it last.
    FreeAllSurfaces();
    if (g_module.freeVertexFormats) g_module.freeVertexFormats();
    GR_D3D_FreeVertexBuffers();
    GR_D3D_Release();
}

void GR_D3D_Release() {
    GR_D3D_PopAllRenderTargets();
    // Textures cannot outlive their device: their records go with it, and the overlay's
    // font with them.
    GR_Texture_FreeAll();
    WindowOverlay_ForgetFont();
    // Only forgotten, not freed through the hook: the texture went with the rest of the table
    // above. This matters when release is called without GR_D3D_Shutdown.
    g_module.defaultTexture = nullptr;
    g_module.freeDefaultTexture = nullptr;
    GR_D3D_FreeVertexBuffers();
    GR_D3D_FreeCustomFormats();
    g_module.presenter.reset();
    g_module.device.reset();
    // The cull mapping was read from the device just destroyed, so it must be read afresh from the
    // next one.
    GR_D3D_QuadCullStale();
    g_module.window = nullptr;
    // Otherwise the first windowed reset of a later device would bring back a size saved under
    // this one.
    g_state.savedWidth = g_state.savedHeight = -1;
}
