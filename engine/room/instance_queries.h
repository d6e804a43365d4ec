// Instance queries over the current room: the first instance at a point, rectangle,
// ellipse, circle or segment, counting, the n-th instance, existence, nearest and furthest,
// and distances from the bounding box.
#pragma once

#include <cstdint>

#include "engine/object/collision_shapes.h"

class CObjectInstance;

// The first live instance of the target whose test holds: its id, or noone. With notSelf
// self is skipped (and a target naming self finds noone).
int32_t Collision_FindPoint(CObjectInstance* self, double x, double y, int32_t target, bool precise,
                            bool notSelf);
int32_t Collision_FindRectangle(CObjectInstance* self, double x1, double y1, double x2, double y2,
                                int32_t target, bool precise, bool notSelf);
int32_t Collision_FindEllipse(CObjectInstance* self, double x1, double y1, double x2, double y2,
                              int32_t target, bool precise, bool notSelf);
// The ellipse test on the square around the circle.
int32_t Collision_FindCircle(CObjectInstance* self, double x, double y, double r, int32_t target,
                             bool precise, bool notSelf);
int32_t Collision_FindLine(CObjectInstance* self, double x1, double y1, double x2, double y2,
                           int32_t target, bool precise, bool notSelf);

// Precise line queries of one instance against one target, leaving the instance out, that share
// the collision index's candidates for an area holding all their lines: the edge tests of a
// place make three or four a frame each. Each answers as Collision_FindLine while nothing
// moves, is made, destroyed or changed in between.
class CNearLineQueries {
public:
    // The candidates near the area; false (and nothing kept) where the index does not serve
    // the target or the area, or more are near than are kept.
    bool Gather(CObjectInstance* self, int32_t target, const SCollisionRect& area);
    // Whether the gathered candidates serve a line within the area.
    bool Covers(const SCollisionRect& area) const;
    // Collision_FindLine(self, x1, y1, x2, y2, target, true, true) for a covered line.
    int32_t FindLine(double x1, double y1, double x2, double y2) const;

private:
    static constexpr int kKept = 32;
    bool gathered_ = false;
    bool all_ = false;
    SCollisionRect area_{};
    int count_ = 0;
    CObjectInstance* near_[kKept];
    // Each one's box sides as the tests compare them (left, top, right + 1, bottom + 1), taken
    // at the gathering; not a number where the test must look itself (a stale box, a skeleton).
    float sides_[kKept][4];
};

// Precise point queries: the first instance of the target at the point; no instance at
// all there; an instance of the target there (-1 and -2 replaced by self and other).
int32_t Instance_Position(double x, double y, int32_t target);
bool Position_Empty(double x, double y);
bool Position_Meeting(CObjectInstance* self, CObjectInstance* other, double x, double y,
                      int32_t target);

// Live instances of the target; for an object also those changed into it during the
// running stage.
int32_t F_InstanceNumber_Direct(CObjectInstance* self, CObjectInstance* other, int32_t target);
// The n-th live instance (from 0) in the target's order, noone when there is none.
int32_t Instance_Find(int32_t target, int32_t n);
// For an object also an instance activated during the running stage.
bool F_InstanceExists_Direct(CObjectInstance* self, CObjectInstance* other, int32_t target);
// By squared distance from the instance positions; noone for an instance id.
int32_t Instance_Nearest(double x, double y, int32_t target);
int32_t Instance_Furthest(double x, double y, int32_t target);

inline constexpr double kNoDistance = 1000000.0;
// From self's box to the point (0 inside).
double Distance_ToPoint(CObjectInstance* self, double x, double y);
// Between two boxes; 1,000,000 when a is missing, is b, or is destroyed or deactivated.
float Instance_BoxDistance(CObjectInstance* a, CObjectInstance* b);
// The least box distance from self to the target's instances; 1,000,000 when none.
double Distance_ToObject(CObjectInstance* self, CObjectInstance* other, int32_t target);
