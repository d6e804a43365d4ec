// The graphics layer's table of calls upward, filled by the run's wiring.
#include "engine/graphics/graphics_hooks.h"

#include "engine/support/load_save_paths.h"

SGraphicsHooks& Graphics_Hooks() {
    static SGraphicsHooks hooks;
    return hooks;
}

std::optional<std::string> Graphics_SavePath(const char* name) {
    std::string path = LoadSave_MakeSavePath(name);
    if (path.empty()) return std::nullopt;
    return path;
}

void Graphics_RoomSize(int* width, int* height) {
    const SGraphicsHooks& hooks = Graphics_Hooks();
    if (!hooks.roomSize || !hooks.roomSize(width, height)) *width = *height = 0;
}
