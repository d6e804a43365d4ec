// The profiler's switch and marker calls, empty until the profiler measures a frame.
#include "engine/base/profile_markers.h"

bool g_ProfilerActive = false;
void (*g_ProfileMarkerBegin)(int kind, int index) = nullptr;
void (*g_ProfileMarkerEnd)() = nullptr;
