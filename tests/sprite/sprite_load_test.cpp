// Sprites read from the game data: records, 1-bit masks, empty slots, the bounding radius,
// and what copies of such sprites hold.
#include <algorithm>

#include "engine/form/form_reader.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "tests/code/builtin_call.h"
#include "tests/loader/loader_fixture.h"
#include "tests/sprite/sprite_fixture.h"

namespace {

using loader_test::Solid;

// Frame f has pixel (x, y) opaque when the pattern says so; 10 wide so rows take two bytes.
SPackImage Pattern(int f) {
    SPackImage image = Solid(10, 2, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y + f) % 3 == 0 || x == 9)
                image.pixels[size_t(y) * 10 + size_t(x)] = 0xFF00FF00u;
    return image;
}

class SpriteLoad : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        Loader_ResetServices();
        loader_test::InstallThrowingExit();
        SPackGame game = loader_test::FixtureGame();
        SPackSprite s;
        s.index = 5;
        s.name = "sPattern";
        s.width = 10;
        s.height = 2;
        s.originX = 4;
        s.originY = 1;
        s.bboxLeft = 1;
        s.bboxTop = 0;
        s.bboxRight = 8;
        s.bboxBottom = 1;
        s.bboxMode = 2;
        s.precise = true;
        s.frames = {Pattern(0), Pattern(1)};
        game.sprites.push_back(s);
        s.index = 6;
        s.name = "sOpaque";
        s.transparent = false;
        s.frames = {Pattern(2)};
        game.sprites.push_back(s);
        s.index = 7;
        s.name = "sShared";
        s.transparent = true;
        s.separateMasks = false;
        s.frames = {Pattern(0), Pattern(1), Pattern(2)};
        game.sprites.push_back(s);
        image_ = FormPack_Write(game);
        loader_test::CLogCapture log;
        ASSERT_TRUE(loader_test::Walk(image_));
    }
    void TearDown() override {
        SpriteTest::TearDown();
        Loader_ResetServices();
    }
    std::vector<uint8_t> image_;  // sprites keep pointers into it
};

TEST_F(SpriteLoad, RecordsAndMostSignificantBitFirstMasks) {
    ASSERT_EQ(Sprite_Count(), 8);
    EXPECT_FALSE(Sprite_Exists(4));
    EXPECT_STREQ(Sprite_GetName(4), "<undefined>");
    EXPECT_EQ(Sprite_Find("sPattern"), 5);
    EXPECT_EQ(Sprite_Find("spattern"), -1);
    const CSprite* s = Sprite_Data(5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->index, 5);
    EXPECT_EQ(s->frameCount, 2);
    EXPECT_EQ(s->xorigin, 4);
    EXPECT_EQ(s->bboxMode, 2);
    EXPECT_EQ(s->bbox.left, 1);
    EXPECT_EQ(s->bbox.right, 8);
    EXPECT_EQ(s->bbox.bottom, 1);
    EXPECT_TRUE(s->HasDataEntries());
    ASSERT_EQ(s->MaskCount(), 2);
    for (int f = 0; f < 2; ++f) {
        const SPackImage want = Pattern(f);
        for (size_t i = 0; i < want.pixels.size(); ++i)
            EXPECT_EQ(s->Mask(f)[i], want.pixels[i] >> 24 ? 1 : 0)
                << "frame " << f << " pixel " << i;
    }
    // A sprite that is not transparent is solid wherever its art is clear.
    const CSprite* opaque = Sprite_Data(6);
    ASSERT_EQ(opaque->MaskCount(), 1);
    EXPECT_EQ(std::count(opaque->Mask(0).begin(), opaque->Mask(0).end(), 1), 20);
    // One mask for several frames: the union of their pixels, used by every frame.
    const CSprite* shared = Sprite_Data(7);
    ASSERT_EQ(shared->MaskCount(), 1);
    EXPECT_EQ(shared->frameCount, 3);
    for (size_t i = 0; i < 20; ++i) {
        const bool any = (Pattern(0).pixels[i] | Pattern(1).pixels[i] | Pattern(2).pixels[i]) >> 24;
        EXPECT_EQ(shared->Mask(0)[i], any ? 1 : 0) << i;
    }
    // (1, 0) is clear in frame 0's own art, solid in frame 2's: the one mask serves frame 0.
    const SSpritePlacement firstFrame{0, {0, 0, 9, 1}, 4, 1, 1, 1, 0};
    EXPECT_TRUE(shared->PointCollision(firstFrame, 1, 0));
    // Texture values of page entries are handles, never addresses.
    EXPECT_GE(s->GetTexture(0), kPageHandleBase);
    EXPECT_EQ(s->GetTexture(-1), s->GetTexture(1));
}

