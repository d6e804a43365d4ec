// The debris, short effects, rubble and flare sparks: trails and their cap, fast falls,
// smoke left behind, the bone's landing, the bubble, the leaf, the rope burn and how long each
// effect lives.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Debris : public EffectsRoom {
protected:
    // A piece held still where it was made: no fling, no gravity.
    CObjectInstance* Still(int object, float x, float y) {
        CObjectInstance* piece = Create(object, x, y);
        for (const char* name : {"xVel", "yVel", "grav"})
            Set(piece, name, 0);
        return piece;
    }
};

TEST_F(Debris, BloodTrailsOnlyWithHighDetailFlamesAlways) {
    gm::SetGlobal("graphicsHigh", 0);
    Still(oBlood, 150, 100);
    Still(oFlame, 200, 100);
    Frames(6);
    EXPECT_EQ(InstanceCount(oBloodTrail), 0);
    EXPECT_EQ(InstanceCount(oFlameTrail), 3);  // made at steps 2, 4 and 6
    gm::SetGlobal("graphicsHigh", 1);
    Still(oBlood, 250, 100);
    Frames(5);
    EXPECT_EQ(InstanceCount(oBloodTrail), 2);  // steps 1 and 5
}

TEST_F(Debris, ATrailPuffIsMadeOnlyWhileAtMostElevenOfItsKindExist) {
    for (const auto& [existing, after] : {std::pair<int, int>{11, 12}, {12, 12}}) {
        for (int k = 0; k < existing; ++k)
            Create(oFlameTrail, 20 + k, 200);
        CObjectInstance* flame = Still(oFlame, 200, 100);
        Frames(2);
        EXPECT_EQ(InstanceCount(oFlameTrail), after) << existing;
        gm::Call(flame, flame, "instance_destroy");
        Frames(20);  // the puffs' animations end
        ASSERT_EQ(InstanceCount(oFlameTrail), 0);
    }
}

TEST_F(Debris, ADropOrFlameFallingFasterThanSixGoes) {
    for (int object : {oBlood, oFlame}) {
        for (const auto& [yVel, kept] : {std::pair<double, bool>{6.5, false}, {5.9, true}}) {
            CObjectInstance* piece = Still(object, 150, 50);
            Set(piece, "yVel", yVel);
            const int32_t id = IdOf(piece);
            Frames(1);
            EXPECT_EQ(Live(id) != nullptr, kept) << object << " at " << yVel;
            if (Live(id)) gm::Call(piece, piece, "instance_destroy");
        }
    }
}

TEST_F(Debris, AFlameInWaterLeavesTwoSmokePuffsAnyOtherEndOne) {
    Cells(96, 96, {"W"});
    const int32_t wet = IdOf(Still(oFlame, 104, 104));
    Frames(1);
    EXPECT_FALSE(Live(wet));
    EXPECT_EQ(InstanceCount(oSmokePuff), 2);
    CObjectInstance* spent = Still(oFlame, 200, 50);
    Set(spent, "life", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSmokePuff), 3);
}

TEST_F(Debris, ALandedBoneBecomesASmokePuffAndGoesAtThatPuffsEnd) {
    Cells(96, 160, {"#"});
    CObjectInstance* landed = Still(oBone, 104, 156);  // its box's bottom on the brick
    CObjectInstance* flying = Still(oBone, 200, 100);
    Set(flying, "bounce", 0);
    const int32_t landedId = IdOf(landed), flyingId = IdOf(flying);
    Frames(1);
    EXPECT_EQ(GetReal(landed, "sprite_index"), res::sprite::sSmokePuff);
    EXPECT_EQ(GetReal(landed, "dying"), 1);
    // Eight frames at 0.3: the animation ends in the 27th step.
    Frames(25);
    EXPECT_TRUE(Live(landedId));
    Frames(1);
    EXPECT_FALSE(Live(landedId));
    EXPECT_TRUE(Live(flyingId));  // the end of its own animation does nothing
    EXPECT_EQ(GetReal(flying, "sprite_index"), res::sprite::sBone);
}

