// The views drawn in the last frame as the mouse mapping reads them: 32 records numbered
// like the room's views.
#pragma once

inline constexpr int kViewMappingCount = 32;

struct SViewMouseMapping {
    bool inUse = false;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    float portX = 0, portY = 0, portWidth = 0, portHeight = 0;
    float angle = 0;
    int surfaceId = -1;
};

void View_SetMapping(int view, float portX, float portY, float portWidth, float portHeight,
                     float viewX, float viewY, float viewWidth, float viewHeight, float angle,
                     int surfaceId);
void View_ClearMapping(int view);
void View_ClearMappings();
// Null for a view outside 0..31.
const SViewMouseMapping* View_GetMapping(int view);
int View_MappingCount();
