// vertex_*: buffer management and the writers; checked forms report every misuse as a fatal
// error, the unchecked ones append in call order and trust their caller.
#include "engine/graphics/vertex/vertex_functions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/string_ops.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/vertex/vertex_buffer.h"
#include "engine/graphics/vertex/vertex_format.h"
#include "engine/texture/texture_draw.h"

namespace {

// Gives scripts their vertex buffers: creating, filling, freezing and submitting them, or making
// them from the bytes of an ordinary buffer. A buffer is filled between begin and end; begin sets
// its building format and clears its counters, and end moves that format to contents, which submit
// and freeze require. The writers come in two sets under the same script names. The checked ones
// look up the matching element of the current vertex and store into it, while the unchecked ones
// append bytes and count elements, so their calls must follow the element order of the format.
void Fatal(const std::string& message) {
    Code_Error_Report(message, true);
}
// Reads args[0] up to argc - 1, so callers compare the argument count first. Submit passes 2
// because its third argument is a texture, which may be of other kinds.
bool AllReal(int argc, const VMValue* args) {
    for (int i = 0; i < argc; ++i)
        if (args[i].Kind() != KIND_REAL) return false;
    return true;
}
int32_t Int(const VMValue* args, int i) {
    return Real_ToInt32(VMValue_AsNumber(&args[i], 0));
}
// Script numbers are doubles and are narrowed here to the 4-byte floats that vertices hold.
float F(const VMValue* args, int i) {
    return static_cast<float>(VMValue_AsNumber(&args[i], 0));
}
bool IsTextureKind(const VMValue& v) {
    uint32_t k = v.Kind();
    return k == KIND_REAL || k == KIND_INT64 || k == KIND_INT32 || k == KIND_PTR;
}

// Buffer management.
CODE_BUILTIN(F_VertexCreateBuffer) {
    VMValue_SetReal(result, -1);
    if (argc != 0) return Fatal("vertex_create_buffer: Illegal argument count");
    // Only a starting capacity; the writers ask for more room as they go.
    VMValue_SetReal(result, VertexBuffer_Create(32768));
}
CODE_BUILTIN(F_VertexCreateBufferExt) {
    VMValue_SetReal(result, -1);
    if (argc != 1) return Fatal("vertex_create_buffer: Illegal argument count");
    if (args[0].Kind() != KIND_REAL) return Fatal("vertex_create_buffer: Illegal argument type");
    // Small or negative requests are raised to 256: asking for 10 gives 256, asking for 1000 gives
    // 1000.
    VMValue_SetReal(result, VertexBuffer_Create(std::max(256, Int(args, 0))));
}
CODE_BUILTIN(F_VertexDeleteBuffer) {
    VMValue_SetReal(result, -1);
    if (argc != 1) return Fatal("vertex_delete_buffer: Illegal argument count");
    if (args[0].Kind() != KIND_REAL) return Fatal("vertex_delete_buffer: Illegal argument type");
    // The result stays -1 on success too, so a script can't use it to tell whether the delete
    // worked.
    if (!VertexBuffer_Delete(Int(args, 0)))
        Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
}
CODE_BUILTIN(F_VertexBegin) {
    VMValue_SetReal(result, 0);
    if (argc != 2) return Fatal("vertex_begin: Illegal argument count");
    if (!AllReal(2, args)) return Fatal("vertex_begin: Illegal argument type");
    SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0));
    if (!b || b->frozen) return Fatal("vertex_begin: Illegal vertex buffer specified.");
    SVertexFormat* f = VertexFormat_Get(Int(args, 1));
    if (!f) return Fatal("vertex_create_buffer: Illegal vertex format specified");
    // Both lookups come before this point, so a bad buffer or format id leaves the old vertices
    // and counters untouched. From here on writing starts again at byte 0.
    b->writtenMask = 0;
    b->writePosition = b->elementCounter = b->vertexCount = 0;
    b->building = f;
    // The unchecked writers use this number to know when a vertex is complete.
    b->elementsPerVertex = static_cast<int32_t>(f->elements.size());
}
CODE_BUILTIN(F_VertexEnd) {
    VMValue_SetReal(result, 0);
    if (argc != 1) return Fatal("vertex_end: Illegal argument count");
    if (args[0].Kind() != KIND_REAL) return Fatal("vertex_end: Illegal argument type");
    SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0));
    if (!b || b->frozen) return Fatal("vertex_end: Illegal vertex buffer specified.");
    // A mask other than 0 means that some elements of the current vertex are written and others
    // are still missing.
    if (b->writtenMask != 0) return Fatal("vertex_end: Must finish writing vertex before end.");
    // Setting contents makes the buffer ready to submit, and clearing building makes the checked
    // writers refuse it until the next vertex_begin.
    b->contents = b->building;
    b->building = nullptr;
}
CODE_BUILTIN(F_VertexSubmit) {
    VMValue_SetReal(result, -1);
    if (argc != 3) return Fatal("vertex_submit: Illegal argument count");
    if (!AllReal(2, args) || !IsTextureKind(args[2]))
        return Fatal("vertex_submit: Illegal argument type");
    SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0));
    if (!b) return Fatal("vertex_submit: Illegal vertex buffer specified.");
    // Contents is set by vertex_end or by the two from-buffer builtins, so a buffer made from
    // bytes can be submitted at once. Frozen buffers are accepted here, unlike in vertex_begin.
    if (!b->contents)
        return Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
    const int32_t kind = Int(args, 1);
    if (kind < 1 || kind > 5) return Fatal("vertex_submit: Primitive type error.");
    VertexBuffer_Submit(*b, kind, Code_GetArgPointer(args, 2));
}
CODE_BUILTIN(F_VertexFreeze) {
    VMValue_SetReal(result, -1);
    if (argc != 1) return Fatal("vertex_freeze: Illegal argument count");
    if (args[0].Kind() != KIND_REAL) return Fatal("vertex_freeze: Illegal argument type");
    SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0));
    if (!b) return Fatal("vertex_freeze: Illegal vertex buffer specified.");
    // An open builder is tested before the frozen flag and the contents, so a script that forgot
    // vertex_end is told exactly that.
    if (b->building) return Fatal("vertex_freeze: must end the vertex builder first");
    if (b->frozen) return Fatal("vertex_freeze: Illegal vertex buffer specified.");
    // Never ended: nothing to freeze, and nothing it could be drawn in.
    if (!b->contents) return Fatal("vertex_freeze: Must finish with vertex_end() before freezing.");
    VertexBuffer_Freeze(*b);
}
CODE_BUILTIN(F_VertexGetNumber) {
    VMValue_SetReal(result, 0);
    if (argc != 1) return Fatal("vertex_get_number: Illegal argument count");
    if (args[0].Kind() != KIND_REAL) return Fatal("vertex_get_number: Illegal argument type");
    SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0));
    if (!b) return Fatal("vertex_get_number: specified vertex buffer doesn't exists");
    // Counts completed vertices, not bytes or elements.
    VMValue_SetReal(result, b->vertexCount);
}
CODE_BUILTIN(F_VertexGetBufferSize) {
    VMValue_SetReal(result, -1);
    SVertexBuilderBuffer* b = VertexBuffer_Get(Code_GetArgInt(args, 0));
    // A run error, which ends the run, as for the other reads of a missing buffer.
    if (!b) return VM_RuntimeError("Vertex Buffer index is out of range");
    // This is the room allocated, not the bytes written: a new buffer reports a size before it
    // holds any vertex.
    VMValue_SetReal(result, b->Capacity());
}

