// The point test the steps ask most: collision_point, made as the builtin makes it without a
// call through the builtin table.
#pragma once

#include "game/shared/runtime.h"

namespace gm {

// collision_point(x, y, object, precise, notSelf) != noone, under the builtin's profiler marker
// and as the current builtin; a name not bound to a builtin takes the table's call.
bool MeetsPoint(CObjectInstance* self, CObjectInstance* other, double x, double y, int object,
                bool precise, bool notSelf);

// The steps' imprecise test of a point against an object: false without asking where no
// instance of the object's family is listed (solids, which every room has, are asked at once).
bool PointIn(CObjectInstance* self, CObjectInstance* other, double x, double y, int object);

}  // namespace gm
