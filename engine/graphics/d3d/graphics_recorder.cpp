// Recording primitives into lists and drawing them from static device buffers.
#include "engine/graphics/d3d/graphics_recorder.h"

#include <cstring>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"

namespace {

constexpr uint32_t kRecorderFvf = gfx::kFvfXyz | gfx::kFvfNormal | gfx::kFvfDiffuse | gfx::kFvfTex1;

gfx::VertexBuffer* CreateDeviceBuffer(const std::vector<S3DVertex>& vertices) {
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || vertices.empty()) return nullptr;
    const int bytes = static_cast<int>(vertices.size() * sizeof(S3DVertex));
    gfx::VertexBuffer* b =
        d->CreateVertexBuffer(bytes, gfx::kUsageWriteOnly, kRecorderFvf, gfx::Pool::kManaged);
    void* p = nullptr;
    if (!b || d->Lock(b, 0, bytes, &p, 0) != gfx::Result::kOk) {
        if (b) d->Release(b);
        return nullptr;
    }
    std::memcpy(p, vertices.data(), static_cast<size_t>(bytes));
    d->Unlock(b);
    return b;
}

}  // namespace

void GraphicsRecorder::AddPrimitive(int kind, int n, const S3DVertex* v) {
    std::vector<S3DVertex>* list = &lists_[2].vertices;
    if (kind == 2 || kind == 3) list = &lists_[1].vertices;
    if (kind >= 4 && kind <= 6) list = &lists_[0].vertices;
    switch (kind) {
        case 3:
            for (int i = 0; i + 1 < n; ++i)
                list->insert(list->end(), {v[i], v[i + 1]});
            break;
        case 5:
            for (int i = 0; i + 2 < n; ++i)
                if (i & 1)
                    list->insert(list->end(), {v[i + 2], v[i + 1], v[i]});
                else
                    list->insert(list->end(), {v[i], v[i + 1], v[i + 2]});
            break;
        case 6:
            for (int i = 0; i + 2 < n; ++i)
                list->insert(list->end(), {v[0], v[i + 1], v[i + 2]});
            break;
        default:
            list->insert(list->end(), v, v + n);
    }
}

void GraphicsRecorder::Recolour(uint32_t colour) {
    if (colourKey_ & 1) return;
    const uint32_t fresh = colour & ~1u;
    for (SList& l : lists_)
        for (S3DVertex& vertex : l.vertices)
            if (vertex.colour == colourKey_) vertex.colour = fresh;
    ReleaseDeviceBuffers();
    colourKey_ = fresh;
}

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
    GR_D3D_FlushBatch();
    SMatrix world, offset = SMatrix::Identity(), moved;
    GR_D3D_GetMatrix(kMatrixWorld, world);
    offset.m[12] = x, offset.m[13] = y, offset.m[14] = z;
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
            l.vertices.shrink_to_fit();
            l.buffer = CreateDeviceBuffer(l.vertices);
        }
        if (!l.buffer) continue;
        d->SetStreamSource(l.buffer, 0, static_cast<int>(sizeof(S3DVertex)));
        d->SetFVF(kRecorderFvf);
        d->DrawPrimitive(kKinds[i], 0, count);
    }
    Draw_SetRepeat(repeat);
    GR_D3D_SetMatrix(kMatrixWorld, world);
    Draw_InvalidateClipRect();
}
