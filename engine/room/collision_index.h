// A grid over the boxes of the current room's active instances, so that area queries test
// only the instances near the area. It answers which instances may overlap; the caller's
// exact tests and orders decide, so results never depend on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/room/collision.h"

class CObjectInstance;
struct SRoomInstanceLists;

// Every instance of the current room's active list whose box may overlap the inclusive
// area, each once, in no fixed order; valid until the next call. Null when the index does
// not serve the query (no room, a small room, an area of many cells): the caller walks.
const std::vector<CObjectInstance*>* CollisionIndex_Candidates(const SCollisionRect& area);
// The position of an instance of the active list in it, for choosing the first in room
// order among candidates.
uint32_t CollisionIndex_RoomRank(CObjectInstance* instance);
// The index's hooks in place and the index bound to the room's lists: from here on it learns
// of every change the family version follows.
void CollisionIndex_Follow(SRoomInstanceLists* room);
// Forgets everything; the next query rebuilds from the lists.
void CollisionIndex_Reset();

// The inclusive integer area of a real rectangle: every integer box that the box tests can
// accept lies within it.
SCollisionRect CollisionIndex_AreaOf(double x1, double y1, double x2, double y2);
// The same of a point, each side worked out once: the point queries are asked thousands of
// times a level.
SCollisionRect CollisionIndex_PointArea(double x, double y);
