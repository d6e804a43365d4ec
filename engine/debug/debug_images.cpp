// The debugger's images: a texture of the texture table or a surface, read back whole.
#include <vector>

#include "engine/debug/debug_structure.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"

namespace {

// A reply holds at most this many pixels of one image (16 MiB); larger ones answer -1.
constexpr int64_t kImagePixelsMax = 2048 * 2048;

// A successful answer is texture id, surface id (-1 when a texture was asked for), width, height,
// byte count and pixels. A failure is a single -1 in place of the texture id.
void WriteImage(CReplyWriter& w, uint32_t id, bool isTexture) {
    // Batched drawing is submitted first, so that the pixels read back include it.
    GR_D3D_FlushBatch();
    int32_t texture = -1, surface = -1;
    int width = 0, height = 0;
    if (isTexture) {
        const STextureEntry* entry = Texture_Entry(static_cast<int32_t>(id));
        if (entry) {
            texture = static_cast<int32_t>(id);
            width = entry->width;
            height = entry->height;
        }
    } else if (const SSurface* s = Surface_Get(static_cast<int32_t>(id))) {
        surface = s->id;
        texture = s->texture;
        width = s->width;
        height = s->height;
    }
    SDeviceTexture* device = texture >= 0 ? Texture_GetDeviceTexture(texture) : nullptr;
    // The product is widened to 64 bits before the limit is checked; once it passes, width *
    // height * 4 is at most 16,777,216 and fits an int.
    if (!device || width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * height > kImagePixelsMax) {
        w.I32(-1);
        return;
    }
    int readWidth = width, readHeight = height;
    const std::vector<uint32_t> pixels =
        Graphics_ReadTextureRegion(device, 0, 0, readWidth, readHeight);
    // A region that came back in another size is refused, since the pixels would not match the
    // announced dimensions.
    if (pixels.empty() || readWidth != width || readHeight != height) {
        w.I32(-1);
        return;
    }
    w.I32(texture);
    w.I32(surface);
    w.U32(static_cast<uint32_t>(width));
    w.U32(static_cast<uint32_t>(height));
    w.U32(static_cast<uint32_t>(width * height * 4));
    w.Raw(pixels.data(), pixels.size() * 4);
}

}  // namespace

// The count is settled after the loop because a request that runs short answers fewer than n
// images. Images answered with -1 still count.
void Debug_WriteImages(CUnitReader& r, CReplyWriter& w) {
    const int32_t n = r.I32();
    const size_t at = w.BeginCount();
    uint32_t count = 0;
    for (int32_t i = 0; i < n && !r.Short(); ++i) {
        const uint32_t id = r.U32();
        const bool isTexture = r.U32() != 0;
        if (r.Short()) break;
        WriteImage(w, id, isTexture);
        ++count;
    }
    w.EndCount(at, count);
}
