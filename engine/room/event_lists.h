// The per-event object lists, the collision pairs, and the event stages of the game step
// that walk them.
#pragma once

#include <cstdint>

// Rebuilds every list and the pair list from the objects' handler searches.
void ObjectLists_Build();
// The lists of one event type from its handlers alone: not for collisions, whose objects also
// pair through their ancestors (CollisionPairs_Build).
void ObjectLists_BuildType(int type, int highestSubtype);
void CollisionPairs_Build();
// The collision pairs in build order: each unordered pair of objects one of which (through
// its ancestors) has a Collision event with the other, once.
int CollisionPairs_Count();
void CollisionPairs_Get(int position, int* first, int* second);
void ObjectLists_Free();
// The objects listed for (type, subtype), ascending; empty outside the table.
int ObjectLists_Count(int type, int subtype);
int ObjectLists_Object(int type, int subtype, int position);

// Step events of kind 0 (step), 1 (begin step) or 2 (end step).
void HandleStep(int kind);
void HandleAlarm();
// Outside room and intersect boundary against the current room's size.
void HandleOther();
void HandleCollision();
// The performers the input stages use: the event (type, subtype) for every eligible
// listed instance, with a fresh snapshot.
void ObjectLists_PerformListed(int type, int subtype);

// The asynchronous Other event of that subtype for every eligible listed instance, with a
// fresh snapshot, performed directly with the instance's object (no room-change gate); only
// the asynchronous subtypes 60..64, 67 and 69..75, other values do nothing.
void PerformAsyncEvent(int subtype);
// The network event (Other 68) for every listed instance: connection changes through the
// gated instance call, data events directly (performed even while a room change waits).
void PerformNetworkEvent(bool gated);
