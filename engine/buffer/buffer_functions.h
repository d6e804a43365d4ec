// The buffer builtins ("Buffers.." group) and what they need of the graphics module.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A vertex buffer as the buffer builtins see it.
struct SBufferVertexSource {
    const uint8_t* data = nullptr;
    int32_t vertexCount = 0;
    int32_t vertexSize = 0;  // 0: no vertex format
    bool frozen = false;
};

// Filled by the graphics module; empty entries mean no such surface or vertex buffer.
struct SBufferGraphicsHooks {
    // The surface's pixels row by row (32 bits each) and its size; false when it does not exist.
    std::function<bool(int32_t surface, int32_t* width, int32_t* height,
                       std::vector<uint32_t>* pixels)>
        readSurface;
    std::function<bool(int32_t vertexBuffer, SBufferVertexSource* source)> vertexBuffer;
};
void Buffer_SetGraphicsHooks(SBufferGraphicsHooks hooks);
const SBufferGraphicsHooks& Buffer_GraphicsHooks();

// Registers the 34 buffer builtins and lets saved games reach the buffer table.
void InitBufferFunctions();
// The asynchronous save and load builtins, registered by it.
void Buffer_RegisterAsyncFunctions();
// The graphics builtins of the group (surfaces and vertex buffers), registered by it.
void Buffer_RegisterGraphicsFunctions();
