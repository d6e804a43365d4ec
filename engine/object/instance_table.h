// The instance table: every instance of the current room by id (512 buckets, chains
// appended at the tail, walked bucket by bucket), and the last instance id.
#pragma once

#include <cstdint>

#include "engine/platform/hash.h"

class CObjectInstance;

inline constexpr int kInstanceBuckets = 512;

// The instance of that id, null for a negative or unknown id.
CObjectInstance* Instance_Lookup(int32_t id);
void InstanceTable_Add(CObjectInstance* instance);
// Drops the id's node; in freeing mode the instance is released and deleted too.
void InstanceTable_Remove(int32_t id, bool freeInstance);
// Removes, releases and deletes every instance (shut-down).
void InstanceTable_FreeAll();
const Hash<CObjectInstance>& InstanceTable();
// Grows with each change after which Instance_Lookup of an id may answer otherwise than it did,
// but for removals: one that joined the table under an id that may be taken already, all freed.
// While it stands still, an instance found by its id is still the one that id finds unless a
// removal since named that id.
uint64_t InstanceTable_RiskyChanges();
// Counts the removals from the table; the id of removal number `removal` (from 0), while it is
// among the latest few: false once it is not.
uint64_t InstanceTable_Removals();
bool InstanceTable_RemovedId(uint64_t removal, int32_t* id);
// True while, since the table was last empty, no instance joined it under an id that may be
// taken already (or past the ids looked up directly): each instance in it is then the one its
// id finds.
bool InstanceTable_IdsUnique();

// New instances take the last id + 1, which becomes the last id.
void Instance_SetLastId(int32_t id);
int32_t Instance_LastId();
int32_t Instance_NextId();
