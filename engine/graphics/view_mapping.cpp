// The view mouse-mapping records.
#include "engine/graphics/view_mapping.h"

namespace {

// Keeps one mouse-mapping record per view, with a running count of those in use that setting and
// clearing must keep in step.
SViewMouseMapping g_mappings[kViewMappingCount];
int g_inUse = 0;

bool Valid(int view) {
    return view >= 0 && view < kViewMappingCount;
}

}  // namespace

void View_SetMapping(int view, float portX, float portY, float portWidth, float portHeight,
                     float viewX, float viewY, float viewWidth, float viewHeight, float angle,
                     int surfaceId) {
    if (!Valid(view)) return;
    SViewMouseMapping& m = g_mappings[view];
    // Replacing a mapping already in use must not count it twice.
    if (!m.inUse) ++g_inUse;
    // The record stores the view rectangle before the port, the reverse of the parameter order.
    m = {true,  viewX,     viewY,      viewWidth, viewHeight, portX,
         portY, portWidth, portHeight, angle,     surfaceId};
}

void View_ClearMapping(int view) {
    if (!Valid(view)) return;
    if (g_mappings[view].inUse) --g_inUse;
    // Only the flag is cleared, so readers must check inUse before using the numbers.
    g_mappings[view].inUse = false;
}

void View_ClearMappings() {
    for (SViewMouseMapping& m : g_mappings)
        m.inUse = false;
    g_inUse = 0;
}

const SViewMouseMapping* View_GetMapping(int view) {
    return Valid(view) ? &g_mappings[view] : nullptr;
}

int View_MappingCount() {
    return g_inUse;
}
