// The timeline stage of the step: every instance that runs a timeline performs the moments
// its position passes, forward or backward, then moves on by its speed; and the moments the
// event dispatcher performs, looked up here.
#include <cstdint>

#include "engine/base/runner_hooks.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_table.h"

namespace {

class CTableMoments final : public ITimelineMoments {
public:
    bool Moment(int32_t timeline, int32_t moment, STimelineMoment* out) override {
        const CTimeLine* data = TimeLine_Data(timeline);
        const CTimeLine::SMoment* found = data ? data->GetEvent(moment) : nullptr;
        if (!found) return false;
        out->step = found->step;
        out->script = found->script;
        out->event = found->event.get();
        return true;
    }
};

// The step of moment i of the timeline as it is now: a moment may have edited or deleted
// it. False when there is no such moment any more.
bool StepOf(int32_t timeline, int i, double* step) {
    const CTimeLine* data = TimeLine_Data(timeline);
    if (!data || i < 0 || i >= data->GetCount()) return false;
    *step = data->GetTime(i);
    return true;
}

void PerformPassedMoments(CObjectInstance* instance, int32_t timeline, const CTimeLine& data,
                          double position, double speed) {
    const double previous = instance->timelinePositionPrevious;
    double step = 0;
    if (speed == 0) {
        // Standing still: the moments between the previous position and this one.
        for (int i = data.FirstMomentFrom(previous); StepOf(timeline, i, &step) && step < position;
             ++i)
            TimeLine_PerformMoment(instance, instance, timeline, i);
    } else if (speed > 0) {
        const double end = position + speed;
        for (int i = data.FirstMomentFrom(position); StepOf(timeline, i, &step) && step < end; ++i)
            TimeLine_PerformMoment(instance, instance, timeline, i);
    } else {
        const double end = position + speed;
        for (int i = data.LastMomentUpTo(position); StepOf(timeline, i, &step) && step > end; --i)
            TimeLine_PerformMoment(instance, instance, timeline, i);
    }
}

void StepInstance(CObjectInstance* instance) {
    const int32_t timeline = instance->timelineIndex;
    const CTimeLine* data = TimeLine_Data(timeline);
    if (!data || data->GetCount() == 0) return;
    const float position = instance->timelinePosition;
    const double speed = instance->timelineSpeed;
    PerformPassedMoments(instance, timeline, *data, position, speed);
    // A moment that set the position itself keeps its choice.
    if (instance->timelinePosition == position)
        instance->timelinePosition = static_cast<float>(static_cast<double>(position) + speed);
    instance->timelinePositionPrevious = position;
    if (!instance->timelineLoop) return;
    data = TimeLine_Data(timeline);
    if (!data || data->GetCount() == 0) return;
    const float last = static_cast<float>(data->GetTime(data->GetCount() - 1));
    if (speed >= 0 && instance->timelinePosition > last) instance->timelinePosition = 0.0f;
    if (speed < 0 && instance->timelinePosition < 0.0f) instance->timelinePosition = last;
}

}  // namespace

void HandleTimelines() {
    const uint64_t snapshot = CreationStamp_BeginStage();
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* at = room->active.first; at;) {
        CObjectInstance* next = at->next;
        if (!at->markedDestroyed && !at->deactivated && at->creationStamp <= snapshot &&
            at->timelineRunning && at->timelineIndex >= 0)
            StepInstance(at);
        at = next;
    }
}

void TimeLine_InstallRunnerHooks(SRunnerHooks& hooks) {
    static CTableMoments moments;
    TimeLine_SetMoments(&moments);
    hooks.handleTimelines = HandleTimelines;
    hooks.freeTimelines = TimeLine_Shutdown;
}
