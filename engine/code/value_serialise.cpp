// Writing and reading one value in a buffer; arrays recursively, rows grown as they are read
// so that a damaged count cannot ask for more memory than the buffer really holds.
#include "engine/code/vm_value.h"

#include <cstdint>

#include "engine/code/buffer_fields.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/platform/memory_manager.h"

namespace {

// True when the block was grown (and so may have moved).
template <typename T>
bool EnsureCapacity(T** block, int32_t needed) {
    const size_t capacity = MemoryManager_BlockSize(*block) / sizeof(T);
    if (static_cast<size_t>(needed) <= capacity) return false;
    size_t grown = capacity < 8 ? 8 : capacity * 2;
    if (grown < static_cast<size_t>(needed)) grown = static_cast<size_t>(needed);
    MEM_RESIZE(*block, grown * sizeof(T));
    return true;
}

// Arrays nest no deeper than this when read: a damaged or hostile buffer cannot recurse
// the reader off its stack.
constexpr int kMaxArrayDepth = 256;

bool ReadValue(VMValue* value, IBuffer* buffer, int depth);

// Growing a row moves its elements; every array read into an earlier element is new and
// owned by that element, so its owner follows it to the new place.
void KeepInnerOwners(VMArrayRow* row) {
    for (int32_t c = 0; c < row->length; ++c) {
        VMValue& element = row->elements[c];
        if (element.Kind() == KIND_ARRAY && element.arr) element.arr->owner = &element;
    }
}

bool ReadRow(VMArrayRow* row, IBuffer* buffer, int depth) {
    int32_t length;
    if (!Field_ReadInt(buffer, &length)) return false;
    for (int32_t c = 0; c < length; ++c) {
        if (EnsureCapacity(&row->elements, c + 1)) KeepInnerOwners(row);
        row->length = c + 1;  // a zeroed slot is real 0, so a partial row stays releasable
        if (!ReadValue(&row->elements[c], buffer, depth)) return false;
    }
    return true;
}

bool ReadArray(VMValue* value, IBuffer* buffer, int depth) {
    VMArray* array = Code_NewArrayBlock(value);
    value->arr = array;
    int32_t rows;
    if (!Field_ReadInt(buffer, &rows)) return false;
    for (int32_t r = 0; r < rows; ++r) {
        EnsureCapacity(&array->rows, r + 1);
        array->rowCount = r + 1;
        if (!ReadRow(&array->rows[r], buffer, depth)) return false;
    }
    return true;
}

bool ReadValue(VMValue* value, IBuffer* buffer, int depth) {
    int32_t kind;
    if (!Field_ReadInt(buffer, &kind)) return false;
    // Only the kinds a value can have; anything else is a damaged buffer.
    if ((static_cast<uint32_t>(kind) & KIND_MASK) > KIND_PTR) {
        value->kind = KIND_UNDEFINED;
        return false;
    }
    value->kind = static_cast<uint32_t>(kind);
    switch (value->kind) {
        case KIND_REAL: {
            double real;
            if (!buffer->Read(eBuffer_F64, &real)) {
                value->v64 = 0;
                return false;
            }
            value->real = real;
            return true;
        }
        case KIND_STRING: {
            char* text = nullptr;
            const bool ok = buffer->ReadString(&text);
            value->v64 = 0;
            value->str = text;
            return ok;
        }
        case KIND_ARRAY:
            value->v64 = 0;
            if (depth >= kMaxArrayDepth) {
                value->kind = KIND_UNDEFINED;
                return false;
            }
            return ReadArray(value, buffer, depth + 1);
        default:
            return true;
    }
}

}  // namespace

void VMValue::WriteToBuffer(IBuffer* buffer) const {
    Field_WriteInt(buffer, static_cast<int32_t>(kind));
    switch (kind) {  // the whole word: a marked real is followed by nothing
        case KIND_REAL:
            buffer->Write(eBuffer_F64, real);
            break;
        case KIND_STRING:
            buffer->WriteString(str);
            break;
        case KIND_ARRAY: {
            const VMArray* array = arr;
            const int32_t rows = array ? array->rowCount : 0;
            Field_WriteInt(buffer, rows);
            for (int32_t r = 0; r < rows; ++r) {
                const VMArrayRow& row = array->rows[r];
                Field_WriteInt(buffer, row.length);
                for (int32_t c = 0; c < row.length; ++c)
                    row.elements[c].WriteToBuffer(buffer);
            }
            break;
        }
        default:
            break;
    }
}

bool VMValue::ReadFromBuffer(IBuffer* buffer) {
    return ReadValue(this, buffer, 0);
}