TEST_F(SpriteLoad, CopiesOfGameDataSpritesShareEntriesAndTakeNoFrames) {
    CSprite* source = Sprite_Data(5);
    const int copyIndex = Sprite_AddEmpty();
    ASSERT_TRUE(Sprite_Assign(copyIndex, 5));
    const CSprite* copy = Sprite_Data(copyIndex);
    EXPECT_EQ(copy->Entry(1), source->Entry(1));
    EXPECT_FALSE(copy->MasksPresent());  // masks come from bitmaps, which it has none of
    EXPECT_STREQ(copy->name, ("__newsprite" + std::to_string(copyIndex)).c_str());

    // Frames of a game-data sprite live on its pages: adding one is refused, unchanged.
    const uint32_t pixel = 0xFFFFFFFFu;
    auto bitmap = TBitmap_FromPixels(&pixel, 1, 1);
    EXPECT_FALSE(source->AddFrameFromBitmap(*bitmap, false, false, true));
    EXPECT_EQ(source->frameCount, 2);
    EXPECT_EQ(source->MaskCount(), 2);
    Code_Error_Reset();
    VMValue index;
    VMValue_SetReal(&index, 5);
    std::vector<VMValue*> args(7, &index);
    loader_test::CLogCapture log;
    VMValue result = CallBuiltin("sprite_add_from_screen", args);
    EXPECT_TRUE(Reported("sprite_add_from_screen() requires the sprite to have been duplicated"));
    EXPECT_EQ(source->frameCount, 2);
    VMValue_Free(&result);

    // Merging and alpha from another sprite need bitmaps on both sides.
    Code_Error_Reset();
    Sprite_Data(copyIndex)->Merge(*source);
    EXPECT_TRUE(Reported("sprite_merge() requires the destination sprite to have been duplicated"));
    // A sprite with no frames has no bitmaps either: refused on both sides, unchanged.
    CSprite* picture = AddPicture({"#"});
    CSprite* empty = Sprite_Data(Sprite_AddEmpty());
    Code_Error_Reset();
    empty->Merge(*picture);
    EXPECT_TRUE(Reported("sprite_merge() requires the destination sprite to have been duplicated"));
    EXPECT_EQ(empty->frameCount, 0);
    Code_Error_Reset();
    picture->Merge(*empty);
    EXPECT_TRUE(Reported("sprite_merge() requires the source sprite to have been duplicated"));
    EXPECT_EQ(picture->frameCount, 1);
    Code_Error_Reset();
    AddPicture({"#"})->SetAlphaFromSprite(*source);
    EXPECT_TRUE(Reported(
        "sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated"));

    // Turning precise off and on again frees the record's masks and makes none.
    source->SetPrecise(false);
    source->SetPrecise(true);
    EXPECT_FALSE(source->MasksPresent());
}

// A 32 x 32 record with no masks: none present, so a point test hits wherever the box let it
// through, and the radius from the origin at (0, 0) is still made (sqrt(2048) = 45.25 -> 46).
TEST_F(SpriteLoad, ARecordWithoutMasksHitsInsideItsBoxAndKeepsItsRadius) {
    std::vector<uint8_t> data = OneEntrySprite({0, 0, 32, 32, 0, 0, 32, 32, 32, 32, 0});
    ASSERT_TRUE(Sprite_Load(CFormReader(data.data(), data.size()), 0));
    const CSprite* s = Sprite_Data(0);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->MasksPresent());
    EXPECT_EQ(s->MaskCount(), 0);
    EXPECT_EQ(s->boundingRadius, 46);
    const SSpritePlacement at{0, {0, 0, 31, 31}, 0, 0, 1, 1, 0};
    EXPECT_TRUE(s->PointCollision(at, 0, 0));
    EXPECT_TRUE(s->PointCollision(at, 31, 31));
}

TEST_F(SpriteLoad, BoundingRadiusRoundsTheFarthestCornerUp) {
    CSprite s;
    s.width = s.height = 32;
    s.ComputeBoundingRadius();
    EXPECT_EQ(s.boundingRadius, 46);  // sqrt(2048) = 45.25
    s.xorigin = s.yorigin = 16;
    s.ComputeBoundingRadius();
    EXPECT_EQ(s.boundingRadius, 23);  // sqrt(512) = 22.6
    s.width = 3;
    s.height = 4;
    s.xorigin = s.yorigin = 0;
    s.ComputeBoundingRadius();
    EXPECT_EQ(s.boundingRadius, 5);  // exactly 5 stays 5
    // A damaged file's sizes and origins: the farthest corner is beyond the int range.
    s.width = s.height = INT32_MAX;
    s.xorigin = s.yorigin = INT32_MIN;
    s.ComputeBoundingRadius();
    EXPECT_EQ(s.boundingRadius, INT32_MAX);
}

}  // namespace
