// Strings, the heavy halves of copy and release, equality and the text forms of a value.
#include "engine/code/vm_value.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"

// Implements the parts of the script value that touch memory or produce text. Strings are owned
// one block per value, while arrays are shared by reference count in VMValue_CopyHeavy and
// duplicated in VMValue_Assign, so the two ways to copy are not interchangeable. The inline copy
// and release in the header land here only for strings and arrays. Text output runs from
// Math_ValueToString through VMValue_AppendText to Text_Append, which may move the buffer, so
// start, cursor and capacity travel by pointer. Console_PrintValue is a separate path that
// shortens long arrays.
double MathEpsilon = 1e-10;

char* VM_DuplicateString(const char* text) {
    // Null stays null rather than becoming an empty text, and VMValue_Equal keeps the two apart.
    if (!text) return nullptr;
    const size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MEM_ALLOC(length));
    std::memcpy(copy, text, length);
    return copy;
}

void VM_Free(void* block) {
    MemoryManager_Release(block);
}

void VMValue_SetString(VMValue* value, const char* text) {
    VMValue_TakeString(value, VM_DuplicateString(text));
}

// Overwrites dst without looking at its old payload, so whatever it held must already be released.
// A string gets its own block; an array gains one reference, and both values then see the same
// rows.
void VMValue_CopyHeavy(VMValue* dst, const VMValue* src) {
    dst->kind = src->kind;
    if ((src->kind & KIND_MASK) == KIND_STRING) {
        dst->v64 = 0;
        dst->str = VM_DuplicateString(src->str);
        return;
    }
    dst->v64 = 0;
    dst->arr = src->arr;
    if (src->arr) ++src->arr->refCount;
}

void VMValue_ReleasePayload(VMValue* value) {
    if ((value->kind & KIND_MASK) == KIND_STRING) {
        VM_Free(value->str);
        return;
    }
    if ((value->kind & KIND_MASK) == KIND_ARRAY) {
        // The value is emptied before the release call, so it no longer points at the array while
        // Code_ReleaseArray runs; the local keeps the pointer for that call.
        VMArray* array = value->arr;
        value->v64 = 0;
        Code_ReleaseArray(value, array);
    }
}

// Only an old string in dst is cleaned up here; an old array must be released by the caller first.
// The old text pointer is picked up before the kind word changes, since afterwards nothing tells
// that the payload was a string.
void VMValue_Assign(VMValue* dst, const VMValue* src) {
    if (dst == src) return;
    const bool dstHadString = (dst->kind & KIND_MASK) == KIND_STRING;
    char* oldText = dstHadString ? dst->str : nullptr;
    dst->kind = src->kind;
    switch (src->kind & KIND_MASK) {
        case KIND_STRING: {
            if (!src->str) {
                VM_Free(oldText);
                dst->v64 = 0;
                dst->str = nullptr;
                return;
            }
            const size_t needed = std::strlen(src->str) + 1;
            // A block of 16 bytes takes "hello" (6 bytes with the terminator) in place, whereas a
            // text needing 18 bytes frees it and allocates anew. The block keeps its size, so
            // later texts can use the room again.
            if (oldText && MemoryManager_BlockSize(oldText) >= needed) {
                std::memcpy(oldText, src->str, needed);
                dst->str = oldText;
                return;
            }
            VM_Free(oldText);
            dst->v64 = 0;
            dst->str = VM_DuplicateString(src->str);
            return;
        }
        case KIND_ARRAY:
            VM_Free(oldText);
            dst->v64 = 0;
            dst->arr = Code_CopyArray(src->arr, dst);
            return;
        default:
            VM_Free(oldText);
            // Copying the 64-bit member carries the payload of reals, both integer kinds and
            // pointers alike.
            dst->v64 = src->v64;
            return;
    }
}

// There is no conversion between kinds: an int32 5 and an int64 5 differ. Container marks are
// masked off and do not count. Two null strings are equal through the pointer test, but null and
// "" are not. An array is unequal even to itself, and two undefined values are equal.
bool VMValue_Equal(const VMValue* a, const VMValue* b) {
    const uint32_t kind = a->kind & KIND_MASK;
    if (kind != (b->kind & KIND_MASK)) return false;
    switch (kind) {
        case KIND_REAL:
            return Real_EqualStrict(a->real, b->real);
        case KIND_STRING:
            if (a->str == b->str) return true;
            if (!a->str || !b->str) return false;
            return std::strcmp(a->str, b->str) == 0;
        case KIND_ARRAY:
            return false;
        case KIND_INT64:
            return a->v64 == b->v64;
        case KIND_INT32:
            return a->v32 == b->v32;
        case KIND_PTR:
            return a->ptr == b->ptr;
        default:
            return true;
    }
}

// The text must not lie inside the buffer itself, because growing may move the block. With
// capacity 256, 250 characters used and 10 to add, 261 bytes are needed and the buffer grows to
// 512; adding 1000 needs 1251, more than double, so it grows to 1252.
void Text_Append(char** start, char** cursor, int* capacity, const char* text) {
    const size_t n = std::strlen(text);
    const size_t used = static_cast<size_t>(*cursor - *start);
    const size_t needed = used + n + 1;
    if (needed > static_cast<size_t>(*capacity)) {
        size_t grown = static_cast<size_t>(*capacity) * 2;
        if (grown < needed + 1) grown = needed + 1;
        MEM_RESIZE(*start, grown);
        *cursor = *start + used;
        *capacity = static_cast<int>(grown);
    }
    std::memcpy(*cursor, text, n + 1);
    *cursor += n;
}

