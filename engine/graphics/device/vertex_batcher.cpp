// The vertex batcher over a pool of dynamic vertex buffers that rotates over frames, and the
// frozen vertex buffers of the vertex-buffer builtins.
#include "engine/graphics/device/vertex_batcher.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/code/code_error.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_declarations.h"

namespace {

// Hands out room in locked vertex buffers and turns runs of compatible reservations into single
// draw calls. A reservation that cannot join the pending batch flushes it, picks or creates a pool
// buffer and locks it from its first unused vertex; the next flush unlocks that buffer and draws
// what was reserved. g_batch holds the pool and the counters, g_vertexBatch the one batch being
// filled. The end of a frame rewinds the buffers it used and rests them for some frames. Frozen
// buffers belong to their callers and share only the drawing, unlocking and counting.
constexpr int kMaxBatch = 65536;

struct SBatcher {
    std::vector<std::unique_ptr<SDeviceVertexBuffer>> pool;  // creation order
    int64_t frame = 10;
    int defaultCapacity = 16384;
    int created = 0;
    int64_t totalBytes = 0;
    int batches = 0;
};

SBatcher g_batch;

uint32_t FvfOf(uint32_t key) {
    // Bit 24 marks a custom format, whose layout comes from a declaration, so the device gets 0 in
    // place of an FVF code.
    return (key & (1u << 24)) ? 0 : key;
}

// Maps the buffer from batchStart to its end, so batchStart must be set first and the pointer is
// that of the batch's first vertex.
bool Lock(SDeviceVertexBuffer* b) {
    gfx::GfxDevice* d = GR_D3D_Device();
    int offset = b->batchStart * b->vertexSize;
    int size = (b->capacity - b->batchStart) * b->vertexSize;
    uint32_t lockFlags = 0;
    bool dynamic = (b->flags & 2) != 0;
    // The first lock in a frame may discard the old contents. A later one must keep the vertices
    // of batches already drawn, so it promises not to overwrite them: with batchStart 300 and
    // 24-byte vertices it maps from byte 7200.
    if (!(b->flags & 4)) {
        b->flags |= 4;
        if (dynamic) lockFlags = gfx::kLockDiscard;
    } else if (dynamic) {
        lockFlags = offset != 0 ? gfx::kLockNoOverwrite : gfx::kLockDiscard;
    }
    void* p = nullptr;
    if (!d || d->Lock(b->buffer, offset, size, &p, lockFlags) != gfx::Result::kOk) return false;
    b->flags |= 1;
    b->lockPointer = static_cast<uint8_t*>(p);
    return true;
}

void Unlock(SDeviceVertexBuffer* b) {
    // Bit 0 guards the unlock, so a repeated call does nothing.
    if (!(b->flags & 1)) return;
    if (gfx::GfxDevice* d = GR_D3D_Device()) d->Unlock(b->buffer);
    b->flags &= ~1u;
    b->lockPointer = nullptr;
}

// Leftover vertices are dropped: 8 make 2 triangles of a list, or 6 of a strip. Strips and fans
// that are too short give zero or less, which DrawBatch turns away.
int PrimitiveCount(int kind, int n) {
    switch (kind) {
        case kPrimPointList:
            return n;
        case kPrimLineList:
            return n / 2;
        case kPrimLineStrip:
            return n - 1;
        case kPrimTriangleList:
            return n / 3;
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
            return n - 2;
        default:
            return 0;
    }
}

// One draw call of `count` primitives from the buffer; a batch holding no whole primitive never
// gets here, a frozen buffer's draw always does.
void DrawFrom(gfx::GfxDevice* d, SDeviceVertexBuffer* b, int kind, int first, int count) {
    // The vertices must be handed back to the device before it draws from them.
    Unlock(b);
    gfx::VertexDeclaration* custom = GR_D3D_CustomFormatDeclaration(b->formatKey);
    d->SetFVF(custom ? 0 : FvfOf(b->formatKey));
    if (custom) d->SetVertexDeclaration(custom);
    // The stream begins at the first vertex to draw, so the draw call itself starts at vertex 0.
    d->SetStreamSource(b->buffer, first * b->vertexSize, b->vertexSize);
    d->DrawPrimitive(static_cast<gfx::Primitive>(kind), 0, count);
    ++g_batch.batches;
}

void DrawBatch(SDeviceVertexBuffer* b, int kind, int first, int n) {
    gfx::GfxDevice* d = GR_D3D_Device();
    const int count = PrimitiveCount(kind, n);
    if (d && count > 0) DrawFrom(d, b, kind, first, count);
}

// Fatal: the game cannot draw without its vertex memory.
void ReportCreateFailure(int bytes) {
    VM_RuntimeError(
        "Fatal Error: Can not create vertex buffer of size %d bytes\n%d vertex buffers "
        "allocated with total size of %d KB\n",
        bytes, g_batch.created, static_cast<int>(g_batch.totalBytes / 1024));
}

SDeviceVertexBuffer* CreatePoolBuffer(uint32_t key, int n) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return nullptr;
    auto b = std::make_unique<SDeviceVertexBuffer>();
    b->formatKey = key;
    b->vertexSize = GR_D3D_VertexSize(key);
    // A reservation larger than the default gets a buffer of exactly its own size.
    b->capacity = std::max(n, g_batch.defaultCapacity);
    int bytes = b->capacity * b->vertexSize;
    b->buffer = d->CreateVertexBuffer(bytes, gfx::kUsageDynamic, FvfOf(key), gfx::Pool::kSystemMem);
    if (b->buffer) {
        // Set only when the dynamic buffer was made: Lock asks for discard or no-overwrite by this
        // bit, and the write-only fallback below must be locked without them.
        b->flags |= 2;
    } else {
        b->buffer =
            d->CreateVertexBuffer(bytes, gfx::kUsageWriteOnly, FvfOf(key), gfx::Pool::kDefault);
    }
    if (!b->buffer) {
        ReportCreateFailure(bytes);
        return nullptr;
    }
    // Makes a new buffer pass the resting test at once, as frame - 7 + 4 is below frame.
    b->lastUsedFrame = g_batch.frame - 7;
    if (!g_batch.pool.empty()) {
        b->prev = g_batch.pool.back().get();
        g_batch.pool.back()->next = b.get();
    }
    ++g_batch.created;
    g_batch.totalBytes += bytes;
    // The pool holds pointers, so the batch head and the prev and next links stay valid when the
    // vector grows.
    g_batch.pool.push_back(std::move(b));
    return g_batch.pool.back().get();
}

