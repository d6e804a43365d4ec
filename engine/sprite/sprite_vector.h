// Vector sprite frames: pre-tessellated shapes placed per frame, read from their data form,
// with gradient textures, masks that clip the shapes above them, and their drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/device/matrix.h"

struct SVectorFill {
    int kind = 0;                                 // 1 solid, 2 gradient, 3 bitmap, 0 none
    uint32_t colour = 0;                          // 0xAARRGGBB (solid)
    int gradientType = 0;                         // 0 linear, 1 radial
    int fillType = 0;                             // bitmap: 0 and 2 repeat, 1 and 3 clamp
    int bitmapId = 0;                             // bitmap: the id it names
    int bitmapItem = -1;                          // bitmap: the item with that id, -1 none
    float matrix[6] = {1, 0, 0, 0, 1, 0};         // x' = a x + b y + c, y' = d x + e y + f
    std::vector<std::pair<int, uint32_t>> stops;  // gradient: ratio 0-255, colour
    int texture = -1;                             // gradient: its texture id
};

struct SVectorMesh {
    int fillStyle = -1, lineStyle = -1;
    std::vector<float> fillVertices;  // x, y pairs
    std::vector<uint16_t> edges, fillTriangles;
    std::vector<float> lineVertices;
    std::vector<uint16_t> lineTriangles;
    std::vector<uint16_t> fillFringe;  // index pairs
    std::vector<float> fillFringeOffsets;
    std::vector<uint16_t> lineFringe;
    std::vector<float> lineFringeOffsets;
};

struct SVectorSubShape {
    std::vector<SVectorFill> fills;
    std::vector<uint32_t> lines;  // 0xAARRGGBB
    std::vector<SVectorMesh> meshes;
};

struct SVectorItem {
    int kind = 0;  // 1 shape, 2 bitmap, other: a placeholder
    int id = 0;
    float bounds[4] = {};
    std::vector<SVectorSubShape> shapes;
    int texture = -1;  // bitmap
    int width = 0, height = 0;
};

struct SVectorInstance {
    bool draws = false;
    int item = 0, depth = 0, clipDepth = 0;
    int multiply[4] = {256, 256, 256, 256};  // red, green, blue, alpha; 256 = 1
    int add[4] = {}, fringeAdd[4] = {};
    float bounds[4] = {};
    SMatrix matrix = SMatrix::Identity();
};

struct SVectorFrame {
    float bounds[4] = {};
    std::vector<SVectorInstance> instances;
};

struct SVectorData {
    int version = 4;
    std::vector<SVectorItem> items;
    float left = 0, right = 0, top = 0, bottom = 0;  // overall bounds in pixels
    std::vector<SVectorFrame> frames;
    int maskWidth = 0, maskHeight = 0;
    std::vector<std::vector<uint8_t>> maskRuns;  // run-length blocks as stored

    SVectorData() = default;
    SVectorData(const SVectorData&) = delete;
    SVectorData& operator=(const SVectorData&) = delete;
    ~SVectorData();
};

// Reads the data form; false (nothing kept) when it runs past the end or a count is absurd.
bool Vector_Parse(const uint8_t* data, size_t size, SVectorData& out);
// Masks of width x height bytes (0 or 1) from the run-length blocks.
std::vector<std::vector<uint8_t>> Vector_DecodeMasks(const SVectorData& data);
// (value / period - floor(value / period)) x period in single precision; the value itself for
// a period of 0 or less.
float Sprite_WrapPositive(float value, float period);
