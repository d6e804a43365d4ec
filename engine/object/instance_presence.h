// Which objects may have instances in their lists. An object's mark is set whenever an
// instance joins its list and cleared only by a reader that finds the list empty, so a clear
// mark always means an empty list. The stages walk lists of hundreds of objects every step,
// most of them without instances: one dense table answers for those without reading each
// object, whose lines have left the cache during the frame's wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/object_table.h"
#include "engine/object/object_type.h"

// The marks by object index; an index past the end may have instances.
extern std::vector<uint8_t> g_instancePresence;
// Counts the marks raised again (set where they were clear): while it stands, every clear
// mark a reader saw is still clear, so a walk may pass again what it found clear.
extern uint64_t g_instancePresenceRaised;

void Object_NoteInstanceJoined(int index);

inline bool Object_MayHaveInstances(int index) {
    return index < 0 || static_cast<size_t>(index) >= g_instancePresence.size() ||
           g_instancePresence[static_cast<size_t>(index)] != 0;
}

// For a reader that has just found the object's list empty.
inline void Object_NoteNoInstances(int index) {
    if (index >= 0 && static_cast<size_t>(index) < g_instancePresence.size())
        g_instancePresence[static_cast<size_t>(index)] = 0;
}

// The first node of the object's own list, or null; an object marked as without instances is
// passed by its mark alone, and one found without them is marked so.
inline SLinkedNode<CObjectInstance>* Object_FirstInstanceNode(int index) {
    if (!Object_MayHaveInstances(index)) return nullptr;
    CObjectType* object = Object_Lookup(index);
    if (!object) return nullptr;
    if (!object->instances.first) Object_NoteNoInstances(index);
    return object->instances.first;
}