// Room handed out when no buffer could be had, so callers can always write their vertices.
std::vector<uint8_t> g_scratch;

}  // namespace

uint32_t GR_D3D_FormatKeyOfType(int type) {
    switch (type) {
        case kVertexPosColour:
            return gfx::kFvfXyz | gfx::kFvfDiffuse;
        case kVertexPosColourUV:
            return gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1;
        case kVertexPosNormalColourUV:
            return gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfDiffuse | gfx::kFvfTex1;
        default:
            // Other values are taken as keys already: an FVF code or a custom format id.
            return static_cast<uint32_t>(type);
    }
}

int GR_D3D_VertexSize(uint32_t key) {
    if (key & kCustomFormatBit) return GR_D3D_CustomFormatStride(key);
    return gfx::FvfVertexSize(key);
}

SVertexBatchHead g_vertexBatch;

void* GR_D3D_ReserveVerticesAnew(int kind, SDeviceTexture* texture, int type, int count) {
    SBatcher& s = g_batch;
    SVertexBatchHead& h = g_vertexBatch;
    // Tested again so that a direct call also extends a batch that fits.
    if (GR_D3D_JoinsBatch(kind, texture, type, count)) return GR_D3D_TakeFromBatch(count);
    // Must come before the head is overwritten: the flush draws with the old kind and texture.
    GR_D3D_FlushBatch();
    h.kind = kind;
    h.texture = texture;
    uint32_t key = GR_D3D_FormatKeyOfType(type);
    // GR_D3D_JoinsBatch compares the type with this size. Fixed layouts are named by their size,
    // so 24 meets 24; a custom id has bit 24 set, does not match an ordinary stride and so starts
    // a new batch.
    h.vertexSize = GR_D3D_VertexSize(key);
    SDeviceVertexBuffer* b = nullptr;
    // A buffer last used in frame 10 is taken again from frame 15 on. The stamp moves only at the
    // end of a frame, so within one frame a buffer serves batch after batch while it has room.
    for (auto& p : s.pool)
        if (p->formatKey == key && p->capacity - p->used >= count &&
            p->lastUsedFrame + 4 < s.frame) {
            b = p.get();
            break;
        }
    if (!b) b = CreatePoolBuffer(key, count);
    h.current = b;
    if (b) {
        // Vertices before this point belong to batches already drawn; Lock reads the value, so it
        // is set first.
        b->batchStart = b->used;
        if (!Lock(b)) b->lockPointer = nullptr;
        h.base = b->lockPointer;
    }
    if (!b || !h.base) {
        // Nothing to write into: hand out scratch memory and draw nothing.
        h.current = nullptr;
        h.kind = -1;
        // At least 64 bytes a vertex, so an unknown format of size 0 still gets room. The memory
        // is shared and may move as it grows, so it holds only until the next reservation.
        g_scratch.resize(static_cast<size_t>(std::max(count, 1)) *
                         static_cast<size_t>(std::max(64, h.vertexSize)));
        return g_scratch.data();
    }
    return GR_D3D_TakeFromBatch(count);
}

