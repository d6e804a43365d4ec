// The texture limit check in front of the texture table.
#include "engine/graphics/bitmap/bitmap_texture.h"

#include "engine/graphics/bitmap/bitmap32.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/platform/console_log.h"
#include "engine/texture/texture_table.h"

int Texture_CreateFromBitmap(const CBitmap32* bitmap) {
    if (!bitmap || !bitmap->IsValid()) return -1;
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight(), limit = GR_Texture_MaxSize();
    // A device texture is at most limit x limit; rows of a larger image would not fit it.
    if (w > limit || h > limit) {
        RunnerConsole().Output(
            "Texture_CreateFromBitmap: %dx%d image exceeds the %dx%d texture limit\n", w, h, limit,
            limit);
        return -1;
    }
    const TPixelBlock<const uint32_t> block = bitmap->GetPixelBlock();
    return Texture_Create(w, h, reinterpret_cast<const uint8_t*>(block.pixels), block.byteSize);
}
