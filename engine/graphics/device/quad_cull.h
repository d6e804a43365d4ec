// Whether a quad about to be batched would set no pixel of the device's target, so that its
// vertices need not be written, logged or fetched at all.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/graphics/device/render_state_cache.h"

// True when all four corners (xs, ys at depth z, before the world-view-projection) land beyond
// one side of the target's clip rectangle by more than the device's one-pixel margin, with room
// for rounding to spare: the device would drop both triangles untouched. False whenever that
// cannot be told cheaply (render states pending, a projection with depth in w, wireframe).
bool GR_D3D_QuadOffTarget(const float xs[4], const float ys[4], float z);
// The same answer for the quad of corners (x0, y0), (x1, y0), (x1, y1), (x0, y1), an unturned
// one's bounds taken without the corner walk.
inline bool GR_D3D_BoxOffTarget(float x0, float y0, float x1, float y1, float z);
// The device's mapping may have changed (called by each flush of the batch, which every change
// of transform, viewport, target or render state comes after, and where a freed surface's
// target is left without one).
void GR_D3D_QuadCullStale();

// An unturned view's sides in room units at depth z (see quad_cull.cpp), kept where the box test
// reads them without a call: a room walk asks it for every sprite it meets.
struct SQuadCullSides {
    bool ready = false;  // read from the device's mapping as it stands, for depth z
    float z = 0;
    double lowX = 0, highX = 0, lowY = 0, highY = 0;
    // The same sides as floats that a float lies beyond just where it lies beyond the sides
    // above: the least float not below each low side, the greatest not above each high one.
    float lowXf = 0, highXf = 0, lowYf = 0, highYf = 0;
};
extern SQuadCullSides g_quadCullSides;
// Corners this near the origin may be taken by the sides.
constexpr float kQuadCullReach = 16384.0f;

// GR_D3D_BoxOffTarget where the sides are not ready for z: reads the mapping first.
bool GR_D3D_BoxOffTargetRead(float x0, float y0, float x1, float y1, float z);

// The four corners of the box, which take two values on each axis, against the sides.
inline bool GR_D3D_BoxOffSides(const SQuadCullSides& s, float x0, float y0, float x1, float y1) {
    // Not a number fails this too.
    if (!(std::fabs(x0) <= kQuadCullReach && std::fabs(x1) <= kQuadCullReach &&
          std::fabs(y0) <= kQuadCullReach && std::fabs(y1) <= kQuadCullReach))
        return false;
    return double(std::max(x0, x1)) < s.lowX || double(std::min(x0, x1)) > s.highX ||
           double(std::max(y0, y1)) < s.lowY || double(std::min(y0, y1)) > s.highY;
}

inline bool GR_D3D_BoxOffTarget(float x0, float y0, float x1, float y1, float z) {
    const SQuadCullSides& s = g_quadCullSides;
    // Pending render states are applied when the quad joins the batch, after this test.
    if (!s.ready || z != s.z || RenderStateCache().Dirty())
        return GR_D3D_BoxOffTargetRead(x0, y0, x1, y1, z);
    return GR_D3D_BoxOffSides(s, x0, y0, x1, y1);
}
