// Hands the walked game data to the resource tables and prepares them: the object, script,
// path, timeline and room tables read their chunks during the walk, and the preparation chain
// runs their compile steps.
#pragma once

#include <cstdint>

struct SRunnerHooks;

// Installs the table readers and their freeing, the preparation steps, the code-object list
// of placed instances and the tables' name finders for asset lookups.
void Runner_InstallResourceTables();
// The walk's hand-off of one chunk to its table (the loader service's operation).
bool Runner_LoadResourceTable(uint32_t tag, uint32_t at, uint32_t size);
// Empties the table of a chunk tag before a walk (the loader service's operation).
void Runner_ClearResourceTable(uint32_t tag);
// Frees the tables the loader filled (the loader service for unloading a game).
void Runner_FreeResourceTables();
// The tables' entries in the runner's hook table: the timeline stage and the shut-down steps.
void Runner_InstallTableHooks(SRunnerHooks& hooks);
