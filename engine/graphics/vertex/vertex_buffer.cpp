// The vertex buffer table, growth, freezing and submitting.
#include "engine/graphics/vertex/vertex_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/code/code_error.h"
#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/graphics/vertex/vertex_format.h"

namespace {

std::vector<std::unique_ptr<SVertexBuilderBuffer>> g_buffers;
// No element has usage 0 (they run from 1, position, to 14): it stands for any usage.
constexpr int32_t kAnyUsage = 0;

void Grow(SVertexBuilderBuffer& b, int32_t stride) {
    const int64_t wanted = int64_t{b.capacity} + b.capacity / 2 + stride;
    b.data.resize(static_cast<size_t>(wanted), 0);
    b.capacity = static_cast<int32_t>(wanted);
}

// A block that freezing freed is made again before anything is written to it (a buffer whose
// device buffer could not be made again is no longer frozen, and can be begun anew).
void RestoreBlock(SVertexBuilderBuffer& b) {
    if (b.data.size() != static_cast<size_t>(b.capacity))
        b.data.resize(static_cast<size_t>(b.capacity), 0);
}

}  // namespace

void SVertexBuilderBuffer::Reserve() {
    RestoreBlock(*this);
    const int32_t stride = building ? building->stride : 0;
    if (capacity < writePosition + stride) Grow(*this, stride);
}

// The growth of a whole vertex, so both writer forms grow a buffer alike; an element larger
// than the format's vertex, or one written with no format, grows by its own size.
void SVertexBuilderBuffer::ReserveBytes(int32_t size) {
    RestoreBlock(*this);
    const int32_t stride = building ? building->stride : 0;
    while (capacity < writePosition + size)
        Grow(*this, std::max(stride, size));
}

uint8_t* SVertexBuilderBuffer::FindElement(int32_t usage, int32_t type) {
    const SVertexFormat& f = *building;
    bool matched = false;
    for (const SVertexElement& e : f.elements) {
        if (e.type != type || (usage != kAnyUsage && e.usage != usage)) continue;
        matched = true;
        if (writtenMask & e.bit) continue;
        writtenMask |= e.bit;
        uint8_t* at = data.data() + writePosition + e.offset;
        if (writtenMask == f.mask) {
            writtenMask = 0;
            ++vertexCount;
            writePosition += f.stride;
        }
        return at;
    }
    Code_Error_Report(matched ? "VERTEX BUILDER: element already written, must write the whole "
                                "vertex first\n\n"
                              : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n",
                      true);
    return nullptr;
}

uint8_t* SVertexBuilderBuffer::FindElementByType(int32_t type) {
    return FindElement(kAnyUsage, type);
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
    b->capacity = size > 0 ? size : 0;
    b->data.assign(static_cast<size_t>(b->capacity), 0);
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
