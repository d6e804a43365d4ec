// The sprite table behind instance collisions (boxes from the sprite facts, then the masks)
// and the services it installs.
#include "engine/sprite/sprite_services.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/font/font_sprites.h"
#include "engine/loader/loader_services.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/room/collision.h"
#include "engine/run/module_wiring.h"
#include "tests/sprite/sprite_fixture.h"

namespace {

// Points the collision and instance layers at the sprite table for each test. Both setters return
// the provider they replace, which is kept here so that TearDown can put it back.
class SpriteServices : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        previousMasks_ = Collision_SetMasks(&Sprite_CollisionMasks());
        previousSprites_ = Instance_SetSprites(&Sprite_InstanceSprites());
    }
    void TearDown() override {
        // The old providers go back before the base TearDown, so neither layer still points at the
        // sprite table while that runs.
        Collision_SetMasks(previousMasks_);
        Instance_SetSprites(previousSprites_);
        SpriteTest::TearDown();
    }
    ICollisionMasks* previousMasks_ = nullptr;
    IInstanceSprites* previousSprites_ = nullptr;
};

TEST_F(SpriteServices, InstancesCollideWhereBothMasksAreSolid) {
    const CSprite* ends = AddPicture({"#..#", "...."});  // box 0..3 by 0..0, a gap inside
    const CSprite* dot = AddPicture({"#"});
    CObjectInstance a(0.4f, 0, 100001, 0, false), b(1, 0, 100002, 0, false);
    a.SetSpriteIndex(ends->index);
    b.SetSpriteIndex(dot->index);
    SSpriteFacts facts;
    ASSERT_TRUE(Instance_SpriteFacts(ends->index, &facts));
    EXPECT_EQ(facts.bboxRight, 3);
    EXPECT_TRUE(facts.precise);
    EXPECT_TRUE(Collision_Instances(&a, &b, false));  // the boxes alone
    EXPECT_FALSE(Collision_Instances(&a, &b, true));  // the gap of the mask
    // At x 1 the dot lay over the gap in columns 1 and 2; at x 3 it meets the solid last column,
    // so the mask test now agrees with the boxes.
    b.SetPosition(3, 0);
    EXPECT_TRUE(Collision_Instances(&a, &b, true));
    EXPECT_TRUE(a.CollisionPoint(0.5, 0.5, true));
    EXPECT_FALSE(a.CollisionPoint(1.5, 0.5, true));
    const SSpritePlacement placed = Sprite_PlaceInstance(a);
    EXPECT_EQ(placed.x, 0);  // 0.4 rounds to the nearest pixel
    EXPECT_EQ(placed.box.right, 3);
}

}  // namespace

TEST(SpriteServicesInstall, PutsTheSpriteTableBehindCollisionsInstancesFontsAndTheLoader) {
    // Each setter hands back the current provider and leaves null, so a provider found by the
    // checks below can only have come from the install.
    IFontSprites* fonts = Font_SetSprites(nullptr);
    IInstanceSprites* instances = Instance_SetSprites(nullptr);
    ICollisionMasks* masks = Collision_SetMasks(nullptr);
    ICollisionSkeletons* skeletons = Collision_SetSkeletons(nullptr);
    const auto initTextures = Loader_Services().spriteInitTextures;
    // The run's wiring installs the sprite services and gives their masks to the collisions.
    Runner_InstallResourceServices();
    EXPECT_EQ(Font_Sprites(), &Sprite_FontSprites());
    // The restoring call is also the check: it returns what the install put in while the saved
    // provider goes back.
    EXPECT_EQ(Instance_SetSprites(instances), &Sprite_InstanceSprites());
    EXPECT_EQ(Collision_SetMasks(masks), &Sprite_CollisionMasks());
    EXPECT_EQ(Collision_SetSkeletons(skeletons), &Skeleton_Collisions());
    // target yields a pointer to the stored function pointer, or null when something of another
    // type is stored, so it is tested before it is dereferenced.
    auto* const* step = Loader_Services().spriteInitTextures.target<void (*)()>();
    EXPECT_TRUE(step && *step == &Sprite_InitTextures);
    Font_SetSprites(fonts);
    Loader_Services().spriteInitTextures = initTextures;
}