// A new buffer holding copied bytes in a format.
int32_t FromBytes(const uint8_t* bytes, int32_t n, int32_t capacity, SVertexFormat* f,
                  int32_t vertexCount) {
    // The capacity must be at least n, or the copy below would run past the data. One caller
    // passes the larger of n and 256, the other exactly n.
    const int32_t id = VertexBuffer_Create(capacity);
    SVertexBuilderBuffer* b = VertexBuffer_Get(id);
    // The test also covers an empty source, whose pointer may be null and must not reach memcpy.
    if (n > 0) std::memcpy(b->data.data(), bytes, static_cast<size_t>(n));
    // Contents is set without building, so the buffer counts as already ended: it can be submitted
    // or frozen, but checked writes need a new vertex_begin.
    b->contents = f;
    b->writePosition = n;
    b->vertexCount = vertexCount;
    // The byte swap that follows passes -1 as the size, which turns off the cut to the area. That
    // holds because vertexCount whole vertices fit in the n bytes copied.
    b->elementsPerVertex = static_cast<int32_t>(f->elements.size());
    // Script buffers hold their vertices little-endian.
    if (Common_IsBigEndian()) VertexFormat_ByteSwap(*f, b->data.data(), vertexCount, 0, -1, false);
    return id;
}
CODE_BUILTIN(F_VertexCreateBufferFromBuffer) {
    VMValue_SetReal(result, -1);
    const std::string name = "vertex_create_buffer_from_buffer: ";
    if (argc != 2) return Fatal(name + "Illegal argument count");
    if (!AllReal(2, args)) return Fatal(name + "Illegal argument type");
    CBuffer* source = Buffer_Get(Int(args, 0));
    if (!source) return Fatal(name + "specified buffer doesn't exists");
    SVertexFormat* f = VertexFormat_Get(Int(args, 1));
    if (!f) return Fatal(name + "specified vertex format doesn't exist");
    // The used size is forced into the range 0 to the real size, so the copy can't read beyond the
    // source.
    const int32_t n = std::clamp(source->UsedSize(), 0, source->Size());
    // Bytes after the last whole vertex are copied but not counted: 100 used bytes at stride 24
    // make 4 vertices, with the write position at 100. A format with stride 0 gives 0 vertices
    // instead of a division by zero.
    VMValue_SetReal(result, FromBytes(source->GetData(), n, std::max(n, 256), f,
                                      f->stride > 0 ? n / f->stride : 0));
}
CODE_BUILTIN(F_VertexCreateBufferFromBufferExt) {
    VMValue_SetReal(result, -1);
    const std::string name = "vertex_create_buffer_from_buffer_ext: ";
    if (argc != 4) return Fatal(name + "Illegal argument count");
    if (!AllReal(4, args)) return Fatal(name + "Illegal argument type");
    CBuffer* source = Buffer_Get(Int(args, 0));
    if (!source) return Fatal(name + "specified buffer doesn't exists");
    SVertexFormat* f = VertexFormat_Get(Int(args, 1));
    if (!f) return Fatal(name + "specified vertex format doesn't exist");
    const int64_t count = Int(args, 3);
    // Multiplied in 64 bits so that the limit test sees the true product: 100,000,000 vertices of
    // 24 bytes are 2,400,000,000, more than an int32_t holds.
    const int64_t bytes = count * f->stride;
    if (count < 0 || bytes > INT32_MAX) return Fatal(name + "could not create vertex buffer");
    // Going through a zeroed copy gives the new buffer exactly count vertices, even when the
    // source supplies fewer bytes from the given offset.
    std::vector<uint8_t> copy(static_cast<size_t>(bytes), 0);
    // The bytes not copied stay zero.
    Buffer_CopyBytes(copy.data(), static_cast<int32_t>(bytes), source->GetData(), source->Size(),
                     Int(args, 2), static_cast<int32_t>(bytes), 0, false, source->Wraps());
    // Here the capacity equals the data size, with no minimum of 256; a count of 0 makes an empty
    // buffer.
    VMValue_SetReal(result, FromBytes(copy.data(), static_cast<int32_t>(bytes),
                                      static_cast<int32_t>(bytes), f, static_cast<int32_t>(count)));
}

