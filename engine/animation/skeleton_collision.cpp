// The collision tests of a posed skeleton's bounding polygons: a point, a segment, a rectangle's
// diagonal and sides, another skeleton's edges, a sprite's mask pixels and an ellipse's pixels.
#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton_animation.h"
#include "engine/code/value_rules.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/sprite/sprite.h"

namespace {

// The posed box as whole pixels, each side truncated after adding a half.
void PixelBox(const skel::SkeletonBounds& b, int32_t box[4]) {
    // Adding the half before the cast makes a side go to the nearest pixel, so a minX of 12.7
    // becomes 13.2 and then 13. The box only limits which pixels the callers visit; the polygons
    // decide the hit.
    box[0] = Real_ToInt32(static_cast<double>(b.minX) + 0.5);
    box[1] = Real_ToInt32(static_cast<double>(b.minY) + 0.5);
    box[2] = Real_ToInt32(static_cast<double>(b.maxX) + 0.5);
    box[3] = Real_ToInt32(static_cast<double>(b.maxY) + 0.5);
}

}  // namespace

// Each test here poses the state for the given place first, since the polygons in bounds_ belong
// to the last pose. With a null instance no Animation Update event runs, so the state cannot be
// released in between and the result of Update needs no check. The state stays posed at this place
// afterwards.
bool CSkeletonAnimationState::PointCollision(const SSkeletonPlace& at, float px, float py) {
    Update(at, nullptr);
    return bounds_->ContainsPoint(px, py);
}

bool CSkeletonAnimationState::LineCollision(const SSkeletonPlace& at, float x1, float y1, float x2,
                                            float y2) {
    Update(at, nullptr);
    return bounds_->IntersectsSegment(x1, y1, x2, y2);
}

bool CSkeletonAnimationState::RectangleCollision(const SSkeletonPlace& at, float x1, float y1,
                                                 float x2, float y2) {
    Update(at, nullptr);
    const skel::SkeletonBounds& b = *bounds_;
    // The diagonal runs from (x1, y1) to (x2, y2) and can meet a polygon lying inside the
    // rectangle that none of the four sides touches. The tests stop at the first hit.
    return b.IntersectsSegment(x1, y1, x2, y2) || b.IntersectsSegment(x1, y1, x2, y1) ||
           b.IntersectsSegment(x2, y1, x2, y2) || b.IntersectsSegment(x2, y2, x1, y2) ||
           b.IntersectsSegment(x1, y2, x1, y1);
}

// Takes the edges of the other skeleton's polygons one by one and tests them as segments against
// this skeleton's polygons. Both states have to be posed before the loop, because it reads both
// sets of bounds.
bool CSkeletonAnimationState::SkeletonCollision(const SSkeletonPlace& at,
                                                CSkeletonAnimationState& other,
                                                const SSkeletonPlace& otherAt) {
    Update(at, nullptr);
    other.Update(otherAt, nullptr);
    for (const std::vector<float>& polygon : other.bounds_->polygons) {
        const size_t n = polygon.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            // Points are stored as x, y pairs, and the modulo closes the polygon: with four
            // points, the edge from point 3 goes back to point 0.
            const size_t j = (i + 1) % n;
            if (bounds_->IntersectsSegment(polygon[2 * i], polygon[2 * i + 1], polygon[2 * j],
                                           polygon[2 * j + 1]))
                return true;
        }
    }
    return false;
}

