// The character's looks: the pose for the state, the animation speeds and the end-of-step box
// of the sprite stage, and the draw script's mirroring, blinking and red tint.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

// The pose variables the style would give, each a sprite of its own.
constexpr const char* kPoses[] = {"sprStand", "sprWhoa",   "sprRun",    "sprLookRun",   "sprDuck",
                                  "sprCrawl", "sprLook",   "sprJump",   "sprFall",      "sprPush",
                                  "sprClimb", "sprClimb2", "sprClimb3", "sprDuckToHang"};

// image_speed is held as a float, hence the float comparisons.
class CharacterSprite : public CharacterStepRoom {
protected:
    void SetUp() override {
        StartStepRoom(100, 104);
        Cells(96, 112, {"#"});
        for (int k = 0; k < int(std::size(kPoses)); ++k)
            Set(c, kPoses[k], Pose(kPoses[k]));
    }
    static double Pose(const char* name) {
        for (int k = 0; k < int(std::size(kPoses)); ++k)
            if (std::string(kPoses[k]) == name) return k + 1;
        return -1;
    }
    // The sprite stage alone, on the state and speeds the test set.
    void Finish() { Stages(ECharacterStage::kSprite, ECharacterStage::kSprite); }
    double Sprite() { return GetReal(c, "sprite_index"); }
};

TEST_F(CharacterSprite, RunningAnimatesWithItsSpeedAndRunningFastWidensTheBox) {
    SetStates(kRunning);
    Set(c, "xVel", 2);
    Finish();
    EXPECT_EQ(Sprite(), Pose("sprRun"));
    EXPECT_FLOAT_EQ(GetReal(c, "image_speed"), 0.3);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetLeftX"), -5);

    Set(c, "xVel", -4);
    Finish();
    EXPECT_EQ(GetReal(c, "image_speed"), 1);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetLeftX"), -8);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetTopY"), -6);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetRightX"), 8);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetBottomY"), 8);

    SetStates(kFalling);  // as fast in the air: the narrow box
    Finish();
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetLeftX"), -5);
}

TEST_F(CharacterSprite, TheFallSpriteComesFromTheThirdFallingStep) {
    SetStates(kJumping);
    Set(c, "sprite_index", Pose("sprJump"));
    Finish();  // the history now holds the jump
    const double sprites[] = {Pose("sprJump"), Pose("sprJump"), Pose("sprFall")};
    for (double sprite : sprites) {
        Set(c, "state", kFalling);
        Finish();
        EXPECT_EQ(Sprite(), sprite);
    }
    EXPECT_EQ(GetReal(c, "statePrev"), kFalling);
    EXPECT_EQ(GetReal(c, "statePrevPrev"), kFalling);
}

TEST_F(CharacterSprite, LaterTestsWinAndStunOrWhipLeaveTheSpriteAlone) {
    struct {
        int state;
        double xVel, pushTimer;
        const char* pose;
    } cases[] = {
        {kStanding, 0, 0, "sprStand"},        {kDucking, 0, 0, "sprDuck"},
        {kDucking, 2, 0, "sprCrawl"},         {kDucking, 3, 0, "sprRun"},
        {kLookingUp, 0, 0, "sprLook"},        {kLookingUp, 1, 0, "sprLookRun"},
        {kRunning, 1, 21, "sprPush"},         {kClimbing, 0, 21, "sprClimb"},
        {kDuckToHang, 0, 0, "sprDuckToHang"},
    };
    for (const auto& k : cases) {
        SetStates(k.state);
        Set(c, "xVel", k.xVel);
        Set(c, "pushTimer", k.pushTimer);
        Finish();
        EXPECT_EQ(Sprite(), Pose(k.pose)) << k.pose;
    }
    Set(c, "x", 130);  // standing with no ground 9 below: whoa
    SetStates(kStanding);
    Set(c, "pushTimer", 0);
    Finish();
    EXPECT_EQ(Sprite(), Pose("sprWhoa"));
    EXPECT_FLOAT_EQ(GetReal(c, "image_speed"), 0.6);
    Set(c, "stunned", 1);
    SetStates(kRunning);
    Finish();
    EXPECT_EQ(Sprite(), Pose("sprWhoa"));
}

TEST_F(CharacterSprite, DuckToHangRestartsItsAnimation) {
    SetStates(kDuckToHang);
    Set(c, "image_index", 3);
    Finish();
    EXPECT_EQ(GetReal(c, "image_index"), 0);
    EXPECT_FLOAT_EQ(GetReal(c, "image_speed"), 0.8);
}

// The draw script with the body's draw recorded: the blend and mirroring it was drawn with.
class CharacterDraw : public CharacterStepRoom {
protected:
    void SetUp() override {
        StubScript("draw_self_overlay", [this](const SStubCall& call) {
            blends.push_back(GetReal(call.self, "image_blend"));
            scales.push_back(GetReal(call.self, "image_xscale"));
            return 0.0;
        });
        StartStepRoom(100, 104);
        const std::pair<const char*, double> arrows[] = {
            {"holdArrow", 0}, {"ARROW_NORM", 1}, {"ARROW_BOMB", 2}, {"redColor", 0}};
        for (const auto& [name, value] : arrows)
            Set(c, name, value);
        Set(c, "image_blend", 16777215);
    }
    void Draw() { CallScript("characterDrawEvent", c); }
    std::vector<double> blends, scales;
};

TEST_F(CharacterDraw, FacingRightIsDrawnMirrored) {
    Set(c, "facing", kFacingRight);
    Draw();
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0], -1);
    Set(c, "facing", kFacingLeft);
    Draw();
    EXPECT_EQ(scales.back(), 1);
}

TEST_F(CharacterDraw, ABlinkDrawsNothing) {
    Set(c, "blinkToggle", 1);
    Set(c, "facing", kFacingRight);
    Draw();
    EXPECT_TRUE(scales.empty());
    EXPECT_EQ(GetReal(c, "image_xscale"), -1);
    EXPECT_EQ(GetReal(c, "draw"), 1);
}

TEST_F(CharacterDraw, RedColourTintsThatDrawOnly) {
    Set(c, "redColor", 55);
    Draw();
    ASSERT_EQ(blends.size(), 1u);
    EXPECT_EQ(blends[0], 255 + 50 * 256 + 50 * 65536);  // (255, 50, 50)
    EXPECT_EQ(GetReal(c, "image_blend"), 16777215);
}

}  // namespace
}  // namespace game_test
