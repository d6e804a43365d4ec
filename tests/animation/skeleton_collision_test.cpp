// A posed skeleton's bounding polygons against another skeleton's edges, against a sprite's
// mask pixels (both argument orders) and against an ellipse's pixels, plain and rotated.
#include "engine/room/collision.h"
#include "tests/animation/skeleton_sprite_fixture.h"

namespace {

using namespace skeleton_test;

class SkeletonCollision : public SkeletonSprite {
protected:
    void SetUp() override {
        SkeletonSprite::SetUp();
        other_ = std::make_unique<CObjectInstance>(0, 0, 100002, kNoObject, false);
        // The box stands on the body, so the polygon is the 16 x 16 square about (20, 20).
        ASSERT_EQ(Real("skeleton_attachment_set", {Text("body"), Text("box")}), 1);
    }
    void TearDown() override {
        other_.reset();
        SkeletonSprite::TearDown();
    }
    // Scales: x as given, y the same but never mirrored.
    static void Place(CObjectInstance& instance, float x, float y, float xscale, float angle) {
        instance.SetPosition(x, y);
        instance.SetImageXScale(xscale);
        instance.SetImageYScale(xscale < 0 ? -xscale : xscale);
        instance.SetImageAngle(angle);
    }
    std::unique_ptr<CObjectInstance> other_;
};

TEST_F(SkeletonCollision, AnotherSkeletonHitsOnlyWhenOneOfItsEdgesCrossesAPolygon) {
    other_->SetSpriteIndex(kSkeletal);
    CSkeletonAnimationState* state = other_->GetSkeletonAnimation();
    ASSERT_NE(state, nullptr);
    state->SetAttachment("body", "box");
    struct SCase {
        const char* title;
        float x, y, xscale, angle;
        bool hit;
    };
    const SCase cases[] = {
        {"overlapping by 6 pixels", 30, 20, 1, 0, true},
        {"apart, boxes apart", 40, 20, 1, 0, false},
        {"turned to a diamond whose tip reaches in", 36, 20, 1, 45, true},
        {"half the size and wholly inside: no edge crosses", 20, 20, 0.5f, 0, false},
        {"below, sharing no pixel", 20, 37, 1, 0, false},
    };
    for (const SCase& c : cases) {
        Place(*other_, c.x, c.y, c.xscale, c.angle);
        EXPECT_EQ(Collision_Instances(instance_.get(), other_.get(), true), c.hit) << c.title;
        EXPECT_EQ(Collision_Instances(other_.get(), instance_.get(), true), c.hit) << c.title;
    }
    // The imprecise test stops at the boxes.
    Place(*other_, 20, 20, 0.5f, 0);
    EXPECT_TRUE(Collision_Instances(instance_.get(), other_.get(), false));
}

TEST_F(SkeletonCollision, ASpriteHitsOnlyByMaskPixelsInsideThePolygon) {
    other_->SetSpriteIndex(kHalf);
    struct SCase {
        const char* title;
        float x, y, xscale, angle;
        bool hit;
    };
    // The sprite's left half is empty; the skeleton's square covers x 12 to 28.
    const SCase cases[] = {
        {"boxes overlap over the empty half only", 23, 14, 1, 0, false},
        {"the solid half over the square", 17, 14, 1, 0, true},
        {"mirrored: the solid half reaches in", 34, 14, -1, 0, true},
        {"mirrored further: only the empty half overlaps", 40, 14, -1, 0, false},
        {"turned half round, the solid half over the square", 23, 26, 1, 180, true},
        {"turned half round, the solid half left of the square", 17, 26, 1, 180, false},
    };
    for (const SCase& c : cases) {
        Place(*other_, c.x, c.y, c.xscale, c.angle);
        EXPECT_EQ(Collision_Instances(instance_.get(), other_.get(), true), c.hit) << c.title;
        EXPECT_EQ(Collision_Instances(other_.get(), instance_.get(), true), c.hit) << c.title;
    }
    Place(*other_, 23, 14, 1, 0);
    EXPECT_TRUE(Collision_Instances(instance_.get(), other_.get(), false)) << "boxes only";
}

TEST_F(SkeletonCollision, AnEllipseHitsByItsPixelsInsideThePolygon) {
    struct SCase {
        const char* title;
        float angle;
        double x1, y1, x2, y2;
        bool hit;
    };
    const SCase cases[] = {
        {"plain: the ellipse's left end inside the square", 0, 26, 10, 40, 30, true},
        {"turned 45: the box's corner holds the ellipse, the diamond does not", 45, 26, 26, 40, 40,
         false},
        {"turned 45: the ellipse's top inside the diamond", 45, 14, 26, 26, 40, true},
    };
    for (const SCase& c : cases) {
        Place(*instance_, 20, 20, 1, c.angle);
        EXPECT_EQ(instance_->CollisionEllipse(c.x1, c.y1, c.x2, c.y2, true), c.hit) << c.title;
    }
    // Imprecise, the corner case is a hit by the box.
    Place(*instance_, 20, 20, 1, 45);
    EXPECT_TRUE(instance_->CollisionEllipse(26, 26, 40, 40, false));
}

}  // namespace
