// Rectangle, ellipse and segment tests: their box boundaries, the ellipse's corner test and
// flat case, the segment's clipping, and the arguments the precise mask tests receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/room/collision.h"
#include "tests/object/object_fixture.h"

namespace {

constexpr int kPlain = 0;    // 16 x 16, box 0..15, origin 0
constexpr int kPrecise = 1;  // the same with precise masks
constexpr int kNoSprite = 2;

// Records each mask test with its arguments and gives the set answer.
class FakeMasks : public ICollisionMasks {
public:
    bool answer = false;
    std::vector<std::string> calls;
    bool Point(const CObjectInstance&, int32_t px, int32_t py) override {
        return Record("point " + std::to_string(px) + "," + std::to_string(py));
    }
    bool Rectangle(const CObjectInstance&, const SCollisionRect& r) override {
        return Record("rect " + Text(r));
    }
    bool Ellipse(const CObjectInstance&, const SCollisionRect& r) override {
        return Record("ellipse " + Text(r));
    }
    bool Line(const CObjectInstance&, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        return Record("line " + Text({x1, y1, x2, y2}));
    }
    bool Instances(const CObjectInstance&, const CObjectInstance&) override {
        return Record("instances");
    }

private:
    static std::string Text(const SCollisionRect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    bool Record(const std::string& call) {
        calls.push_back(call);
        return answer;
    }
};

class CollisionShapes : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        sprites.sprites[1] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, true};
        MakeObject(kPlain)->spriteIndex = 0;
        MakeObject(kPrecise)->spriteIndex = 1;
        MakeObject(kNoSprite);
        previous_ = Collision_SetMasks(&masks);
    }
    void TearDown() override {
        Collision_SetMasks(previous_);
        ObjectTest::TearDown();
    }
    FakeMasks masks;

private:
    ICollisionMasks* previous_ = nullptr;
};

struct SAreaCase {
    double x1, y1, x2, y2;
    bool hit;
};

TEST_F(CollisionShapes, RectangleBoundsAreInclusiveOnTheAreaAndExclusivePastTheBox) {
    CObjectInstance* box = Make(kPlain, 10, 10);  // box 10..25
    const SAreaCase cases[] = {
        {26, 10, 30, 12, false}, {25.5, 10, 30, 12, true}, {0, 0, 10, 10, true},
        {0, 0, 9.9, 9.9, false}, {30, 30, 20, 20, true},   {0, 26, 100, 30, false},
        {12, 12, 13, 13, true},  {0, 0, 100, 100, true},
    };
    for (const SAreaCase& c : cases)
        EXPECT_EQ(box->CollisionRectangle(c.x1, c.y1, c.x2, c.y2, false), c.hit)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(CollisionShapes, AnInstanceWithoutAMaskIsFoundByRectanglesButNeverByPoints) {
    CObjectInstance* bare = Make(kNoSprite, 50.7f, 60.2f);  // box 50,60 to 50,60
    EXPECT_TRUE(bare->CollisionRectangle(50, 60, 50, 60, true));
    EXPECT_FALSE(bare->CollisionRectangle(51, 60, 52, 61, true));
    EXPECT_FALSE(bare->CollisionPoint(50.5, 60.5, false));
    EXPECT_TRUE(masks.calls.empty());
}

TEST_F(CollisionShapes, EllipseOverlapsThroughItsCentreLinesOrABoxCorner) {
    CObjectInstance* box = Make(kPlain, 10, 10);  // box 10..25
    const SAreaCase cases[] = {
        {0, 0, 20, 20, true},       // centre column inside the box
        {0, 0, 12, 12, true},       // corner (10, 10) inside the ellipse
        {0, 0, 11, 11, false},      // the boxes meet but the corner is outside
        {20, 0, 20.2, 40, true},    // flat: the rectangle test
        {20, 0, 20.2, 9.5, false},  // flat and above the box
        {26, 0, 40, 40, false},     // rejected on the box
    };
    for (const SAreaCase& c : cases)
        EXPECT_EQ(box->CollisionEllipse(c.x1, c.y1, c.x2, c.y2, false), c.hit)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(CollisionShapes, EllipseContainsPointUsesIntegerHalves) {
    const struct {
        SCollisionRect rect;
        double x, y;
        bool inside;
    } cases[] = {
        {{0, 0, 10, 10}, 5, 5, true},     {{0, 0, 10, 10}, 10, 5, true},
        {{0, 0, 10, 10}, 10, 6, false},   {{0, 0, 11, 11}, 10, 5, true},
        {{0, 0, 11, 11}, 11, 5, false},   {{0, 0, 1, 10}, 0, 5, false},  // half-axis 0
        {{-10, -10, 0, 0}, -5, -5, true}, {{-10, -10, 0, 0}, 1, -5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EllipseContainsPoint(c.rect, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(CollisionShapes, SegmentsAreClippedToTheBoxColumns) {
    CObjectInstance* box = Make(kPlain, 10, 10);  // box 10..25
    const SAreaCase cases[] = {
        {0, 0, 30, 30, true},       // the diagonal through the box
        {30, 30, 0, 0, true},       // ends in either order
        {0, 19, 19, 0, false},      // passes above the top-left corner
        {0, 20, 20, 0, true},       // touches the corner
        {0, 25.5, 40, 25.5, true},  // the last row
        {0, 26, 40, 26, false},     // one below
        {0, 0, 40, 8, false},       // above
        {0, 40, 30, -20, true},     // steep through the box
        {0, 40, 40, 20, false},     // clipped, both ends below the bottom
    };
    for (const SAreaCase& c : cases)
        EXPECT_EQ(box->CollisionLine(c.x1, c.y1, c.x2, c.y2, false), c.hit)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(CollisionShapes, PreciseTestsReachTheMasksWithRoundedArguments) {
    CObjectInstance* plain = Make(kPlain, 10, 10);
    CObjectInstance* precise = Make(kPrecise, 10, 10);
    // Not asked, or a sprite without precise masks: the box decides.
    EXPECT_TRUE(precise->CollisionPoint(12, 12, false));
    EXPECT_TRUE(plain->CollisionPoint(12, 12, true));
    EXPECT_TRUE(plain->CollisionRectangle(12, 12, 13, 13, true));
    EXPECT_TRUE(masks.calls.empty());

    EXPECT_FALSE(precise->CollisionPoint(12.7, 13.2, true));
    EXPECT_FALSE(precise->CollisionRectangle(12.5, 13.5, 11.4, 20.6, true));
    EXPECT_FALSE(precise->CollisionEllipse(0, 0, 20, 20, true));
    EXPECT_FALSE(precise->CollisionLine(30, 30, 0, 0, true));
    EXPECT_FALSE(Collision_Instances(plain, precise, true));
    EXPECT_TRUE(Collision_Instances(plain, precise, false));
    EXPECT_EQ(masks.calls,
              (std::vector<std::string>{"point 12,13", "rect 11,14,12,21", "ellipse 0,0,20,20",
                                        "line 10,10,26,26", "instances"}));
    masks.answer = true;
    EXPECT_TRUE(precise->CollisionPoint(12.7, 13.2, true));
    // Box rejection comes before any mask.
    masks.calls.clear();
    EXPECT_FALSE(precise->CollisionLine(0, 40, 9, 50, true));
    EXPECT_TRUE(masks.calls.empty());
}

}  // namespace
