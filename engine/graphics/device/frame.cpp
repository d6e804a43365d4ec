// Frame begin and end, presenting, the frame timer and reading back the finished image.
#include "engine/graphics/device/frame.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "engine/base/profile_markers.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"

namespace {

using Clock = std::chrono::steady_clock;

// State shared by the frame functions. GR_D3D_BeginFrame opens a scene and sets nesting to 1;
// GR_D3D_EndFrame closes it, ticks the timer, sets nesting back to 0 and then presents if asked.
// Nesting is only ever 0 or 1, and each side refuses to run when it finds the wrong value.
struct SFrameState {
    int nesting = 0;
    bool notShown = true;
    int64_t presentMicros = 0;
    Clock::time_point last = Clock::now();
    double lastSeconds = 0;
    // Time gathered towards the current one-second count, in microseconds.
    int64_t accumulatorMicros = 0;
    int frames = 0, framesLastSecond = 0;
};

SFrameState g_frame;
std::function<void()> g_overlayReset, g_overlayDraw;

int64_t Micros(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

void TickTimer() {
    Clock::time_point now = Clock::now();
    int64_t duration = Micros(now - g_frame.last);
    g_frame.lastSeconds = static_cast<double>(duration) / 1e6;
    g_frame.last = now;
    g_frame.accumulatorMicros += duration;
    ++g_frame.frames;
    // Only one second is taken off per call, and the rest carries over: 1016000 leaves 16000.
    // After a stall of three seconds, the next frames each take off another second and report a
    // count of 1.
    if (g_frame.accumulatorMicros > 1000000) {
        g_frame.accumulatorMicros -= 1000000;
        g_frame.framesLastSecond = g_frame.frames;
        g_frame.frames = 0;
    }
}

// The current target's rectangle, clipped to it; false when nothing of it remains.
bool ReadTarget(int x, int y, int w, int h, uint32_t* out) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || w < 1 || h < 1) return false;
    gfx::Surface* target = d->GetRenderTarget(0);
    // A rectangle reaching outside the target is refused whole, so callers must clip first. The
    // 64-bit sums keep a large x plus w from overflowing.
    if (!target || x < 0 || y < 0 || int64_t{x} + w > target->Width() ||
        int64_t{y} + h > target->Height())
        return false;
    // Drawing still in the batch has to reach the target before it is read.
    GR_D3D_FlushBatch();
    return d->GetRenderTargetData(target, gfx::Rect{x, y, x + w, y + h}, out, w) ==
           gfx::Result::kOk;
}

}  // namespace

void GR_D3D_SetOverlayHooks(std::function<void()> resetBars, std::function<void()> draw) {
    // The first hook runs as a scene begins and the second just before it ends; either may be
    // empty.
    g_overlayReset = std::move(resetBars);
    g_overlayDraw = std::move(draw);
}

int GR_D3D_SceneNesting() {
    return g_frame.nesting;
}
int64_t GR_D3D_PresentMicroseconds() {
    return g_frame.presentMicros;
}
int GR_D3D_FramesLastSecond() {
    return g_frame.framesLastSecond;
}
double GR_D3D_LastFrameSeconds() {
    return g_frame.lastSeconds;
}
void Window_MarkNotShown() {
    g_frame.notShown = true;
}

void GR_D3D_InitFrameState() {
    g_frame.nesting = 0;
    // Restarts the clock so that time spent before this point is not counted into the first frame.
    g_frame.last = Clock::now();
    g_frame.accumulatorMicros = 0;
    g_frame.frames = 0;
}

bool GR_D3D_BeginScene() {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || g_frame.nesting != 0) return false;
    gfx::Result coop = d->TestCooperativeLevel();
    // A device ready for reset is reset with either interface, a lost one only with the plain
    // interface. This comes before the scene is opened.
    if (coop == gfx::Result::kDeviceNotReset ||
        (coop == gfx::Result::kDeviceLost && GR_D3D_State().usePlainInterface))
        GR_D3D_Reset();
    d->BeginScene();
    GR_D3D_PopAllRenderTargets();
    Window_StoreCurrentClientSize();
    if (g_overlayReset) g_overlayReset();
    GR_D3D_ResetBatchCount();
    GR_Texture_ResetChangeCount();
    g_frame.nesting = 1;
    return true;
}

bool GR_D3D_EndScene() {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || g_frame.nesting != 1) return false;
    // Puts out the scene's own drawing first, so that the overlay lands on top of it.
    GR_D3D_FlushBatch();
    if (g_overlayDraw) g_overlayDraw();
    TickTimer();
    g_frame.nesting = 0;
    GR_D3D_FlushBatch();
    // A single pushed entry is restored properly. With more than one left over, the stack is
    // emptied without restoring any of them.
    if (GR_D3D_RenderTargetDepth() == 1)
        GR_D3D_PopRenderTarget();
    else
        GR_D3D_DropRenderTargets();
    GR_D3D_FlushBatch();
    GR_D3D_EndFrameVertexBuffers();
    d->EndScene();
    GR_D3D_PopAllRenderTargets();
    return true;
}

