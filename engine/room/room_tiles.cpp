// The running room's tiles: adding, finding, deleting, the layer operations by depth and the
// sort that the room drawing relies on.
#include <algorithm>
#include <limits>

#include "engine/room/room_data.h"

namespace {

// The room rectangle a tile covers, in doubles from its stored floats (a float sum would round
// a far edge onto the point or past it); a negative scale leaves it empty.
bool TileContains(const SRunningTile& tile, float x, float y) {
    const double right = double(tile.x) + double(tile.width) * double(tile.xscale);
    const double bottom = double(tile.y) + double(tile.height) * double(tile.yscale);
    return x >= tile.x && x < right && y >= tile.y && y < bottom;
}

// Tiles come ten at a time, so a level's worth of tile_add calls reallocates seldom.
constexpr size_t kTileCapacityStep = 10;

// Removes the matching tiles, keeping the others in order; an empty result frees the array.
template <class Match>
void RemoveTiles(std::vector<SRunningTile>& tiles, Match&& match) {
    std::erase_if(tiles, match);
    if (tiles.empty()) tiles.shrink_to_fit();
}

}  // namespace

int CRoomData::AddTile(const SRunningTile& tile) {
    if (layers.tiles.size() == layers.tiles.capacity())
        layers.tiles.reserve(layers.tiles.size() + kTileCapacityStep);
    layers.tiles.push_back(tile);
    layers.tiles.back().id = Room_NextTileId();
    cachedTile_ = static_cast<int>(layers.tiles.size()) - 1;
    return cachedTile_;
}

int CRoomData::FindTile(int32_t id) {
    const std::vector<SRunningTile>& tiles = layers.tiles;
    const int count = static_cast<int>(tiles.size());
    if (cachedTile_ >= 0 && cachedTile_ < count && tiles[static_cast<size_t>(cachedTile_)].id == id)
        return cachedTile_;
    for (int i = 0; i < count; ++i)
        if (tiles[static_cast<size_t>(i)].id == id) return cachedTile_ = i;
    return -1;
}

void CRoomData::DeleteTile(int index) {
    if (index < 0 || index >= static_cast<int>(layers.tiles.size())) return;
    layers.tiles.erase(layers.tiles.begin() + index);
    if (layers.tiles.empty()) layers.tiles.shrink_to_fit();
}

void CRoomData::SetTileCapacity(size_t capacity) {
    std::vector<SRunningTile>& tiles = layers.tiles;
    if (capacity < tiles.size()) tiles.resize(capacity);
    std::vector<SRunningTile> resized;
    resized.reserve(capacity);
    resized.assign(tiles.begin(), tiles.end());
    tiles.swap(resized);
}

void CRoomData::SetTileLayerVisible(float depth, bool visible) {
    for (SRunningTile& tile : layers.tiles)
        if (tile.depth == depth) tile.visible = visible;
}

void CRoomData::ShiftTileLayer(float depth, float dx, float dy) {
    for (SRunningTile& tile : layers.tiles)
        if (tile.depth == depth) {
            tile.x += dx;
            tile.y += dy;
        }
}

void CRoomData::SetTileLayerDepth(float depth, float newDepth) {
    for (SRunningTile& tile : layers.tiles)
        if (tile.depth == depth) tile.depth = newDepth;
}

void CRoomData::DeleteTileLayer(float depth) {
    RemoveTiles(layers.tiles, [&](const SRunningTile& t) { return t.depth == depth; });
}

void CRoomData::DeleteTileLayerAt(float depth, float x, float y) {
    RemoveTiles(layers.tiles,
                [&](const SRunningTile& t) { return t.depth == depth && TileContains(t, x, y); });
}

int CRoomData::FindTileInLayer(float depth, float x, float y) const {
    // Only a distance below the largest float counts: an overflowing one finds no tile.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < layers.tiles.size(); ++i) {
        const SRunningTile& tile = layers.tiles[i];
        if (tile.depth != depth || !TileContains(tile, x, y)) continue;
        const float dx = tile.x + static_cast<float>(tile.width) * tile.xscale / 2 - x;
        const float dy = tile.y + static_cast<float>(tile.height) * tile.yscale / 2 - y;
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {  // a later tile must be strictly nearer
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void CRoomData::SortTiles() {
    const auto deeperFirst = [](const SRunningTile& a, const SRunningTile& b) {
        return a.depth > b.depth;
    };
    std::vector<SRunningTile>& tiles = layers.tiles;
    if (std::is_sorted(tiles.begin(), tiles.end(), deeperFirst)) return;
    // Each tile moves forward only while it is deeper than the one before it, so tiles of
    // equal depth keep the order they were added in, and a tile whose depth compares with
    // nothing (not a number) holds back the tiles behind it.
    for (size_t i = 1; i < tiles.size(); ++i) {
        const SRunningTile moving = tiles[i];
        size_t at = i;
        for (; at > 0 && deeperFirst(moving, tiles[at - 1]); --at)
            tiles[at] = tiles[at - 1];
        tiles[at] = moving;
    }
}
