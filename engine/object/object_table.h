// The object table: objects by index in a 512-bucket hash, loading from the OBJT chunk,
// preparation, run-time additions, parent links (cycles refused) and name lookups.
#pragma once

#include <cstddef>
#include <cstdint>

class CObjectType;

inline constexpr int kObjectIndexLimit = 100000;  // indices above are instance ids

// A new empty table with count 0 (start of loading).
void Object_InitTable();
// The object of the index, null when there is none.
CObjectType* Object_Lookup(int index);
bool Object_IsDefined(int index);
// Its name, "<undefined>" when there is no object or no name.
const char* Object_GetName(int index);
// One more than the highest index ever given.
int Object_Count();

// The OBJT reader: a count and record offsets (0: no object at that index). False with a
// console line when the chunk or a record lies outside the data, or when the parents form
// a cycle ("Creating a cycle in the parent relation.").
bool Object_Load(const uint8_t* chunk, uint32_t chunkSize, const uint8_t* form, size_t formSize,
                 int format);
// Sets every object's parent link from its parent index.
void Object_LinkParents();
// Compiles every object's handlers (start-up).
bool Object_Prepare();
// A new empty object named "__newobject<index>"; answers its index.
int Object_Add();
// Removes and deletes the object; its live instances stay alive. False when absent.
bool Object_Delete(int index);
// Exact, case-sensitive name match, the first in table order; -1 when none.
int Object_Find(const char* name);
// An object's name changed (its lookups by name are worked out again).
void Object_NamesChanged();
// Puts a made object in the table under its index (loading, tests); the count follows.
void Object_Insert(CObjectType* object);

enum class EObjectParentResult { kSet, kNoSuchObject, kNoSuchParent, kCycle };
// object_set_parent: a negative parent removes the parent; a missing parent or a parent
// whose chain holds the object is refused and nothing changes.
EObjectParentResult Object_SetParent(int index, int parent);
// Rises whenever the family lists may stop matching the parent links of the instances'
// objects (a parent changed, the lists were cleared).
uint32_t Object_FamilyEpoch();
// The error text object_set_parent reports for a refusal; null for kSet.
const char* Object_ParentResultMessage(EObjectParentResult result);
// True when following parent indices from the object comes back to an object already seen.
bool Object_HasParentCycle(int index);

// Empties both instance lists of every object (before a game load).
void Object_ClearInstanceLists();
// Deletes every object and the table (shut-down).
void Object_FreeAll();

// Visits every object in table order (bucket by bucket).
void Object_ForEach(void (*visit)(CObjectType* object, void* context), void* context);
