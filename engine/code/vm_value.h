// The 16-byte script value: kinds, container marks, copy and release.
// Compiled game code copies and releases values through the inline forms below: a real,
// integer or pointer is a plain byte copy; only strings and arrays leave the inline path.
#pragma once

#include <cstddef>
#include <cstdint>

class IBuffer;
struct VMArray;
class TConsole;

inline constexpr uint32_t KIND_MASK = 0x00ffffff;
inline constexpr uint32_t KIND_REAL = 0;
inline constexpr uint32_t KIND_STRING = 1;
inline constexpr uint32_t KIND_ARRAY = 2;
inline constexpr uint32_t KIND_INT64 = 3;
inline constexpr uint32_t KIND_INT32 = 4;
inline constexpr uint32_t KIND_UNDEFINED = 5;
inline constexpr uint32_t KIND_PTR = 6;
// On a real only: the real is the id of a ds_list / ds_map owned by the holding container.
inline constexpr uint32_t KIND_MARK_LIST = 0x40000000;
inline constexpr uint32_t KIND_MARK_MAP = 0x80000000;

struct VMValue {
    union {
        double real;
        int64_t v64;
        int32_t v32;
        void* ptr;  // KIND_PTR: all 8 bytes are significant on this 64-bit target
        char* str;  // KIND_STRING: owned UTF-8 text block, or null
        VMArray* arr;
    };
    // Never read, written or copied by any value operation; an instance's slot keeps there
    // that its region is marked written (slot_regions.h).
    uint32_t spare;
    uint32_t kind;

    uint32_t Kind() const { return kind & KIND_MASK; }
    // The byte form inside a binary buffer (saved games, debugger snapshots): the whole kind
    // word, then a real, a text, or an array's rows with their elements; any other kind word
    // is followed by nothing.
    void WriteToBuffer(IBuffer* buffer) const;
    // Reads one value into this fresh value (its old payload is not released). False when the
    // buffer ends inside the value, the kind word names no kind or arrays nest too deep; what
    // was read so far stays releasable.
    bool ReadFromBuffer(IBuffer* buffer);
    // Compiled element read; see engine/code/vm_array.h.
    VMValue* ElementForRead(int index);
};
static_assert(sizeof(VMValue) == 16, "VMValue is a 16-byte contract with compiled code");
static_assert(offsetof(VMValue, kind) == 12);

// Out-of-line halves of copy and release, only ever reached for strings and arrays.
void VMValue_CopyHeavy(VMValue* dst, const VMValue* src);
// Releases a string's text or one array reference; leaves the kind word and a string's
// pointer as they are, for a caller that overwrites both at once.
void VMValue_ReleasePayload(VMValue* value);

inline bool VMValue_IsHeavy(uint32_t kindWord) {
    const uint32_t kind = kindWord & KIND_MASK;
    return kind == KIND_STRING || kind == KIND_ARRAY;
}

// Reals and the two integer kinds as a double; `other` for every other kind.
inline double VMValue_AsNumber(const VMValue* v, double other) {
    switch (v->kind & KIND_MASK) {
        case KIND_REAL:
            return v->real;
        case KIND_INT32:
            return static_cast<double>(v->v32);
        case KIND_INT64:
            return static_cast<double>(v->v64);
        default:
            return other;
    }
}

// Copies into a destination the caller has already released; the spare word is untouched.
inline void VMValue_Copy(VMValue* dst, const VMValue* src) {
    if (VMValue_IsHeavy(src->kind)) {
        VMValue_CopyHeavy(dst, src);
        return;
    }
    dst->kind = src->kind;
    dst->v64 = src->v64;
}

// Releases what the value holds and leaves it undefined with a zero payload.
inline void VMValue_Free(VMValue* value) {
    if (VMValue_IsHeavy(value->kind)) VMValue_ReleasePayload(value);
    value->kind = KIND_UNDEFINED;
    value->v64 = 0;
}

// Stores into a value that holds nothing (released or fresh).
inline void VMValue_SetReal(VMValue* value, double x) {
    value->kind = KIND_REAL;
    value->real = x;
}
inline void VMValue_SetInt32(VMValue* value, int32_t n) {
    value->kind = KIND_INT32;
    value->v64 = n;
}
inline void VMValue_SetInt64(VMValue* value, int64_t n) {
    value->kind = KIND_INT64;
    value->v64 = n;
}
inline void VMValue_SetUndefined(VMValue* value) {
    value->kind = KIND_UNDEFINED;
    value->v64 = 0;
}
inline void VMValue_SetPointer(VMValue* value, void* p) {
    value->kind = KIND_PTR;
    value->ptr = p;
}
// Takes ownership of a memory-manager text block (or null).
inline void VMValue_TakeString(VMValue* value, char* text) {
    value->kind = KIND_STRING;
    value->v64 = 0;
    value->str = text;
}
// Stores a duplicate of the text (null stays null).
void VMValue_SetString(VMValue* value, const char* text);

// A new memory-manager block holding a copy of the text; null for null.
char* VM_DuplicateString(const char* text);
// Releases a memory-manager block; null is ignored.
void VM_Free(void* block);

// Deep copy into a destination holding nothing or a string: reuses the destination's text
// block when it is large enough; arrays are duplicated and owned by the destination.
void VMValue_Assign(VMValue* dst, const VMValue* src);

// Same masked kind and same contents; reals within (strictly below) MathEpsilon; arrays never.
bool VMValue_Equal(const VMValue* a, const VMValue* b);

// Appends text to a growable memory-manager text buffer {start, cursor at the terminator,
// capacity}; the buffer at least doubles when it must grow.
void Text_Append(char** start, char** cursor, int* capacity, const char* text);
// Appends the text form of the value ("%lld" for whole reals, "%.2f" otherwise, "NaN",
// "undefined", arrays as "{ { 1,2 }, { 3 },  }").
void VMValue_AppendText(char** cursor, char** start, int* capacity, const VMValue* value);
// A new text block holding the value's text form.
char* Math_ValueToString(const VMValue* value);
// Writes the value's debug text (whole kind word: a marked real prints nothing).
void Console_PrintValue(TConsole& console, const VMValue* value);
