// oDamsel: her price, the first yell and its bubble, lava, the exit door's save and the altar's
// sacrifice, and the whip's one hop per ten steps.
#include <string>

#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

// These tests make a damsel, put her into a situation and read back her variables, her sprite, the
// globals and the instance counts. The yell, lava, exit and altar tests lay out cells and step
// frames, so her own events drive her. The price and whip tests step no frames: they look at her
// straight after creation or after a collision event performed by hand. Her status ties the tests
// together: 0 before and after a yell, 3 while yelling, 4 at the exit, 2 when down and 99 when
// dead.
constexpr float kX = 104, kY = 152;  // standing on the floor row at y 160

class Damsel : public BasesRoom {
protected:
    void SetUp() override {
        // Both scripts are stubbed, so none of their own effects run in these tests.
        StubScript("scrShopkeeperAnger");
        StubScript("scrGetFavorMsg");
        StartRoom();
        gm::SetGlobal("graphicsHigh", 0);
        // Set before a damsel is made, because the tests compare her with the sDamsel sprites.
        gm::SetGlobal("damselStyle", "damsel");
    }
    CObjectInstance* Make(float x = kX, float y = kY) { return Create(oDamsel, x, y); }
    double Status(CObjectInstance* damsel) { return GetReal(damsel, "status"); }
    // The damsel's Collision event with the swing's frame `object`, `whip` the other.
    void Swing(CObjectInstance* damsel, CObjectInstance* whip, int object) {
        // Event type 4 is a collision and `object` picks whose handler runs, so one whip instance
        // can stand for either swing frame.
        gm::Call(damsel, whip, "event_perform", {4, object});
    }
};

TEST_F(Damsel, HerPriceIsThreeKissesOfTheLevelAndHerOfferNamesIt) {
    struct Case {
        double level, isDamsel;
        const char* offer;
    };
    // The price is 15000 times the level, so level 4 gives 60000. Between the first two cases only
    // isDamsel differs, and it changes the pronoun but not the sprite.
    for (const Case& c : {Case{4, 0, "I'LL LET YOU HAVE HER FOR $60000!"},
                          Case{4, 1, "I'LL LET YOU HAVE HIM FOR $60000!"},
                          Case{1, 0, "I'LL LET YOU HAVE HER FOR $15000!"}}) {
        SetGlobal("currLevel", c.level);
        SetGlobal("isDamsel", c.isDamsel);
        CObjectInstance* damsel = Make();
        EXPECT_EQ(GetReal(damsel, "cost"), 15000 * c.level);
        EXPECT_EQ(gm::Get(damsel, "buyMessage").Str(), c.offer);
        EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sDamselLeft);
        gm::Call(damsel, damsel, "instance_destroy");
    }
}

TEST_F(Damsel, SheFirstYellsAfter120To200StepsAndOneBubbleAppearsAboveHer) {
    Cells(64, 160, {"######"});
    CObjectInstance* damsel = Make();
    const double counter = GetReal(damsel, "counter");
    EXPECT_GE(counter, 120);
    EXPECT_LE(counter, 200);
    int steps = 0;
    // The cap of 300 lies above the longest wait of 200, so a damsel who never yells fails the
    // checks below instead of hanging the test.
    while (Status(damsel) == 0 && steps < 300) {
        Frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, counter);
    EXPECT_EQ(Status(damsel), 3);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sDamselYellL);
    EXPECT_EQ(InstanceCount(oYellHelp), 0);
    // The bubble does not come with the first step of the yell, so frames run until it appears,
    // and the position checks then read it fresh.
    for (int k = 0; k < 40 && InstanceCount(oYellHelp) == 0; ++k)
        Frames(1);
    ASSERT_EQ(InstanceCount(oYellHelp), 1);
    CObjectInstance* bubble = First(oYellHelp);
    EXPECT_EQ(GetReal(bubble, "x"), GetReal(damsel, "x"));
    // The bubble rises 0.1 a step from where she made it.
    EXPECT_NEAR(GetReal(bubble, "y"), GetReal(damsel, "y") - 16, 0.15);
    // Running the yell to its end shows that she makes one bubble for the whole yell, not one each
    // step.
    for (int k = 0; k < 40 && Status(damsel) == 3; ++k)
        Frames(1);
    EXPECT_EQ(InstanceCount(oYellHelp), 1);
    EXPECT_EQ(Status(damsel), 0);
    // The next yell counts down from 200 again (her Step may already have taken one off).
    EXPECT_NEAR(GetReal(damsel, "counter"), 200, 1);
}

