// The software device's surfaces: colour rows, or depth and stencil planes of the same size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/device/gfx_device.h"

namespace gfx::soft {

class SoftSurface : public Surface {
public:
    SoftSurface(int w, int h, Format f) : Surface(w, h, f) {
        if (IsDepth())
            depth.assign(static_cast<size_t>(w) * h, 1.0f),
                stencil.assign(static_cast<size_t>(w) * h, 0);
        else
            pixels.assign(static_cast<size_t>(w) * h, 0);
    }
    bool IsDepth() const {
        Format f = GetFormat();
        return f == Format::kD24S8 || f == Format::kD16 || f == Format::kD32;
    }
    std::vector<uint32_t> pixels;
    std::vector<float> depth;
    std::vector<uint8_t> stencil;

    // A clear of the whole depth or stencil plane, held until something reads or draws into
    // that plane (Settle): a frame clears them with every view and a 2D game never tests them.
    void HoldClear(bool ofDepth, float z, bool ofStencil, uint8_t s) {
        if (ofDepth) {
            heldDepth_ = true;
            heldZ_ = z;
        }
        if (ofStencil) {
            heldStencil_ = true;
            heldS_ = s;
        }
    }
    // The planes as the held clears leave them; call before reading or writing either.
    void Settle() {
        if (heldDepth_) std::fill(depth.begin(), depth.end(), heldZ_);
        if (heldStencil_) std::fill(stencil.begin(), stencil.end(), heldS_);
        heldDepth_ = heldStencil_ = false;
    }

private:
    bool heldDepth_ = false, heldStencil_ = false;
    float heldZ_ = 1.0f;
    uint8_t heldS_ = 0;
};

}  // namespace gfx::soft
