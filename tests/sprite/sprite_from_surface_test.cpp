// Sprites made from surfaces: a drawn circle becomes a sprite whose precise mask is the
// circle, and frames are added from a surface only to a sprite with frames of its own.
#include <string>

#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/surface.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/sprite/sprite_fixture.h"

namespace {

class SpriteFromSurface : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(64, 64);
        SpriteTables_Start();
        Surface_RegisterFunctions();
        Draw_ResetColourState();
        surface_ = static_cast<int>(CallBuiltinReal("surface_create", {32, 32}));
        ASSERT_GE(surface_, 0);
        // A clear surface with an opaque white disc of radius 12 at its centre.
        ASSERT_TRUE(Surface_SetTarget(0, surface_));
        Draw_ClearAlpha(0, 0);
        Draw_SetColour(0xFFFFFF);
        Draw_Circle(16, 16, 12, false);
        ASSERT_TRUE(Surface_ResetTarget());
    }
    void TearDown() override {
        Surface_FreeAll();
        SpriteTables_Stop();
        GraphicsTest::TearDown();
    }
    static bool Hit(const CSprite& sprite, int x, int y) {
        SSpritePlacement at;
        at.box = sprite.bbox;
        return sprite.PointCollision(at, x, y);
    }
    int surface_ = -1;
};

TEST_F(SpriteFromSurface, ACircleGivesAPreciseMaskOfTheCircle) {
    // The long form: precise, transparent, keeping the surface's alpha.
    const double index = CallBuiltinReal("sprite_create_from_surface",
                                         {double(surface_), 0, 0, 32, 32, 1, 1, 0, 0, 16, 16});
    const CSprite* sprite = Sprite_Data(static_cast<int>(index));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 32);
    EXPECT_EQ(sprite->height, 32);
    EXPECT_TRUE(sprite->precise);
    EXPECT_TRUE(sprite->MasksPresent());
    EXPECT_TRUE(Hit(*sprite, 0, 0)) << "the centre, the origin being there";
    EXPECT_TRUE(Hit(*sprite, 10, 0)) << "inside the rim";
    EXPECT_FALSE(Hit(*sprite, -15, -15)) << "a corner";
    EXPECT_FALSE(Hit(*sprite, 14, 14)) << "outside the disc, inside its box";
}

TEST_F(SpriteFromSurface, FramesComeFromASurfaceAndAMissingSurfaceGivesAnEmptySprite) {
    const double index =
        CallBuiltinReal("sprite_create_from_surface", {double(surface_), 0, 0, 32, 32, 0, 0, 0, 0});
    CallBuiltin("sprite_add_from_surface", {index, double(surface_), 8, 8, 16, 16, 0, 0});
    EXPECT_EQ(Sprite_Data(static_cast<int>(index))->frameCount, 2);

    const double empty =
        CallBuiltinReal("sprite_create_from_surface", {99, 0, 0, 32, 32, 0, 0, 0, 0});
    ASSERT_TRUE(Sprite_Exists(static_cast<int>(empty)));
    EXPECT_EQ(Sprite_Data(static_cast<int>(empty))->frameCount, 0);
    CallBuiltin("sprite_add_from_surface", {1234, double(surface_), 0, 0, 4, 4, 0, 0});
    EXPECT_NE(CodeErrorState.lastError.find("Trying to add to non-existing sprite."),
              std::string::npos);
}

}  // namespace
