// The answers of an instance's shape queries against the solids and the lava, kept while the
// families' version holds and nothing marks the area a query reads: a thing at rest asks the
// same queries step after step, and while no solid or lava is made, gone, frozen or woken for
// good, nor moved or reshaped near it, each has the answer it had.
#pragma once

#include <cstdint>

#include "engine/object/collision_shapes.h"
#include "engine/room/family_version.h"

class CObjectInstance;

// A query as its caller computes it: the same figures round to the same pixels.
struct SKeptQuery {
    enum EKind : int32_t {
        kSolidLine,  // collision_line against the solids, precise, self left out
        kRectangle,  // collision_rectangle, not precise, self included
        kPoint,      // collision_point, not precise, self included (c and d unused)
    };
    EKind kind;
    int32_t object;
    double a, b, c, d;
    bool operator==(const SKeptQuery&) const = default;
    // The pixels its answer reads: an instance found lies there.
    SCollisionRect Area() const;
};

struct SKeptAnswers;

// Self's kept answers under the version current when it is made; to be used while nothing
// changes in the room.
class CKeptAnswers {
public:
    explicit CKeptAnswers(const CObjectInstance* self);
    // Whether the query's answer is kept; it is written to *found.
    bool Find(const SKeptQuery& query, bool* found);
    // The query's answer as it was found (not kept when no version is to be had).
    void Keep(const SKeptQuery& query, bool found);

private:
    const CObjectInstance* self_;
    uint64_t version_;
    SFamilyMarks marks_;
    SKeptAnswers* kept_;
    int stale_ = -1;  // the entry of the query last looked for, kept from before a mark
};

// collision_rectangle(x1, y1, x2, y2, object, false, false) and collision_point(x, y, object,
// false, false) found something, for the solids or the lava, answered as the builtins would
// (through them where they are not the engine's) and kept for the next ask.
bool Kept_MeetsRectangle(CObjectInstance* self, CObjectInstance* other, double x1, double y1,
                         double x2, double y2, int object);
bool Kept_MeetsPoint(CObjectInstance* self, CObjectInstance* other, double x, double y, int object);
