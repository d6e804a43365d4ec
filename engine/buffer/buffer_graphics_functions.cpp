// The buffer builtins that reach surfaces and vertex buffers of the graphics module.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_args.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_function.h"

namespace {

// Brings pixels and vertex data from the graphics module into buffers. The module is reached only
// through the callbacks in g_hooks; until Buffer_SetGraphicsHooks supplies them, surfaces and
// vertex buffers count as not existing. The vertex builtins have a hook describe the source, check
// that description, turn vertex numbers into byte offsets and pass the bytes to
// Buffer_CopyFromMemory. The surface reader places its rows itself, because they can lie apart or
// overlap in the buffer.
SBufferGraphicsHooks g_hooks;

bool FindVertexBuffer(int32_t id, SBufferVertexSource* source) {
    // The hook is tested first because calling an empty std::function throws.
    return g_hooks.vertexBuffer && g_hooks.vertexBuffer(id, source);
}

void F_BufferGetSurface(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    VMValue_SetReal(result, -1);
    const std::string prefix = "Error in buffer_get_surface(): ";
    if (!BufferArgs_Check(argc, args, "nnnnn", prefix)) return;
    CBuffer* buffer = BufferArgs_Buffer(args, 0, prefix);
    if (!buffer) return;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!g_hooks.readSurface ||
        !g_hooks.readSurface(BufferArgs_Int(args, 1), &width, &height, &pixels))
        return BufferArgs_Error(prefix + "surface does not exist");
    // Rows of width x 4 bytes, each followed by the row gap; nothing when they do not fit. A
    // negative gap overlaps the rows; every row must still lie inside the buffer.
    const int64_t offset = BufferArgs_Int(args, 3);
    const int64_t gap = BufferArgs_Int(args, 4);
    // Worked out in 64 bits so that large sizes and offsets cannot overflow before they are
    // checked. With width 2, height 3, offset 10 and gap 4, a row is 8 bytes, rows start 12 apart,
    // the last starts at 34 and the buffer needs 42 bytes.
    const int64_t row = int64_t{width} * 4;
    const int64_t lastRow = offset + (height - 1) * (row + gap);
    // Row starts are evenly spaced, so the first and last are the extremes and checking these two
    // covers the rows between. With offset 20, rows of 8 bytes, gap -16 and height 3, the starts
    // run 20, 12, 4, and the buffer needs 28 bytes. The sign tests come first because the casts to
    // size_t need positive values.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) ||
        std::min(offset, lastRow) < 0 || std::max(offset, lastRow) + row > buffer->Size())
        return;
    // Rows go in from top to bottom, so where a negative gap makes them overlap, the later row
    // wins. Bytes in a positive gap keep their old contents.
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(buffer->GetData() + offset + y * (row + gap),
                    pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                    static_cast<size_t>(row));
    }
}

void F_BufferSetSurface(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, -1);
    BufferArgs_Error("Error in buffer_set_surface(): Not yet implemented.");
}

// The checks both creating forms share; false with the message under the given prefix.
bool UsableVertexBuffer(const VMValue* args, const std::string& prefix,
                        SBufferVertexSource* source) {
    // Fills the source for the caller as well as checking it; the fields may be relied on only
    // after a true.
    if (!FindVertexBuffer(BufferArgs_Int(args, 0), source)) {
        BufferArgs_Error(prefix + "Specified vertex buffer doesn't exist.");
        return false;
    }
    if (source->frozen) {
        BufferArgs_Error(prefix + "Can't create buffer from frozen vertex buffer.");
        return false;
    }
    // Past this point there is at least one vertex of at least one byte, so the byte counts worked
    // out later are above zero.
    if (source->vertexCount <= 0 || source->vertexSize <= 0 || !source->data) {
        BufferArgs_Error(prefix + "Can't create buffer from empty vertex buffer.");
        return false;
    }
    // Both creating forms keep the kind in argument 1 and the alignment in argument 2, which lets
    // them share this check and CreateFromVertices. The kind is left to Buffer_Create.
    const int32_t alignment = BufferArgs_Int(args, 2);
    if (alignment < 1 || alignment > 1024) {
        BufferArgs_Error(prefix + "Illegal alignment size");
        return false;
    }
    return true;
}

void CreateFromVertices(VMValue* result, const VMValue* args, const SBufferVertexSource& source,
                        int32_t first, int32_t count) {
    // The caller must already have fitted first and count to the source; nothing here compares
    // them with vertexCount. The product needs 64 bits: 100,000,000 vertices of 32 bytes are
    // 3,200,000,000 bytes, above INT32_MAX, and then no buffer is made and the result stays -1.
    const int64_t bytes = int64_t{count} * source.vertexSize;
    const int64_t start = int64_t{first} * source.vertexSize;
    if (bytes > INT32_MAX) return;
    const int32_t id = Buffer_Create(static_cast<int32_t>(bytes), BufferArgs_Int(args, 1),
                                     BufferArgs_Int(args, 2));
    // An unknown kind makes Buffer_Create answer -1, for which Buffer_Get gives null.
    CBuffer* buffer = Buffer_Get(id);
    if (!buffer)
        return BufferArgs_Error("buffer_create_from_vertex_buffer: Error occurred created buffer");
    // The buffer was created with exactly this many bytes, so the copy needs neither growing nor
    // wrapping; the count of -1 takes the whole source length.
    Buffer_CopyFromMemory(buffer, source.data + start, static_cast<int32_t>(bytes), 0, -1, 0, false,
                          false, false);
    VMValue_SetReal(result, id);
}

