// Collision tests of instances against points, rectangles, ellipses, segments and other
// instances: integer boxes first, then the precise masks through an installed mask test.
#pragma once

#include <cstdint>

#include "engine/object/collision_shapes.h"   // the rectangle and the mask tests installed
#include "engine/room/contact_motion.h"       // the placing queries and contact motion built on
#include "engine/room/placing.h"              // these tests, for callers that include only this
#include "engine/variable/variable_access.h"  // the target codes

class CObjectInstance;

// The tests in use (the run's wiring installs the sprite and skeleton modules' own); each
// setter returns the previous one.
ICollisionMasks* Collision_SetMasks(ICollisionMasks* masks);
ICollisionSkeletons* Collision_SetSkeletons(ICollisionSkeletons* skeletons);

// With a skeleton whose last pose had polygons, their box becomes the instance's box, made
// precise. The first step of every instance test.
void Collision_ApplySkeletonBounds(CObjectInstance* instance);

// The instance has a mask: its mask sprite (mask index, else sprite index) exists and has
// a frame.
bool Collision_HasMask(const CObjectInstance* instance);

// The instance tests, CObjectInstance::CollisionPoint, CollisionRectangle, CollisionEllipse
// (inscribed in the rectangle, corners in any order) and CollisionLine, are defined with the
// room's collisions (collision.cpp). Each refreshes the box, rejects on it (right + 1 and
// bottom + 1 exclusive) and a destroyed instance, and only then looks at masks when precise
// is asked.
// Never true for the same instance or a destroyed one; deactivated ones are the caller's.
bool Collision_Instances(CObjectInstance* a, CObjectInstance* b, bool precise);

// The point lies in the ellipse inscribed in the integer rectangle (integer centre and
// half-axes); a zero half-axis holds no point.
bool EllipseContainsPoint(const SCollisionRect& rect, double px, double py);
