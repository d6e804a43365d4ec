// The six container tables, the lookups other modules use, and the nested destroy of the
// lists and maps that marked values name.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"
#include "engine/support/ds_table.h"

class CDS_List;
class CDS_KeyMap;
class CDS_Stack;
class CDS_Queue;
class CDS_Priority;
class CDS_ValueGrid;

CDSTable<CDS_List>& DS_ListTable();
CDSTable<CDS_KeyMap>& DS_MapTable();
CDSTable<CDS_Stack>& DS_StackTable();
CDSTable<CDS_Queue>& DS_QueueTable();
CDSTable<CDS_Priority>& DS_PriorityTable();
CDSTable<CDS_ValueGrid>& DS_GridTable();

// Null when the index names no map (no report).
CDS_KeyMap* DS_GetMap(int64_t index);
CDS_List* DS_GetList(int64_t index);
// Slots alone, for callers that store a container they built.
int DS_NewListSlot(CDS_List* list);
int DS_NewMapSlot(CDS_KeyMap* map);

// For the debugger's views: the items and their count.
CDS_Stack* const* DS_GetStackTable(int* count);
CDS_Queue* const* DS_GetQueueTable(int* count);
CDS_Priority* const* DS_GetPriorityTable(int* count);
CDS_ValueGrid* const* DS_GetGridTable(int* count);

// Destroys the list or map (its marked values first) and empties its slot; nothing for an
// index that names none. A container already being cleared or destroyed is passed over, so
// cycles of marks end.
void DS_DestroyListAt(int64_t index);
void DS_DestroyMapAt(int64_t index);
// The nested destroy of one value: a marked real names a map (bit 31) or a list (bit 30).
void DS_DestroyMarked(const VMValue* value);

// Kept while a container clears itself, so a mark naming it is not followed back into it.
class CDSClearing {
public:
    explicit CDSClearing(const void* container);
    ~CDSClearing();
    CDSClearing(const CDSClearing&) = delete;
    CDSClearing& operator=(const CDSClearing&) = delete;
    static bool Active(const void* container);

private:
    const void* container_;
};

// Destroys every container of every kind (tests).
void DS_DestroyAll();