// Checked writers: the buffer must be between vertex_begin and vertex_end; the element is
// the first of its usage and type not yet written in this vertex.
SVertexBuilderBuffer* WritableBuffer(int argc, const VMValue* args, int wanted) {
    // Wrong count, wrong kind, bad or frozen buffer, and no vertex_begin are tested in this order,
    // since each test relies on the ones before it. The caller stops on null because the error has
    // already been reported.
    if (argc != wanted) {
        Fatal("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    if (!AllReal(argc, args)) {
        Fatal("VERTEX BUILDER: Illegal argument type");
        return nullptr;
    }
    SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0));
    if (!b || b->frozen) {
        Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    if (!b->building) {
        Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    // A mask of 0 means no element of the current vertex is written yet, so room is requested once
    // per vertex, before the first pointer into the data is taken.
    if (b->writtenMask == 0) b->Reserve();
    return b;
}
// Usage 0: an element of that type whatever its usage.
uint8_t* FindElement(SVertexBuilderBuffer& b, int32_t usage, int32_t type) {
    return usage == 0 ? b.FindElementByType(type) : b.FindElement(usage, type);
}
// kArgs counts the buffer id as well, so kArgs - 1 floats are stored and must match the component
// count of kType. <1, 3, 4> writes three floats into a float3 position.
template <int kUsage, int kType, int kArgs>
void WriteFloats(VMValue* result, int argc, VMValue* args) {
    VMValue_SetReal(result, 0);
    SVertexBuilderBuffer* b = WritableBuffer(argc, args, kArgs);
    if (!b) return;
    uint8_t* at = FindElement(*b, kUsage, kType);
    // When the format has no matching element, the call ends without an error and writes nothing.
    if (!at) return;
    for (int k = 0; k < kArgs - 1; ++k) {
        float value = F(args, k + 1);
        // Copied as bytes because the target is a plain byte array, which must not be written
        // through a float pointer.
        std::memcpy(at + 4 * k, &value, 4);
    }
}
CODE_BUILTIN(F_VertexPosition) {
    WriteFloats<1, 2, 3>(result, argc, args);
}
CODE_BUILTIN(F_VertexPosition3D) {
    WriteFloats<1, 3, 4>(result, argc, args);
}
CODE_BUILTIN(F_VertexTexcoord) {
    WriteFloats<4, 2, 3>(result, argc, args);
}
CODE_BUILTIN(F_VertexNormal) {
    WriteFloats<3, 3, 4>(result, argc, args);
}
CODE_BUILTIN(F_VertexFloat1) {
    WriteFloats<0, 1, 2>(result, argc, args);
}
CODE_BUILTIN(F_VertexFloat2) {
    WriteFloats<0, 2, 3>(result, argc, args);
}
CODE_BUILTIN(F_VertexFloat3) {
    WriteFloats<0, 3, 4>(result, argc, args);
}
CODE_BUILTIN(F_VertexFloat4) {
    WriteFloats<0, 4, 5>(result, argc, args);
}
// Shared by the elements that are one 4-byte word. The value function turns the arguments into
// that word and runs only after the checks have passed and an element was found.
void WriteWord(VMValue* result, int argc, VMValue* args, int wanted, int32_t usage, int32_t type,
               uint32_t (*value)(const VMValue*)) {
    VMValue_SetReal(result, 0);
    SVertexBuilderBuffer* b = WritableBuffer(argc, args, wanted);
    if (!b) return;
    if (uint8_t* at = FindElement(*b, usage, type)) {
        uint32_t word = value(args);
        std::memcpy(at, &word, 4);
    }
}
// The colour of every textured draw: the alpha is a float there too.
uint32_t ColourWord(const VMValue* args) {
    return Texture_PackColour(static_cast<uint32_t>(Int(args, 1)), F(args, 2));
}
// The number already holds all four channels, so it is stored as it stands, without the packing
// that ColourWord does.
uint32_t ArgbWord(const VMValue* args) {
    return static_cast<uint32_t>(Int(args, 1));
}
// The first argument goes into the lowest byte: 1, 2, 3, 4 give 0x04030201. Each value keeps only
// its low 8 bits, so 300 becomes 44 and -1 becomes 255.
uint32_t Ubyte4Word(const VMValue* args) {
    uint32_t w = 0;
    for (int k = 0; k < 4; ++k)
        w |= (static_cast<uint32_t>(Int(args, k + 1)) & 255) << (8 * k);
    return w;
}
// This and vertex_argb fill the same kind of element, usage 2 and type 5; they differ only in how
// the word is made.
CODE_BUILTIN(F_VertexColour) {
    WriteWord(result, argc, args, 3, 2, 5, ColourWord);
}
CODE_BUILTIN(F_VertexArgb) {
    WriteWord(result, argc, args, 2, 2, 5, ArgbWord);
}
// Usage 0 lets the four bytes go into any element of type 6, such as a custom one with blend
// weights.
CODE_BUILTIN(F_VertexUbyte4) {
    WriteWord(result, argc, args, 5, 0, 6, Ubyte4Word);
}

// Unchecked writers: one sequential append per call, in call order.
void Append(const VMValue* args, const void* bytes, int32_t size) {
    // No checks, but an id with no buffer behind it must not crash the game.
    SVertexBuilderBuffer* found = VertexBuffer_Get(Int(args, 0));
    if (!found || found->frozen) return;
    SVertexBuilderBuffer& b = *found;
    // Room must be made before the data pointer is read on the next line, because growing the
    // storage can move it.
    b.ReserveBytes(size);
    std::memcpy(b.data.data() + b.writePosition, bytes, static_cast<size_t>(size));
    b.writePosition += size;
    // Vertices are counted by calls, not by bytes: with three elements per vertex, the third
    // append raises vertexCount and sets the counter back to 0. The mask used by the checked
    // writers is not touched.
    if (b.elementsPerVertex > 0 && ++b.elementCounter == b.elementsPerVertex) {
        ++b.vertexCount;
        b.elementCounter = 0;
    }
}
// kFloats can be at most 4, the size of the local array. Position, texcoord and float2 share one
// instance, because an append depends only on the number of floats and not on the usage.
template <int kFloats>
CODE_BUILTIN(F_VertexFloatsFast) {
    float v[4];
    for (int k = 0; k < kFloats; ++k)
        v[k] = F(args, k + 1);
    Append(args, v, 4 * kFloats);
}
CODE_BUILTIN(F_VertexColourFast) {
    uint32_t w = ColourWord(args);
    Append(args, &w, 4);
}
CODE_BUILTIN(F_VertexArgbFast) {
    uint32_t w = ArgbWord(args);
    Append(args, &w, 4);
}
CODE_BUILTIN(F_VertexUbyte4Fast) {
    uint32_t w = Ubyte4Word(args);
    Append(args, &w, 4);
}
// An id without a buffer is ignored; primitive kind and contents are passed on without the tests
// that F_VertexSubmit makes.
CODE_BUILTIN(F_VertexSubmitFast) {
    if (SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0)))
        VertexBuffer_Submit(*b, Int(args, 1), Code_GetArgPointer(args, 2));
}
CODE_BUILTIN(F_VertexFreezeFast) {
    if (SVertexBuilderBuffer* b = VertexBuffer_Get(Int(args, 0))) VertexBuffer_Freeze(*b);
}

