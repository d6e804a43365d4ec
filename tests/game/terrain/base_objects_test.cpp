// The bases: their defaults, oSolid's clean-up around a removed block, and the two particle
// bases' cap, lifetime, bounce and fall.
#include "game/resource_index.h"
#include "tests/game/terrain/terrain_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Pins down the behaviour that terrain objects inherit from their bases, by creating children or
// the base itself and reading variables back. One group covers defaults set at creation, one the
// clean-up when a solid is destroyed, and one the particles' life and movement. Defaults and
// destruction effects are read at once, whereas movement and lifetime need Frames to run the
// steps. Expected speeds and positions are exact results of the step's order, so changing that
// order breaks them.
class TerrainBases : public TerrainRoom {};

TEST_F(TerrainBases, DescendantsTakeTheirBasesDefaults) {
    StartRoom();
    CObjectInstance* brick = Create(oBrick, 96, 96);
    EXPECT_EQ(Text(brick, "type"), "None");
    EXPECT_EQ(Text(brick, "treasure"), "");
    for (const char* zero : {"invincible", "shopWall", "cleanDeath", "blinkToggle"})
        EXPECT_EQ(GetReal(brick, zero), 0) << zero;
    CObjectInstance* water = Create(oWaterSwim, 96, 128);
    EXPECT_EQ(Text(water, "type"), "Water");
    EXPECT_EQ(GetReal(water, "checked"), 0);
    CObjectInstance* moveable = Create(oMoveableSolid, 128, 96);
    EXPECT_EQ(GetReal(moveable, "myGrav"), 0.6);
    EXPECT_EQ(GetReal(moveable, "yVel"), 0);
    CObjectInstance* rubble = Create(oRubble, 150, 50);
    EXPECT_EQ(Text(rubble, "type"), "None");
    EXPECT_EQ(GetReal(rubble, "yAcc"), 0.6);
    CObjectInstance* blood = Create(oDetritus, 150, 50);  // its children fling themselves
    EXPECT_EQ(GetReal(blood, "life"), 60);
    EXPECT_EQ(GetReal(blood, "grav"), 0.6);
    EXPECT_EQ(GetReal(blood, "bounce"), 1);
    EXPECT_EQ(GetReal(Create(oBackdrop, 0, 0), "depth"), 1000000000);
    EXPECT_EQ(GetReal(Create(oForeground, 0, 0), "depth"), 1);
    EXPECT_EQ(Text(Create(oLadderTop, 0, 0), "type"), "");
}

// A brick at (64, 64): the tile above its centre column, the spikes on it and the lamp under it.
class SolidDestroy : public TerrainRoom {
protected:
    void SetUp() override {
        StartRoom();
        brick = Create(oBrick, 64, 64);
    }
    CObjectInstance* brick = nullptr;
};

// The clean-up looks at single points on the centre column x = 64 + 8 = 72: 8 pixels above the
// block for the tile, 1 above for the spikes and 2 below its bottom edge at 80 for the lamp.
TEST_F(SolidDestroy, TheBlockTakesItsTileSpikesAndLampWithIt) {
    AddTile(64, 48, 3);                             // covers (72, 56)
    AddTile(64, 48, 4);                             // another layer stays
    Create(oSpikes, 64, 48);                        // covers (72, 63)
    CObjectInstance* lamp = Create(oLamp, 64, 80);  // covers (72, 82)
    Destroy(brick);
    EXPECT_FALSE(TileAt(3, 72, 56));
    EXPECT_TRUE(TileAt(4, 72, 56));
    EXPECT_EQ(InstanceCount(oSpikes), 0);
    EXPECT_FALSE(Exists(lamp));
    ASSERT_EQ(InstanceCount(oLampItem), 1);
    // The item appears 8 right of and 12 below the lamp's corner: (64 + 8, 80 + 12).
    EXPECT_EQ(GetReal(First(oLampItem), "x"), 72);
    EXPECT_EQ(GetReal(First(oLampItem), "y"), 92);
    EXPECT_EQ(GetGlobalReal("checkWater"), 1);
}

