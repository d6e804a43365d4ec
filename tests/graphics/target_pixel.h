// One pixel of the device's current render target, read after the pending batch is drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/vertex_batcher.h"

// 0xAARRGGBB.
inline uint32_t RenderTargetPixel(int x, int y) {
    GR_D3D_FlushBatch();
    gfx::GfxDevice* d = GR_D3D_Device();
    uint32_t out = 0;
    EXPECT_EQ(d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{x, y, x + 1, y + 1}, &out, 1),
              gfx::Result::kOk);
    return out;
}
