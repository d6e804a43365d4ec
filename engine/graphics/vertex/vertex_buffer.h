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
    int32_t capacity = 0;       // the block's size, still reported once freezing frees it
    int32_t writePosition = 0;
    int32_t elementCounter = 0;
    int32_t elementsPerVertex = 0;
    uint32_t writtenMask = 0;
    int32_t vertexCount = 0;
    bool frozen = false;
    SVertexFormat* building = nullptr;  // between vertex_begin and vertex_end
    SVertexFormat* contents = nullptr;  // of the finished contents
    std::unique_ptr<SDeviceVertexBuffer> device;

    int32_t Capacity() const { return capacity; }
    // Room for one more vertex of the format being written.
    void Reserve();
    // Room for one more element of size bytes (the unchecked writers).
    void ReserveBytes(int32_t size);
    // Where the next value for an element of that usage and type goes in the vertex being
    // written (the first such element not yet written), marking it written; the vertex is
    // complete once every element is. Null, with the builder's fatal error, when the format
    // has no such element or every one is written already.
    uint8_t* FindElement(int32_t usage, int32_t type);
    // The same for an element of that type, whatever its usage.
    uint8_t* FindElementByType(int32_t type);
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
