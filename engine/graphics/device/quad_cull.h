// Whether a quad about to be batched would set no pixel of the device's target, so that its
// vertices need not be written, logged or fetched at all.
#pragma once

// True when all four corners (xs, ys at depth z, before the world-view-projection) land beyond
// one side of the target's clip rectangle by more than the device's one-pixel margin, with room
// for rounding to spare: the device would drop both triangles untouched. False whenever that
// cannot be told cheaply (render states pending, a projection with depth in w, wireframe).
bool GR_D3D_QuadOffTarget(const float xs[4], const float ys[4], float z);
// The same answer for the quad of corners (x0, y0), (x1, y0), (x1, y1), (x0, y1), an unturned
// one's bounds taken without the corner walk.
bool GR_D3D_BoxOffTarget(float x0, float y0, float x1, float y1, float z);
// The device's mapping may have changed (called by each flush of the batch, which every change
// of transform, viewport, target or render state comes after, and where a freed surface's
// target is left without one).
void GR_D3D_QuadCullStale();
