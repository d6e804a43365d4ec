// Script arrays: two-dimensional, grown on write, shared by reference and copied on the
// first indexed write through a sharing value that does not own them.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

// One index addresses an element: row * ARRAY_ROW_STRIDE + column.
inline constexpr int32_t ARRAY_ROW_STRIDE = 32000;
// "No index": the whole value.
inline constexpr int32_t ARRAY_NO_INDEX = INT32_MIN;

struct VMArrayRow {
    int32_t length;
    VMValue* elements;  // memory-manager block, null while length is 0
};

struct VMArray {
    int32_t refCount;
    VMArrayRow* rows;  // memory-manager block, null while there are no rows
    VMValue* owner;    // identity only: the value that made or copied the array for itself
    int32_t rowCount;
};

// Written by the runtime's element read and write when an index is out of range.
struct SArrayIndexError {
    bool set;
    int32_t row;
    int32_t column;
    int32_t rowCount;
    int32_t rowLength;  // -1 when the requested row does not exist
};
extern SArrayIndexError ArrayIndexError;

// The code-tree interpreter's accesses, where a variable is its own element 0: while set,
// index 0 reads an array's element 0 or the whole of any other value, writes element 0 of an
// array or the whole of any other value, and an element written into a value that is no
// array keeps that value (other than undefined or a real 0, what a fresh variable holds) as
// element 0. Code_Run clears it for the code it runs.
extern bool Code_IndexZeroIsPlain;

inline void Array_SplitIndex(int32_t index, int32_t* row, int32_t* column) {
    *row = index / ARRAY_ROW_STRIDE;
    *column = index % ARRAY_ROW_STRIDE;
}

// The element an index names in a value's array, read in place where a read would leave the
// array as it is (the array already has its owner) and report nothing (the index inside it);
// null for every other case.
inline const VMValue* Array_OwnedElement(const VMValue& value, int32_t index) {
    if (value.Kind() != KIND_ARRAY || !value.arr || !value.arr->owner || index < 0) return nullptr;
    const VMArray& array = *value.arr;
    int32_t row = 0, column = 0;
    Array_SplitIndex(index, &row, &column);
    if (row >= array.rowCount || column >= array.rows[row].length) return nullptr;
    return &array.rows[row].elements[column];
}

// Runtime forms (builtins, built-in variables, variable lists, the interpreter).
VMArray* Code_NewArrayBlock(VMValue* owner);
// A one-level copy owned by newOwner (strings duplicated, nested arrays shared); null for null.
VMArray* Code_CopyArray(const VMArray* source, VMValue* newOwner);
// Copies the source, or one element of it, into dst; false when the index was out of range.
bool Code_ReadIndexed(VMValue* dst, VMValue* source, int32_t index);
// Stores a copy into an element of the array the value refers to, shared or not, growing it.
void Code_WriteElement(VMValue* arrayValue, const VMValue* source, int32_t index);
// Stores into a variable: the whole value for ARRAY_NO_INDEX, else one element with
// copy-on-write.
void Code_WriteIndexed(VMValue* dst, VMValue* source, int32_t index);

// Compiled form of an element write: the element's address after making the value an array,
// copying a shared array and growing it; null for a negative row or column.
VMValue* Code_ArrayElementForWrite(VMValue* value, int32_t index);

// Drops one reference held by value (the owner link cleared when value is the owner);
// frees the array and its elements at zero.
void Code_ReleaseArray(VMValue* value, VMArray* array);
