// Array blocks: creation, copy, release, growth and the element reads and writes.
#include "engine/code/vm_array.h"

#include <cstdint>
#include <cstring>

#include "engine/code/code_error.h"
#include "engine/platform/memory_manager.h"

SArrayIndexError ArrayIndexError;

namespace {

// Capacity in whole entries of a block; lengths stay exact, capacity doubles so that a
// row filled from 0 upward does not copy itself on every new column.
template <typename T>
void GrowTo(T** block, int32_t needed) {
    const size_t capacity = MemoryManager_BlockSize(*block) / sizeof(T);
    if (static_cast<size_t>(needed) <= capacity) return;
    size_t grown = capacity * 2;
    if (grown < static_cast<size_t>(needed)) grown = static_cast<size_t>(needed);
    MEM_RESIZE(*block, grown * sizeof(T));
}

void EnsureRows(VMArray* array, int32_t row) {
    if (row < array->rowCount) return;
    GrowTo(&array->rows, row + 1);
    array->rowCount = row + 1;
}

// Growing a row may move its elements: an inner array owned by an element keeps that
// element as its owner at the new place, so no later value at the old address is taken for it.
VMValue* EnsureElement(VMArrayRow* row, int32_t column) {
    if (column >= row->length) {
        const auto oldBase = reinterpret_cast<uintptr_t>(row->elements);
        GrowTo(&row->elements, column + 1);
        if (reinterpret_cast<uintptr_t>(row->elements) != oldBase) {
            for (int32_t c = 0; c < row->length; ++c) {
                VMValue& element = row->elements[c];
                if ((element.kind & KIND_MASK) != KIND_ARRAY || !element.arr) continue;
                if (reinterpret_cast<uintptr_t>(element.arr->owner) ==
                    oldBase + sizeof(VMValue) * static_cast<size_t>(c))
                    element.arr->owner = &element;
            }
        }
        row->length = column + 1;
    }
    return &row->elements[column];
}

void RecordIndexError(const VMArray* array, int32_t row, int32_t column) {
    ArrayIndexError.set = true;
    ArrayIndexError.row = row;
    ArrayIndexError.column = column;
    ArrayIndexError.rowCount = array ? array->rowCount : 0;
    ArrayIndexError.rowLength =
        (array && row >= 0 && row < array->rowCount) ? array->rows[row].length : -1;
}

// Makes value an array value holding a new array it owns, releasing what it held.
void MakeOwnArray(VMValue* value) {
    VMValue_Free(value);
    value->kind = KIND_ARRAY;
    value->arr = Code_NewArrayBlock(value);
}

// Gives value its own copy of a shared array it does not own.
void UnshareArray(VMValue* value) {
    VMArray* shared = value->arr;
    if (shared->owner == value || shared->refCount == 1) return;
    value->arr = Code_CopyArray(shared, value);
    --shared->refCount;
}

// Replaces dst by a value built in a temporary, so that dst may alias the source.
void StoreBuilt(VMValue* dst, VMValue* built) {
    VMValue_Free(dst);
    dst->kind = built->kind;
    dst->v64 = built->v64;
    if ((dst->kind & KIND_MASK) == KIND_ARRAY && dst->arr && dst->arr->owner == built)
        dst->arr->owner = dst;
}

}  // namespace

bool Code_IndexZeroIsPlain = false;

VMArray* Code_NewArrayBlock(VMValue* owner) {
    auto* array = static_cast<VMArray*>(MEM_ALLOC_CLEAR(sizeof(VMArray)));
    array->refCount = 1;
    array->owner = owner;
    return array;
}

VMArray* Code_CopyArray(const VMArray* source, VMValue* newOwner) {
    if (!source) return nullptr;
    VMArray* copy = Code_NewArrayBlock(newOwner);
    if (source->rowCount <= 0) return copy;
    copy->rows = static_cast<VMArrayRow*>(
        MEM_ALLOC_CLEAR(sizeof(VMArrayRow) * static_cast<size_t>(source->rowCount)));
    copy->rowCount = source->rowCount;
    for (int32_t r = 0; r < source->rowCount; ++r) {
        const VMArrayRow& from = source->rows[r];
        if (from.length <= 0) continue;
        VMArrayRow& to = copy->rows[r];
        to.elements = static_cast<VMValue*>(
            MEM_ALLOC_CLEAR(sizeof(VMValue) * static_cast<size_t>(from.length)));
        to.length = from.length;
        for (int32_t c = 0; c < from.length; ++c)
            VMValue_Copy(&to.elements[c], &from.elements[c]);
    }
    return copy;
}

void Code_ReleaseArray(VMValue* value, VMArray* array) {
    if (!array) return;
    --array->refCount;
    if (array->owner == value) array->owner = nullptr;
    if (array->refCount > 0) return;
    for (int32_t r = 0; r < array->rowCount; ++r) {
        VMArrayRow& row = array->rows[r];
        for (int32_t c = 0; c < row.length; ++c)
            VMValue_Free(&row.elements[c]);
        VM_Free(row.elements);
    }
    VM_Free(array->rows);
    VM_Free(array);
}

