// The signed distance from a point to one child of a library shape placed by a transform,
// with the outward normal at the nearest surface point: what particles collide by.
#pragma once

#include <box2d/box2d.h>

struct SShapeDistance {
    float distance = 0.0f;  // negative inside
    b2Vec2 normal{0.0f, 1.0f};
};

// False for a shape kind it cannot measure or a degenerate shape.
bool Physics_ShapeDistance(const b2Shape& shape, int32 child, const b2Transform& transform,
                           b2Vec2 point, SShapeDistance* out);