TEST_F(SolidDestroy, ARedLampBecomesARedLampItemAndAFarTileStays) {
    AddTile(64, 30, 3);  // above the point looked at
    Create(oLampRed, 64, 80);
    Destroy(brick);
    EXPECT_TRUE(TileAt(3, 72, 40));
    EXPECT_EQ(InstanceCount(oLampRedItem), 1);
    // The item follows the lamp's kind, so a red lamp must not also leave an ordinary item.
    EXPECT_EQ(InstanceCount(oLampItem), 0);
    EXPECT_EQ(InstanceCount(oLamp), 0);
}

TEST_F(SolidDestroy, AShopWallAngersEveryShopkeeperUnlessTheGameClearsIt) {
    const struct {
        double shopWall, cleanSolids;
        // shopWall behaves as if its fraction were dropped: 1.7 still counts as a shop wall and
        // 0.9 does not. In the last case cleanSolids overrides a true shop wall.
        size_t angered;
    } cases[] = {{1, 0, 2}, {1.7, 0, 2}, {0.9, 0, 0}, {1, 1, 0}};
    Create(oShopkeeper, 200, 100);
    Create(oShopkeeper, 250, 100);
    for (const auto& c : cases) {
        CObjectInstance* wall = Create(oBrick, 96, 96);
        Set(wall, "shopWall", c.shopWall);
        SetGlobal("cleanSolids", c.cleanSolids);
        // Recorded calls pile up over the cases, so only those from this index on belong to the
        // current wall.
        const size_t before = CallsOf("scrShopkeeperAnger").size();
        Destroy(wall);
        const auto calls = CallsOf("scrShopkeeperAnger");
        ASSERT_EQ(calls.size() - before, c.angered) << "shopWall " << c.shopWall;
        for (size_t k = before; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].arguments, std::vector<double>{1});
            // The script has to run as each shopkeeper, not as the wall that was destroyed.
            EXPECT_EQ(gm::Get(calls[k].self, "object_index").Int(), oShopkeeper);
        }
    }
}

class Particles : public TerrainRoom {};

TEST_F(Particles, A33rdDetritusParticleIsGoneInItsCreation) {
    StartRoom();
    const int kinds[] = {oBlood, oBone, oFlame, oMagma};
    // Eight of each kind fill the cap together, which shows that the limit of 32 is shared by all
    // descendants and not kept per kind.
    for (int k = 0; k < 32; ++k)
        Create(kinds[k % 4], 100 + k, 50);
    EXPECT_EQ(InstanceCount(oDetritus), 32);
    CObjectInstance* extra = Create(oFlame, 150, 50);
    // No frame has run, so the particle must have been removed during its own creation.
    EXPECT_FALSE(Exists(extra));
    EXPECT_EQ(InstanceCount(oDetritus), 32);
}

TEST_F(Particles, DetritusLivesSixtySteps) {
    StartRoom();
    CObjectInstance* bone = Create(oDetritus, 100, 50);
    Set(bone, "bounce", 0);
    // life starts at 60 and loses one a step. After 60 steps it is 0 and the particle is still
    // there; the 61st step removes it.
    Frames(60);
    EXPECT_TRUE(Exists(bone));
    EXPECT_EQ(GetReal(bone, "life"), 0);
    Frames(1);
    EXPECT_FALSE(Exists(bone));
}

