// The process-wide code table: the code objects of room instances' creation code, by the
// table index the room records keep.
#pragma once

class CCode;

// Appends a code object for creation code and returns its table index. With compiled
// code or bytecode the index is a code index (-1: an empty slot); with code as text it is
// the FORM offset of the creation code's text (0: no text).
int Code_AddByIndex(int index, bool expression);
// The slot, null outside the table or for an empty slot.
CCode* Code_GetByIndex(int index);
int Code_TableCount();
int Code_TableCapacity();
// Deletes every code object of the table and releases it (shut-down).
void Code_FreeTable();