// One script name with its two interchangeable functions. Both must read their arguments in the
// same order, since scripts call them alike.
struct SWriter {
    const char* name;
    TBuiltinFunction checked, unchecked;
};
// Only the functions listed here change with the mode; vertex_begin, vertex_end and buffer
// management keep their checks in both. Each name must be spelled as in the registration table
// below.
constexpr SWriter kWriters[] = {
    {"vertex_position", F_VertexPosition, F_VertexFloatsFast<2>},
    {"vertex_position_3d", F_VertexPosition3D, F_VertexFloatsFast<3>},
    {"vertex_colour", F_VertexColour, F_VertexColourFast},
    {"vertex_argb", F_VertexArgb, F_VertexArgbFast},
    {"vertex_texcoord", F_VertexTexcoord, F_VertexFloatsFast<2>},
    {"vertex_normal", F_VertexNormal, F_VertexFloatsFast<3>},
    {"vertex_float1", F_VertexFloat1, F_VertexFloatsFast<1>},
    {"vertex_float2", F_VertexFloat2, F_VertexFloatsFast<2>},
    {"vertex_float3", F_VertexFloat3, F_VertexFloatsFast<3>},
    {"vertex_float4", F_VertexFloat4, F_VertexFloatsFast<4>},
    {"vertex_ubyte4", F_VertexUbyte4, F_VertexUbyte4Fast},
    {"vertex_submit", F_VertexSubmit, F_VertexSubmitFast},
    {"vertex_freeze", F_VertexFreeze, F_VertexFreezeFast},
};

}  // namespace

