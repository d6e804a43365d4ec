// Collision tests of one instance against a point, a rectangle, an ellipse, a segment or
// another instance.
#include "engine/room/collision.h"

#include <algorithm>
#include <cmath>

#include "engine/base/profile_markers.h"
#include "engine/code/value_rules.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/room/collision_sides.h"
#include "engine/sprite/sprite_skeleton.h"

namespace {
// Answers whether an instance touches a shape or another instance, going from cheap tests to
// costly ones. A test brings the bounding box up to date, rejects on it, and lets the box alone
// decide when precision is not asked for or the sprites do not call for it. What remains goes to
// the polygons of a skeletal instance or else to the masks, through the two interfaces that
// Collision_SetMasks and Collision_SetSkeletons install. Both pointers are shared by all tests;
// with no masks installed, the box result stands.
ICollisionMasks* g_masks = nullptr;
ICollisionSkeletons* g_skeletons = nullptr;

// An instance whose sprite is skeletal collides by its polygons, so its state is made here
// when nothing else has asked for it yet (its sprite may have become skeletal after it took it).
// The state is asked for only once some sprite is skeletal: collision tests are a hot path.
ICollisionSkeletons* Skeletons(CObjectInstance* instance) {
    // A non-null answer means that this instance collides by polygons, not merely that the
    // interface is installed; callers choose their path by it.
    if (!g_skeletons) return nullptr;
    if (instance->skeleton) return g_skeletons;
    return Sprite_AnySkeletonMade() && instance->GetSkeletonAnimation() ? g_skeletons : nullptr;
}

int32_t Nearest(double value) {
    return Real_RoundToInt32(value);
}

bool MaskFacts(const CObjectInstance* instance, SSpriteFacts* facts) {
    // A mask index of 0 or more overrides the sprite's own; a sprite without frames counts as no
    // mask.
    const int32_t mask = instance->maskIndex >= 0 ? instance->maskIndex : instance->spriteIndex;
    return Instance_SpriteFacts(mask, facts) && facts->frameCount >= 1;
}

// The shared first step of the area tests: the box refreshed and the ordered area
// rejected against it.
bool AreaMayOverlap(CObjectInstance* instance, double xmin, double ymin, double xmax, double ymax) {
    // The skeleton's box goes in first and leaves bboxDirty false, so the refresh meets a box
    // already marked current.
    Collision_ApplySkeletonBounds(instance);
    instance->RefreshBoundingBox();
    return !Collision_BoxRejects(instance, xmin, ymin, xmax, ymax);
}

SCollisionRect RoundedRect(double xmin, double ymin, double xmax, double ymax) {
    return {Nearest(xmin), Nearest(ymin), Nearest(xmax), Nearest(ymax)};
}
}  // namespace

// Keeps the pointer without owning it, so the object must outlive its use here. The previous one
// is handed back for the caller to reinstall; null switches mask tests off.
ICollisionMasks* Collision_SetMasks(ICollisionMasks* masks) {
    ICollisionMasks* previous = g_masks;
    g_masks = masks;
    return previous;
}

ICollisionSkeletons* Collision_SetSkeletons(ICollisionSkeletons* skeletons) {
    ICollisionSkeletons* previous = g_skeletons;
    g_skeletons = skeletons;
    return previous;
}

void Collision_ApplySkeletonBounds(CObjectInstance* instance) {
    ICollisionSkeletons* skeletons = Skeletons(instance);
    SCollisionRect box;
    // Without a skeleton or bounds from it the instance is left as it is, dirty flag included, for
    // the ordinary refresh.
    if (!skeletons || !skeletons->Bounds(*instance, &box)) return;
    // An unchanged, current box is not announced again, which spares the collision index work on
    // repeated tests.
    if (instance->bboxDirty || box.left != instance->bboxLeft || box.top != instance->bboxTop ||
        box.right != instance->bboxRight || box.bottom != instance->bboxBottom) {
        instance->MarkBoxDirty();  // the collision index learns of the new box
        instance->bboxLeft = box.left;
        instance->bboxTop = box.top;
        instance->bboxRight = box.right;
        instance->bboxBottom = box.bottom;
    }
    instance->bboxDirty = false;
    // Lets the area tests go past the box to the polygons when the caller wants precision.
    instance->preciseMask = true;
}