bool Window_ShowFirstTime() {
    if (!g_frame.notShown) return false;
    // Runs once until Window_MarkNotShown asks for it again; a borderless window gets one round
    // and any other ten.
    int rounds = (GR_D3D_State().flags & kGfxFlagBorderless) ? 1 : 10;
    for (int i = 0; i < rounds; ++i)
        Window_ShowAndPump();
    g_frame.notShown = false;
    return true;
}

bool GR_D3D_Present() {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return false;
    Window_ShowFirstTime();
    return d->Present() == gfx::Result::kOk;
}

bool GR_D3D_BeginFrame() {
    const SProfileSection profile(kSectionStartFrame);
    if (!GR_D3D_Device()) return false;
    // The result is ignored: true means only that there is a device, even when a scene was already
    // open.
    GR_D3D_BeginScene();
    return true;
}

bool GR_D3D_EndFrame(bool present) {
    const SProfileSection profile(kSectionEndFrame);
    if (!GR_D3D_Device()) return false;
    GR_D3D_EndScene();
    if (present) {
        // The time includes showing the window on the first present. A frame ended without
        // presenting keeps the earlier figure.
        Clock::time_point start = Clock::now();
        GR_D3D_Present();
        g_frame.presentMicros = Micros(Clock::now() - start);
    }
    return true;
}

std::unique_ptr<SScreenBitmap> Screen_GrabBitmap(int x, int y, int width, int height) {
    SIntRect clip = GR_D3D_GetClipRect();
    int clipW = clip.right - clip.left, clipH = clip.bottom - clip.top;
    x = std::max(0, x);
    y = std::max(0, y);
    // Clipped before anything is allocated; the subtraction cannot overflow as a sum could.
    width = std::min(width, clipW - x);
    height = std::min(height, clipH - y);
    if (width < 1 || height < 1) return nullptr;
    auto bitmap = std::make_unique<SScreenBitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.assign(static_cast<size_t>(width) * height, 0);
    // The read gives the part of the rectangle that lies on the target; whatever lies beyond
    // it, and everything after a failed read, stays empty.
    int readWidth = width, readHeight = height;
    // The first two arguments are right and bottom edges, not sizes, hence the added x and y. The
    // read sizes may come back smaller.
    std::unique_ptr<uint32_t[]> block =
        Graphics_ReadScreenRegion(x + width, y + height, x, y, readWidth, readHeight);
    // The two row lengths can differ: grabbing 800 columns from a 640-wide target steps 640 in the
    // block and 800 in the bitmap, and the last 160 of each row stay 0.
    for (int row = 0; block && row < readHeight; ++row)
        std::copy_n(block.get() + static_cast<size_t>(row) * readWidth, readWidth,
                    bitmap->pixels.begin() + static_cast<ptrdiff_t>(row) * width);
    return bitmap;
}

uint32_t Screen_GetPixel(int x, int y) {
    int w, h;
    GR_D3D_GetScreenSize(w, h);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    uint32_t p = 0;
    if (!ReadTarget(x, y, 1, 1, &p)) return 0;
    // Swaps red and blue to give 0xAABBGGRR: 0xFF102030 becomes 0xFF302010. A pixel that cannot be
    // read gives 0.
    return (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
}

// On entry width and height are the size wanted; on return they are the size left after clipping,
// which is also the row length of the block. They may be 0 or less when the result is null, so the
// result has to be tested first.
std::unique_ptr<uint32_t[]> Graphics_ReadScreenRegion(int limitWidth, int limitHeight, int x, int y,
                                                      int& width, int& height) {
    GR_D3D_FlushBatch();
    x = std::max(0, x);
    y = std::max(0, y);
    width = std::min(width, limitWidth - x);
    height = std::min(height, limitHeight - y);
    if (width < 1 || height < 1) return nullptr;
    // Then to the target itself: a surface smaller than the window gives its own part.
    gfx::GfxDevice* d = GR_D3D_Device();
    const gfx::Surface* target = d ? d->GetRenderTarget(0) : nullptr;
    if (!target) return nullptr;
    // With x 600, a width of 100 and a 640-wide target, 40 columns remain.
    width = std::min(width, target->Width() - x);
    height = std::min(height, target->Height() - y);
    if (width < 1 || height < 1) return nullptr;
    std::unique_ptr<uint32_t[]> block(new uint32_t[static_cast<size_t>(width) * height]);
    if (!ReadTarget(x, y, width, height, block.get())) return nullptr;
    return block;
}

void Pixels_SwapRedBlue(uint32_t* pixels, int width, int height) {
    // Works in place and is its own inverse, so a second call restores the pixels. Green and alpha
    // stay as they are.
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        uint32_t p = pixels[i];
        pixels[i] = (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
    }
}

void Pixels_SetOpaque(uint32_t* pixels, int width, int height) {
    // Only the top byte changes: 0x00102030 becomes 0xFF102030.
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
        pixels[i] |= 0xFF000000u;
}
