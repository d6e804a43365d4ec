// Held circles over a cover of one colour, compared with the last ones drawn.
#include "engine/graphics/device/soft_held_fans.h"

#include <cstring>

namespace gfx::soft {

namespace {

// Compares bytes, not float values: 0.0 and -0.0 count as different, which costs a redraw but
// never keeps wrong pixels.
bool SameVertices(const RasterVertex* a, const RasterVertex* b, size_t count) {
    return std::memcmp(a, b, count * sizeof(RasterVertex)) == 0;
}

}  // namespace

bool SameDrawing(const RasterState& a, const RasterState& b) {
    RasterState same = a;
    // The target's address is taken from b, so the same drawing into other rows still counts as
    // equal.
    same.colour = b.colour;
    // An untextured state keeps the sampling of the last textured one, which it does not read.
    if (!a.textured && !b.textured) {
        same.texture = b.texture;
        same.addressU = b.addressU, same.addressV = b.addressV;
        same.linearMag = b.linearMag, same.linearMin = b.linearMin;
        same.modulate = b.modulate;
    }
    return same == b;
}

void HeldFans::Add(const RasterState& state, const RasterVertex& centre, const RasterVertex* ring,
                   int n) {
    // The size is read before the centre goes in, so `first` is the centre's index: after one fan
    // with a ring of 25, the next starts at 26.
    fans_.push_back({state, n, vertices_.size()});
    vertices_.push_back(centre);
    vertices_.insert(vertices_.end(), ring, ring + n);
}

void HeldFans::MoveTo(HeldFans& other) {
    fans_.swap(other.fans_);
    vertices_.swap(other.vertices_);
    Clear();
}

bool HeldFans::SameAs(const HeldFans& other) const {
    if (fans_.size() != other.fans_.size() || vertices_.size() != other.vertices_.size())
        return false;
    for (size_t k = 0; k < fans_.size(); ++k)
        if (fans_[k].n != other.fans_[k].n || !SameDrawing(fans_[k].state, other.fans_[k].state))
            return false;
    // Every fan takes n + 1 vertices in order, so equal counts already make each `first` equal.
    return SameVertices(vertices_.data(), other.vertices_.data(), vertices_.size());
}

bool HeldFans::Holds(size_t k, const RasterVertex& centre, const RasterVertex* ring, int n) const {
    // An index past the end is simply no match. The state is not compared here.
    if (k >= fans_.size() || fans_[k].n != n) return false;
    const RasterVertex* at = vertices_.data() + fans_[k].first;
    return SameVertices(at, &centre, 1) && SameVertices(at + 1, ring, static_cast<size_t>(n));
}

void HeldFans::Draw(Rasteriser& raster) const {
    for (const SFan& fan : fans_) {
        const RasterVertex* at = vertices_.data() + fan.first;
        // Prepare keeps a pointer to this state, so the rasteriser needs another Prepare before
        // drawing once these fans are cleared.
        raster.Prepare(fan.state);
        raster.ConvexFan(at[0], at + 1, fan.n);
    }
}

bool SLastCover::Repeats(const RasterState& coverState, const RasterVertex& coverTopLeft,
                         const RasterVertex& coverBottomRight, const HeldFans& over) const {
    // Neither `target` nor `rows` is looked at; whether the old pixels still stand is for the
    // caller to check.
    return SameDrawing(state, coverState) && SameVertices(&topLeft, &coverTopLeft, 1) &&
           SameVertices(&bottomRight, &coverBottomRight, 1) && fans.SameAs(over);
}

}  // namespace gfx::soft
