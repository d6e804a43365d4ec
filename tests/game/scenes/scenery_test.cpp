// The title, intro and credits set pieces: the camera-riding hill and moon, the bats' take-off,
// the hand's hint, the night looks, the scrolling ground's edge and the walkers' looks.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The tests place the set pieces through StartIn and move the camera by hand with ViewAt, so each
// position or look follows from numbers given in the test itself.
class Scenery : public RunStateRoom {
protected:
    // Writes element 0 of the view array, the left edge of the view in room pixels.
    void ViewAt(double x) { Set(Dp(), "view_xview", x, 0); }
};

TEST_F(Scenery, TheHillAndMoonRideWithTheCameraAndDriftOnlyWhileItIsAway) {
    StartIn(res::room::rIntro,
            std::vector<SPackInstance>{{0, 112, oIntroBG, 300000}, {208, 16, oMoon, 300001}});
    CObjectInstance* hill = First(oIntroBG);
    CObjectInstance* moon = First(oMoon);
    ViewAt(0);
    // With the view at 0 these five frames must add no drift at all, hence the exact comparisons
    // below.
    Frames(5);
    EXPECT_EQ(GetReal(hill, "x"), 0);
    EXPECT_EQ(GetReal(moon, "x"), 208);
    ViewAt(100);
    for (int k = 0; k < 100; ++k) {
        Frames(1);
        // Set again after each frame, so that the next one also starts with the view at 100.
        ViewAt(100);
    }
    // The hill keeps its offset from the view and loses 2 px over 100 frames, 0.02 a frame; the
    // moon loses half as much. The tolerance absorbs the rounding of the repeated small steps.
    EXPECT_NEAR(GetReal(hill, "x"), 100 - 2, 1e-6);
    EXPECT_NEAR(GetReal(moon, "x"), 100 + 208 - 1, 1e-6);
}

TEST_F(Scenery, ABatTakesOffLeftAndUpOnceTheViewIsNear) {
    StubScript("playSoundAt");
    StartIn(res::room::rIntro, std::vector<SPackInstance>{{400, 144, oBatIntro, 300000}});
    CObjectInstance* bat = First(oBatIntro);
    ViewAt(0);
    Frames(3);
    EXPECT_EQ(GetReal(bat, "status"), 0);  // 16 px beyond the view's right edge or more
    // The view now spans 100 to 420, so the bat at 400 is inside it; before, it lay 80 px past the
    // edge at 320.
    ViewAt(100);
    Frames(1);
    EXPECT_EQ(GetReal(bat, "status"), 1);
    // The take-off speed is checked as a range: leftwards from 2 to under 5, upwards from 0 to
    // under 1.
    EXPECT_LE(GetReal(bat, "xVel"), -2);
    EXPECT_GT(GetReal(bat, "xVel"), -5);
    EXPECT_LE(GetReal(bat, "yVel"), 0);
    EXPECT_GT(GetReal(bat, "yVel"), -1);
    int sounds = 0;
    for (const SStubCall& call : StubCalls())
        sounds += call.script == "playSoundAt";
    // The calls counted so far are subtracted from the count after five more frames, so zero means
    // no further sound was started.
    Frames(5);
    for (const SStubCall& call : StubCalls())
        sounds -= call.script == "playSoundAt";
    EXPECT_EQ(sounds, 0);  // it takes off once
}

TEST_F(Scenery, TheHandHintsOnlyToAPlayerWithinEightPixelsOfItsCentre) {
    StartIn(res::room::rTitle, std::vector<SPackInstance>{{500, 160, oHintHand, 300000}});
    Record({"draw_text"});
    // The hand's centre is at 508. At 516 the player is exactly 8 px away, which is already too
    // far; at 515.5 the distance is 7.5 and the hint appears.
    CObjectInstance* figure = PlayerFigure(500 + 8 + 8, 160);
    Frames(1);
    EXPECT_TRUE(Texts().empty());
    Set(figure, "x", 500 + 8 + 7.5);
    Recorded().clear();
    Frames(1);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0], "408 216 PRESS UP TO ENTER!");
}

TEST_F(Scenery, GroundTakesItsNightLookInTheNightRoomsOnly) {
    StartIn(res::room::rIntro, std::vector<SPackInstance>{{0, 176, oDesertTop, 300000},
                                                          {0, 208, oDesert, 300001},
                                                          {32, 208, oDesertScroll, 300002}});
    EXPECT_EQ(GetReal(First(oDesertTop), "sprite_index"), res::sprite::sDesertTopNight);
    EXPECT_EQ(GetReal(First(oDesert), "sprite_index"), res::sprite::sDesertNight);
    // The scrolling ground is night only in the night credits.
    EXPECT_EQ(GetReal(First(oDesertScroll), "sprite_index"), res::sprite::sDesert);
}

TEST_F(Scenery, ScrollingGroundLeavesPast320AndTheCaravanNeedsASavedDamselToChange) {
    StartIn(res::room::rCredits2, std::vector<SPackInstance>{{319, 208, oDesertScroll, 300000},
                                                             {320, 192, oDesertScroll2, 300001}});
    // One pixel a frame: 319 becomes 320, then 321, which is past the limit.
    Set(First(oDesertScroll), "scroll", 1);
    Frames(1);  // 320 exactly stays
    EXPECT_EQ(InstanceCount(oDesertScroll), 1);
    EXPECT_EQ(InstanceCount(oDesertScroll2), 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oDesertScroll), 0);
    EXPECT_EQ(InstanceCount(oDesertScroll2), 1);  // it does not move
    SetGlobal("isDamsel", 1);
    SetGlobal("xdamsels", 0);
    // The sprite is read straight after Create, with no frame between, so the globals must be set
    // beforehand. A new caravan is made for each count.
    EXPECT_EQ(GetReal(Create(oCaravan, 384, 128), "sprite_index"), res::sprite::sCaravan1);
    SetGlobal("xdamsels", 1);
    EXPECT_EQ(GetReal(Create(oCaravan, 384, 128), "sprite_index"), res::sprite::sCaravan3);
}

}  // namespace
}  // namespace game_test