void F_BufferCreateFromVertexBuffer(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                    VMValue* args) {
    VMValue_SetReal(result, -1);
    const std::string prefix = "buffer_create_from_vertex_buffer: ";
    SBufferVertexSource source;
    if (!BufferArgs_Check(argc, args, "nnn", prefix) || !UsableVertexBuffer(args, prefix, &source))
        return;
    CreateFromVertices(result, args, source, 0, source.vertexCount);
}

void F_BufferCreateFromVertexBufferExt(VMValue* result, CObjectInstance*, CObjectInstance*,
                                       int argc, VMValue* args) {
    VMValue_SetReal(result, -1);
    const std::string prefix = "buffer_create_from_vertex_buffer_ext: ";
    SBufferVertexSource source;
    if (!BufferArgs_Check(argc, args, "nnnnn", prefix) ||
        !UsableVertexBuffer(args, prefix, &source))
        return;
    const int32_t first = BufferArgs_Int(args, 3);
    int32_t count = BufferArgs_Int(args, 4);
    if (count <= 0) return BufferArgs_Error(prefix + "Specified number of verts invalid.");
    if (first < 0 || first >= source.vertexCount)
        return BufferArgs_Error(prefix + "Specified start vertex out of range.");
    // Subtracting avoids the overflow that first + count could have, and the range check above
    // leaves at least 1. With 10 vertices, first 7 and count 5, three are taken.
    count = std::min(count, source.vertexCount - first);
    CreateFromVertices(result, args, source, first, count);
}

void F_BufferCopyFromVertexBuffer(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  VMValue* args) {
    VMValue_SetReal(result, 0);
    const std::string prefix = "buffer_copy_from_vertex_buffer: ";
    if (!BufferArgs_Check(argc, args, "nnnnn", prefix)) return;
    SBufferVertexSource source;
    if (!FindVertexBuffer(BufferArgs_Int(args, 0), &source))
        return BufferArgs_Error(prefix + "Illegal Vertex Buffer Index");
    if (source.frozen) return BufferArgs_Error(prefix + "Can't copy from frozen vertex buffer.");
    if (source.vertexCount <= 0 || source.vertexSize <= 0 || !source.data)
        return BufferArgs_Error(prefix + "Can't copy from empty vertex buffer.");
    const int32_t first = BufferArgs_Int(args, 1);
    int32_t count = BufferArgs_Int(args, 2);
    if (count <= 0) return BufferArgs_Error(prefix + "Specified number of verts invalid.");
    if (first < 0 || first >= source.vertexCount)
        return BufferArgs_Error(prefix + "Specified start vertex out of range.");
    // The destination is looked up only once the source and its range have passed, so a call with
    // several bad arguments reports the source first.
    CBuffer* buffer = Buffer_Get(BufferArgs_Int(args, 3));
    if (!buffer) return BufferArgs_Error(prefix + "Illegal Destination Buffer Index");
    count = std::min(count, source.vertexCount - first);
    const int64_t bytes = int64_t{count} * source.vertexSize;
    if (bytes > INT32_MAX) return;
    // Vertex numbers become bytes here: first 2 with 12-byte vertices starts at byte 24. A growing
    // or empty destination is enlarged to fit, a wrapping one carries on from its start, and any
    // other is cut at its end.
    Buffer_CopyFromMemory(buffer, source.data + int64_t{first} * source.vertexSize,
                          static_cast<int32_t>(bytes), 0, -1, BufferArgs_Int(args, 4),
                          buffer->Grows() || buffer->Size() == 0, buffer->Wraps(), false);
}

}  // namespace

void Buffer_SetGraphicsHooks(SBufferGraphicsHooks hooks) {
    // Replaces both hooks at once, so a caller that changes just one must pass the other along
    // too.
    g_hooks = std::move(hooks);
}

const SBufferGraphicsHooks& Buffer_GraphicsHooks() {
    return g_hooks;
}

void Buffer_RegisterGraphicsFunctions() {
    Code_Function_Register("buffer_get_surface", F_BufferGetSurface, 5);
    Code_Function_Register("buffer_set_surface", F_BufferSetSurface, 5);
    Code_Function_Register("buffer_create_from_vertex_buffer", F_BufferCreateFromVertexBuffer, 3);
    Code_Function_Register("buffer_create_from_vertex_buffer_ext",
                           F_BufferCreateFromVertexBufferExt, 5);
    Code_Function_Register("buffer_copy_from_vertex_buffer", F_BufferCopyFromVertexBuffer, 5);
}
