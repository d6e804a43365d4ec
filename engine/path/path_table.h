// The path table: index-addressed paths with their names, filled from the game data and by
// the path builtins. A deleted path leaves its slot empty so other indices stay put.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/path/motion_path.h"

// The PATH chunk reader: the body is a list of offsets from the FORM start to path records
// (0 = empty slot). Every offset and count is checked against the FORM; false for a damaged
// chunk, with the table left as it was before the call.
bool Path_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* form, size_t formSize);
// The chunk walker's reset step.
void Path_Init();
void Path_FreeAll();

int Path_Count();
bool Path_Exists(int index);
// Null out of range or for an empty slot.
CMotionPath* Path_Data(int index);
// "<undefined>" for a missing path.
const char* Path_GetName(int index);
// First existing path with exactly that name, -1 when none.
int Path_Find(const char* name);

// Appends a new empty path named "__newpath" + index; returns its index.
int Path_Add();
// A new path copied from the source; -1 when the source is missing.
int Path_Duplicate(int index);
// False unless the source exists and the target index is inside the table; assigning a path
// to itself is reported and refused. An empty target slot gets a new path first.
bool Path_Assign(int target, int source);
// False for a missing path; otherwise frees it and leaves its slot empty.
bool Path_Delete(int index);
