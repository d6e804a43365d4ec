// The jump stage of the character step: the ground jump with its boots and sound, the web and
// water jumps, the cape toggle and the jetpack in the air, and the held-jump timing.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

class CharacterJump : public CharacterStepRoom {
protected:
    void SetUp() override {
        StubScript("playSoundAt");
        StartStepRoom(100, 104);
    }
    void Floor() { Cells(96, 112, {"#"}); }
    // A character in the air that has been falling for a few steps.
    void Airborne() {
        SetStates(kFalling);
        Set(c, "gravityIntensity", 0);  // what the step's gravity adds is not looked at here
    }
    void Jump(uint32_t held = kJumpButton) { Step(held, ECharacterStage::kJump); }
    int Sounds() const {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == "playSoundAt";
        return n;
    }
};

TEST_F(CharacterJump, AGroundJumpTakesItsBootsAndRunIntoTheJump) {
    Floor();
    struct {
        double skyhops, spring, xVel, fallTimer;
        bool jumps;
        double yAcc, yAccLimit, grav, xAcc;
    } cases[] = {
        {0, 0, 0, 0, true, -4, 6, 1, 0},     {1, 0, 0, 0, true, -12, 12, 0.5, 0},
        {0, 1, 0, 0, true, -6, 7, 0.8, 0},  // spring shoes leave the limit and gravity
        {1, 1, 0, 0, true, -12, 12, 0.5, 0}, {0, 0, 4, 0, true, -4, 6, 1, 8},
        {0, 0, 3, 0, true, -4, 6, 1, 1.5},   {0, 0, -4, 0, true, -4, 6, 1, -8},
        {0, 0, 0, 3, true, -4, 6, 1, 0},     {0, 0, 0, 3.5, false, 0, 7, 0.8, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "skyhops " << k.skyhops << " spring " << k.spring
                                        << " xVel " << k.xVel << " fallTimer " << k.fallTimer);
        Give("hasSkyhops", k.skyhops);
        Give("hasSpringShoes", k.spring);
        SetStates(kStanding);
        Set(c, "yAcc", 0);
        Set(c, "xAcc", 0);
        Set(c, "jumpTime", 10);
        Set(c, "pushTimer", 30);
        Set(c, "yAccLimit", 7);
        Set(c, "grav", 0.8);
        Set(c, "xVel", k.xVel);
        Set(c, "fallTimer", k.fallTimer);
        Press(0);
        const int soundsBefore = Sounds();
        Jump();
        EXPECT_EQ(GetReal(c, "yAcc"), k.yAcc);
        EXPECT_EQ(GetReal(c, "yAccLimit"), k.yAccLimit);
        EXPECT_EQ(GetReal(c, "grav"), k.grav);
        EXPECT_EQ(GetReal(c, "xAcc"), k.xAcc);
        EXPECT_EQ(GetReal(c, "state"), k.jumps ? kFalling : kStanding);
        EXPECT_EQ(GetReal(c, "pushTimer"), k.jumps ? 0 : 30);
        // The chain started the timing at 0 and the held key counted one step of it.
        EXPECT_EQ(GetReal(c, "jumpTime"), k.jumps ? 1 : 10);
        EXPECT_EQ(Sounds() - soundsBefore, k.jumps ? 1 : 0);
    }
    const SStubCall& sound = StubCalls().back();
    ASSERT_EQ(sound.arguments.size(), 3u);
    EXPECT_EQ(sound.arguments[0], 77);  // global.sndJump
    EXPECT_EQ(sound.arguments[1], 100);
    EXPECT_EQ(sound.arguments[2], 104);
}

TEST_F(CharacterJump, JumpHeldInAWebWearsItAndLiftsTheCharacter) {
    Floor();
    CObjectInstance* web = Create(res::object::oWeb, 96, 96);
    Set(web, "life", 12);
    Set(c, "xVel", 4);
    Set(c, "grav", 0);
    Jump();
    EXPECT_EQ(GetReal(c, "obj"), GetReal(web, "id"));
    EXPECT_EQ(GetReal(web, "life"), 11.666666666666668);  // 12 less 0.333333333333333
    EXPECT_EQ(GetReal(c, "yAcc"), -1.3333333333333333);
    EXPECT_EQ(GetReal(c, "yVel"), -1);
    EXPECT_EQ(GetReal(c, "xAcc"), 2);
    EXPECT_EQ(GetReal(c, "state"), kJumping);  // the ground jump, which would also hold, waits
    EXPECT_EQ(GetReal(c, "grav"), 1);
    EXPECT_EQ(Sounds(), 0);
    Jump();  // held: worn again
    EXPECT_EQ(GetReal(web, "life"), 11.666666666666668 - 0.333333333333333);
}