// Gives back the tail of the latest reservation when fewer vertices were written than asked for.
// It stops at batchStart, so vertices of earlier batches are not handed out again; after a scratch
// reservation it does nothing.
void GR_D3D_ReturnVertices(int count) {
    SDeviceVertexBuffer* b = g_vertexBatch.current;
    if (!b || count <= 0) return;
    b->used = std::max(b->batchStart, b->used - count);
}

int GR_D3D_PendingVertexCount(int* kind) {
    SDeviceVertexBuffer* b = g_vertexBatch.current;
    if (kind) *kind = b ? g_vertexBatch.kind : -1;
    return b ? b->used - b->batchStart : 0;
}

int GR_D3D_MaxBatchVertices() {
    return kMaxBatch;
}

void GR_D3D_FlushBatch() {
    const SProfileSection profile(kSectionGraphicsFlush);
    SVertexBatchHead& h = g_vertexBatch;
    if (h.kind != -1 && h.current) {
        GR_D3D_SetTexture(Draw_BatchTextureStage(), h.texture);
        DrawBatch(h.current, h.kind, h.current->batchStart,
                  h.current->used - h.current->batchStart);
        // Marks the buffer full, so the next batch has to take another one instead of appending
        // here.
        if (GR_D3D_State().smallBatches) h.current->used = h.current->capacity;
        h.current = nullptr;
    }
    h.kind = -1;
    h.texture = nullptr;
    h.vertexSize = 0;
    // Waiting render states are applied after the draw, because the batch was reserved before they
    // changed. This runs even with no batch pending, and clearing the wait lets later reservations
    // join again.
    RenderStateCache().Apply();
    GR_D3D_QuadCullStale();
}

void GR_D3D_EndFrameVertexBuffers() {
    SBatcher& s = g_batch;
    for (auto& b : s.pool) {
        if ((b->flags & 1) && b->lockPointer) Unlock(b.get());
        // Only buffers locked during this frame are rewound and stamped; the others go on resting.
        // Clearing bit 2 makes the next lock count as the first one again.
        if (b->flags & 4) {
            b->used = 0;
            b->lastUsedFrame = s.frame;
            b->flags &= ~4u;
        }
    }
    ++s.frame;
    // Drops a pending batch without drawing it, so the last flush has to come before this call.
    g_vertexBatch.current = nullptr;
    g_vertexBatch.kind = -1;
    // Affects buffers made from now on; those in the pool keep their size.
    if (GR_D3D_State().smallBatches) s.defaultCapacity = 4096;
}

void GR_D3D_FreeVertexBuffers() {
    gfx::GfxDevice* d = GR_D3D_Device();
    for (auto& b : g_batch.pool)
        if (d && b->buffer) d->Release(b->buffer);
    // Destroys the pool's records, so the batch head, which may point at one, is reset with it.
    // Frame number and counters start over too.
    g_batch = SBatcher{};
    g_vertexBatch = SVertexBatchHead{};
}

