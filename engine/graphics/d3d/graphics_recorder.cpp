// Recording primitives into lists and drawing them from static device buffers.
#include "engine/graphics/d3d/graphics_recorder.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"

namespace {

// Flattens 3D primitives into triangle, line and point lists in memory and draws each list from a
// static device buffer. The vectors stay the master copy: Draw makes a missing buffer from them,
// and Recolour drops the buffers so that the next Draw rebuilds them. A buffer once made is kept
// as it is, so primitives are added before the first Draw. The vertex format here has to match the
// layout of S3DVertex.
constexpr uint32_t kRecorderFvf = gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfDiffuse | gfx::kFvfTex1;

}  // namespace

// The caller owns the buffer and releases it on the device. A failed lock releases it here, so
// null leaves nothing to free.
gfx::VertexBuffer* GraphicsRecorder_CreateDeviceBuffer(const S3DVertex* vertices, int n) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || !vertices || n <= 0) return nullptr;
    const int bytes = n * static_cast<int>(sizeof(S3DVertex));
    // The pool frozen vertex buffers are made in.
    const gfx::Pool pool =
        GR_D3D_State().usePlainInterface ? gfx::Pool::kManaged : gfx::Pool::kDefault;
    gfx::VertexBuffer* b = d->CreateVertexBuffer(bytes, gfx::kUsageWriteOnly, kRecorderFvf, pool);
    void* p = nullptr;
    if (!b || d->Lock(b, 0, bytes, &p, 0) != gfx::Result::kOk) {
        if (b) d->Release(b);
        return nullptr;
    }
    std::memcpy(p, vertices, static_cast<size_t>(bytes));
    d->Unlock(b);
    return b;
}

// The returned pointer holds only until the next Grow of the same list, which may move the array.
// Adding 6, 6 and 3 vertices to a new list gives capacities 6, 12 and 24.
S3DVertex* GraphicsRecorder::Grow(SList& list, int n) {
    std::vector<S3DVertex>& v = list.vertices;
    if (n < 0) {
        v.shrink_to_fit();
        return nullptr;
    }
    const size_t count = v.size(), wanted = count + static_cast<size_t>(n);
    if (wanted > v.capacity()) {
        size_t capacity = v.capacity() == 0 ? static_cast<size_t>(n) : v.capacity();
        while (capacity < wanted)
            capacity *= 2;
        v.reserve(capacity);
    }
    v.resize(wanted);
    return v.data() + count;
}

void GraphicsRecorder::AddPrimitive(int kind, int n, const S3DVertex* v) {
    switch (kind) {
        case 2:
        case 4:
            if (n > 0) std::copy(v, v + n, Grow(lists_[kind == 2 ? 1 : 0], n));
            break;
        case 3: {
            // Each neighbouring pair becomes a line of its own: 4 vertices give 3 lines, so 6
            // vertices.
            if (n < 2) return;
            S3DVertex* out = Grow(lists_[1], 2 * (n - 1));
            for (int i = 0; i + 1 < n; ++i) {
                *out++ = v[i];
                *out++ = v[i + 1];
            }
            break;
        }
        case 5:
        case 6: {
            // n vertices give n - 2 triangles. For 5, a strip yields 0 1 2, 3 2 1, 2 3 4 and a fan
            // 0 1 2, 0 2 3, 0 3 4.
            if (n < 3) return;
            S3DVertex* out = Grow(lists_[0], 3 * (n - 2));
            for (int i = 0; i + 2 < n; ++i) {
                // A strip's odd triangles turn round, so every one keeps its winding.
                const bool odd = kind == 5 && (i & 1);
                *out++ = kind == 6 ? v[0] : odd ? v[i + 2] : v[i];
                *out++ = v[i + 1];
                *out++ = odd ? v[i] : v[i + 2];
            }
            break;
        }
        default:
            if (n > 0) std::copy(v, v + n, Grow(lists_[2], n));
    }
}

// Bit 0 tells the colours apart: a vertex's own colour has it set, so it can't equal a key with
// the bit clear. Drawing colour 0xFFFFFFFF is stored as 0xFFFFFFFE and stays distinct from an own
// white.
void GraphicsRecorder::Recolour(uint32_t colour) {
    if (colourKey_ & 1) return;
    const uint32_t fresh = colour & ~1u;
    for (SList& l : lists_)
        for (S3DVertex& vertex : l.vertices)
            if (vertex.colour == colourKey_) vertex.colour = fresh;
    ReleaseDeviceBuffers();
    colourKey_ = fresh;
}

void GraphicsRecorder::Free() {
    ReleaseDeviceBuffers();
    for (SList& l : lists_)
        std::vector<S3DVertex>().swap(l.vertices);
}

// The pointers are cleared even without a device, so a later Draw makes new buffers.
void GraphicsRecorder::ReleaseDeviceBuffers() {
    gfx::GfxDevice* d = GR_D3D_Device();
    for (SList& l : lists_) {
        if (l.buffer && d) d->Release(l.buffer);
        l.buffer = nullptr;
    }
}

void GraphicsRecorder::Draw(float x, float y, float z) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return;
    // Batched vertices must go out under the old world matrix, before it is replaced.
    GR_D3D_FlushBatch();
    SMatrix world, offset = SMatrix::Identity(), moved;
    GR_D3D_GetMatrix(kMatrixWorld, world);
    offset.m[12] = x, offset.m[13] = y, offset.m[14] = z;
    // The offset comes first, so the world transform acts on it too: with a world scale of 2, x =
    // 5 moves the drawing by 10.
    Matrix_Multiply(moved, offset, world);
    GR_D3D_SetMatrix(kMatrixWorld, moved);
    Draw_InvalidateClipRect();
    const bool repeat = Draw_GetRepeat();
    Draw_SetRepeat(true);
    RenderStateCache().Apply();
    GR_D3D_SetTexture(Draw_BatchTextureStage(), texture_);
    static constexpr gfx::Primitive kKinds[3] = {
        gfx::Primitive::kTriangleList, gfx::Primitive::kLineList, gfx::Primitive::kPointList};
    static constexpr int kPerPrimitive[3] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SList& l = lists_[i];
        const int count = static_cast<int>(l.vertices.size()) / kPerPrimitive[i];
        if (count <= 0) continue;
        if (!l.buffer) {
            Grow(l, -1);
            l.buffer =
                GraphicsRecorder_CreateDeviceBuffer(l.vertices.data(), int(l.vertices.size()));
        }
        // A list whose buffer could not be made is skipped; the next Draw tries again.
        if (!l.buffer) continue;
        d->SetStreamSource(l.buffer, 0, static_cast<int>(sizeof(S3DVertex)));
        d->SetFVF(kRecorderFvf);
        d->DrawPrimitive(kKinds[i], 0, count);
    }
    Draw_SetRepeat(repeat);
    GR_D3D_SetMatrix(kMatrixWorld, world);
    Draw_InvalidateClipRect();
}
