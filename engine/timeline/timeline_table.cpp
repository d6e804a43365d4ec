// The timeline table: loading from the records, compiling, lookups and run-time edits.
#include "engine/timeline/timeline_table.h"

#include <memory>

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/code/event_context.h"
#include "engine/object/event.h"
#include "engine/platform/named_slots.h"
#include "engine/timeline/timeline.h"

namespace {

// Holds the timelines in one slot table whose index is the number scripts use. Loading replaces
// the whole table and keeps record positions, gaps included; preparing then compiles the handlers
// and has to follow loading. Lookups, additions and deletions go straight to the slots.
CNamedSlots<CTimeLine> g_timelines;

const char kHandlerText[] = "";

std::unique_ptr<CEvent> HandlerForCode(int32_t codeIndex) {
    if (codeIndex < 0) return nullptr;
    auto event = std::make_unique<CEvent>();
    event->SetCode(new CCode(static_cast<int>(codeIndex), false), kHandlerText);
    return event;
}

// Code carried as text is read from the moment's action list as an object's handler reads
// its own (the list stands where an event record keeps it, one word in), to be compiled by
// TimeLine_Prepare.
std::unique_ptr<CEvent> MomentHandler(const STimelineMomentRecord& moment, const uint8_t* form,
                                      size_t formSize) {
    // Text is read only when the game carries it, an image is given and the list offset is at
    // least 4. A list at 100 is loaded from 96.
    if (Code_Source() != ECodeSource::kText || !form || moment.actionListAt < 4)
        return HandlerForCode(moment.codeIndex);
    auto event = std::make_unique<CEvent>();
    // A failed load gives a null handler, not an error; compiling later skips such a moment.
    if (!event->Load(form, formSize, moment.actionListAt - 4)) return nullptr;
    return event;
}

}  // namespace

void TimeLine_Init() {
    g_timelines.Clear();
}

void TimeLine_Load(const RecordList<STimelineRecord>& records, const uint8_t* form,
                   size_t formSize) {
    g_timelines.Clear();
    g_timelines.Reserve(static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        // Skipped without closing the gap: if records 0 and 2 are present, the second timeline
        // stays at index 2.
        if (!records[i].present) continue;
        auto timeline = std::make_unique<CTimeLine>();
        for (const STimelineMomentRecord& moment : records[i].record.moments)
            timeline->AppendLoaded(moment.step, MomentHandler(moment, form, formSize));
        g_timelines.Set(static_cast<int>(i), std::move(timeline), records[i].record.name);
    }
}

bool TimeLine_Prepare() {
    for (int i = 0; i < TimeLine_Count(); ++i) {
        CTimeLine* timeline = TimeLine_Data(i);
        if (!timeline) continue;
        // Only the object index is set here; CTimeLine::Compile sets the event type and number for
        // each moment.
        Event_CurrentObject = i;
        // Timelines after the failing one stay uncompiled.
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

// The table keeps ownership. Deleting the timeline or reloading the table ends the pointer's life,
// so code that runs scripts in between should look it up again by index.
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