// Goes through the whole table on each call, so the writers, submit and freeze can't end up in
// different modes.
void VertexBuilder_SetChecked(bool checked) {
    for (const SWriter& w : kWriters)
        Code_Function_Replace(w.name, checked ? w.checked : w.unchecked);
}

// Registers the checked forms, so these are in force until VertexBuilder_SetChecked(false) is
// called. The counts include the buffer id and have to agree with those tested in each function:
// vertex_colour is 3 in both places.
void InitVertexFunctions() {
    struct SEntry {
        const char* name;
        TBuiltinFunction function;
        int argc;
    };
    static constexpr SEntry kEntries[] = {
        {"vertex_create_buffer", F_VertexCreateBuffer, 0},
        {"vertex_create_buffer_ext", F_VertexCreateBufferExt, 1},
        {"vertex_delete_buffer", F_VertexDeleteBuffer, 1},
        {"vertex_begin", F_VertexBegin, 2},
        {"vertex_end", F_VertexEnd, 1},
        {"vertex_position", F_VertexPosition, 3},
        {"vertex_position_3d", F_VertexPosition3D, 4},
        {"vertex_colour", F_VertexColour, 3},
        {"vertex_argb", F_VertexArgb, 2},
        {"vertex_texcoord", F_VertexTexcoord, 3},
        {"vertex_normal", F_VertexNormal, 4},
        {"vertex_float1", F_VertexFloat1, 2},
        {"vertex_float2", F_VertexFloat2, 3},
        {"vertex_float3", F_VertexFloat3, 4},
        {"vertex_float4", F_VertexFloat4, 5},
        {"vertex_ubyte4", F_VertexUbyte4, 5},
        {"vertex_submit", F_VertexSubmit, 3},
        {"vertex_freeze", F_VertexFreeze, 1},
        {"vertex_get_number", F_VertexGetNumber, 1},
        {"vertex_get_buffer_size", F_VertexGetBufferSize, 1},
        {"vertex_create_buffer_from_buffer", F_VertexCreateBufferFromBuffer, 2},
        {"vertex_create_buffer_from_buffer_ext", F_VertexCreateBufferFromBufferExt, 4},
    };
    for (const SEntry& e : kEntries)
        Code_Function_Register(e.name, e.function, e.argc);
}
