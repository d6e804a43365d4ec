// Placing queries: self moved to a place for the test and back, against the target's
// instances (instance_place, place_meeting) or the whole active list (place_free,
// place_empty), and the freedom test the motion planners use.
#pragma once

#include <cstdint>

class CObjectInstance;

// The first live instance of the target (all, an id above 99999, or an object with its
// descendants) that collides with self moved to (floor(x), floor(y)); noone when none.
int32_t Instance_Place(CObjectInstance* self, double x, double y, int32_t target);
// As above with -1 for self and -2 for other.
bool Place_Meeting(CObjectInstance* self, CObjectInstance* other, double x, double y,
                   int32_t target);
// Self at (x, y) unrounded collides with no instance of the active list (place_free: no
// solid one). Instances deactivated during the running stage are still in that list.
bool Place_Empty(CObjectInstance* self, double x, double y);
bool Place_Free(CObjectInstance* self, double x, double y);
// The planners' test: for all, place_empty with the all flag and place_free without; for
// any other target, instance_place finds nothing (at the floored place, flag unused).
bool Place_IsFree(CObjectInstance* self, double x, double y, int32_t target, bool all);
