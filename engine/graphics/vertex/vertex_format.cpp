// The vertex format table, element layout and device declarations.
#include "engine/graphics/vertex/vertex_format.h"

#include <utility>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/vertex_declarations.h"

namespace {

// Holds the finished vertex formats and turns each one into a device declaration. Elements are
// appended to a format one at a time, each taking the current stride as its offset. The finished
// format then goes into g_formats, where its position fixes its id; its declaration can only be
// made after that, because it is handed to the device layer under that id. Lookups turn the id
// back into an index. The table owns its formats, while g_builder holds the one still being built.
std::vector<std::unique_ptr<SVertexFormat>> g_formats;
SVertexFormatBuilder g_builder;

gfx::DeclType DeclTypeOf(int32_t type) {
    switch (type) {
        case 2:
            return gfx::kDeclFloat2;
        case 3:
            return gfx::kDeclFloat3;
        case 4:
            return gfx::kDeclFloat4;
        case 5:
            return gfx::kDeclColor;
        case 6:
            return gfx::kDeclUbyte4;
        default:
            return gfx::kDeclFloat1;
    }
}

gfx::DeclUsage DeclUsageOf(int32_t usage) {
    static constexpr gfx::DeclUsage kUsages[15] = {
        gfx::kDeclUsagePosition,    gfx::kDeclUsagePosition,   gfx::kDeclUsageColor,
        gfx::kDeclUsageNormal,      gfx::kDeclUsageTexcoord,   gfx::kDeclUsageBlendWeight,
        gfx::kDeclUsageBlendWeight, gfx::kDeclUsageTangent,    gfx::kDeclUsageTangent,
        gfx::kDeclUsageBinormal,    gfx::kDeclUsageTessFactor, gfx::kDeclUsagePositionT,
        gfx::kDeclUsageFog,         gfx::kDeclUsageDepth,      gfx::kDeclUsageSample};
    // Usages start at 1, so slot 0 is filler that the range test keeps from being read. A usage
    // outside the range is declared as a position.
    return usage >= 1 && usage <= 14 ? kUsages[usage] : gfx::kDeclUsagePosition;
}

}  // namespace

int32_t VertexFormat_TypeSize(int32_t type) {
    static constexpr int32_t kSizes[7] = {0, 4, 8, 12, 16, 4, 4};
    return type >= 1 && type <= 6 ? kSizes[type] : 0;
}

int32_t VertexFormat_TypeComponents(int32_t type) {
    static constexpr int32_t kCounts[7] = {0, 1, 2, 3, 4, 1, 1};
    return type >= 1 && type <= 6 ? kCounts[type] : 0;
}

int32_t SVertexFormat::AddElement(int32_t type, int32_t usage, uint32_t bit) {
    // The offset is the stride before this element is added, so elements are packed without gaps:
    // float3, colour and float2 land at 0, 12 and 16 and leave a stride of 24.
    elements.push_back({stride, type, usage, bit});
    mask |= bit;
    stride += VertexFormat_TypeSize(type);
    return stride;
}

SVertexFormat* VertexFormat_Get(int64_t id) {
    if (id < kVertexFormatIdBase) return nullptr;
    const int64_t index = id - kVertexFormatIdBase;
    return index < static_cast<int64_t>(g_formats.size()) ? g_formats[index].get() : nullptr;
}

SVertexFormat* VertexFormat_Register(SVertexFormat* format) {
    // The id must be worked out before the append, while the table size still equals the index the
    // format will get. The table then owns the raw pointer.
    format->id = kVertexFormatIdBase + static_cast<int32_t>(g_formats.size());
    g_formats.emplace_back(format);
    return format;
}

void VertexFormat_CreateDeclaration(SVertexFormat& format) {
    std::vector<gfx::VertexElement> elements;
    for (size_t i = 0; i < format.elements.size(); ++i) {
        const SVertexElement& e = format.elements[i];
        gfx::VertexElement d;
        d.offset = static_cast<uint16_t>(e.offset);
        d.type = DeclTypeOf(e.type);
        d.usage = DeclUsageOf(e.usage);
        // Elements sharing a usage are told apart by how many came before them, so the index of a
        // third texcoord is raised twice.
        for (size_t k = 0; k < i; ++k)
            if (format.elements[k].usage == e.usage) ++d.usageIndex;
        elements.push_back(d);
    }
    gfx::GfxDevice* device = GR_D3D_Device();
    gfx::VertexDeclaration* declaration =
        device ? device->CreateVertexDeclaration(elements.data(), static_cast<int>(elements.size()))
               : nullptr;
    format.declared = declaration != nullptr;
    GR_D3D_SetCustomFormat(static_cast<uint32_t>(format.id), format.stride, declaration);
}

SVertexFormatBuilder& VertexFormat_Builder() {
    return g_builder;
}

void VertexFormat_FreeAll() {
    // Format pointers handed out earlier dangle after this, and the next format registered starts
    // again at the base id.
    g_formats.clear();
}

void VertexFormat_ByteSwap(const SVertexFormat& format, uint8_t* area, int64_t count, int64_t start,
                           int64_t size, bool wrap) {
    const int64_t stride = format.stride;
    if (!area || (wrap && size <= 0) || stride <= 0 || count <= 0) return;
    if (size >= 0) {
        // With stride 24, start 10 and size 100, five vertices would end at 130, so the count
        // becomes 90 / 24 = 3. A start past the end gives a count that runs no loop.
        if (!wrap && start + count * stride > size) count = (size - start) / stride;
        if (wrap) {
            // More vertices than fit in one turn would reach the same bytes twice and swap them
            // back.
            if (count * stride > size) count = size / stride;
            if (start >= 0 && start + count * stride <= size) wrap = false;
        }
    }
    if (!wrap && start < 0) return;
    const auto at = [&](int64_t position) -> uint8_t& {
        if (!wrap) return area[position];
        // The remainder takes the sign of the position in C++: with size 100, position -3 gives -3
        // and is moved to 97.
        const int64_t m = position % size;
        return area[m < 0 ? m + size : m];
    };
    for (int64_t v = 0; v < count; ++v) {
        for (const SVertexElement& e : format.elements) {
            for (int32_t c = 0; c < VertexFormat_TypeComponents(e.type); ++c) {
                const int64_t p = start + v * stride + e.offset + 4 * c;
                std::swap(at(p), at(p + 3));
                std::swap(at(p + 1), at(p + 2));
            }
        }
    }
}
