// The device side of scripts' vertex formats: each format id's stride and declaration, so the
// batcher and device vertex buffers can take a format id wherever they take a layout code.
#pragma once

#include <cstdint>

namespace gfx {
class VertexDeclaration;
}

// Format ids carry bit 24; fixed layout codes never do.
inline constexpr uint32_t kCustomFormatBit = 1u << 24;

void GR_D3D_SetCustomFormat(uint32_t id, int stride, gfx::VertexDeclaration* declaration);
int GR_D3D_CustomFormatStride(uint32_t id);  // 0 for an unknown id
gfx::VertexDeclaration* GR_D3D_CustomFormatDeclaration(uint32_t id);
// Forgets every format and releases the declarations (device shut-down).
void GR_D3D_FreeCustomFormats();
