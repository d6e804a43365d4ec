// SDL presenting of finished frames through a streaming texture.
#include "engine/graphics/device/sdl_presenter.h"

#include <SDL.h>

namespace gfx {

SdlPresenter::SdlPresenter(SDL_Window* window, bool softwareOnly) : window_(window) {
    if (!window_) return;
    renderer_ = SDL_GetRenderer(window_);
    if (renderer_) return;  // the window already has one; share it
    if (softwareOnly) {
        // Nothing is shown in a headless run: no GL context behind the window surface either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    owned_ = renderer_ != nullptr;
}

SdlPresenter::~SdlPresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_ && owned_) SDL_DestroyRenderer(renderer_);
}

void SdlPresenter::SetDestination(int x, int y, int width, int height) {
    hasDestination_ = true;
    dx_ = x, dy_ = y, dw_ = width, dh_ = height;
}

bool SdlPresenter::PresentFrame(const uint32_t* pixels, int width, int height, int pitch) {
    if (!renderer_ || !pixels || width <= 0 || height <= 0) return false;
    if (!texture_ || width != textureWidth_ || height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
        if (!texture_) return false;
        // The frame replaces what is shown; its alpha is not blended into the window.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = width, textureHeight_ = height;
    }
    if (SDL_UpdateTexture(texture_, nullptr, pixels, pitch) != 0) return false;
    if (hasDestination_) {  // the border shows only around a frame that does not fill the window
        SDL_SetRenderDrawColor(renderer_, (border_ >> 16) & 255, (border_ >> 8) & 255,
                               border_ & 255, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Rect dst{dx_, dy_, dw_, dh_};
    if (SDL_RenderCopy(renderer_, texture_, nullptr, hasDestination_ ? &dst : nullptr) != 0)
        return false;
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace gfx
