// Collision tests of instances (box first, then the precise masks through an installed
// mask test) and the placing queries and contact motion built on them.
#pragma once

#include <cstdint>

#include "engine/variable/variable_access.h"  // the target codes

class CObjectInstance;

struct SCollisionRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

// The per-pixel mask tests, owned by the sprite module. Without one installed a precise
// test stops at the boxes.
class ICollisionMasks {
public:
    virtual ~ICollisionMasks() = default;
    // Each test places the instance's mask sprite as the instance does: its frame, its
    // refreshed box, its position rounded to nearest, its scales and angle.
    virtual bool Point(const CObjectInstance& instance, int32_t px, int32_t py) = 0;
    // Inclusive integer rectangle, corners ordered.
    virtual bool Rectangle(const CObjectInstance& instance, const SCollisionRect& rect) = 0;
    // The ellipse inscribed in the rectangle.
    virtual bool Ellipse(const CObjectInstance& instance, const SCollisionRect& rect) = 0;
    // A segment with x1 <= x2, already clipped to the instance's box.
    virtual bool Line(const CObjectInstance& instance, int32_t x1, int32_t y1, int32_t x2,
                      int32_t y2) = 0;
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
