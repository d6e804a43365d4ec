// The script table: scripts by index (the order of the game data), their names, lookups,
// and running a script by index for the engine's own callers.
#pragma once

#include <cstddef>
#include <cstdint>

class CObjectInstance;
class CScript;
struct VMValue;

// Fills the table from the script chunk; offsets are from the FORM start. False (with a
// console line) when the chunk or a record does not fit the data.
bool Script_LoadChunk(const uint8_t* chunk, uint32_t chunkSize, const uint8_t* form,
                      size_t formSize);
// Binds every script; the first failure shows "COMPILATION ERROR in Script: %s\n%s".
bool Script_Prepare();
bool Script_IsValid(int index);
CScript* Script_Get(int index);
// The name copy, "<undefined>" for an index outside the table or an empty slot.
const char* Script_GetName(int index);
// The first index of a script with exactly this name, -1 when none.
int Script_IndexOf(const char* name);
int Script_Count();
// Appends a script under a name (tests and run-time additions); returns its index.
int Script_Add(CScript* script, const char* name);
// The table's reset, before the game data is read: deletes every script and releases both
// arrays.
void Script_Free();
// The same at shut-down.
void Script_FreeAll();
// Changes whenever a script's code may change (scripts added, loaded, bound or deleted):
// what a caller found of a script's code stays right while it stands.
extern uint32_t Script_TableGeneration;

// Runs a script by index with at most sixteen arguments: the argument globals are saved,
// filled (the rest real 0) and restored afterwards. False for a bad index, more than
// sixteen arguments, or a failed run (the error text then names the script).
bool Script_Run(int index, CObjectInstance* self, CObjectInstance* other, int argc, VMValue* result,
                VMValue* args);
