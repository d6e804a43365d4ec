// CRoomData: the running copy of a room, made from its definition, with its instance lists,
// the ids of the instances its definition created, its layers, views and tiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/instance_list.h"
#include "engine/room/room_layers.h"

class CCode;
class CRoomData;
class IBuffer;
struct SRoomRecord;

// Hooks through which the physics module follows rooms: a definition read from the game data
// (its world is made when the physics flag is set), a definition copied onto another (the
// world is copied with it), a definition about to go (its world goes first), a room filled
// from its definition (its world is a copy of the definition's, made before the placed
// instances, which get their bodies as they are made), a room about to be deleted (its world
// goes first). Null hooks are skipped.
struct SRoomPhysicsHooks {
    void (*defined)(const SRoomRecord* definition) = nullptr;
    void (*copied)(const SRoomRecord* target, const SRoomRecord* source) = nullptr;
    void (*undefined)(const SRoomRecord* definition) = nullptr;
    void (*prepared)(CRoomData* room, const SRoomRecord* definition) = nullptr;
    void (*freed)(CRoomData* room) = nullptr;
};
SRoomPhysicsHooks& Room_PhysicsHooks();

class CRoomData {
public:
    CRoomData() = default;
    ~CRoomData();
    CRoomData(const CRoomData&) = delete;
    CRoomData& operator=(const CRoomData&) = delete;

    // Every background layer moves by its speeds; once per step.
    void ScrollBackgrounds();

    // Run-time tiles. AddTile gives the copy the next tile id and returns its index.
    int AddTile(const SRunningTile& tile);
    int FindTile(int32_t id);  // -1 when none
    void DeleteTile(int index);
    void HideTileLayer(float depth) { SetTileLayerVisible(depth, false); }
    void ShowTileLayer(float depth) { SetTileLayerVisible(depth, true); }
    void ShiftTileLayer(float depth, float dx, float dy);
    void SetTileLayerDepth(float depth, float newDepth);
    void DeleteTileLayer(float depth);
    void DeleteTileLayerAt(float depth, float x, float y);
    int FindTileInLayer(float depth, float x, float y) const;
    // The tile array holds exactly this many places (0 frees it), cutting tiles beyond it.
    void SetTileCapacity(size_t capacity);
    // Deepest first, tiles of equal depth keeping their order; nothing when already so.
    void SortTiles();

    // Fills the room from its definition; with createInstances the definition's instances
    // are made (joined to their objects, in the list and the id table, no events yet) and
    // their ids kept in definition order.
    void CopyFrom(const SRoomRecord& definition, bool createInstances);
    // Backgrounds and views from the definition; its tiles too with createTiles.
    void CopyLayersFrom(const SRoomRecord& definition, bool createTiles);
    void RemoveDestroyed() { Room_RemoveDestroyed(&lists); }
    // Every instance of the list removed from the id table, unlinked, released and deleted.
    void ClearActiveList() { Room_ClearInstanceList(&lists, &lists.active); }
    void ClearDeactivatedList() { Room_ClearInstanceList(&lists, &lists.deactivated); }

    // The room's part of a saved game. Reading fills a fresh room whose instances stay out
    // of the instance table and every object list (the caller enters them); false when the
    // buffer ends early or holds a count no room can have.
    void WriteToBuffer(IBuffer* buffer) const;
    bool ReadFromBuffer(IBuffer* buffer);
    // Deletes every instance of both lists without touching the instance table: for a room
    // whose instances were never entered there (a save being read).
    void DiscardDetachedInstances();

    // A null text leaves the room without a caption.
    void SetCaption(const char* text) { caption = text ? text : ""; }
    // Steps per second.
    int32_t GetSpeed() const { return speed; }

    std::string caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0xc0c0c0;
    bool showColour = true;
    CCode* creationCode = nullptr;  // shared with the code table
    std::string creationCodeText;   // the definition's, carried into a save
    SRoomLayers layers;
    bool physicsWorld = false;
    int32_t gravityX = 0, gravityY = 0;
    float pixelsToMetres = 0.1f;
    SRoomInstanceLists lists;
    std::vector<int32_t> createdIds;
    bool clearViewBackground = false;  // with views: the window colour first
    bool clearDisplay = true;          // the window cleared before the first Pre-Draw event

private:
    void SetTileLayerVisible(float depth, bool visible);
    int cachedTile_ = -1;
};