bool Collision_HasMask(const CObjectInstance* instance) {
    SSpriteFacts facts;
    return MaskFacts(instance, &facts);
}

bool CObjectInstance::CollisionPoint(double px, double py, bool precise) {
    Collision_ApplySkeletonBounds(this);
    RefreshBoundingBox();
    const SBoxSides box = Collision_Sides(this);
    // Left and top belong to the box, rightEnd and bottomEnd do not, so a point on the edge shared
    // by two adjoining boxes hits just one.
    if (px >= box.rightEnd || px < box.left || py >= box.bottomEnd || py < box.top ||
        markedDestroyed)
        return false;
    SSpriteFacts facts;
    // Needed even for a box-only answer, unlike in CollisionRectangle.
    if (!MaskFacts(this, &facts)) return false;
    if (!precise || !facts.precise) return true;
    if (ICollisionSkeletons* skeletons = Skeletons(this)) return skeletons->Point(*this, px, py);
    if (!g_masks) return true;
    // Floor picks the pixel that holds the point, below zero too: -0.3 lies in column -1, where
    // truncation would give 0.
    return g_masks->Point(*this, Real_ToInt32(std::floor(px)), Real_ToInt32(std::floor(py)));
}

bool CObjectInstance::CollisionRectangle(double x1, double y1, double x2, double y2, bool precise) {
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    if (!AreaMayOverlap(this, xmin, ymin, xmax, ymax)) return false;
    // Before the mask check: an this without a mask is found at its position.
    if (!precise || !preciseMask) return true;
    if (!Collision_HasMask(this)) return false;
    if (ICollisionSkeletons* skeletons = Skeletons(this))
        return skeletons->Rectangle(*this, xmin, ymin, xmax, ymax);
    if (!g_masks) return true;
    return g_masks->Rectangle(*this, RoundedRect(xmin, ymin, xmax, ymax));
}

bool CObjectInstance::CollisionEllipse(double x1, double y1, double x2, double y2, bool precise) {
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    if (!AreaMayOverlap(this, xmin, ymin, xmax, ymax)) return false;
    // A flat ellipse is its rectangle.
    if (Nearest(x1) == Nearest(x2) || Nearest(y1) == Nearest(y2))
        return CollisionRectangle(x1, y1, x2, y2, precise);
    const SCollisionRect ellipse = RoundedRect(xmin, ymin, xmax, ymax);
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const int32_t l = bboxLeft, t = bboxTop;
    const int32_t r = bboxRight, b = bboxBottom;
    // The bounding rectangles already overlap. If the box spans neither the centre's column nor
    // its row, it lies within one quadrant and its nearest corner decides. For an ellipse over
    // 0..100 both ways and a box over 90..95, corner (90, 90) gives 0.64 + 0.64 = 1.28, so they
    // are apart.
    const bool mayOverlap =
        (cx >= l && cx <= r) || (cy >= t && cy <= b) || EllipseContainsPoint(ellipse, l, t) ||
        EllipseContainsPoint(ellipse, l, b) || EllipseContainsPoint(ellipse, r, t) ||
        EllipseContainsPoint(ellipse, r, b);
    if (!mayOverlap) return false;
    if (!precise || !preciseMask) return true;
    if (!Collision_HasMask(this)) return false;
    if (ICollisionSkeletons* skeletons = Skeletons(this)) return skeletons->Ellipse(*this, ellipse);
    if (!g_masks) return true;
    return g_masks->Ellipse(*this, ellipse);
}

