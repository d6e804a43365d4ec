// The handlers of an event in a room list's walk order.
#include "engine/room/handler_walk.h"

#include <algorithm>
#include <vector>

#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_presence.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"

namespace {

// Instances of equal list depth stand in list order: the run of that depth around the first
// gives the others' places, last first.
void OrderRunFromEnd(CObjectInstance** begin, CObjectInstance** end) {
    if (end - begin < 2) return;
    const float depth = (*begin)->listDepth;
    CObjectInstance* last = *begin;
    while (last->next && last->next->listDepth == depth)
        last = last->next;
    auto placed = begin;
    for (CObjectInstance* at = last; at && at->listDepth == depth && placed != end;
         at = at->previous) {
        auto found = std::find(placed, end, at);
        if (found != end) std::iter_swap(placed++, found);
    }
}

}  // namespace

bool Room_HandlersFromEnd(const SInstanceList& list, int type, int subtype, SFewHandlers* out) {
    out->count = 0;
    // A pending object change leaves an instance listed under its old object; a list out of
    // depth order has no order to sort by.
    if (!list.indexed || !Run_ObjectChanges().Empty()) return false;
    const std::vector<int>* objects = Object_Handlers(type, subtype);
    if (!objects) return false;
    int count = 0;
    for (int index : *objects)
        if (Object_FirstInstanceNode(index)) count += Object_Lookup(index)->instances.count;
    if (count > kFewHandlers) return false;
    for (int index : *objects)
        for (auto* node = Object_FirstInstanceNode(index); node; node = node->next)
            if (node->value->roomList == &list) {
                if (out->count == kFewHandlers) return false;  // the counts ran short
                out->at[size_t(out->count++)] = node->value;
            }
    std::sort(out->begin(), out->end(), [](const CObjectInstance* a, const CObjectInstance* b) {
        return a->listDepth > b->listDepth;
    });
    for (auto run = out->begin(); run != out->end();) {
        auto runEnd = std::find_if(run, out->end(), [&](const CObjectInstance* at) {
            return at->listDepth != (*run)->listDepth;
        });
        OrderRunFromEnd(run, runEnd);
        run = runEnd;
    }
    return true;
}
