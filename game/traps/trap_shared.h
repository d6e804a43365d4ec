// What the trap objects share: the parent's handler, the tan rubble burst of a broken trap,
// sounds at a point, and the point, side and view tests they ask in their steps.
#pragma once

#include "game/shared/runtime.h"

void Traps_Inherit(CObjectInstance* self, CObjectInstance* other);
void Traps_Destroy(CObjectInstance* self, CObjectInstance* other);
// The trap goes without debris: its own flag, or the game clearing solids itself.
bool Traps_Clean(CObjectInstance* self);
// One tan oRubble and two small ones about the centre, unless the removal is clean; answers
// whether the pieces were made.
bool Traps_TanBurst(CObjectInstance* self, CObjectInstance* other);
double Traps_Rand(CObjectInstance* self, CObjectInstance* other, double low, double high);
// playSoundAt with the sound held in the named global.
void Traps_SoundAt(CObjectInstance* self, CObjectInstance* other, gm::Name sound, double x,
                   double y);
// collision_point on bounding boxes, not skipping the caller: an instance of the object covers
// the point.
bool Traps_PointIn(CObjectInstance* self, CObjectInstance* other, double x, double y, int object);
// One of the isCollision* side tests, by script index.
bool Traps_Side(CObjectInstance* self, CObjectInstance* other, int script, double distance);
bool Traps_Seen(CObjectInstance* self, CObjectInstance* other, double margin);
// x and y rounded up to whole pixels.
void Traps_CeilPosition(CObjectInstance* self);
