// The pixel collision tests on their integer, scaled and rotated paths, and the shape tests
// with their edge cases.
#include "tests/sprite/sprite_fixture.h"

namespace {

class SpriteCollision : public SpriteTest {};

// One placed sprite against a second one.
struct SPairCase {
    const char* what;
    SSpritePlacement a;
    int b;  // index into the second sprites
    SSpritePlacement bAt;
    bool hit;
};

TEST_F(SpriteCollision, TwoSpritesOnEachPath) {
    // Left half solid; a full block; a single pixel; a bar of four; an L with (0,1) solid
    // and (1,1) clear.
    CSprite* half = AddPicture({"##..", "##..", "##..", "##.."});
    CSprite* block = AddPicture({"####", "####", "####", "####"});
    CSprite* dot = AddPicture({"#"});
    CSprite* bar = AddPicture({"####"});
    CSprite* corner = AddPicture({"#.", "#."});
    CSprite* unmasked = AddPicture({"..", ".."});
    unmasked->FreeMasks();  // no masks: every pixel of the frame counts
    const CSprite* second[] = {block, dot, unmasked};
    const SPairCase cases[] = {
        {"boxes overlap where the mask is empty", At(0, 0, {0, 0, 3, 3}), 0, At(2, 0, {2, 0, 5, 3}),
         false},
        {"overlap reaches a solid column", At(0, 0, {0, 0, 3, 3}), 0, At(1, 0, {1, 0, 4, 3}), true},
        {"a sprite without masks is solid in its frame", At(0, 0, {0, 0, 3, 3}), 2,
         At(1, 2, {1, 2, 2, 3}), true},
        {"scaled: -0.5 truncates to column 0", At(5, 0, {4, 0, 12, 7}, 2, 2), 1,
         At(4, 0, {4, 0, 4, 0}), true},
        {"scaled: column 2 at scale 2 is still clear", At(0, 0, {0, 0, 7, 7}, 2, 2), 1,
         At(4, 0, {4, 0, 4, 0}), false},
    };
    for (const SPairCase& c : cases)
        EXPECT_EQ(half->PreciseCollision(c.a, *second[c.b], c.bAt), c.hit) << c.what;

    // A bar turned by 90 degrees stands up from its origin.
    const SSpriteRect around{8, 5, 12, 12};
    for (int y = 7; y <= 10; ++y)
        EXPECT_TRUE(
            bar->PreciseCollision(At(10, 10, around, 1, 1, 90), *dot, At(10, y, {10, y, 10, y})))
            << y;
    EXPECT_FALSE(
        bar->PreciseCollision(At(10, 10, around, 1, 1, 90), *dot, At(11, 9, {11, 9, 11, 9})));
    EXPECT_FALSE(
        bar->PreciseCollision(At(10, 10, around, 1, 1, 90), *dot, At(10, 11, {10, 11, 10, 11})));

    // 0.00005 degrees takes the rotated path: (1, 1) maps just left of column 1 and
    // truncates into the solid column 0; unrotated it is the clear (1, 1).
    const SSpriteRect cornerBox{0, 0, 1, 1};
    EXPECT_FALSE(corner->PreciseCollision(At(0, 0, cornerBox), *dot, At(1, 1, {1, 1, 1, 1})));
    EXPECT_TRUE(corner->PreciseCollision(At(0, 0, cornerBox, 1, 1, 0.00005f), *dot,
                                         At(1, 1, {1, 1, 1, 1})));
    // The point test treats that angle as no rotation.
    EXPECT_FALSE(corner->PointCollision(At(0, 0, cornerBox, 1, 1, 0.00005f), 1, 1));
    EXPECT_TRUE(corner->PointCollision(At(0, 0, cornerBox, 1, 1, 0.00005f), 0, 1));
}

struct SPointCase {
    const char* what;
    SSpritePlacement at;
    int px, py;
    bool hit;
};

TEST_F(SpriteCollision, PointsFloorTheirFramePosition) {
    CSprite* half = AddPicture({"##..", "##..", "##..", "##.."});
    CSprite* bar = AddPicture({"####"});
    const SPointCase cases[] = {
        {"solid pixel", At(0, 0, {}), 1, 3, true},
        {"clear pixel", At(0, 0, {}), 2, 0, false},
        {"left of the frame", At(0, 0, {}), -1, 0, false},
        {"scaled: -0.5 floors to -1", At(5, 0, {}, 2, 2), 4, 0, false},
        {"scaled: column 0 doubled", At(5, 0, {}, 2, 2), 6, 7, true},
        {"origin moves the frame", At(10, 10, {}, 1, 1, 0, 0), 8, 10, false},
        {"a frame beyond the count wraps to the one mask", At(0, 0, {}, 1, 1, 0, 7), 0, 0, true},
    };
    for (const SPointCase& c : cases)
        EXPECT_EQ(half->PointCollision(c.at, c.px, c.py), c.hit) << c.what;
    const SPointCase rotated[] = {
        {"foot of the raised bar", At(10, 10, {}, 1, 1, 90), 10, 10, true},
        {"top of the raised bar", At(10, 10, {}, 1, 1, 90), 10, 7, true},
        {"below it", At(10, 10, {}, 1, 1, 90), 10, 11, false},
        {"beside it", At(10, 10, {}, 1, 1, 90), 9, 9, false},
    };
    for (const SPointCase& c : rotated)
        EXPECT_EQ(bar->PointCollision(c.at, c.px, c.py), c.hit) << c.what;
}

TEST_F(SpriteCollision, LinesRectanglesAndEllipses) {
    CSprite* dot = AddPicture({"....", "....", "..#.", "...."});
    CSprite* column2 = AddPicture({"..#.", "..#.", "..#.", "..#."});
    const SSpriteRect box{0, 0, 3, 3};
    const SSpritePlacement at = At(0, 0, box);
    struct SLine {
        const char* what;
        int x1, y1, x2, y2;
        bool hit;
    };
    const SLine lines[] = {
        {"diagonal through the pixel", 0, 0, 3, 3, true},
        {"diagonal one row lower", 0, 1, 3, 4, false},
        {"horizontal: a one-pixel rectangle", 0, 2, 3, 2, true},
        {"vertical beside it", 1, 0, 1, 3, false},
        {"steep: walks y", 2, 0, 3, 3, true},
        {"runs past the box", -5, 2, 10, 2, true},
    };
    for (const SLine& l : lines)
        EXPECT_EQ(dot->LineCollision(at, l.x1, l.y1, l.x2, l.y2), l.hit) << l.what;
    // At 0.00005 degrees the rectangle test stays on its plain path, but the line test maps
    // through the rotation: (2, 2) floors to column 1 and the diagonal misses.
    EXPECT_TRUE(dot->RectangleCollision(At(0, 0, box, 1, 1, 0.00005f), {2, 2, 2, 2}));
    EXPECT_FALSE(dot->LineCollision(At(0, 0, box, 1, 1, 0.00005f), 0, 0, 3, 3));

    EXPECT_TRUE(dot->RectangleCollision(at, {2, 2, 9, 9}));
    EXPECT_FALSE(dot->RectangleCollision(at, {3, 0, 9, 9}));
    EXPECT_TRUE(column2->RectangleCollision(at, {1, 0, 2, 3}));
    // A rectangle two wide has half-axis 0: only the centre column 1 is tested.
    EXPECT_FALSE(column2->EllipseCollision(at, {1, 0, 2, 3}));
    EXPECT_TRUE(column2->EllipseCollision(at, {2, 0, 2, 3}));
    // That centre column is kept whole: {0, 0, 0, 3} has its centre at row 1, yet row 3,
    // two half-axes below it, is still tested.
    CSprite* low = AddPicture({"....", "....", "....", "#..."});
    EXPECT_TRUE(low->EllipseCollision(at, {0, 0, 0, 3}));
    // The ellipse of {0, 0, 3, 3} leaves out the corners.
    CSprite* corner = AddPicture({"....", "....", "....", "...#"});
    EXPECT_TRUE(corner->RectangleCollision(at, box));
    EXPECT_FALSE(corner->EllipseCollision(at, box));
}

TEST_F(SpriteCollision, WithoutMasksOrFrames) {
    CSprite* clear = AddPicture({"..", ".."});
    clear->FreeMasks();
    const SSpritePlacement at = At(0, 0, {0, 0, 1, 1});
    EXPECT_TRUE(clear->PointCollision(at, 50, 50));  // no masks: the box already decided
    EXPECT_TRUE(clear->LineCollision(at, 0, 0, 1, 1));
    // Without masks the box decides before the frames are looked at; masks made by shape
    // for a sprite with no frames are present but hold nothing, so nothing is hit.
    CSprite* none = Sprite_Data(Sprite_AddEmpty());
    EXPECT_FALSE(none->PreciseCollision(at, *clear, at));
    const SSpriteRect rect{0, 0, 1, 1};
    const auto shapeTests = [&](const CSprite* s) {
        return std::vector<bool>{s->PointCollision(at, 0, 0), s->RectangleCollision(at, rect),
                                 s->EllipseCollision(at, rect), s->LineCollision(at, 0, 0, 1, 1)};
    };
    EXPECT_EQ(shapeTests(none), std::vector<bool>(4, true));
    none->SetCollisionMask(true, 1, {}, 1, 0);
    EXPECT_TRUE(none->MasksPresent());
    EXPECT_EQ(none->MaskCount(), 0);
    EXPECT_EQ(shapeTests(none), std::vector<bool>(4, false));
}

TEST_F(SpriteCollision, ShapeMasks) {
    CSprite* s = AddPicture({"#...", "....", "....", "...."}, 1);
    s->SetCollisionMask(true, 2, {1, 1, 2, 3}, 1, 0);
    const std::vector<uint8_t>& mask = s->Mask(0);
    int solid = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 3;
            EXPECT_EQ(mask[static_cast<size_t>(y) * 4 + x], inside ? 1 : 0) << x << "," << y;
            solid += mask[static_cast<size_t>(y) * 4 + x];
        }
    EXPECT_EQ(solid, 6);
    EXPECT_EQ(s->bbox.left, 1);
    // Precise with a tolerance below the alpha's place: any alpha counts.
    s->SetCollisionMask(true, 0, {}, 0, 128);
    EXPECT_EQ(s->Mask(0)[0], 1);
    EXPECT_EQ(s->Mask(0)[1], 0);
    EXPECT_EQ(s->bbox.right, 3);
}

}  // namespace
