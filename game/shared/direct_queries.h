// The queries the steps ask most, made as their builtins make them without a call through the
// builtin table: under the builtin's profiler marker and as the current builtin, the numbers
// passed as they are. A name not bound to a builtin takes the table's call.
#pragma once

#include "game/shared/runtime.h"

namespace gm {

// collision_point(x, y, object, precise, notSelf) != noone.
bool MeetsPoint(CObjectInstance* self, CObjectInstance* other, double x, double y, int object,
                bool precise, bool notSelf);

// The steps' imprecise test of a point against an object: false without asking where no
// instance of the object's family is listed (solids, which every room has, are asked at once).
bool PointIn(CObjectInstance* self, CObjectInstance* other, double x, double y, int object);

// collision_rectangle(x1, y1, x2, y2, target, true, true): the first precise overlap, leaving
// self out, with the target read from the value as the builtin reads it.
Value PreciseRectangle(CObjectInstance* self, CObjectInstance* other, double x1, double y1,
                       double x2, double y2, const Value& target);

// instance_nearest(x, y, object).
Value Nearest(CObjectInstance* self, CObjectInstance* other, double x, double y, int object);

}  // namespace gm
