// The timeline table: loading from the records, compiling, lookups and run-time edits.
#include "engine/timeline/timeline_table.h"

#include <memory>

#include "engine/code/event_context.h"
#include "engine/object/event.h"
#include "engine/platform/named_slots.h"
#include "engine/timeline/timeline.h"

namespace {

CNamedSlots<CTimeLine> g_timelines;

}  // namespace

void TimeLine_Init() {
    g_timelines.Clear();
}

void TimeLine_Load(const RecordList<STimelineRecord>& records, const uint8_t* form,
                   size_t formSize) {
    g_timelines.Clear();
    g_timelines.Reserve(static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].present) continue;
        auto timeline = std::make_unique<CTimeLine>();
        timeline->Load(records[i].record, form, formSize);
        g_timelines.Set(static_cast<int>(i), std::move(timeline), records[i].record.name);
    }
}

bool TimeLine_Prepare() {
    for (int i = 0; i < TimeLine_Count(); ++i) {
        CTimeLine* timeline = TimeLine_Data(i);
        if (!timeline) continue;
        Event_CurrentObject = i;
        if (!timeline->Compile()) return false;
    }
    return true;
}

void TimeLine_Shutdown() {
    g_timelines.Clear();
}

int TimeLine_Count() {
    return g_timelines.Count();
}

bool TimeLine_Exists(int index) {
    return g_timelines.Exists(index);
}

CTimeLine* TimeLine_Data(int index) {
    return g_timelines.Data(index);
}

const char* TimeLine_GetName(int index) {
    return g_timelines.Name(index);
}

int TimeLine_Find(const char* name) {
    return g_timelines.Find(name);
}

int TimeLine_Add() {
    return g_timelines.Append(std::make_unique<CTimeLine>(), "__newtimeline");
}

bool TimeLine_Delete(int index) {
    return g_timelines.Delete(index);
}
