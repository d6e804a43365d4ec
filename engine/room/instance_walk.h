// Walking the instances a target names, in the orders the queries depend on: the room's
// active list (room order) for all, one instance for an id, and an object's list of its
// own and its descendants' instances (object order) for an object index.
#pragma once

#include <cstdint>

#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/variable/variable_access.h"

// Neither marked destroyed nor deactivated: the only instances queries see.
inline bool Instance_IsLive(const CObjectInstance* instance) {
    return instance && !instance->markedDestroyed && !instance->deactivated;
}

// Calls visit for each live instance of the target in its order until visit returns true;
// returns that instance, or null. Targets below -3 and missing objects visit nothing; -1
// and -2 are object indices here and so find nothing.
template <class Visit>
CObjectInstance* Instance_WalkTarget(int32_t target, Visit&& visit) {
    if (target == kTargetAll) {
        SRoomInstanceLists* room = Room_CurrentInstanceLists();
        if (!room) return nullptr;
        for (CObjectInstance* at = room->active.first; at; at = at->next)
            if (Instance_IsLive(at) && visit(at)) return at;
        return nullptr;
    }
    if (target >= kTargetFirstInstanceId) {
        CObjectInstance* found = Instance_Lookup(target);
        return Instance_IsLive(found) && visit(found) ? found : nullptr;
    }
    CObjectType* object = Object_Lookup(target);
    if (!object) return nullptr;
    for (auto* node = object->familyInstances.first; node; node = node->next)
        if (Instance_IsLive(node->value) && visit(node->value)) return node->value;
    return nullptr;
}

// The object's family holds the instance (it joined the lists of the object or of one of
// its descendants).
inline bool Instance_InFamily(const CObjectInstance* instance, int32_t object) {
    const CObjectType* listed = instance->ListedIn();
    return listed && (listed->index == object || listed->HasAncestor(object));
}

// The id of the instance, or noone for null.
inline int32_t Instance_IdOrNoone(const CObjectInstance* instance) {
    return instance ? instance->id : kTargetNoone;
}
