// Collision tests of instances against points, rectangles, ellipses, segments and other
// instances: integer boxes first, then the precise masks through an installed mask test.
#pragma once

#include <cstdint>

#include "engine/room/contact_motion.h"       // the placing queries and contact motion built on
#include "engine/room/placing.h"              // these tests, for callers that include only this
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

// The bounding-polygon tests of instances with a skeleton (owned by the skeletal sprites). Each
// poses the instance's skeleton at the instance's frame, position, scales and angle.
class ICollisionSkeletons {
public:
    virtual ~ICollisionSkeletons() = default;
    // The inclusive box of the posed polygons; false when the last pose had none.
    virtual bool Bounds(CObjectInstance& instance, SCollisionRect* box) = 0;
    virtual bool Point(CObjectInstance& instance, double px, double py) = 0;
    virtual bool Rectangle(CObjectInstance& instance, double x1, double y1, double x2,
                           double y2) = 0;
    virtual bool Ellipse(CObjectInstance& instance, const SCollisionRect& rect) = 0;
    virtual bool Line(CObjectInstance& instance, double x1, double y1, double x2, double y2) = 0;
    // The instance's polygons against the other's (when it has a skeleton) or its sprite mask.
    virtual bool Instances(CObjectInstance& instance, CObjectInstance& other) = 0;
};
ICollisionSkeletons* Collision_SetSkeletons(ICollisionSkeletons* skeletons);

// With a skeleton whose last pose had polygons, their box becomes the instance's box, made
// precise. The first step of every instance test.
void Collision_ApplySkeletonBounds(CObjectInstance* instance);

// The instance has a mask: its mask sprite (mask index, else sprite index) exists and has
// a frame.
bool Collision_HasMask(const CObjectInstance* instance);

// Each test refreshes the box, rejects on it (right + 1 and bottom + 1 exclusive) and a
// destroyed instance, and only then looks at masks when precise is asked.
bool Collision_Point(CObjectInstance* instance, double px, double py, bool precise);
bool Collision_Rectangle(CObjectInstance* instance, double x1, double y1, double x2, double y2,
                         bool precise);
// The ellipse inscribed in the rectangle (corners in any order).
bool Collision_Ellipse(CObjectInstance* instance, double x1, double y1, double x2, double y2,
                       bool precise);
bool Collision_Line(CObjectInstance* instance, double x1, double y1, double x2, double y2,
                    bool precise);
// Never true for the same instance or a destroyed one; deactivated ones are the caller's.
bool Collision_Instances(CObjectInstance* a, CObjectInstance* b, bool precise);

// The point lies in the ellipse inscribed in the integer rectangle (integer centre and
// half-axes); a zero half-axis holds no point.
bool EllipseContainsPoint(const SCollisionRect& rect, double px, double py);
