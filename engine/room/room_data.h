// CRoomData: the running copy of a room, made from its definition, with its instance lists,
// the ids of the instances its definition created, its eight background layers, its eight
// views and its run-time tiles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loader/chunk_records.h"
#include "engine/object/instance_list.h"

class CCode;

inline constexpr int kRoomLayerCount = 8;
inline constexpr int kRoomViewCount = 8;

// One tile of the running room: a part of a background placed at a depth.
struct SRoomRunTile {
    float x = 0, y = 0;
    int32_t background = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float depth = 0;
    int32_t id = 0;
    float xscale = 1, yscale = 1;
    int32_t blend = 0xffffff;  // 0xBBGGRR
    float alpha = 1;
    bool visible = true;
};

// A view of the running room: the definition's fields and the surface it draws into.
struct SRoomRunView : SRoomView {
    int32_t surfaceId = -1;
};

// The tile id counter: a new tile takes the counter + 1.
void Room_SetLastTileID(int32_t id);
int32_t Room_LastTileID();

class CRoomData {
public:
    CRoomData() = default;
    ~CRoomData();
    CRoomData(const CRoomData&) = delete;
    CRoomData& operator=(const CRoomData&) = delete;

    // Fills the room from its definition: the room fields, layers and views; with
    // createInstances the definition's instances are made (joined to their objects, in the
    // list and the id table, no events yet), their ids kept in definition order, and the
    // run-time tiles made from the tile definitions with their own ids.
    void CopyFrom(const SRoomRecord& definition, bool createInstances);
    void RemoveDestroyed() { Room_RemoveDestroyed(&lists); }
    // Every layer moves by its speeds; once per step.
    void ScrollBackgrounds();

    // Run-time tiles. AddTile gives the copy the next tile id and returns its index.
    int AddTile(const SRoomRunTile& tile);
    int FindTile(int32_t id);  // -1 when none
    void DeleteTile(int index);
    void HideTileLayer(float depth) { SetTileLayerVisible(depth, false); }
    void ShowTileLayer(float depth) { SetTileLayerVisible(depth, true); }
    void ShiftTileLayer(float depth, float dx, float dy);
    void SetTileLayerDepth(float depth, float newDepth);
    void DeleteTileLayer(float depth);
    void DeleteTileLayerAt(float depth, float x, float y);
    int FindTileInLayer(float depth, float x, float y) const;
    // Deepest first, tiles of equal depth keeping their order; nothing when already so.
    void SortTiles();

    std::string caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0xc0c0c0;
    bool showColour = true;
    CCode* creationCode = nullptr;  // shared with the code table
    bool viewsEnabled = false;
    bool clearViewBackground = false;  // clear with the window colour before the views
    bool clearDisplay = true;          // clear the window before the first Pre-Draw event
    std::array<SRoomBackgroundLayer, kRoomLayerCount> layers;
    std::array<SRoomRunView, kRoomViewCount> views;
    std::vector<SRoomRunTile> tiles;
    SRoomInstanceLists lists;
    std::vector<int32_t> createdIds;

private:
    void SetTileLayerVisible(float depth, bool visible);
    void RemoveTilesWhere(bool (*test)(const SRoomRunTile&, float, float, float), float depth,
                          float x, float y);
    int cachedTile_ = -1;
};
