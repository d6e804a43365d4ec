// The tile id counter.
#include "engine/room/room_layers.h"

namespace {
int32_t g_lastTileId = 10000000;
}  // namespace

void Room_SetLastTileID(int32_t id) {
    g_lastTileId = id;
}
int32_t Room_LastTileId() {
    return g_lastTileId;
}
int32_t Room_NextTileId() {
    // Wraps rather than overflows when a script or a save set the counter at the limit.
    g_lastTileId = static_cast<int32_t>(static_cast<uint32_t>(g_lastTileId) + 1u);
    return g_lastTileId;
}
