// The running room's tiles: adding, finding, deleting, the layer operations by depth and the
// sort that the room drawing relies on.
#include <algorithm>

#include "engine/room/room_data.h"

namespace {

int32_t g_lastTileId = 0;

// The room rectangle a tile covers; a negative scale leaves it empty.
bool TileContains(const SRoomRunTile& tile, float x, float y) {
    return x >= tile.x && x < tile.x + static_cast<float>(tile.width) * tile.xscale &&
           y >= tile.y && y < tile.y + static_cast<float>(tile.height) * tile.yscale;
}

}  // namespace

void Room_SetLastTileID(int32_t id) {
    g_lastTileId = id;
}

int32_t Room_LastTileID() {
    return g_lastTileId;
}

int CRoomData::AddTile(const SRoomRunTile& tile) {
    tiles.push_back(tile);
    tiles.back().id = ++g_lastTileId;
    cachedTile_ = static_cast<int>(tiles.size()) - 1;
    return cachedTile_;
}

int CRoomData::FindTile(int32_t id) {
    const int count = static_cast<int>(tiles.size());
    if (cachedTile_ >= 0 && cachedTile_ < count && tiles[static_cast<size_t>(cachedTile_)].id == id)
        return cachedTile_;
    for (int i = 0; i < count; ++i)
        if (tiles[static_cast<size_t>(i)].id == id) return cachedTile_ = i;
    return -1;
}

void CRoomData::DeleteTile(int index) {
    if (index < 0 || index >= static_cast<int>(tiles.size())) return;
    tiles.erase(tiles.begin() + index);
    if (tiles.empty()) tiles.shrink_to_fit();
}

void CRoomData::SetTileLayerVisible(float depth, bool visible) {
    for (SRoomRunTile& tile : tiles)
        if (tile.depth == depth) tile.visible = visible;
}

void CRoomData::ShiftTileLayer(float depth, float dx, float dy) {
    for (SRoomRunTile& tile : tiles)
        if (tile.depth == depth) {
            tile.x += dx;
            tile.y += dy;
        }
}

void CRoomData::SetTileLayerDepth(float depth, float newDepth) {
    for (SRoomRunTile& tile : tiles)
        if (tile.depth == depth) tile.depth = newDepth;
}

void CRoomData::RemoveTilesWhere(bool (*test)(const SRoomRunTile&, float, float, float),
                                 float depth, float x, float y) {
    std::erase_if(tiles, [&](const SRoomRunTile& tile) { return test(tile, depth, x, y); });
    if (tiles.empty()) tiles.shrink_to_fit();
}

void CRoomData::DeleteTileLayer(float depth) {
    RemoveTilesWhere([](const SRoomRunTile& t, float d, float, float) { return t.depth == d; },
                     depth, 0, 0);
}

void CRoomData::DeleteTileLayerAt(float depth, float x, float y) {
    RemoveTilesWhere([](const SRoomRunTile& t, float d, float px,
                        float py) { return t.depth == d && TileContains(t, px, py); },
                     depth, x, y);
}

int CRoomData::FindTileInLayer(float depth, float x, float y) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const SRoomRunTile& tile = tiles[i];
        if (tile.depth != depth || !TileContains(tile, x, y)) continue;
        const float dx = tile.x + static_cast<float>(tile.width) * tile.xscale / 2 - x;
        const float dy = tile.y + static_cast<float>(tile.height) * tile.yscale / 2 - y;
        const float distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void CRoomData::SortTiles() {
    const auto deeperFirst = [](const SRoomRunTile& a, const SRoomRunTile& b) {
        return a.depth > b.depth;
    };
    if (std::is_sorted(tiles.begin(), tiles.end(), deeperFirst)) return;
    // Stable: tiles of equal depth are drawn in the order they were added.
    std::stable_sort(tiles.begin(), tiles.end(), deeperFirst);
}
