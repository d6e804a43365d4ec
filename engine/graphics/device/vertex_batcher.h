// The vertex batcher: every primitive is written into vertex memory handed out here;
// compatible reservations in a row share one draw call. Buffers rotate over frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/device/render_state_cache.h"

namespace gfx {
class VertexBuffer;
}
struct SDeviceTexture;

// Primitive kinds in the device numbering.
enum EPrimitiveKind : int {
    kPrimPointList = 1,
    kPrimLineList,
    kPrimLineStrip,
    kPrimTriangleList,
    kPrimTriangleStrip,
    kPrimTriangleFan
};

// The three fixed vertex layouts by their size in bytes.
constexpr int kVertexPosColour = 16;    // x, y, z, colour
constexpr int kVertexPosColourUV = 24;  // x, y, z, colour, u, v
constexpr int kVertexPosNormalColourUV = 36;

struct SVertexPC {
    float x, y, z;
    uint32_t colour;
};
struct SVertexPCT {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

struct SDeviceVertexBuffer {
    SDeviceVertexBuffer* prev = nullptr;
    SDeviceVertexBuffer* next = nullptr;
    uint32_t flags = 0;  // bit 0 locked, bit 1 dynamic, bit 2 used this frame
    gfx::VertexBuffer* buffer = nullptr;
    uint32_t formatKey = 0;
    int vertexSize = 0;
    int batchStart = 0;
    int used = 0;
    int capacity = 0;
    uint8_t* lockPointer = nullptr;
    int64_t lastUsedFrame = 0;
};

// The pending batch, which a reservation of the same kind, texture and layout joins while its
// buffer has room and no render state waits: read inline, as most reservations join it.
struct SVertexBatchHead {
    SDeviceVertexBuffer* current = nullptr;
    int kind = -1;
    SDeviceTexture* texture = nullptr;
    int vertexSize = 0;
    uint8_t* base = nullptr;
};
extern SVertexBatchHead g_vertexBatch;

inline bool GR_D3D_JoinsBatch(int kind, SDeviceTexture* texture, int type, int count) {
    const SVertexBatchHead& h = g_vertexBatch;
    const SDeviceVertexBuffer* b = h.current;
    return b && kind == h.kind && texture == h.texture && type == h.vertexSize &&
           kind != kPrimLineStrip && kind != kPrimTriangleStrip && kind != kPrimTriangleFan &&
           b->used + count <= b->capacity && !RenderStateCache().Dirty();
}
// The next `count` vertices of the pending batch's buffer.
inline void* GR_D3D_TakeFromBatch(int count) {
    SDeviceVertexBuffer* b = g_vertexBatch.current;
    uint8_t* p = g_vertexBatch.base + static_cast<size_t>(b->used - b->batchStart) * b->vertexSize;
    b->used += count;
    return p;
}
// A reservation that does not join the pending batch: it flushes that and starts another.
void* GR_D3D_ReserveVerticesAnew(int kind, SDeviceTexture* texture, int type, int count);

// Room for `count` vertices of the layout (its size in bytes) in the batch of that primitive kind
// and texture.
inline void* GR_D3D_ReserveVertices(int kind, SDeviceTexture* texture, int type, int count) {
    if (!GR_D3D_JoinsBatch(kind, texture, type, count))
        return GR_D3D_ReserveVerticesAnew(kind, texture, type, count);
    return GR_D3D_TakeFromBatch(count);
}
void GR_D3D_ReturnVertices(int count);
int GR_D3D_MaxBatchVertices();
// Vertices reserved in the pending batch and its primitive kind (-1 for none).
int GR_D3D_PendingVertexCount(int* kind);
void GR_D3D_FlushBatch();
void GR_D3D_EndFrameVertexBuffers();
void GR_D3D_FreeVertexBuffers();
// Forget a texture that is being freed.
void GR_D3D_BatchForgetTexture(SDeviceTexture* texture);
int GR_D3D_VertexSize(uint32_t key);
uint32_t GR_D3D_FormatKeyOfType(int type);

// Counters read by the debug overlay; the batch count is reset by it each frame.
int GR_D3D_BatchesThisFrame();
void GR_D3D_ResetBatchCount();
int GR_D3D_VertexBufferCount();
int64_t GR_D3D_FrameNumber();

bool GR_VertexBuffer_Create(SDeviceVertexBuffer* record, uint32_t formatKey, int vertexCount,
                            uint32_t flags);
void GR_VertexBuffer_Update(SDeviceVertexBuffer* record, const void* bytes, int length);
void GR_VertexBuffer_Unlock(SDeviceVertexBuffer* record);
void GR_VertexBuffer_Release(SDeviceVertexBuffer* record);
bool GR_VertexBuffer_IsValid(SDeviceVertexBuffer* record);
void GR_VertexBuffer_Draw(int kind, int count, SDeviceTexture* texture,
                          SDeviceVertexBuffer* record);