TEST_F(Damsel, LavaSixPixelsBelowHerKillsHerOnceAndSheSinks) {
    Cells(96, 160, {"L"});
    CObjectInstance* damsel = Make(kX, 156);  // her point y + 6 lies in the lava cell
    Frames(1);
    EXPECT_EQ(Status(damsel), 99);
    EXPECT_EQ(GetReal(damsel, "hp"), 0);
    EXPECT_EQ(GetReal(damsel, "dead"), 1);
    EXPECT_EQ(GetGlobalReal("damselsKilledTotal"), 1);
    // Two more steps in the lava must not raise the tally: it counts her death, not the contact.
    Frames(2);
    EXPECT_EQ(GetGlobalReal("damselsKilledTotal"), 1);
}

TEST_F(Damsel, AtAnExitSheIsSavedOnceAndGoneWhenHerExitAnimationEnds) {
    Cells(64, 160, {"######"});
    CObjectInstance* door = Create(oExit, 96, 144);
    // Starting at x 106, two pixels off, makes the snap to the door visible: 96 + 8 puts her at
    // 104.
    CObjectInstance* damsel = Make(kX + 2, kY);
    for (const char* tally : {"damsels", "xdamsels", "damselsSavedTotal"})
        SetGlobal(tally, 0);
    Frames(1);
    ASSERT_EQ(Status(damsel), 4);
    EXPECT_EQ(GetReal(damsel, "x"), GetReal(door, "x") + 8);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sDamselExit);
    EXPECT_EQ(GetReal(damsel, "invincible"), 1);
    for (const char* tally : {"damsels", "xdamsels", "damselsSavedTotal"})
        EXPECT_EQ(GetGlobalReal(tally), 1) << tally;
    for (int k = 0; k < 200 && InstanceCount(oDamsel) > 0; ++k)
        Frames(1);
    EXPECT_EQ(InstanceCount(oDamsel), 0);
    // Still 1 each, so neither the steps of the animation nor her removal counts the save again.
    for (const char* tally : {"damsels", "xdamsels", "damselsSavedTotal"})
        EXPECT_EQ(GetGlobalReal(tally), 1) << tally;
}

TEST_F(Damsel, RestingOnTheAltarSheIsSacrificedOnThe21stRestingStep) {
    struct Case {
        double favor, after;
        const char* message;
    };
    float left = 96;
    for (const Case& c : {Case{0, 8, "KALI ACCEPTS YOUR SACRIFICE!"},
                          Case{-8, -8, "KALI DEVOURS YOUR SACRIFICE!"}}) {
        // Each case gets its own altar, the first at x 96 and the second at 160.
        Cells(left, 160, {"Aa", "##"});
        SetGlobal("favor", c.favor);
        CObjectInstance* damsel = Make(left + 8);
        left += 64;
        // She is laid down already dead. Favor 0 then rises to 8, while -8 stays as it is and only
        // the message tells that she was taken.
        Set(damsel, "status", 99);
        Set(damsel, "hp", 0);
        Set(damsel, "dead", 1);
        // After 20 steps sacCount is down to 0 but she is still there; the next step takes her.
        Frames(20);
        ASSERT_EQ(InstanceCount(oDamsel), 1) << c.favor;
        EXPECT_EQ(GetReal(damsel, "sacCount"), 0);
        Frames(1);
        EXPECT_EQ(InstanceCount(oDamsel), 0);
        EXPECT_EQ(GetGlobalReal("favor"), c.after);
        EXPECT_EQ(gm::Global("message").Str(), c.message);
        EXPECT_EQ(GetGlobalReal("messageTimer"), 200);
    }
}

TEST_F(Damsel, AWhipMakesHerHopOnceInTenStepsButNotWhenDown) {
    Cells(64, 160, {"######"});
    CObjectInstance* damsel = Make();
    CObjectInstance* whip = Create(oWhip, kX, kY);
    gm::Set(whip, "type", "Whip");
    // No frame runs between the swings, so hit cannot count down and yVel changes only through a
    // swing or the test itself.
    Swing(damsel, whip, oWhip);
    EXPECT_EQ(GetReal(damsel, "yVel"), -2);
    EXPECT_EQ(GetReal(damsel, "hit"), 10);
    // Zeroed so that a second hop would show as -2. With hit still at 10, the other swing frame
    // gets no hop either.
    Set(damsel, "yVel", 0);
    Swing(damsel, whip, oWhipPre);
    EXPECT_EQ(GetReal(damsel, "yVel"), 0);
    // With hit cleared, the timer cannot be what stops the next swing; status 2 does, and hit
    // stays 0.
    Set(damsel, "hit", 0);
    Set(damsel, "status", 2);
    Swing(damsel, whip, oWhip);
    EXPECT_EQ(GetReal(damsel, "hit"), 0);
    // A machete cuts her even when she is down.
    gm::Set(whip, "type", "Machete");
    Set(whip, "damage", 1);
    Swing(damsel, whip, oWhip);
    EXPECT_EQ(GetReal(damsel, "hp"), 3);
    EXPECT_EQ(GetReal(damsel, "hit"), 10);
}

}  // namespace
}  // namespace game_test