TEST_F(CharacterJump, ASwimJumpKicksHardInOpenWaterAndLightlyFromAHang) {
    Cells(96, 80, {"W"});  // water just over the box
    for (bool hangSprite : {false, true}) {
        Airborne();
        Set(c, "sprite_index", hangSprite ? res::sprite::sHangLeft : res::sprite::sStandLeft);
        Set(c, "yAcc", 0);
        Set(c, "xAcc", 0);
        Set(c, "yVel", 2);
        Set(c, "xVel", 4);
        Set(c, "grav", 0);
        Press(0);
        Jump();
        EXPECT_EQ(GetReal(c, "yAcc"), -4);
        EXPECT_EQ(GetReal(c, "yVel"), hangSprite ? 1 : -1);
        EXPECT_EQ(GetReal(c, "xAcc"), 2);
        EXPECT_EQ(GetReal(c, "state"), kJumping);
        EXPECT_EQ(GetReal(c, "grav"), 1);
    }
}

TEST_F(CharacterJump, TheJetpackThrustsWhileJumpIsHeldAndFuelLasts) {
    Give("hasJetpack");
    Airborne();
    Set(c, "kJumped", 1);
    Set(c, "jetpackFuel", 3);
    Set(c, "yVel", 4);
    Set(c, "jumpTime", 5);
    Set(c, "jumpButtonReleased", 1);
    Press(kJumpButton);
    Set(c, "alarm", -1, 10);
    Through(ECharacterStage::kJump);
    EXPECT_EQ(GetReal(c, "yAcc"), -2);
    EXPECT_EQ(GetReal(c, "yVel"), -1);
    EXPECT_EQ(GetReal(c, "jetpackFuel"), 2);
    EXPECT_EQ(GetReal(c, "alarm", 10), 3);
    EXPECT_EQ(GetReal(c, "state"), kJumping);
    EXPECT_EQ(GetReal(c, "grav"), 0);
    EXPECT_EQ(GetReal(c, "jumpButtonReleased"), 0);
    EXPECT_EQ(GetReal(c, "gravityIntensity"), 0);
    Press(kJumpButton);
    Set(c, "alarm", 1, 10);  // still counting down: left alone
    Through(ECharacterStage::kJump);
    EXPECT_EQ(GetReal(c, "alarm", 10), 1);
    EXPECT_EQ(GetReal(c, "jetpackFuel"), 1);
    Press(kJumpButton);
    Set(c, "alarm", 2, 10);
    Through(ECharacterStage::kJump);
    EXPECT_EQ(GetReal(c, "jetpackFuel"), 0);
    Press(kJumpButton);
    Set(c, "alarm", -1, 10);
    Set(c, "yVel", 4);
    Through(ECharacterStage::kJump);  // no fuel left: no thrust
    EXPECT_EQ(GetReal(c, "jetpackFuel"), 0);
    EXPECT_EQ(GetReal(c, "yVel"), 4);
    EXPECT_EQ(GetReal(c, "alarm", 10), -1);
}

TEST_F(CharacterJump, TheCapeTogglesAtEachAirPressOnceTheKeyWasLetGo) {
    Give("hasCape");
    CObjectInstance* cape = Create(res::object::oCape, 0, 0);
    Set(cape, "owner", GetReal(c, "id"));
    Set(cape, "open", 0);
    Airborne();
    Jump();  // still held from the take-off: kJumped is not set
    EXPECT_EQ(GetReal(cape, "open"), 0);
    const double opens[] = {1, 0, 1};
    for (double open : opens) {
        Jump(0);  // let go in the air
        EXPECT_EQ(GetReal(c, "kJumped"), 1);
        Jump();
        EXPECT_EQ(GetReal(cape, "open"), open);
        Jump();  // held: no new press
        EXPECT_EQ(GetReal(cape, "open"), open);
    }
}

TEST_F(CharacterJump, GravityBuildsUpWhileJumpIsHeldAndReturnsAtOnceWhenReleased) {
    Floor();
    for (int k = 1; k <= 10; ++k) {
        Jump();
        EXPECT_DOUBLE_EQ(GetReal(c, "gravityIntensity"), k / 10.0) << "step " << k;
    }
    Jump();
    EXPECT_EQ(GetReal(c, "gravityIntensity"), 1);

    Jump(0);
    Jump();
    Jump();
    EXPECT_DOUBLE_EQ(GetReal(c, "gravityIntensity"), 0.2);
    Jump(0);
    EXPECT_EQ(GetReal(c, "gravityIntensity"), 1);
    EXPECT_EQ(GetReal(c, "jumpButtonReleased"), 1);
}

}  // namespace
}  // namespace game_test
