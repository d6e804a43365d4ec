// Format ids to strides and device declarations.
#include "engine/graphics/device/vertex_declarations.h"

#include <vector>

#include "engine/graphics/device/d3d_device.h"

namespace {

// Keeps a table from custom format ids to strides and device declarations, indexed by the id less
// its marker bit. Registration grows the table, the lookups share Find, and shut-down releases the
// declarations and empties it.
struct SCustomFormat {
    int stride = 0;
    gfx::VertexDeclaration* declaration = nullptr;
};
std::vector<SCustomFormat> g_formats;  // by id - kCustomFormatBit

// Id 0x01000002 is entry 2. The pointer holds only until the table next grows or is cleared.
const SCustomFormat* Find(uint32_t id) {
    if (!(id & kCustomFormatBit)) return nullptr;
    size_t index = id - kCustomFormatBit;
    return index < g_formats.size() ? &g_formats[index] : nullptr;
}

}  // namespace

void GR_D3D_SetCustomFormat(uint32_t id, int stride, gfx::VertexDeclaration* declaration) {
    if (!(id & kCustomFormatBit)) return;
    size_t index = id - kCustomFormatBit;
    // Skipped ids get stride 0 and no declaration, so they read like unknown ones.
    if (index >= g_formats.size()) g_formats.resize(index + 1);
    g_formats[index] = {stride, declaration};
}

int GR_D3D_CustomFormatStride(uint32_t id) {
    const SCustomFormat* f = Find(id);
    return f ? f->stride : 0;
}

gfx::VertexDeclaration* GR_D3D_CustomFormatDeclaration(uint32_t id) {
    const SCustomFormat* f = Find(id);
    return f ? f->declaration : nullptr;
}

void GR_D3D_FreeCustomFormats() {
    gfx::GfxDevice* d = GR_D3D_Device();
    for (SCustomFormat& f : g_formats)
        if (d && f.declaration) d->Release(f.declaration);
    g_formats.clear();
}
