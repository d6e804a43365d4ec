// Circles drawn over a picture's cover of one colour, held with the cover, and the last such
// picture drawn: a dark level's light map is the same black cover and the same circles in view
// frame after frame, and rows that hold what they drew need no drawing again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/device/soft_raster.h"

namespace gfx::soft {

class SoftSurface;

// Whether two states draw the same pixels into rows holding the same pixels, wherever the rows
// lie.
bool SameDrawing(const RasterState& a, const RasterState& b);

// Fans of one colour, each with its state and its centre and ring as Rasteriser::ConvexFan takes
// them.
class HeldFans {
public:
    void Add(const RasterState& state, const RasterVertex& centre, const RasterVertex* ring, int n);
    bool Empty() const { return fans_.empty(); }
    size_t Size() const { return fans_.size(); }
    void Clear() {
        fans_.clear();
        vertices_.clear();
    }
    // These fans handed to `other`, and `other`'s storage kept here, emptied.
    void MoveTo(HeldFans& other);
    bool SameAs(const HeldFans& other) const;
    // Whether fan k is this centre and ring, vertex for vertex.
    bool Holds(size_t k, const RasterVertex& centre, const RasterVertex* ring, int n) const;
    void Draw(Rasteriser& raster) const;

private:
    struct SFan {
        RasterState state;
        int n;
        size_t first;  // its centre's place in vertices_
    };
    std::vector<SFan> fans_;
    std::vector<RasterVertex> vertices_;
};

// The last cover of one colour drawn with fans over it, and the stamp of the rows it left
// (SoftSurface::RowsStamp).
struct SLastCover {
    SoftSurface* target = nullptr;  // none when null
    uint64_t rows = 0;
    RasterState state;
    RasterVertex topLeft, bottomRight;
    HeldFans fans;
    // Whether this cover and fans are what `state` from topLeft to bottomRight and `over` draw.
    bool Repeats(const RasterState& state, const RasterVertex& topLeft,
                 const RasterVertex& bottomRight, const HeldFans& over) const;
};

}  // namespace gfx::soft