namespace {

// The "%lld" form for whole reals inside the 64-bit range, "%.2f" for everything else.
void FormatReal(char* out, size_t size, double x) {
    if (std::isnan(x)) {
        std::snprintf(out, size, "NaN");
        return;
    }
    // The range test precedes the cast because converting a double outside the int64_t range is
    // undefined. 3.0 survives the round trip and prints "3"; 2.5 becomes 2, fails the comparison
    // and prints "2.50".
    if (x >= -kRealInt64Limit && x < kRealInt64Limit) {
        const auto whole = static_cast<int64_t>(x);
        if (static_cast<double>(whole) == x) {
            std::snprintf(out, size, "%" PRId64, whole);
            return;
        }
    }
    std::snprintf(out, size, "%.2f", x);
}

}  // namespace

// Takes cursor before start, the reverse of Text_Append, and both are char**, so the compiler does
// not catch a swap. Strings and arrays append directly and return, which keeps their length free
// of the scratch size; the other kinds are formatted into scratch first.
void VMValue_AppendText(char** cursor, char** start, int* capacity, const VMValue* value) {
    // %.2f of the largest double needs 312 characters.
    char scratch[512];
    switch (value->kind & KIND_MASK) {
        case KIND_REAL:
            FormatReal(scratch, sizeof scratch, value->real);
            break;
        case KIND_STRING:
            if (value->str) Text_Append(start, cursor, capacity, value->str);
            return;
        case KIND_ARRAY: {
            Text_Append(start, cursor, capacity, "{ ");
            if (const VMArray* array = value->arr) {
                for (int32_t r = 0; r < array->rowCount; ++r) {
                    Text_Append(start, cursor, capacity, "{ ");
                    const VMArrayRow& row = array->rows[r];
                    for (int32_t c = 0; c < row.length; ++c) {
                        if (c > 0) Text_Append(start, cursor, capacity, ",");
                        VMValue_AppendText(cursor, start, capacity, &row.elements[c]);
                    }
                    Text_Append(start, cursor, capacity, " }, ");
                }
            }
            Text_Append(start, cursor, capacity, " }");
            return;
        }
        case KIND_INT64:
            std::snprintf(scratch, sizeof scratch, "%" PRId64, value->v64);
            break;
        case KIND_INT32:
            std::snprintf(scratch, sizeof scratch, "%d", value->v32);
            break;
        case KIND_UNDEFINED:
            std::snprintf(scratch, sizeof scratch, "undefined");
            break;
        default:
            std::snprintf(scratch, sizeof scratch, "%p", value->ptr);
            break;
    }
    Text_Append(start, cursor, capacity, scratch);
}

char* Math_ValueToString(const VMValue* value) {
    int capacity = 256;
    auto* start = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(capacity)));
    // A null string appends nothing, so without this terminator the result would be uninitialised
    // memory.
    start[0] = '\0';
    char* cursor = start;
    VMValue_AppendText(&cursor, &start, &capacity, value);
    // Growth may have replaced the first block, so the current start is returned; the caller owns
    // it and releases it with VM_Free.
    return start;
}

void Console_PrintValue(TConsole& console, const VMValue* value) {
    constexpr int32_t kShown = 30;
    switch (value->kind) {
        case KIND_REAL: {
            const double x = value->real;
            // The bounds are tested before the cast to int. 7.0 prints "7", while 3000000000.0
            // lies beyond int32 and prints through "%f"; NaN fails the comparisons and goes there
            // too.
            if (x >= INT32_MIN && x <= INT32_MAX && x == std::floor(x))
                console.Output("%d", static_cast<int>(x));
            else
                console.Output("%f", x);
            return;
        }
        case KIND_STRING:
            console.Output("\"%s\"", value->str ? value->str : "");
            return;
        case KIND_ARRAY: {
            console.Output("{ ");
            if (const VMArray* array = value->arr) {
                // At most 30 rows, and 30 elements of a row, are printed; a row of 31 shows 30 and
                // then " ... ". Nested arrays pass through the same limits by recursion.
                for (int32_t r = 0; r < array->rowCount && r < kShown; ++r) {
                    console.Output("{ ");
                    const VMArrayRow& row = array->rows[r];
                    for (int32_t c = 0; c < row.length && c < kShown; ++c) {
                        if (c > 0) console.Output(" ,");
                        Console_PrintValue(console, &row.elements[c]);
                    }
                    if (row.length > kShown) console.Output(" ... ");
                    console.Output("},  ");
                }
                if (array->rowCount > kShown) console.Output(" ... ");
            }
            console.Output(" }");
            return;
        }
        case KIND_INT64:
            console.Output("%" PRId64, value->v64);
            return;
        case KIND_INT32:
            console.Output("%d", value->v32);
            return;
        case KIND_UNDEFINED:
            console.Output("undefined");
            return;
        case KIND_PTR:
            console.Output("%p", value->ptr);
            return;
        default:
            return;  // a marked real
    }
}
