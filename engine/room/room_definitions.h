// The room definitions the game starts rooms from, and the room order.
#pragma once

#include <cstdint>
#include <vector>

struct SRoomRecord;

// Where the room definitions and the room order come from; by default the room table and
// the loaded header's order. Tests install their own (null: back to the game data).
struct SRoomDefinitions {
    std::vector<const SRoomRecord*> rooms;  // by index, null for an empty slot
    std::vector<int32_t> order;
};
void Room_SetDefinitions(const SRoomDefinitions* definitions);

// The definition of a room index, null when none.
const SRoomRecord* Room_Definition(int room);
int Room_DefinitionCount();
// The room order.
const std::vector<int32_t>& Room_Order();
// The first and the last room of the room order (0 when the order is empty).
int Room_First();
int Room_Last();
// The room before the room's first place in the order and the one after its last place; -1
// when the room is not in the order or has no neighbour that way.
int32_t Room_Previous(int32_t room);
int32_t Room_Next(int32_t room);