bool Code_ReadIndexed(VMValue* dst, VMValue* source, int32_t index) {
    VMValue built;
    if (source->Kind() == KIND_ARRAY) {
        VMArray* array = source->arr;
        if (array && !array->owner) array->owner = source;
        if (index == ARRAY_NO_INDEX) {
            VMValue_Copy(&built, source);
            StoreBuilt(dst, &built);
            return true;
        }
        int32_t row, column;
        Array_SplitIndex(index, &row, &column);
        if (array && row >= 0 && row < array->rowCount && column >= 0 &&
            column < array->rows[row].length) {
            VMValue_Copy(&built, &array->rows[row].elements[column]);
            StoreBuilt(dst, &built);
            return true;
        }
        RecordIndexError(array, row, column);
        VMValue_Free(dst);
        VMValue_SetReal(dst, 0.0);
        return false;
    }
    if (index != ARRAY_NO_INDEX && !(index == 0 && Code_IndexZeroIsPlain))
        VM_RuntimeError("trying to index a variable which is not an array");
    VMValue_Copy(&built, source);
    StoreBuilt(dst, &built);
    return true;
}

void Code_WriteElement(VMValue* arrayValue, const VMValue* source, int32_t index) {
    if (arrayValue->Kind() != KIND_ARRAY || !arrayValue->arr) return;
    VMArray* array = arrayValue->arr;
    int32_t row, column;
    Array_SplitIndex(index, &row, &column);
    if (row < 0 || column < 0) {
        EnsureRows(array, row);
        RecordIndexError(array, row, column);
        return;
    }
    // Copied first: the source may be an element of this very array, moved by the growth.
    VMValue copy;
    VMValue_Copy(&copy, source);
    EnsureRows(array, row);
    VMValue* element = EnsureElement(&array->rows[row], column);
    VMValue_Free(element);
    element->kind = copy.kind;
    element->v64 = copy.v64;
}

void Code_WriteIndexed(VMValue* dst, VMValue* source, int32_t index) {
    const bool plain = dst->Kind() != KIND_ARRAY;
    if (index == ARRAY_NO_INDEX || (index == 0 && plain && Code_IndexZeroIsPlain)) {
        if (source->Kind() == KIND_ARRAY && source->arr && !source->arr->owner)
            source->arr->owner = source;
        VMValue built;
        VMValue_Copy(&built, source);
        StoreBuilt(dst, &built);
        return;
    }
    if (dst == source) {
        VMValue copy;
        VMValue_Copy(&copy, source);
        Code_WriteIndexed(dst, &copy, index);
        VMValue_Free(&copy);
        return;
    }
    // A fresh variable holds real 0: that is no element 0 to keep.
    const bool fresh = dst->Kind() == KIND_UNDEFINED || (dst->kind == KIND_REAL && dst->v64 == 0);
    if (plain && Code_IndexZeroIsPlain && !fresh) {
        VMValue element0;
        VMValue_Copy(&element0, dst);
        MakeOwnArray(dst);
        Code_WriteElement(dst, &element0, 0);
        VMValue_Free(&element0);
    } else if (plain || !dst->arr) {
        MakeOwnArray(dst);
    } else {
        UnshareArray(dst);
    }
    // An ownerless array is adopted by the value that holds it.
    if (!dst->arr->owner) dst->arr->owner = dst;
    Code_WriteElement(dst, source, index);
}

VMValue* Code_ArrayElementForWrite(VMValue* value, int32_t index) {
    if (value->Kind() != KIND_ARRAY || !value->arr)
        MakeOwnArray(value);
    else
        UnshareArray(value);
    VMArray* array = value->arr;
    int32_t row, column;
    Array_SplitIndex(index, &row, &column);
    if (row < 0) return nullptr;
    EnsureRows(array, row);
    if (column < 0) return nullptr;
    return EnsureElement(&array->rows[row], column);
}

VMValue* VMValue::ElementForRead(int index) {
    // Under suppressed errors the caller still reads through the address it gets.
    static VMValue scratch;
    if (Kind() != KIND_ARRAY || !arr) {
        VM_RuntimeError("trying to index variable that is not an array");
    } else {
        int32_t row, column;
        Array_SplitIndex(index, &row, &column);
        if (row < 0 || row >= arr->rowCount) {
            VM_RuntimeError("first index out of bounds request %d maximum size is %d", row,
                            arr->rowCount);
        } else if (column < 0 || column >= arr->rows[row].length) {
            VM_RuntimeError("second index out of bounds request %d,%d maximum size is %d", row,
                            column, arr->rowCount);
        } else {
            return &arr->rows[row].elements[column];
        }
    }
    VMValue_Free(&scratch);
    VMValue_SetReal(&scratch, 0.0);
    return &scratch;
}
