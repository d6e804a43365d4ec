// The sprite draw sections the profiler opens while it lives, measured as a frame is.
#pragma once

#include <vector>

#include "engine/base/profile_markers.h"

// Puts recording hooks in place of the profiler's global ones for as long as an object lives,
// noting sprite draw sections in the order they open; the destructor puts the earlier hooks and
// flag back.
class CSpriteDrawSections {
public:
    CSpriteDrawSections() {
        Opened().clear();
        // A plain function pointer cannot carry the object, hence the static list it writes to.
        g_ProfileMarkerBegin = [](int kind, int index) {
            if (kind == kProfileSection &&
                (index == kSectionSpriteDraw || index == kSectionSpriteDrawSimple))
                Opened().push_back(index);
        };
        g_ProfileMarkerEnd = [] {};
        g_ProfilerActive = true;
    }
    ~CSpriteDrawSections() {
        g_ProfilerActive = active_;
        g_ProfileMarkerBegin = begin_;
        g_ProfileMarkerEnd = end_;
    }
    CSpriteDrawSections(const CSpriteDrawSections&) = delete;
    CSpriteDrawSections& operator=(const CSpriteDrawSections&) = delete;
    static std::vector<int>& Opened() {
        static std::vector<int> opened;
        return opened;
    }

private:
    // Member initialisers run before the constructor's body, so these three hold the values from
    // before the swap.
    const bool active_ = g_ProfilerActive;
    void (*const begin_)(int, int) = g_ProfileMarkerBegin;
    void (*const end_)() = g_ProfileMarkerEnd;
};
