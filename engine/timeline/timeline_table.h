// The timeline table: timelines by index with their names, filled from the loaded records and
// by timeline_add. A deleted timeline leaves its slot empty so every other index stays put.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/form/chunk_records.h"

class CTimeLine;
struct SRunnerHooks;

// Empties the table (the chunk walk's reset step).
void TimeLine_Init();
// Fills the table from the walked records: one timeline per present slot, each moment a
// handler made from its first action: its code index, or with code carried as text the text
// that the action names in the image (`form`, `formSize`).
void TimeLine_Load(const RecordList<STimelineRecord>& records, const uint8_t* form = nullptr,
                   size_t formSize = 0);
// Compiles every timeline's moments with the current event object its index; false at the
// first failure.
bool TimeLine_Prepare();
void TimeLine_Shutdown();

int TimeLine_Count();
bool TimeLine_Exists(int index);
// Null for a negative, out-of-range or empty index.
CTimeLine* TimeLine_Data(int index);
// "<undefined>" for a negative, out-of-range or empty index.
const char* TimeLine_GetName(int index);
// The first filled slot with exactly this name, -1 when none.
int TimeLine_Find(const char* name);
// Appends an empty timeline named "__newtimeline<index>"; answers its index.
int TimeLine_Add();
// Frees the timeline, its moments and its name, leaving the slot empty; false when the index
// names no timeline.
bool TimeLine_Delete(int index);

// The timeline stage of the step: the moments each running instance's position passes.
void HandleTimelines();
// The timeline stage, the moments the dispatcher performs and the shut-down.
void TimeLine_InstallRunnerHooks(SRunnerHooks& hooks);
