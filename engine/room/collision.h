// Collision tests of instances (box first, then the precise masks through an installed
// mask test) and the placing queries and contact motion built on them.
#pragma once

#include <cstdint>

#include "engine/variable/variable_access.h"  // the target codes

class CObjectInstance;

// The per-pixel mask tests, owned by the sprite module. Without one installed a precise
// test stops at the boxes.
class ICollisionMasks {
public:
    virtual ~ICollisionMasks() = default;
    virtual bool Point(const CObjectInstance& instance, int32_t px, int32_t py) = 0;
    virtual bool Instances(const CObjectInstance& a, const CObjectInstance& b) = 0;
};
ICollisionMasks* Collision_SetMasks(ICollisionMasks* masks);  // returns the previous one

bool Collision_Point(CObjectInstance* instance, double px, double py, bool precise);
bool Collision_Instances(CObjectInstance* a, CObjectInstance* b, bool precise);

// The first live instance of the target (all, an id above 99999, or an object with its
// descendants) that collides with self moved to (floor(x), floor(y)); noone when none.
int32_t Instance_Place(CObjectInstance* self, double x, double y, int32_t target);
// As above with -1 for self and -2 for other.
bool Place_Meeting(CObjectInstance* self, CObjectInstance* other, double x, double y,
                   int32_t target);
// Self at (x, y) unrounded collides with no instance (place_free: no solid one).
bool Place_Empty(CObjectInstance* self, double x, double y);
bool Place_Free(CObjectInstance* self, double x, double y);
// One-pixel steps in the direction until the next one is blocked; maximum 0 or less is
// 1000 steps. Nothing moves when the start is blocked.
void Move_Contact(CObjectInstance* self, double direction, double maximum, bool solidOnly);
