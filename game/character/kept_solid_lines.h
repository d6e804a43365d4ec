// The answers of an instance's one-pixel probes against the solids, kept while the solids'
// family version holds: a thing at rest asks the same lines step after step, and while no
// solid is made, gone, moved, reshaped, frozen or woken for good each has the answer it had.
#pragma once

#include <cstdint>

class CObjectInstance;

// A probe's segment as the edge tests compute it: the same ends round to the same pixels.
struct SProbeLine {
    double x1, y1, x2, y2;
    bool operator==(const SProbeLine&) const = default;
};

struct SKeptLines;

// Self's kept answers against the solids (precise, self left out) under the version current
// when it is made; to be used while nothing changes in the room.
class CKeptSolidLines {
public:
    explicit CKeptSolidLines(const CObjectInstance* self);
    // Whether the line's answer is kept; it is written to *found.
    bool Find(const SProbeLine& line, bool* found) const;
    // The line's answer as the probe found it (not kept when no version is to be had).
    void Keep(const SProbeLine& line, bool found);

private:
    const CObjectInstance* self_;
    uint64_t version_;
    SKeptLines* kept_;
};