// Walks the pixels shared by the skeleton's box and the sprite's box, turns each back into a pixel
// of the unrotated, unscaled sprite frame, and reports a hit when that pixel is solid and also
// lies in a polygon.
bool CSkeletonAnimationState::SpriteCollision(const SSkeletonPlace& at, const CSprite& sprite,
                                              const int32_t otherBox[4],
                                              const SSkeletonPlace& spriteAt) {
    Update(at, nullptr);
    if (sprite.frameCount <= 0) return false;
    int mask = 0;
    const bool masked = sprite.MaskCount() > 0;
    if (masked) {
        // The remainder keeps the sign of the frame, so a negative one is moved back into range:
        // frame -1 with 4 masks gives -1, then mask 3.
        mask = spriteAt.frame % sprite.MaskCount();
        if (mask < 0) mask += sprite.MaskCount();
    }
    int32_t box[4];
    PixelBox(*bounds_, box);
    // Boxes that do not overlap give left > right or top > bottom, and the loops then run no step.
    const int32_t left = std::max(box[0], otherBox[0]), right = std::min(box[2], otherBox[2]);
    const int32_t top = std::max(box[1], otherBox[1]), bottom = std::min(box[3], otherBox[3]);
    const float theta = static_cast<float>(-spriteAt.angle * 0.017453292f);
    const float s = std::sin(theta), c = std::cos(theta);
    for (int32_t py = top; py <= bottom; ++py)
        for (int32_t px = left; px <= right; ++px) {
            const float dx = static_cast<float>(px) - spriteAt.x;
            const float dy = static_cast<float>(py) - spriteAt.y;
            // This is the inverse of placing the sprite: undo the rotation about its position,
            // then the scale, then add the origin. At 90 degrees s is -1 and c about 0, so a pixel
            // 5 above the position lands about 5 to the right of the origin at scale 1.
            const int32_t u = Real_ToInt32((s * dy + c * dx) / spriteAt.xscale + sprite.xorigin);
            const int32_t v = Real_ToInt32((c * dy - s * dx) / spriteAt.yscale + sprite.yorigin);
            // Has to come before the mask lookup, which uses u and v as a row-by-row index. A
            // sprite without masks counts as solid over its whole frame.
            if (u < 0 || v < 0 || u >= sprite.width || v >= sprite.height) continue;
            if (masked && !sprite.Mask(mask)[static_cast<size_t>(v) * sprite.width + u]) continue;
            if (bounds_->ContainsPoint(static_cast<float>(px), static_cast<float>(py))) return true;
        }
    return false;
}

bool CSkeletonAnimationState::EllipseCollision(const SSkeletonPlace& at, const int32_t rect[4]) {
    // The sums are done in 64 bits so that l + r or r - l cannot overflow for extreme coordinates.
    // A rectangle {10, 20, 30, 30} gives centre (20, 25) and radii 10 and 5.
    const int64_t l = rect[0], t = rect[1], r = rect[2], b = rect[3];
    const int64_t cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    Update(at, nullptr);
    if (rx == 0 || ry == 0) return false;  // an ellipse without area holds no pixel
    const skel::SkeletonBounds& bounds = *bounds_;
    int32_t box[4];
    PixelBox(bounds, box);
    const int64_t left = std::max<int64_t>(box[0], l), right = std::min<int64_t>(box[2], r);
    const int64_t top = std::max<int64_t>(box[1], t), bottom = std::min<int64_t>(box[3], b);
    // The skeleton's position measured from the corner of its posed box, which serves as an origin
    // within a box of w by h: position 100 with minX 80 and maxX 140 gives ox 20 and w 60.
    const double ox = static_cast<double>(skeleton_->x) - bounds.minX;
    const double oy = static_cast<double>(skeleton_->y) - bounds.minY;
    const double w = static_cast<double>(bounds.maxX) - bounds.minX;
    const double h = static_cast<double>(bounds.maxY) - bounds.minY;
    const bool plain = at.xscale == 1 && at.yscale == 1 && std::fabs(at.angle) < 0.0001f;
    const float theta = static_cast<float>(-at.angle * 3.14159265358979323846 / 180.0);
    const double s = std::sin(theta), c = std::cos(theta);
    for (int64_t py = top; py <= bottom; ++py)
        for (int64_t px = left; px <= right; ++px) {
            const double ex = static_cast<double>(px - cx) / static_cast<double>(rx);
            const double ey = static_cast<double>(py - cy) / static_cast<double>(ry);
            // The rim belongs to the ellipse: with centre (20, 25) and radii 10 and 5, pixel (30,
            // 25) gives exactly 1 and stays, while (30, 26) gives 1.04 and is skipped.
            if (ex * ex + ey * ey > 1) continue;
            double u, v;
            if (plain) {
                u = static_cast<double>(px) - Real_ToInt32(at.x - ox - 0.5);
                v = static_cast<double>(py) - Real_ToInt32(at.y - oy - 0.5);
            } else {
                const double dx = static_cast<double>(px) - at.x,
                             dy = static_cast<double>(py) - at.y;
                u = std::floor((c * dx + s * dy) / at.xscale + ox);
                v = std::floor((c * dy - s * dx) / at.yscale + oy);
            }
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            if (bounds.ContainsPoint(static_cast<float>(px), static_cast<float>(py))) return true;
        }
    return false;
}
