// Vertex buffers: vertices in a script's own format, written element by element, drawn as
// primitives, optionally frozen into a device vertex buffer; a table of ids with reused slots.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/device/vertex_batcher.h"

struct SVertexFormat;

struct SVertexBuilderBuffer {
    std::vector<uint8_t> data;  // capacity bytes, zero-filled; empty once frozen
    int32_t writePosition = 0;
    int32_t elementCounter = 0;
    int32_t elementsPerVertex = 0;
    uint32_t writtenMask = 0;
    int32_t vertexCount = 0;
    bool frozen = false;
    SVertexFormat* building = nullptr;  // between vertex_begin and vertex_end
    SVertexFormat* contents = nullptr;  // of the finished contents
    std::unique_ptr<SDeviceVertexBuffer> device;

    int32_t Capacity() const { return static_cast<int32_t>(data.size()); }
    // Room for one more vertex of the format being written.
    void Reserve();
    // Room for one more element of size bytes (the unchecked writers).
    void ReserveBytes(int32_t size);
};

SVertexBuilderBuffer* VertexBuffer_Get(int64_t id);  // null outside the table or empty
int32_t VertexBuffer_Create(int32_t size);
bool VertexBuffer_Delete(int64_t id);
void VertexBuffer_Freeze(SVertexBuilderBuffer& buffer);
// Draws a finished buffer: frozen ones from their device buffer, others through the batcher.
void VertexBuffer_Submit(SVertexBuilderBuffer& buffer, int kind, int64_t texture);
void VertexBuffer_ReleaseDeviceBuffers();
// Frees every buffer (tests, shut-down).
void VertexBuffer_FreeAll();
