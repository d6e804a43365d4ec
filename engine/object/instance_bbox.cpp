// The instance bounding box from its mask sprite, position, scales and angle, with the
// exact rounding collision code depends on.
#include <algorithm>
#include <cmath>

#include "engine/base/profile_markers.h"
#include "engine/code/value_rules.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"

namespace {
// Pi at single precision, widened to double. A more exact constant could change the last bits of
// the angle, and with them a rounded edge of the box.
constexpr double kPi = 3.1415927410125732;

int32_t Nearest(double value) {
    return Real_RoundToInt32(value);
}

// The two ends of one axis of the box relative to the origin, scaled (float each).
void Extent(int32_t low, int32_t high, int32_t origin, float scale, float* a, float* b) {
    // Mask edges are inclusive pixels, so the higher one gets the + 1: edges 0 and 15 with origin
    // 8 and scale 1 give -8 and 8, a width of 16. A negative scale leaves *a above *b, which is
    // why the caller takes min and max.
    if (low < high) {
        *a = static_cast<float>(static_cast<double>(low - origin) * scale);
        *b = static_cast<float>(static_cast<double>(high - origin + 1) * scale);
    } else {
        *a = static_cast<float>(static_cast<double>(high - origin) * scale);
        *b = static_cast<float>(static_cast<double>(low - origin + 1) * scale);
    }
}

// Returning a float rounds each term to single precision before the caller adds it up in double.
float Product(float a, float b) {
    return a * b;
}
}  // namespace

void CObjectInstance::Compute_BoundingBox() {
    const SProfileSection profile(kSectionComputeBoundingBox);
    SSpriteFacts mask;
    // A negative maskIndex means the instance has no mask of its own, and its sprite serves.
    const int32_t maskSprite = maskIndex >= 0 ? maskIndex : spriteIndex;
    if (!Instance_SpriteFacts(maskSprite, &mask)) {
        // Without sprite facts the box shrinks to the instance's position, left equal to right and
        // top equal to bottom.
        bboxLeft = bboxRight = Real_ToInt32(x);
        bboxTop = bboxBottom = Real_ToInt32(y);
        preciseMask = false;
        bboxDirty = false;
        return;
    }
    const int32_t L = mask.bboxLeft, T = mask.bboxTop, R = mask.bboxRight, B = mask.bboxBottom;
    if (imageAngle == 0.0f) {
        int32_t l = Nearest(x + static_cast<double>(L - mask.xorigin) * imageXScale);
        // Measured from the rounded l, not from x, so the fraction of x does not affect the width.
        // With edges 0 and 15, origin 0, scale 1 and x = 10.4, l is 10 and r is 26, stored as 10
        // to 25.
        int32_t r = Nearest(l + static_cast<double>(R - L + 1) * imageXScale);
        // A negative scale puts the ends in reverse: at x = 100 and scale -1 the same mask gives
        // 100 and 84, stored as 84 to 99.
        if (l > r) std::swap(l, r);
        bboxLeft = l;
        bboxRight = r - 1;
        int32_t t = Nearest(y + static_cast<double>(T - mask.yorigin) * imageYScale);
        int32_t b = Nearest(t + static_cast<double>(B - T + 1) * imageYScale);
        if (t > b) std::swap(t, b);
        bboxTop = t;
        bboxBottom = b - 1;
    } else {
        float xa, xb, ya, yb;
        Extent(L, R, mask.xorigin, imageXScale, &xa, &xb);
        Extent(T, B, mask.yorigin, imageYScale, &ya, &yb);
        const float a = static_cast<float>(imageAngle * kPi / 180.0);
        const float c = static_cast<float>(std::cos(static_cast<double>(a)));
        const float s = static_cast<float>(std::sin(static_cast<double>(a)));
        const float cxa = Product(c, xa), cxb = Product(c, xb);
        const float sya = Product(s, ya), syb = Product(s, yb);
        const float cya = Product(c, ya), cyb = Product(c, yb);
        const float sxa = Product(s, xa), sxb = Product(s, xb);
        // Each rotated corner is one x term plus one y term, so the extremes are sums of the
        // terms' extremes and no corner is worked out by itself.
        bboxLeft = Nearest(static_cast<double>(x) + std::min(cxa, cxb) + std::min(sya, syb));
        bboxRight = Nearest(static_cast<double>(x) + std::max(cxa, cxb) + std::max(sya, syb)) - 1;
        // The sine terms are subtracted here, so the top takes their max and the bottom their min.
        // At 90 degrees a 16 by 8 mask with its origin at its top left spans 0 to 7 across and -16
        // to -1 down, relative to the position.
        bboxTop = Nearest(static_cast<double>(y) + std::min(cya, cyb) - std::max(sxa, sxb));
        bboxBottom = Nearest(static_cast<double>(y) + std::max(cya, cyb) - std::min(sxa, sxb)) - 1;
    }
    preciseMask = mask.precise;
    bboxDirty = false;
}