TEST_F(Debris, BloodFallsFromItsFirstAlarmAndIsCollectibleFromItsFifth) {
    CObjectInstance* drop = Create(oBlood, 150, 100);
    EXPECT_EQ(GetReal(drop, "invincible"), 1);
    EXPECT_EQ(GetReal(drop, "bounce"), 0);
    const double grav = GetReal(drop, "grav");
    EXPECT_TRUE(grav >= 0.1 - 1e-9 && grav <= 0.6 + 1e-9) << grav;
    Frames(1);
    EXPECT_EQ(GetReal(drop, "invincible"), 0);
    EXPECT_EQ(GetReal(drop, "bounce"), 1);
    Frames(3);
    EXPECT_EQ(GetReal(drop, "collectible"), 0);
    Frames(1);
    EXPECT_EQ(GetReal(drop, "collectible"), 1);
}

TEST_F(Debris, ABubbleOutOfWaterGoesInItsFirstStep) {
    Cells(96, 96, {"W"});
    const int32_t dry = IdOf(Create(oBubble, 50, 50));
    const int32_t wet = IdOf(Create(oBubble, 104, 108));
    Frames(1);
    EXPECT_FALSE(Live(dry));
    EXPECT_TRUE(Live(wet));
}

TEST_F(Debris, ALeafDoublesItsFallingSpeedInFortySteps) {
    CObjectInstance* leaf = Create(oLeaf, 50, 20);
    EXPECT_EQ(gm::Get(leaf, "type").Text(), std::string("Leaf"));
    Frames(40);
    EXPECT_NEAR(GetReal(leaf, "yVel"), 0.8, 1e-9);
}

TEST_F(Debris, LargeDarkRubbleFallsThroughSolidsToABrick) {
    Create(oIce, 96, 56);
    Cells(96, 128, {"#"});
    CObjectInstance* rubble = Create(oRubbleDark, 104, 40);
    const int32_t id = IdOf(rubble);
    Frames(9);  // 0.6 x (0 + 1 + ... + 8) = 21.6 down: inside the ice
    ASSERT_TRUE(Live(id));
    EXPECT_EQ(FramesUntilGone(id, 20), 9);  // its point at 131.8, in the brick
}

TEST_F(Debris, AFlareSparkInsideABlockGoesAtOnceOneInTheOpenInItsThirteenthStep) {
    Cells(96, 96, {"#"});
    const int32_t buried = IdOf(Create(oFlareSpark, 104, 104));
    const int32_t open = IdOf(Create(oFlareSpark, 50, 50));
    Frames(1);
    EXPECT_FALSE(Live(buried));
    EXPECT_EQ(FramesUntilGone(open, 20), 12);
}

TEST_F(Debris, ARopeBurnBurnsTheSegmentItClimbsAndGoesOffTheRope) {
    CObjectInstance* rope = Create(oRope, 100, 108);  // its box: x 106-109, y 104-111
    Set(rope, "burnTimer", 0);
    const int32_t burn = IdOf(Create(oRopeBurn, 108, 110));
    const int32_t loose = IdOf(Create(oRopeBurn, 200, 50));
    Frames(1);
    EXPECT_EQ(GetReal(rope, "burnTimer"), 1);
    EXPECT_TRUE(Live(burn));
    EXPECT_FALSE(Live(loose));
}

// Each lives one run of its animation: frames over image speed, rounded up.
TEST_F(Debris, EachShortEffectLivesOneRunOfItsAnimation) {
    const struct {
        int object;
        int steps;
    } cases[] = {{oBloodSpark, 18}, {oSmokePuff, 20},        {oPoof, 15},
                 {oBurn, 23},       {oShotgunBlastLeft, 13}, {oShotgunBlastRight, 13},
                 {oBloodTrail, 9},  {oFlameTrail, 13},       {oLavaDrip, 13},
                 {oLaserTrail, 7},  {oLaserExplode, 10}};
    for (const auto& c : cases) {
        const int32_t id = IdOf(Create(c.object, 150, 60));
        EXPECT_EQ(FramesUntilGone(id, 60), c.steps) << c.object;
    }
    // A poof its creator set no speed for stays put; a picture never animates or goes.
    CObjectInstance* poof = Create(oPoof, 150, 60);
    CObjectInstance* picture = Create(oSprite, 150, 60);
    Set(picture, "sprite_index", res::sprite::sBone);
    Set(picture, "image_index", 3);
    Frames(10);
    EXPECT_EQ(GetReal(poof, "x"), 150);
    EXPECT_EQ(GetReal(poof, "y"), 60);
    Frames(60);
    EXPECT_EQ(GetReal(picture, "image_index"), 3);
}

}  // namespace
}  // namespace game_test
