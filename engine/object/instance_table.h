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

// New instances take the last id + 1, which becomes the last id.
void Instance_SetLastId(int32_t id);
int32_t Instance_LastId();
int32_t Instance_NextId();