bool CObjectInstance::CollisionLine(double x1, double y1, double x2, double y2, bool precise) {
    if (!AreaMayOverlap(this, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                        std::max(y1, y2)))
        return false;
    // Both coordinates swap together, so the segment stays the same and just runs left to right
    // for the clipping.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Clipped to the box's columns; the rejection above keeps x2 - x1 above 0 whenever a
    // clip divides by it.
    const double left = bboxLeft;
    // bboxRight is the last column inside the box, so its area ends one further on.
    const double rightEnd = static_cast<double>(bboxRight) + 1;
    if (left > x1) {
        y1 = (left - x1) * (y2 - y1) / (x2 - x1) + y1;
        x1 = left;
    }
    // Uses the first end as already clipped; the slope is the same. For (0, 0)-(100, 50) and
    // columns 20..39, the first clip gives (20, 10) and this one (40, 20).
    if (x2 > rightEnd) {
        y2 = (rightEnd - x2) * (y2 - y1) / (x2 - x1) + y2;
        x2 = rightEnd;
    }
    const double top = bboxTop;
    const double bottomEnd = static_cast<double>(bboxBottom) + 1;
    // Tested on the clipped ends: in the example above a box with top 30 is missed, although the
    // whole segment's rectangle may overlap it. Ends on opposite sides mean the segment crosses
    // the box.
    if ((y1 < top && y2 < top) || (y1 >= bottomEnd && y2 >= bottomEnd)) return false;
    if (!precise || !preciseMask) return true;
    if (!Collision_HasMask(this)) return false;
    if (ICollisionSkeletons* skeletons = Skeletons(this))
        return skeletons->Line(*this, x1, y1, x2, y2);
    if (!g_masks) return true;
    return g_masks->Line(*this, Nearest(x1), Nearest(y1), Nearest(x2), Nearest(y2));
}

namespace {

// One instance with a skeleton against another: boxes, the other's mask, then the polygons.
bool CollisionSkeleton(CObjectInstance* a, CObjectInstance* b, bool precise) {
    // Expects a to be the skeletal one; b may be skeletal too, so both get their bounds before the
    // boxes are compared.
    Collision_ApplySkeletonBounds(a);
    Collision_ApplySkeletonBounds(b);
    a->RefreshBoundingBox();
    b->RefreshBoundingBox();
    if (Collision_BoxesApart(a, b)) return false;
    SSpriteFacts own, mask;
    if (!MaskFacts(b, &mask)) return false;
    // Looks at a's sprite, not its mask index, and missing facts count as not precise. Only b has
    // to have a mask.
    const bool ownPrecise = Instance_SpriteFacts(a->spriteIndex, &own) && own.precise;
    if (!precise || (!ownPrecise && !mask.precise)) return true;
    // g_skeletons is not null here, because the caller got it from Skeletons for a.
    return g_skeletons->Instances(*a, *b);
}

}  // namespace

bool Collision_Instances(CObjectInstance* a, CObjectInstance* b, bool precise) {
    const SProfileSection profile(kSectionCollisionInstance);
    if (a == b || a->markedDestroyed || b->markedDestroyed) return false;
    if (Skeletons(a)) return CollisionSkeleton(a, b, precise);
    // The arguments are swapped to put the skeletal instance first. When both are skeletal, the
    // line above has already taken them in the given order.
    if (Skeletons(b)) return CollisionSkeleton(b, a, precise);
    a->RefreshBoundingBox();
    b->RefreshBoundingBox();
    if (Collision_BoxesApart(a, b)) return false;
    SSpriteFacts factsA, factsB;
    if (!MaskFacts(a, &factsA) || !MaskFacts(b, &factsB)) return false;
    // One precise sprite of the two is enough to go on to the masks.
    if (!precise || (!factsA.precise && !factsB.precise) || !g_masks) return true;
    return g_masks->Instances(*a, *b);
}

bool EllipseContainsPoint(const SCollisionRect& rect, double px, double py) {
    // Integer centre and half-axes, each halved towards zero.
    const auto cx = static_cast<int64_t>((static_cast<int64_t>(rect.left) + rect.right) / 2);
    const auto cy = static_cast<int64_t>((static_cast<int64_t>(rect.top) + rect.bottom) / 2);
    // Widened to 64 bits because the difference of two int32 values can overflow. Halving shrinks
    // odd sizes: 0..5 gives centre 2 and half-axis 2, so x = 5 has u = 1.5 and is outside.
    const auto rx = static_cast<int64_t>((static_cast<int64_t>(rect.right) - rect.left) / 2);
    const auto ry = static_cast<int64_t>((static_cast<int64_t>(rect.bottom) - rect.top) / 2);
    // An extent below 2 halves to 0; such an ellipse holds no point, and the divisions below are
    // not reached.
    if (rx == 0 || ry == 0) return false;
    const double u = (px - static_cast<double>(cx)) / static_cast<double>(rx);
    const double v = (py - static_cast<double>(cy)) / static_cast<double>(ry);
    return u * u + v * v <= 1.0;
}
