// CTimeLine: the sorted moments, their lookups by position, run-time edits and compiling.
#include "engine/timeline/timeline.h"

#include <utility>

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/code/event_context.h"
#include "engine/form/chunk_records.h"
#include "engine/object/event.h"

namespace {

// Keeps a timeline's moments in one vector sorted by step and answers position queries by scanning
// it from one end. Loading appends moments in record order without sorting, so the order the
// lookups lean on comes from the records and, later, from the insertion point picked for a script
// moment. Compiling walks the same vector and publishes each step through the event context
// globals.
const char kHandlerText[] = "";

// A negative code index gives a null handler; the moment is still stored, so it keeps its place
// and counts in GetCount.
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
    // An offset below 4 leaves no room for the word before the list, so it falls back to the code
    // index.
    if (Code_Source() != ECodeSource::kText || !form || moment.actionListAt < 4)
        return HandlerForCode(moment.codeIndex);
    auto event = std::make_unique<CEvent>();
    if (!event->Load(form, formSize, moment.actionListAt - 4)) return nullptr;
    return event;
}

}  // namespace

CTimeLine::CTimeLine() = default;

CTimeLine::~CTimeLine() = default;

void CTimeLine::Load(const STimelineRecord& record, const uint8_t* form, size_t formSize) {
    Clear();
    moments_.reserve(record.moments.size());
    for (const STimelineMomentRecord& loaded : record.moments) {
        SMoment moment;
        moment.step = loaded.step;
        moment.event = MomentHandler(loaded, form, formSize);
        moments_.push_back(std::move(moment));
    }
}

// The 0 for a bad index equals a real moment at step 0; a caller that must tell them apart checks
// the range first.
int32_t CTimeLine::GetTime(int i) const {
    const SMoment* moment = GetEvent(i);
    return moment ? moment->step : 0;
}

const CTimeLine::SMoment* CTimeLine::GetEvent(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return &moments_[static_cast<size_t>(i)];
}

int CTimeLine::FindMoment(double step) const {
    for (int i = 0; i < GetCount(); ++i)
        if (static_cast<double>(moments_[static_cast<size_t>(i)].step) == step) return i;
    return -1;
}

// With steps 0, 10, 20: position 10 gives index 1, 10.5 gives 2 and 25 gives 3.
int CTimeLine::FirstMomentFrom(double position) const {
    if (moments_.empty()) return 0;
    int i = 0;
    while (i < GetCount() && static_cast<double>(moments_[static_cast<size_t>(i)].step) < position)
        ++i;
    return i;
}

// With steps 0, 10, 20: position 10 gives index 1, 9.5 gives 0 and -1 gives -1.
int CTimeLine::LastMomentUpTo(double position) const {
    int i = GetCount() - 1;
    while (i >= 0 && static_cast<double>(moments_[static_cast<size_t>(i)].step) > position)
        --i;
    return i;
}

void CTimeLine::AddMomentScript(int32_t step, int32_t script) {
    const int before = LastMomentUpTo(step);
    if (before >= 0 && moments_[static_cast<size_t>(before)].step == step) return;
    SMoment moment;
    moment.step = step;
    moment.script = script;
    // With no earlier step `before` is -1 and the moment goes to the front. Later indices shift up
    // by one, and pointers from GetEvent may dangle.
    moments_.insert(moments_.begin() + (before + 1), std::move(moment));
}

void CTimeLine::SetMomentScript(int32_t step, int32_t script) {
    const int at = FindMoment(step);
    if (at < 0) return;
    SMoment& moment = moments_[static_cast<size_t>(at)];
    // The replaced handler is freed at once: it must never run again.
    moment.event.reset();
    moment.script = script;
}

void CTimeLine::DeleteMoment(int32_t step) {
    const int at = FindMoment(step);
    if (at >= 0) moments_.erase(moments_.begin() + at);
}

void CTimeLine::Clear() {
    moments_.clear();
}

bool CTimeLine::Compile() {
    for (const SMoment& moment : moments_) {
        // Set before compiling because the handler is not told its step. After a failure the
        // globals still name the moment that failed.
        Event_CurrentType = kEventTypeTimeline;
        Event_CurrentNumber = moment.step;
        if (moment.event && !moment.event->Compile()) return false;
    }
    return true;
}
