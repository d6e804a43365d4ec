// The custom level file: 32 rows of 40 tile codes, six information lines, then the door
// targets and sign texts with their counts. Written and read on the instance that holds the
// level (levelArray, author, ..., exitNames, signNames).
#pragma once

#include <cstdint>

#include "game/shared/runtime.h"

inline constexpr int kLevelColumns = 40, kLevelRows = 32;
inline constexpr const char* kTestLevelPath = "levels/test.tmp";

// levelArray[i, j] as the compiled code indexes it.
inline int32_t LevelCell(int i, int j) {
    return i * 32000 + j;
}

// Writes the level to `path`; false, with nothing written, when the file does not open.
bool LevelFile_Write(CObjectInstance* self, CObjectInstance* other, const char* path);
// Opens `path` for reading: the handle, or -1 when it does not open (an empty path never does).
double LevelFile_Open(CObjectInstance* self, CObjectInstance* other, const char* path);
// Reads the open `file` into the level's variables and closes it.
void LevelFile_Read(CObjectInstance* self, CObjectInstance* other, double file);

// Hands the next door target or sign text to the door or sign at the corner of the cell that
// holds `code`, in the writer's order. The editor gives a door past the end of the list "";
// play (`repeatLast`) gives it the last name again.
void LevelFile_HandOut(CObjectInstance* self, CObjectInstance* other, const gm::Value& code,
                       double x, double y, bool repeatLast);
