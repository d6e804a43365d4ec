// The shape tests an instance's collisions ask of the modules that own its masks: the sprite
// module's per-pixel masks and the skeletal sprites' bounding polygons. The room's collision
// tests call them through the ones the run's wiring installs.
#pragma once

#include <cstdint>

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
