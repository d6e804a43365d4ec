// The sync groups' timing marks: one list shared by every group thread and the main thread,
// every access under one lock.
#include "engine/sound/audio_timing_marks.h"

#include <atomic>
#include <forward_list>
#include <mutex>

namespace {

constexpr int64_t kKeptMicroseconds = 2000000;

struct SMark {
    uint32_t colour;
    int64_t start, end;
};

struct SMarks {
    std::mutex lock;
    std::forward_list<SMark> list;
    int count = 0;
    std::atomic<bool> recording{false};
};

SMarks& Marks() {
    static SMarks marks;
    return marks;
}

}  // namespace

void TimingMarks_SetRecording(bool on) {
    SMarks& m = Marks();
    std::lock_guard guard(m.lock);
    m.recording = on;
    if (!on) {
        m.list.clear();
        m.count = 0;
    }
}

bool TimingMarks_Recording() {
    return Marks().recording;
}

void TimingMarks_Add(int /*group*/, uint32_t colour, int64_t start, int64_t end) {
    SMarks& m = Marks();
    std::lock_guard guard(m.lock);
    // Checked under the lock, so no mark lands after recording stopped and the list emptied.
    if (!m.recording) return;
    m.list.push_front({colour, start, end});
    ++m.count;
}

void TimingMarks_Prune(int64_t now) {
    SMarks& m = Marks();
    std::lock_guard guard(m.lock);
    m.list.remove_if([&](const SMark& mark) {
        const bool old = mark.end < now - kKeptMicroseconds;
        if (old) --m.count;
        return old;
    });
}

void TimingMarks_ForEach(
    const std::function<void(uint32_t colour, int64_t start, int64_t end)>& visit) {
    SMarks& m = Marks();
    std::lock_guard guard(m.lock);
    for (const SMark& mark : m.list)
        visit(mark.colour, mark.start, mark.end);
}

int TimingMarks_Count() {
    SMarks& m = Marks();
    std::lock_guard guard(m.lock);
    return m.count;
}
