// Collision masks of a sprite (from frame alpha, from shapes) and the pixel collision tests
// against another placed sprite, a point, a rectangle, an ellipse and a line.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/profile_markers.h"
#include "engine/sprite/sprite.h"

namespace {

// Pi as single precision holds it. SRotation needs this value, not the closer double, to arrive at
// its single-precision angle.
constexpr double kPiSingle = 3.1415927410125732;
// In degrees. PointCollision and AnyMapped treat a smaller angle as upright, while
// PreciseCollision compares its angles with exactly 0.
constexpr float kNoRotation = 0.0001f;

// Sine and cosine of the inverse rotation, each held in single precision.
struct SRotation {
    // The angle is negated, so applying s and c to a room offset undoes the sprite's turn. At 90
    // degrees s is -1 and c about 0: a room pixel 10 above the origin, offset (0, -10), maps to
    // about 10 right of the origin in the frame.
    float s = 0, c = 1;
    explicit SRotation(float degrees) {
        const auto theta = static_cast<float>(-static_cast<long double>(degrees) *
                                              static_cast<long double>(kPiSingle) / 180.0L);
        s = static_cast<float>(std::sin(static_cast<double>(theta)));
        c = static_cast<float>(std::cos(static_cast<double>(theta)));
    }
};

// The frame position of a room offset (dx, dy) through the rotation, before any rounding.
double RotatedU(const SRotation& r, double dx, double dy, float xscale, int xorigin) {
    // Rotation is undone first, then the scale, and the origin is added last; another order would
    // give wrong positions for any sprite both turned and stretched. A scale of 0 gives an
    // infinity or NaN here, which FloorSingle turns into a position outside the frame.
    return (dy * r.s + dx * r.c) / xscale + static_cast<float>(xorigin);
}
double RotatedV(const SRotation& r, double dx, double dy, float yscale, int yorigin) {
    return (dy * r.c - dx * r.s) / yscale + static_cast<float>(yorigin);
}

// Floor after rounding to single precision; values far outside any frame give a large int.
int FloorSingle(double value) {
    // Narrowing to float comes before the floor, so 2.99999999 becomes 3 and not 2.
    const double f = std::floor(static_cast<double>(static_cast<float>(value)));
    // Written as a negated comparison so that NaN is caught too. The limits returned here fail the
    // range test in MaskSolid, and the cast below sees only values an int can hold.
    if (!(f > -1e9)) return std::numeric_limits<int>::min();
    if (f > 1e9) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

// Rounds toward zero, unlike FloorSingle: -0.25 gives 0 here, still inside the frame, where
// FloorSingle gives -1 and so a miss. PreciseCollision uses this one, the other tests use
// FloorSingle, and swapping them would move hits at the left and top edges.
int Truncated(double value) {
    const double t = std::trunc(value);
    if (!(t > -1e9)) return std::numeric_limits<int>::min();
    if (t > 1e9) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

// All four edges are inclusive. Boxes that do not meet give a left above right or a top above
// bottom, such as 0..10 with 20..30 giving 20..10, and the pixel loops then run no turns.
SSpriteRect Overlap(const SSpriteRect& a, const SSpriteRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Squared normalised distance along one axis. A half-axis of 0 shuts out every offset but
// its centre line, which no bound of the other axis can then shut out: the whole centre
// column (or row) of the rectangle is kept.
double AxisTerm(int offset, float half) {
    if (half == 0.0f)
        return offset == 0 ? std::numeric_limits<double>::quiet_NaN()
                           : std::numeric_limits<double>::infinity();
    // An offset of 3 on a half-axis of 5 gives 0.36. EllipseCollision keeps a pixel unless its two
    // terms add up to more than 1.
    const double q = offset / static_cast<double>(half);
    return q * q;
}

}  // namespace

// Brings any frame number into the range of the masks, negative ones included: with 4 masks, 5
// gives 1 and -1 gives 3. The correction is needed because % keeps the sign of the frame.
int CSprite::WrapMask(int frame) const {
    const int count = MaskCount();
    if (count <= 0) return 0;
    const int m = frame % count;
    return m < 0 ? m + count : m;
}

// The range test must come first, since the mapped positions passed in can lie far outside the
// frame. Inside the frame, a sprite without masks is solid everywhere. The mask number is not
// checked, so it has to come from WrapMask.
bool CSprite::MaskSolid(int mask, int u, int v) const {
    if (u < 0 || v < 0 || u >= width || v >= height) return false;
    if (masks_.empty()) return true;
    return masks_[static_cast<size_t>(mask)][static_cast<size_t>(v) * width + u] != 0;
}

// The two are reset together: masksPresent_ tells a sprite that has no masks from one whose masks
// were made but hold nothing.
void CSprite::FreeMasks() {
    masks_.clear();
    masksPresent_ = false;
}

// Makes one mask per frame from alpha, for precise and transparent bitmap sprites only. Any other
// sprite ends with no masks, and the point, rectangle, ellipse and line tests then answer true
// without looking at pixels.
void CSprite::CreateMask() {
    FreeMasks();
    if (!precise || !transparent || frameCount < 1 || kind != kSpriteBitmap || HasDataEntries())
        return;
    masks_.resize(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        auto& mask = masks_[static_cast<size_t>(i)];
        // Starts empty at the full sprite size, so a frame without a bitmap, or the part beyond a
        // smaller bitmap, is never solid.
        mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        if (i >= BitmapCount()) continue;
        const CBitmap32& b = *bitmaps_[static_cast<size_t>(i)];
        for (int y = 0; y < std::min(height, b.GetHeight()); ++y)
            for (int x = 0; x < std::min(width, b.GetWidth()); ++x)
                mask[static_cast<size_t>(y) * width + x] = (b.At(x, y) >> 24) != 0;
    }
    masksPresent_ = true;
}

// Replaces the masks by ones built from a shape inside the bounding box, or from alpha with a
// tolerance. A game-data sprite loses its masks here and keeps its box.
void CSprite::SetCollisionMask(bool separate, int mode, const SSpriteRect& box, int shape,
                               uint32_t tolerance) {
    if (kind != kSpriteBitmap) return;
    FreeMasks();
    if (HasDataEntries()) return;
    // Modes 0 and 1 take the whole frame, with inclusive edges: a sprite 32 wide gets 0..31. Mode
    // 2 takes the given box, and any other value keeps the box already there. This has to precede
    // the loop, because the shapes are fitted to bbox.
    if (mode == 0 || mode == 1)
        bbox = {0, 0, width - 1, height - 1};
    else if (mode == 2)
        bbox = box;
    // Sized once before the loop, so the pointer to mask 0 handed to BuildFrameMask stays valid
    // while the later masks are filled.
    masks_.resize(static_cast<size_t>(std::max(frameCount, 0)));
    for (int i = 0; i < frameCount; ++i) {
        const CBitmap32* bitmap =
            i < BitmapCount() ? bitmaps_[static_cast<size_t>(i)].get() : nullptr;
        BuildFrameMask(!separate && i > 0 ? &masks_[0] : nullptr, masks_[static_cast<size_t>(i)],
                       bitmap, shape, tolerance);
    }
    // Present even with no frames to make masks for: such a sprite then answers no hit.
    masksPresent_ = true;
}

void CSprite::BuildFrameMask(const std::vector<uint8_t>* orWith, std::vector<uint8_t>& mask,
                             const CBitmap32* bitmap, int shape, uint32_t tolerance) const {
    const int l = bbox.left, t = bbox.top, r = bbox.right, b = bbox.bottom;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // The extra half lets the shape reach the outer pixels. For a box of 0..8 the centre is 4 and
    // rx is 4.5, so columns 0 and 8 lie at 0.89 of the radius and are solid on the centre row.
    const float rx = static_cast<float>(cx - l) + 0.5f, ry = static_cast<float>(cy - t) + 0.5f;
    mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t solid = 0;
            const bool inBox = x >= l && x <= r && y >= t && y <= b;
            if (shape == 0) {
                // Alpha stays in the top byte for this comparison, so the tolerance is measured on
                // that scale: 0 lets any alpha above 0 count, and 0x80000000 needs an alpha of at
                // least 0x81. The box plays no part in this shape.
                solid = bitmap && x < bitmap->GetWidth() && y < bitmap->GetHeight() &&
                        (bitmap->At(x, y) & 0xFF000000u) > tolerance;
            } else if (shape == 1) {
                solid = inBox;
            } else if ((shape == 2 || shape == 3) && inBox && rx > 0 && ry > 0) {
                const float qx = (x - cx) / rx, qy = (y - cy) / ry;
                // The ellipse adds squares and the diamond adds absolute values. In the 0..8 box,
                // column 0 one row off centre gives 0.79 + 0.05 and is in the ellipse, but 0.89 +
                // 0.22 puts it outside the diamond.
                solid = shape == 2 ? qx * qx + qy * qy < 1 : std::fabs(qx) + std::fabs(qy) < 1;
            }
            mask[static_cast<size_t>(y) * width + x] = solid;
        }
    if (orWith)
        for (size_t k = 0; k < mask.size(); ++k)
            if ((*orWith)[k]) mask[k] = 1;
}

// Tests each room pixel shared by the two boxes and stops at the first that is solid in both
// sprites. It does not ask whether masks are present: a sprite without them counts as solid over
// its whole frame through MaskSolid.
bool CSprite::PreciseCollision(const SSpritePlacement& a, const CSprite& other,
                               const SSpritePlacement& b) const {
    const SProfileSection profile(kSectionPreciseCollision);
    if (frameCount <= 0 || other.frameCount <= 0) return false;
    const int maskA = WrapMask(a.frame), maskB = other.WrapMask(b.frame);
    const float rxa = static_cast<float>(1.0 / a.xscale), rya = static_cast<float>(1.0 / a.yscale);
    const float rxb = static_cast<float>(1.0 / b.xscale), ryb = static_cast<float>(1.0 / b.yscale);
    const SSpriteRect o = Overlap(a.box, b.box);
    // Whole-number mapping needs both sprites unscaled and upright. If either one is not, both
    // take the fractional path, and an angle on either sends both through the rotation.
    const bool integer = a.xscale == 1 && a.yscale == 1 && b.xscale == 1 && b.yscale == 1 &&
                         a.angle == 0 && b.angle == 0;
    const bool rotated = a.angle != 0 || b.angle != 0;
    const SRotation ra(a.angle), rb(b.angle);
    // One sprite's frame position of a room pixel on the chosen path.
    const auto counts = [&](const CSprite& s, const SSpritePlacement& p, int mask, float rx,
                            float ry, const SRotation& r, int x, int y) {
        int u, v;
        if (integer) {
            u = x - p.x + s.xorigin;
            v = y - p.y + s.yorigin;
        } else {
            const double dx = static_cast<float>(x - p.x), dy = static_cast<float>(y - p.y);
            const double ox = static_cast<float>(s.xorigin), oy = static_cast<float>(s.yorigin);
            if (rotated) {
                u = Truncated((dy * r.s + dx * r.c) * rx + ox);
                v = Truncated((dy * r.c - dx * r.s) * ry + oy);
            } else {
                u = Truncated(dx * rx + ox);
                v = Truncated(dy * ry + oy);
            }
        }
        return s.MaskSolid(mask, u, v);
    };
    for (int x = o.left; x <= o.right; ++x)
        for (int y = o.top; y <= o.bottom; ++y)
            if (counts(*this, a, maskA, rxa, rya, ra, x, y) &&
                counts(other, b, maskB, rxb, ryb, rb, x, y))
                return true;
    return false;
}

// True without masks, because then there are no pixels to refuse the hit. The point is not
// compared with the placed box here, only with the frame after mapping.
bool CSprite::PointCollision(const SSpritePlacement& at, int px, int py) const {
    if (!MasksPresent()) return true;
    if (frameCount <= 0) return false;
    const int mask = WrapMask(at.frame);
    const double dx = static_cast<float>(px - at.x), dy = static_cast<float>(py - at.y);
    int u, v;
    if (std::fabs(at.angle) < kNoRotation) {
        u = FloorSingle(dx / at.xscale + static_cast<float>(xorigin));
        v = FloorSingle(dy / at.yscale + static_cast<float>(yorigin));
    } else {
        const SRotation r(at.angle);
        u = FloorSingle(RotatedU(r, dx, dy, at.xscale, xorigin));
        v = FloorSingle(RotatedV(r, dx, dy, at.yscale, yorigin));
    }
    return MaskSolid(mask, u, v);
}

namespace {

// Visits the pixels of an area, x outer, through the plain or the rotated mapping; true at
// the first solid one that `keep` lets through.
template <class Solid, class Keep>
bool AnyMapped(const SSpritePlacement& at, int xorigin, int yorigin, const SSpriteRect& area,
               Solid&& solid, Keep&& keep) {
    // Unscaled and upright sprites map by subtraction alone, with no rounding. Everything else
    // goes through the rotation, even when only the scale differs from 1.
    const bool plain = at.xscale == 1 && at.yscale == 1 && std::fabs(at.angle) < kNoRotation;
    const SRotation r(at.angle);
    for (int x = area.left; x <= area.right; ++x)
        for (int y = area.top; y <= area.bottom; ++y) {
            // keep is given room coordinates and solid is given frame coordinates. Asking keep
            // first spares the mapping for pixels outside the tested shape.
            if (!keep(x, y)) continue;
            int u, v;
            if (plain) {
                u = x - at.x + xorigin;
                v = y - at.y + yorigin;
            } else {
                const double dx = static_cast<float>(x - at.x), dy = static_cast<float>(y - at.y);
                u = FloorSingle(RotatedU(r, dx, dy, at.xscale, xorigin));
                v = FloorSingle(RotatedV(r, dx, dy, at.yscale, yorigin));
            }
            if (solid(u, v)) return true;
        }
    return false;
}

}  // namespace

// Only the part of the rectangle inside the placed box is visited, so a large rectangle costs no
// more than the sprite's own area.
bool CSprite::RectangleCollision(const SSpritePlacement& at, const SSpriteRect& rect) const {
    if (!MasksPresent()) return true;
    if (frameCount <= 0) return false;
    const int mask = WrapMask(at.frame);
    return AnyMapped(
        at, xorigin, yorigin, Overlap(at.box, rect),
        [&](int u, int v) { return MaskSolid(mask, u, v); }, [](int, int) { return true; });
}

bool CSprite::EllipseCollision(const SSpritePlacement& at, const SSpriteRect& rect) const {
    if (!MasksPresent()) return true;
    if (frameCount <= 0) return false;
    const int mask = WrapMask(at.frame);
    // Centre and half-axes are whole numbers: 10..20 gives a centre of 15 and a half-axis of 5, so
    // columns 10 and 20 are kept on the centre row, where the sum is exactly 1. For 10..11 the
    // half-axis is 0 and AxisTerm takes its special case.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const float hx = static_cast<float>((rect.right - rect.left) / 2);
    const float hy = static_cast<float>((rect.bottom - rect.top) / 2);
    return AnyMapped(
        at, xorigin, yorigin, Overlap(at.box, rect),
        [&](int u, int v) { return MaskSolid(mask, u, v); },
        [&](int x, int y) { return !(AxisTerm(x - cx, hx) + AxisTerm(y - cy, hy) > 1); });
}

bool CSprite::LineCollision(const SSpritePlacement& at, int x1, int y1, int x2, int y2) const {
    if (!MasksPresent()) return true;
    if (frameCount <= 0) return false;
    if (x1 == x2 || y1 == y2)
        return RectangleCollision(at, {x1, std::min(y1, y2), x2, std::max(y1, y2)});
    const int mask = WrapMask(at.frame);
    const SRotation r(at.angle);
    const auto hit = [&](double dx, double dy) {
        return MaskSolid(mask, FloorSingle(RotatedU(r, dx, dy, at.xscale, xorigin)),
                         FloorSingle(RotatedV(r, dx, dy, at.yscale, yorigin)));
    };
    // Both coordinates differ by now, so neither slope below divides by zero. Stepping along the
    // longer axis moves the other by at most one pixel a step, which leaves no gaps in the line.
    if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float slope = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
        // The walk is cut to the box, but the height is still reckoned from x1, so the cut does
        // not shift the line. From (0, 0) to (10, 5) the slope is 0.5, and column 4 is tested at
        // height 2 even if the walk starts there.
        for (int px = std::max(x1, at.box.left); px <= std::min(at.box.right, x2); ++px) {
            const double dx = static_cast<float>(px - at.x);
            const double dy = static_cast<double>(px - x1) * slope + y1 - at.y;
            if (hit(dx, dy)) return true;
        }
        return false;
    }
    // A steep line is put in order of y so the loop runs downward. From (3, 10) to (1, 2) it
    // starts at y 2 and x 1 with a slope of 0.25, so row 6 is tested at x 2.
    const bool firstLow = y1 < y2;
    const int top = firstLow ? y1 : y2, bottom = firstLow ? y2 : y1;
    const int startX = firstLow ? x1 : x2, endX = firstLow ? x2 : x1;
    const float slope = static_cast<float>(endX - startX) / static_cast<float>(bottom - top);
    for (int py = std::max(top, at.box.top); py <= std::min(at.box.bottom, bottom); ++py) {
        const double dy = static_cast<float>(py - at.y);
        const double dx = static_cast<double>(py - top) * slope + startX - at.x;
        if (hit(dx, dy)) return true;
    }
    return false;
}
