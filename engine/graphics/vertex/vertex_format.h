// Vertex formats: ordered lists of elements that describe a script's own vertices, kept in a
// table by id (index + 2^24) until the graphics layer shuts down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SVertexElement {
    int32_t offset = 0;
    int32_t type = 0;   // 1..4 floats, 5 colour, 6 four bytes
    int32_t usage = 0;  // 1 position .. 14 sample
    uint32_t bit = 0;
};

struct SVertexFormat {
    int32_t id = 0;  // 0 until finished
    std::vector<SVertexElement> elements;
    uint32_t mask = 0;
    int32_t stride = 0;
    bool declared = false;  // the device accepted its declaration

    int32_t AddElement(int32_t type, int32_t usage, uint32_t bit);
};

inline constexpr int32_t kVertexFormatIdBase = 16777216;

int32_t VertexFormat_TypeSize(int32_t type);
// Bytes per component of each type (4), and component counts.
int32_t VertexFormat_TypeComponents(int32_t type);

SVertexFormat* VertexFormat_Get(int64_t id);
// Appends a finished format to the table, gives it its id and its device declaration.
SVertexFormat* VertexFormat_Register(SVertexFormat* format);
void VertexFormat_CreateDeclaration(SVertexFormat& format);
// Frees every finished format; one under construction stays so.
void VertexFormat_FreeAll();
// Reverses the bytes of every 4-byte component of `count` vertices laid out in the format,
// from byte `start` of an area of `size` bytes (negative: not known). Without wrap the count
// is cut to the vertices that fit; with wrap (which needs a size) byte positions run modulo
// the size. For converting vertex data between byte orders.
void VertexFormat_ByteSwap(const SVertexFormat& format, uint8_t* area, int64_t count, int64_t start,
                           int64_t size, bool wrap);

// The builder behind vertex_format_begin ... vertex_format_end: the format under construction
// and the next element's bit (0 when none is under construction or 32 elements are in).
struct SVertexFormatBuilder {
    std::unique_ptr<SVertexFormat> format;
    uint32_t nextBit = 0;
};
SVertexFormatBuilder& VertexFormat_Builder();
