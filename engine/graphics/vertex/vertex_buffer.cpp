// The vertex buffer table, growth, freezing and submitting.
#include "engine/graphics/vertex/vertex_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/graphics/vertex/vertex_format.h"

namespace {

std::vector<std::unique_ptr<SVertexBuilderBuffer>> g_buffers;

void Grow(SVertexBuilderBuffer& b, int32_t stride) {
    const int64_t wanted = int64_t{b.Capacity()} + b.Capacity() / 2 + stride;
    b.data.resize(static_cast<size_t>(wanted), 0);
}

}  // namespace

void SVertexBuilderBuffer::Reserve() {
    const int32_t stride = building ? building->stride : 0;
    if (Capacity() < writePosition + stride) Grow(*this, stride);
}

// The growth of a whole vertex, so both writer forms grow a buffer alike; an element larger
// than the format's vertex, or one written with no format, grows by its own size.
void SVertexBuilderBuffer::ReserveBytes(int32_t size) {
    const int32_t stride = building ? building->stride : 0;
    while (Capacity() < writePosition + size)
        Grow(*this, std::max(stride, size));
}

SVertexBuilderBuffer* VertexBuffer_Get(int64_t id) {
    if (id < 0 || id >= static_cast<int64_t>(g_buffers.size())) return nullptr;
    return g_buffers[static_cast<size_t>(id)].get();
}

int32_t VertexBuffer_Create(int32_t size) {
    size_t slot = 0;
    while (slot < g_buffers.size() && g_buffers[slot])
        ++slot;
    if (slot == g_buffers.size()) g_buffers.resize(g_buffers.empty() ? 32 : g_buffers.size() * 2);
    auto b = std::make_unique<SVertexBuilderBuffer>();
    b->data.assign(static_cast<size_t>(size > 0 ? size : 0), 0);
    g_buffers[slot] = std::move(b);
    return static_cast<int32_t>(slot);
}

bool VertexBuffer_Delete(int64_t id) {
    SVertexBuilderBuffer* b = VertexBuffer_Get(id);
    if (!b) return false;
    if (b->device) GR_VertexBuffer_Release(b->device.get());
    g_buffers[static_cast<size_t>(id)].reset();
    return true;
}

void VertexBuffer_Freeze(SVertexBuilderBuffer& b) {
    auto device = std::make_unique<SDeviceVertexBuffer>();
    // A buffer that was never ended has no format to draw in: it stays unfrozen.
    if (!b.contents || b.vertexCount <= 0 || b.contents->stride <= 0 ||
        !GR_VertexBuffer_Create(device.get(), static_cast<uint32_t>(b.contents->id), b.vertexCount,
                                0)) {
        GR_VertexBuffer_Release(device.get());
        b.frozen = false;
        return;
    }
    if (!b.data.empty()) GR_VertexBuffer_Update(device.get(), b.data.data(), b.writePosition);
    if (b.device) GR_VertexBuffer_Release(b.device.get());
    b.device = std::move(device);
    b.frozen = true;
    b.data.clear();
    b.data.shrink_to_fit();
}

void VertexBuffer_Submit(SVertexBuilderBuffer& b, int kind, int64_t texture) {
    SDeviceTexture* t = Draw3D_DeviceTextureOf(texture);
    if (!b.contents) return;
    if (b.frozen) {
        if (!b.device || !GR_VertexBuffer_IsValid(b.device.get())) VertexBuffer_Freeze(b);
        if (b.device) GR_VertexBuffer_Draw(kind, b.vertexCount, t, b.device.get());
        return;
    }
    const int32_t stride = b.contents->stride;
    // An empty buffer still asks for its batch, so what is pending before it is drawn first.
    if (stride <= 0 || b.vertexCount < 0) return;
    const size_t bytes = static_cast<size_t>(b.vertexCount) * static_cast<size_t>(stride);
    if (bytes > b.data.size()) return;
    void* room = GR_D3D_ReserveVertices(kind, t, b.contents->id, b.vertexCount);
    std::memcpy(room, b.data.data(), bytes);
}

void VertexBuffer_ReleaseDeviceBuffers() {
    for (auto& b : g_buffers)
        if (b && b->device) {
            GR_VertexBuffer_Release(b->device.get());
            b->device.reset();
        }
}

void VertexBuffer_FreeAll() {
    VertexBuffer_ReleaseDeviceBuffers();
    g_buffers.clear();
}
