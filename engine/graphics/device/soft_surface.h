// The software device's surfaces: colour rows, or depth and stencil planes of the same size.
#pragma once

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
};

}  // namespace gfx::soft
