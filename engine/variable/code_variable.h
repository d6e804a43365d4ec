// Variable ids and the variable-name table: built-in variables by table index, named
// variables by 100,000 + position in the table. Names are added once and never move.
#pragma once

inline constexpr int kVariableBuiltinLimit = 10000;  // ids below are built-in indices
inline constexpr int kVariableNamedBase = 100000;    // first named-variable id

// The id of the name, appending it when new (a null name appends an empty entry).
int Code_Variable_FindOrAdd(const char* name);
// The id of the name, -1 when it is not in the table; adds nothing.
int Code_Variable_Find(const char* name);
// A built-in variable of this exact name wins; else the named id (added when new).
int Code_Variable_Lookup(const char* name);
// "<unknown built-in variable>" / "<unknown variable>" for ids outside the tables.
const char* Code_Variable_GetName(int id);
// Number of names in the table.
int Code_Variable_Count();
// Shut-down hook: the names live until the process ends.
void Code_Variable_Free();
// Empties the table (tests, and a restart of the runner).
void Code_Variable_Reset();
