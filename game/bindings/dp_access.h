// The dp controller as the input framework reaches it: its single instance, found through
// the object, and the cells of its two-dimensional arrays.
#pragma once

#include <cstdint>

#include "engine/code/vm_array.h"

class CObjectInstance;

// The first (only) instance of object dp, or null while there is none.
CObjectInstance* Bindings_Dp();

// The index of cell [row, column] of a two-dimensional array.
inline int32_t Bindings_Cell(int row, int column) {
    return row * ARRAY_ROW_STRIDE + column;
}
