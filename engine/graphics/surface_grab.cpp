// Surface rectangles read back into bitmaps.
#include "engine/graphics/surface_grab.h"

#include <vector>

#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/image_limits.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"

// Flushes batched drawing first, so that pending draws reach the surface before its pixels are
// read, then checks device, surface and size and builds the bitmap. The read may cut w and h, and
// the bitmap takes those updated sizes.
std::unique_ptr<TBitmap> Surface_GrabBitmap(int id, int x, int y, int w, int h) {
    GR_D3D_FlushBatch();
    if (!GR_D3D_Device() || !Surface_Exists(id) || !Image_SizeAllowed(w, h)) return nullptr;
    SDeviceTexture* texture = Texture_GetDeviceTexture(Surface_GetTexture(id));
    if (!texture) return nullptr;
    const std::vector<uint32_t> pixels = Graphics_ReadTextureRegion(texture, x, y, w, h);
    if (pixels.empty()) return nullptr;
    return TBitmap_FromPixels(pixels.data(), w, h);
}