void GR_D3D_BatchForgetTexture(SDeviceTexture* texture) {
    // Only the pointer is dropped: vertices already reserved stay pending, and a later flush
    // passes a null texture.
    if (g_vertexBatch.texture == texture) g_vertexBatch.texture = nullptr;
}

int GR_D3D_BatchesThisFrame() {
    // Counts frozen buffers' draws as well as flushed batches.
    return g_batch.batches;
}
void GR_D3D_ResetBatchCount() {
    g_batch.batches = 0;
}
int GR_D3D_VertexBufferCount() {
    return g_batch.created;
}
int64_t GR_D3D_FrameNumber() {
    return g_batch.frame;
}

// Fills a record the caller owns, which should hold no buffer yet since the pointer is
// overwritten. It does not join the pool, so it neither rotates nor is released by
// GR_D3D_FreeVertexBuffers.
bool GR_VertexBuffer_Create(SDeviceVertexBuffer* record, uint32_t formatKey, int vertexCount,
                            uint32_t flags) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!record || !d) return false;
    record->formatKey = formatKey;
    record->vertexSize = GR_D3D_VertexSize(formatKey);
    record->capacity = vertexCount;
    record->lastUsedFrame = 0;
    int bytes = vertexCount * record->vertexSize;
    bool dynamic = (flags & 2) != 0;
    gfx::Pool pool = GR_D3D_State().usePlainInterface ? gfx::Pool::kManaged : gfx::Pool::kDefault;
    record->buffer =
        dynamic ? d->CreateVertexBuffer(bytes, gfx::kUsageDynamic, FvfOf(formatKey),
                                        gfx::Pool::kSystemMem)
                : d->CreateVertexBuffer(bytes, gfx::kUsageWriteOnly, FvfOf(formatKey), pool);
    // Set before the fallback is tried, so a buffer from the fallback is not taken for a dynamic
    // one.
    if (record->buffer && dynamic) record->flags |= 2;
    if (!record->buffer)
        record->buffer = d->CreateVertexBuffer(bytes, gfx::kUsageWriteOnly, FvfOf(formatKey),
                                               gfx::Pool::kDefault);
    if (!record->buffer) {
        ReportCreateFailure(bytes);
        return false;
    }
    ++g_batch.created;
    g_batch.totalBytes += bytes;
    return true;
}

void GR_VertexBuffer_Update(SDeviceVertexBuffer* record, const void* bytes, int length) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || !record || !record->buffer || (record->flags & 1) || !bytes || length <= 0) return;
    // Bytes past the capacity are cut off: 6 vertices of 24 bytes take 144 of a 200-byte update.
    // Writing always starts at the first vertex.
    int size = std::min(length, record->capacity * record->vertexSize);
    void* p = nullptr;
    if (d->Lock(record->buffer, 0, size, &p, (record->flags & 2) ? gfx::kLockDiscard : 0) !=
        gfx::Result::kOk) {
        Code_Error_Report("Error: Could not update vertex buffer", false);
        return;
    }
    std::memcpy(p, bytes, static_cast<size_t>(size));
    if (d->Unlock(record->buffer) != gfx::Result::kOk)
        Code_Error_Report("Error: Could not unlock vertex buffer", false);
}

void GR_VertexBuffer_Unlock(SDeviceVertexBuffer* record) {
    if (record) Unlock(record);
}

void GR_VertexBuffer_Release(SDeviceVertexBuffer* record) {
    if (!record || !record->buffer) return;
    if (gfx::GfxDevice* d = GR_D3D_Device()) d->Release(record->buffer);
    // Makes a second release do nothing, and lets updates and draws turn the record away.
    record->buffer = nullptr;
}

bool GR_VertexBuffer_IsValid(SDeviceVertexBuffer*) {
    return true;
}

void GR_VertexBuffer_Draw(int kind, int count, SDeviceTexture* texture,
                          SDeviceVertexBuffer* record) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!record || !record->buffer || count <= 0 || !d) return;
    // Draws what was reserved earlier first, keeping the order on screen, and applies the waiting
    // render states this draw needs.
    GR_D3D_FlushBatch();
    GR_D3D_SetTexture(Draw_BatchTextureStage(), texture);
    DrawFrom(d, record, kind, record->batchStart, PrimitiveCount(kind, count));
}
