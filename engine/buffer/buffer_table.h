// The buffer table: script-visible buffer ids are slots of one table, the lowest empty slot
// reused by the next creation.
#pragma once

#include <cstdint>
#include <memory>

class CBuffer;

// The buffer of an id; null for an id outside the table or an empty slot.
CBuffer* Buffer_Get(int32_t id);
// A new buffer of the kind (3 makes a byte-only one). An unknown kind is a fatal runtime
// error; -1 when that error was suppressed.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A fixed buffer of alignment 1 over a caller's memory-manager block, not copied.
int32_t Buffer_CreateFromMemory(uint8_t* data, int32_t size, bool owns);
// Takes a slot for a buffer made elsewhere (a loaded or decoded one).
int32_t Buffer_Add(std::unique_ptr<CBuffer> buffer);
// Destroys the buffer of a valid id and empties its slot.
void Buffer_Delete(int32_t id);
// Every buffer destroyed and the table emptied (shut-down and tests).
void Buffer_FreeAll();
// The table's length, empty slots included.
int32_t Buffer_TableLength();
