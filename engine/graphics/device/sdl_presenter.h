// Shows finished frames in an SDL window: the frame goes into a streaming texture that the
// window's renderer scales to the client area, or, with our own software renderer and a window
// a whole multiple of the frame, is scaled straight into the window's surface. A repeated frame is
// shown again only when the window lost what it showed (exposed, resized, restored) or the
// placement changed.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/graphics/device/gfx_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace gfx {

class SdlPresenter final : public FramePresenter {
public:
    // The window stays the caller's. A software renderer is taken when asked for or when no
    // other exists.
    SdlPresenter(SDL_Window* window, bool softwareOnly);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    bool PresentFrame(const uint32_t* pixels, int width, int height, int pitch) override;
    bool PresentRepeat(const uint32_t* pixels, int width, int height, int pitch) override;
    // Where in the client area the frame goes; the whole area while none is set.
    void SetDestination(int x, int y, int width, int height);
    void ClearDestination();
    // The colour around a frame that does not fill the window (0xRRGGBB).
    void SetBorderColour(uint32_t rgb);
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    static int WatchEvents(void* self, SDL_Event* event);
    bool Show(const uint32_t* pixels, int width, int height, int pitch);
    bool ShowScaled(const uint32_t* pixels, int width, int height, int pitch);

    SDL_Window* window_;
    uint32_t windowId_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;  // the frame last shown, by either way
    bool hasDestination_ = false;
    int dx_ = 0, dy_ = 0, dw_ = 0, dh_ = 0;
    uint32_t border_ = 0;
    bool owned_ = false;
    bool direct_ = false;            // frames may go straight to the window's surface
    std::atomic<bool> stale_{true};  // the window no longer shows the last frame
};

}  // namespace gfx