TEST_F(Particles, DetritusLandingSlowlyStopsAndFastBouncesAtHalfSpeed) {
    StartRoom();
    Create(oBrick, 96, 96);
    // A landing at 1 stops dead, while one at 3 turns into 3 * -0.5 = -1.5. The limit between the
    // two lies somewhere from 1 to 3.
    const struct { double yVel, after; } cases[] = {{1, 0}, {3, -1.5}};
    for (const auto& c : cases) {
        CObjectInstance* blood = Create(oDetritus, 104, 92);  // its box's bottom on the brick
        // Without gravity the landing speed is exactly the one set here, and the bounce can be
        // compared exactly.
        Set(blood, "grav", 0);
        Set(blood, "yVel", c.yVel);
        Frames(1);
        EXPECT_EQ(GetReal(blood, "yVel"), c.after) << "landing at " << c.yVel;
        EXPECT_EQ(GetReal(blood, "y"), 92);
        Destroy(blood);
    }
}

TEST_F(Particles, DetritusInLavaOrOutOfViewIsGone) {
    // The room is made wide enough that x = 400 lies inside it yet out of view, so leaving the
    // view is the only reason for that particle to go.
    StartRoom(-1, 640, 240);
    Create(oLava, 96, 96);
    CObjectInstance* inLava = Create(oDetritus, 104, 108);
    CObjectInstance* away = Create(oDetritus, 400, 50);
    CObjectInstance* kept = Create(oDetritus, 200, 50);
    for (CObjectInstance* flame : {inLava, away, kept})
        Set(flame, "bounce", 0);
    Frames(1);
    EXPECT_FALSE(Exists(inLava));
    EXPECT_FALSE(Exists(away));
    EXPECT_TRUE(Exists(kept));
}

TEST_F(Particles, RubbleInWaterSinksFloatsOrVanishesByItsType) {
    StartRoom();
    Create(oWaterSwim, 96, 96);
    const struct {
        int object;
        const char* type;
        double yVel;  // -1: gone
        int sprite;
    } cases[] = {{oRubble, "None", 0.2, -1},
                 {oLeaf, "Leaf", 0, res::sprite::sLeafStill},
                 {oDrip, "Drip", -1, -1}};
    for (const auto& c : cases) {
        CObjectInstance* piece = Create(c.object, 104, 100);
        // The type is set after creation, replacing whatever the object's own creation chose,
        // before the first step reads it.
        gm::Set(piece, "type", c.type);
        // A sideways speed that must come through unchanged, since water acts only on the vertical
        // one.
        Set(piece, "xVel", 0.5);
        Frames(1);
        if (c.yVel < 0) {
            EXPECT_FALSE(Exists(piece)) << c.type;
            continue;
        }
        EXPECT_EQ(GetReal(piece, "yVel"), c.yVel) << c.type;
        EXPECT_EQ(GetReal(piece, "xVel"), 0.5) << c.type;
        if (c.sprite >= 0) {
            EXPECT_EQ(GetReal(piece, "sprite_index"), c.sprite);
        }
        Destroy(piece);
    }
}

TEST_F(Particles, RubbleEndsInLavaASolidOrBelowTheRoom) {
    StartRoom();
    Create(oLava, 96, 96);
    Create(oBrick, 160, 96);
    CObjectInstance* inLava = Create(oRubble, 104, 100);
    CObjectInstance* inRock = Create(oRubbleSmall, 168, 100);
    // One step takes it from 239 to 241, past the bottom of the room.
    CObjectInstance* below = Create(oRubble, 50, 239);
    Set(below, "yVel", 2);
    CObjectInstance* falling = Create(oRubble, 50, 100);
    Frames(1);
    EXPECT_FALSE(Exists(inLava));
    EXPECT_FALSE(Exists(inRock));
    EXPECT_FALSE(Exists(below));
    ASSERT_TRUE(Exists(falling));
    Frames(1);
    // Each step moves first and accelerates afterwards. The first step moves by 0 and leaves yVel
    // at 0.6; the second moves by 0.6 and leaves 1.2. Accelerating first would give 101.8 instead.
    EXPECT_NEAR(GetReal(falling, "y"), 100.6, 1e-4);
    EXPECT_EQ(GetReal(falling, "yVel"), 1.2);
}

}  // namespace
}  // namespace game_test
