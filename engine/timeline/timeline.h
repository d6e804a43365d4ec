// CTimeLine: a timeline's moments, each a step with the code to run there (a handler loaded
// from the game data, or a script added at run time), kept in strictly ascending step order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CEvent;
struct STimelineRecord;

class CTimeLine {
public:
    // One moment: exactly one of a handler or a script index (-1: none) says what runs.
    struct SMoment {
        int32_t step = 0;
        std::unique_ptr<CEvent> event;
        int32_t script = -1;
    };

    CTimeLine();
    virtual ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    // The moments of a record (steps already ascending), each a handler made from its first
    // action: its code index, or with code carried as text the text that the action names in
    // the image (`form`, `formSize`).
    void Load(const STimelineRecord& record, const uint8_t* form, size_t formSize);

    int GetCount() const { return static_cast<int>(moments_.size()); }
    // The step of moment i; 0 out of range.
    int32_t GetTime(int i) const;
    // Moment i, null out of range.
    const SMoment* GetEvent(int i) const;
    // The index of the moment at exactly this step, -1 when none.
    int FindMoment(double step) const;
    // 0 without moments; the count when the position lies above the last step; else the
    // first index whose step is at least the position.
    int FirstMomentFrom(double position) const;
    // -1 without moments or below the first step; else the last index whose step is at most
    // the position.
    int LastMomentUpTo(double position) const;

    // Inserts a script moment where the steps stay ascending; nothing when the step is taken.
    void AddMomentScript(int32_t step, int32_t script);
    // The existing moment at that step runs the script from now on (its handler is freed).
    void SetMomentScript(int32_t step, int32_t script);
    // Removes the moment at exactly this step; nothing when there is none.
    void DeleteMoment(int32_t step);
    void Clear();

    // Compiles every handler in moment order with the current event type the timeline kind
    // and the current event number the moment's step; false at the first failure.
    bool Compile();

private:
    std::vector<SMoment> moments_;
};
