// The instance being drawn.
#include "engine/object/draw_instance.h"

namespace {
// Keeps one process-wide pointer, null at start, that the setter overwrites and the getter
// returns.
CObjectInstance* g_drawInstance = nullptr;
}  // namespace

void Instance_SetDrawInstance(CObjectInstance* instance) {
    g_drawInstance = instance;
}

CObjectInstance* Instance_DrawInstance() {
    return g_drawInstance;
}
