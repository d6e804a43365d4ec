// The six container tables and the nested destroy that follows list and map marks.
#include "engine/support/ds_tables.h"

#include <algorithm>
#include <vector>

#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_priority.h"
#include "engine/support/ds_queue.h"
#include "engine/support/ds_stack.h"
#include "engine/support/ds_value_grid.h"

namespace {

// Holds bare addresses of containers whose clearing is in progress, lists and maps together.
// Nothing here is owned.
std::vector<const void*>& Clearing() {
    static std::vector<const void*> containers;
    return containers;
}

template <typename T>
void DestroyTable(CDSTable<T>& table) {
    // Take hands the pointer over before delete runs the destructor, so a mark met during that
    // destruction no longer finds this container in its slot.
    for (int32_t i = 0; i < table.Count(); ++i)
        delete table.Take(i);
    table.Reset();
}

}  // namespace

// A function-local static is built on the first call, so code that runs during static
// initialization still gets a constructed table.
CDSTable<CDS_List>& DS_ListTable() {
    static CDSTable<CDS_List> table;
    return table;
}
CDSTable<CDS_KeyMap>& DS_MapTable() {
    static CDSTable<CDS_KeyMap> table;
    return table;
}
CDSTable<CDS_Stack>& DS_StackTable() {
    static CDSTable<CDS_Stack> table;
    return table;
}
CDSTable<CDS_Queue>& DS_QueueTable() {
    static CDSTable<CDS_Queue> table;
    return table;
}
CDSTable<CDS_Priority>& DS_PriorityTable() {
    static CDSTable<CDS_Priority> table;
    return table;
}
CDSTable<CDS_ValueGrid>& DS_GridTable() {
    static CDSTable<CDS_ValueGrid> table;
    return table;
}

CDS_KeyMap* DS_GetMap(int64_t index) {
    return DS_MapTable().Get(index);
}
CDS_List* DS_GetList(int64_t index) {
    return DS_ListTable().Get(index);
}
int DS_NewListSlot(CDS_List* list) {
    return DS_ListTable().Add(list);
}
int DS_NewMapSlot(CDS_KeyMap* map) {
    return DS_MapTable().Add(map);
}

CDS_Stack* const* DS_GetStackTable(int* count) {
    *count = DS_StackTable().Count();
    return DS_StackTable().Items();
}
CDS_Queue* const* DS_GetQueueTable(int* count) {
    *count = DS_QueueTable().Count();
    return DS_QueueTable().Items();
}
CDS_Priority* const* DS_GetPriorityTable(int* count) {
    *count = DS_PriorityTable().Count();
    return DS_PriorityTable().Items();
}
CDS_ValueGrid* const* DS_GetGridTable(int* count) {
    *count = DS_GridTable().Count();
    return DS_GridTable().Items();
}

// The same container may be pushed twice by nested guards. Each destructor erases one entry, so it
// stays active until the last guard ends.
CDSClearing::CDSClearing(const void* container) : container_(container) {
    Clearing().push_back(container);
}
CDSClearing::~CDSClearing() {
    auto& list = Clearing();
    // The entry is sure to be found, because the constructor pushed it and the class cannot be
    // copied. Erasing at end() would be undefined.
    list.erase(std::find(list.begin(), list.end(), container_));
}
bool CDSClearing::Active(const void* container) {
    const auto& list = Clearing();
    return std::find(list.begin(), list.end(), container) != list.end();
}

void DS_DestroyListAt(int64_t index) {
    CDS_List* list = DS_ListTable().Get(index);
    // This test comes before Take, so a list that is clearing itself keeps its slot when one of
    // its own marks names it.
    if (!list || CDSClearing::Active(list)) return;
    DS_ListTable().Take(index);  // out of the table first: a mark naming it names nothing
    list->Clear();
    delete list;
}

void DS_DestroyMapAt(int64_t index) {
    CDS_KeyMap* map = DS_MapTable().Get(index);
    if (!map || CDSClearing::Active(map)) return;
    // As with lists, emptying the slot first ends cycles: if maps 0 and 1 mark each other,
    // destroying 0 reaches 1, whose mark then finds slot 0 empty.
    DS_MapTable().Take(index);
    map->Clear();
    delete map;
}

void DS_DestroyMarked(const VMValue* value) {
    if ((value->kind & 0xffff) != 0) return;
    const double real = value->real;
    // Only numbers that fit an index are followed; others name nothing.
    if (!(real > -1.0 && real < 2147483648.0)) return;
    // The range test makes the cast defined, and NaN fails it. The fraction is dropped: 3.9 names
    // slot 3 and -0.5 names slot 0.
    const auto index = static_cast<int64_t>(real);
    // With both mark bits set, the map is destroyed and the list mark is ignored.
    if (value->kind & KIND_MARK_MAP)
        DS_DestroyMapAt(index);
    else if (value->kind & KIND_MARK_LIST)
        DS_DestroyListAt(index);
}

void DS_DestroyAll() {
    DestroyTable(DS_ListTable());
    DestroyTable(DS_MapTable());
    DestroyTable(DS_StackTable());
    DestroyTable(DS_QueueTable());
    DestroyTable(DS_PriorityTable());
    DestroyTable(DS_GridTable());
}
