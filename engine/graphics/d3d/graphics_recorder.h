// The graphics recorder: 3D primitives captured as plain triangle, line and point lists and
// drawn later from device vertex buffers of its own, at an offset, as often as wanted.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/d3d/d3d_primitive.h"

namespace gfx {
class VertexBuffer;
}
struct SDeviceTexture;

class GraphicsRecorder {
public:
    GraphicsRecorder(uint32_t colourKey, int64_t textureValue, SDeviceTexture* texture)
        : colourKey_(colourKey), textureValue_(textureValue), texture_(texture) {}
    // The owner releases the device buffers (ReleaseDeviceBuffers) while the device lives;
    // the destructor never reaches for the device, which may be gone at exit.
    ~GraphicsRecorder() = default;
    GraphicsRecorder(const GraphicsRecorder&) = delete;
    GraphicsRecorder& operator=(const GraphicsRecorder&) = delete;

    // Strips and fans become lists that keep their winding.
    void AddPrimitive(int kind, int count, const S3DVertex* vertices);
    // Vertices that carry the colour key take the new colour (bit 0 cleared); key 1 is fixed.
    void Recolour(uint32_t colour);
    // Flushes the batch and draws the lists moved by (x, y, z) before the world transform.
    void Draw(float x, float y, float z);
    void ReleaseDeviceBuffers();
    // Releases the device buffers and empties the three lists (a model cleared or gone).
    void Free();

    uint32_t ColourKey() const { return colourKey_; }
    void SetColourKey(uint32_t key) { colourKey_ = key; }
    int64_t TextureValue() const { return textureValue_; }
    const std::vector<S3DVertex>& Triangles() const { return lists_[0].vertices; }
    const std::vector<S3DVertex>& Lines() const { return lists_[1].vertices; }
    const std::vector<S3DVertex>& Points() const { return lists_[2].vertices; }

private:
    struct SList {
        std::vector<S3DVertex> vertices;
        gfx::VertexBuffer* buffer = nullptr;
    };
    // Room for n more vertices at the list's end, which the caller fills: the capacity is
    // doubled (from n) until they fit. n = -1 fits the array to the vertices it holds.
    static S3DVertex* Grow(SList& list, int n);
    uint32_t colourKey_;
    int64_t textureValue_;
    SDeviceTexture* texture_;
    SList lists_[3];  // triangles, lines, points
};

// A write-only device vertex buffer holding the n vertices, in the pool of frozen vertex
// buffers; null when the device refuses it.
gfx::VertexBuffer* GraphicsRecorder_CreateDeviceBuffer(const S3DVertex* vertices, int n);
