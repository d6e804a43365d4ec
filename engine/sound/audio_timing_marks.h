// The timing marks of the sync groups' threads: spans of their work, kept newest first for
// the sync debug view, which shows the last two seconds. Marks are recorded only while that
// view is on, so a list nobody draws (and so nobody prunes) never grows.
#pragma once

#include <cstdint>
#include <functional>

// Off also empties the list.
void TimingMarks_SetRecording(bool on);
bool TimingMarks_Recording();
// Pushes a mark at the head of the list; nothing while recording is off.
void TimingMarks_Add(int group, uint32_t colour, int64_t start, int64_t end);
// Drops every mark that ended more than two seconds before now.
void TimingMarks_Prune(int64_t now);
// Visits the marks newest first under the list's lock.
void TimingMarks_ForEach(
    const std::function<void(uint32_t colour, int64_t start, int64_t end)>& visit);
int TimingMarks_Count();
