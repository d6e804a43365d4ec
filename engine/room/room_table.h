// The room table: the room definitions by index with their names, filled from the walked
// records and by the room builtins (room_add, room_duplicate, room_assign), with the instance
// and tile definitions those builtins add. Starting a room copies its definition.
#pragma once

#include <cstdint>

#include "engine/form/chunk_records.h"

// Empties the table and the room order and sets the room-level settings (the GUI layer) back
// to their defaults.
void Room_Init();
// Fills the table with copies of the walked records.
void Room_Load(const RecordList<SRoomRecord>& records);
// The header's instance id counter: a new instance takes it + 1, which becomes the counter.
// The tile id counter, Room_SetLastTileID, is in room_layers.h.
void Room_SetLastInstanceID(int32_t id);
// Compiles the placed instances' creation code when the game carries its code as text;
// true at once otherwise.
bool Room_Prepare();
// At unload: empties the table and the room order and sets the step counter back to 0.
void Room_Shutdown();

int Room_Count();
bool Room_Exists(int room);
// The definition, null for a room that does not exist.
SRoomRecord* Room_Data(int room);
// "<undefined>" for a room that does not exist.
const char* Room_GetName(int room);
// The first room with exactly this name, -1 when none.
int Room_Find(const char* name);

// A new room with the default settings, named "__newroom<index>"; not in the room order.
int Room_Add();
// A new room "__newroom<index>" holding a copy of the room's definition; -1 when missing.
int Room_Duplicate(int room);
// The target becomes a copy of the source, keeping its own name; false when either is missing.
bool Room_Assign(int target, int source);

// A new placed instance of the definition only (the running room is not touched): the next
// instance id, x and y truncated, scales 1, white and opaque, no rotation, no creation code.
// Answers the id, -1 when the room does not exist.
int32_t Room_AddInstanceDefinition(int room, double x, double y, int32_t object);
// Appends a tile definition that takes the next tile id; answers it, -1 without the room.
int32_t Room_AddTileDefinition(int room, SRoomTile tile);
void Room_ClearTileDefinitions(int room);

// Whether a background index names a background; by default the walked background records,
// until the background table installs its own check (null: back to the records).
using TBackgroundExists = bool (*)(int background);
void Room_SetBackgroundCheck(TBackgroundExists check);
bool Room_BackgroundExists(int background);

// Every instance of the current room (both lists) showing the sprite recomputes its bounding
// box when next needed: the sprite's offset, box or mask changed. Answers 0.
int Room_MarkSpriteBBoxesDirty(int sprite);
