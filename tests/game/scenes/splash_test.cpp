// The splash page: leaving on a key release but not after Tab or Alt, the buttons under the
// mouse, the cursor's shapes, and the yeti's nuggets.
#include <algorithm>
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kHand = -21, kArrow = -2, kNone = -1;

class SplashPage : public RunStateRoom {
protected:
    // The stand-in keeps the window cursor the page sets; the controller's game cursor would
    // replace it.
    SplashPage() { controller = EController::kStandIn; }
    void SetUp() override {
        StubScript("playSound");
        StartIn(res::room::rSplash);
        page_ = First(oPreSplash);
        ASSERT_NE(page_, nullptr);
        // Window pixels to room pixels, as the page reads the mouse.
        MouseMove(0, 0);
        Frames(1);
        originX_ = GetReal(page_, "mouse_x");
        originY_ = GetReal(page_, "mouse_y");
        MouseMove(200, 200);
        Frames(1);
        scaleX_ = (GetReal(page_, "mouse_x") - originX_) / 200;
        scaleY_ = (GetReal(page_, "mouse_y") - originY_) / 200;
        ASSERT_GT(scaleX_, 0);
    }
    void PointAt(double x, double y) {
        MouseMove(int(std::lround((x - originX_) / scaleX_)),
                  int(std::lround((y - originY_) / scaleY_)));
        Frames(1);
    }
    void Click() {
        MouseButton(1, true);
        Frames(1);
        MouseButton(1, false);
        Frames(1);
    }
    void Key(int key) {
        KeyDown(key);
        Frames(1);
        KeyUp(key);
        Frames(1);
    }
    double Room() { return GetReal(Dp(), "room"); }
    double Cursor() { return CallReal("window_get_cursor"); }

    CObjectInstance* page_ = nullptr;
    double originX_ = 0, originY_ = 0, scaleX_ = 1, scaleY_ = 1;
};

TEST_F(SplashPage, AReleaseAfterTabOrAltStaysAndAnyOtherKeyGoesToTheNextRoom) {
    for (int key : {9, 18, 164, 165}) {
        Key(key);
        EXPECT_EQ(Room(), res::room::rSplash) << "key " << key;
    }
    Key('A');
    EXPECT_EQ(Room(), res::room::rCredits1);
    EXPECT_EQ(Cursor(), kNone);  // hidden for the rooms that follow
}

TEST_F(SplashPage, TheCursorIsTheHandOverWhatCanBeClickedAndOnlyStartTheGameLeaves) {
    struct {
        double x, y, cursor;
    } const spots[] = {
        {160, 178, kHand},   // "Start the game!"
        {60, 198, kHand},    // the second button
        {270, 216, kHand},   // the third
        {50, 114, kHand},    // the text link
        {295, 110, kHand},   // the yeti
        {160, 150, kArrow},  // nothing
        {20, 178, kArrow},   // beside the first button
    };
    for (const auto& spot : spots) {
        PointAt(spot.x, spot.y);
        EXPECT_EQ(Cursor(), spot.cursor) << spot.x << ", " << spot.y;
    }
    PointAt(160, 150);
    Click();
    PointAt(20, 178);
    Click();
    EXPECT_EQ(Room(), res::room::rSplash);
    // Only the release is tested: a press elsewhere then a release over the button goes on.
    MouseButton(1, true);
    Frames(1);
    PointAt(160, 178);
    MouseButton(1, false);
    Frames(1);
    EXPECT_EQ(Room(), res::room::rCredits1);
}

TEST_F(SplashPage, AHoveredButtonShowsItsLitFaceAndItsLabelSinksAPixel) {
    PointAt(160, 178);
    Record({"draw_sprite_ext", "draw_text"});
    Frames(1);
    std::vector<double> faces;
    for (const SBuiltinCall& call : Recorded())
        if (call.name == "draw_sprite_ext" && call.args[0] == res::sprite::sPreButton)
            faces.push_back(call.args[1]);
    EXPECT_EQ(faces, (std::vector<double>{0, 2, 0, 1, 0, 1}));
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "160 175 START THE GAME!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "160 214 CHECK OUT THE ORIGINAL"), texts.end());
}

TEST_F(SplashPage, TheYetisPointerLoopsWhileTheLinkIsHoveredAndFinishesItsCycleAfter) {
    CObjectInstance* yeti = First(oSplashYeti);
    PointAt(160, 150);
    Frames(30);  // the first showing has run its 24 draws
    EXPECT_EQ(GetReal(yeti, "pRun"), 0);
    PointAt(50, 114);
    Frames(40);
    EXPECT_EQ(GetReal(yeti, "pRun"), 1);
    PointAt(160, 150);
    Frames(24);
    EXPECT_EQ(GetReal(yeti, "pRun"), 0);
    EXPECT_EQ(GetReal(yeti, "pFrame"), 0);
}

TEST_F(SplashPage, AHardBounceChipsAChunkAndTheStoppingBounceNever) {
    struct {
        double speed;
        int chunks;
        double after;
    } const bounces[] = {{3, 1, -2.4}, {1.5, 0, 0}};
    for (const auto& bounce : bounces) {
        const int before = InstanceCount(oSplashChunk);
        CObjectInstance* nugget = Create(oSplashNugget, 100, 94);
        Set(nugget, "vspeed", bounce.speed);
        int steps = 0;
        while (GetReal(nugget, "vspeed") > 0 && steps++ < 20)
            Frames(1);
        EXPECT_EQ(GetReal(nugget, "y"), 100) << bounce.speed;
        EXPECT_NEAR(GetReal(nugget, "vspeed"), bounce.after, 1e-6) << bounce.speed;
        EXPECT_EQ(InstanceCount(oSplashChunk) - before, bounce.chunks) << bounce.speed;
    }
}

TEST_F(SplashPage, ThreeQuickClicksOnTheYetiLeaveThreeNuggetsInFlightThatSettleAndFade) {
    PointAt(295, 110);
    for (int k = 0; k < 3; ++k)
        Click();
    EXPECT_EQ(InstanceCount(oSplashNugget), 3);
    CObjectInstance* yeti = First(oSplashYeti);
    EXPECT_EQ(GetReal(yeti, "sprite_index"), res::sprite::sYetiThrowL);
    // Thrown left at 3 to 6 pixels a step they reach the floor, bounce and come to rest on it
    // (its top at y 104) or leave the room; none is left 200 steps later.
    bool rested = false;
    for (int k = 0; k < 200 && InstanceCount(oSplashNugget) > 0; ++k) {
        Frames(1);
        CObjectInstance* nugget = First(oSplashNugget);
        if (nugget && GetReal(nugget, "gravity") == 0) {
            rested = true;
            EXPECT_EQ(GetReal(nugget, "y"), 100);
        }
    }
    EXPECT_TRUE(rested);
    EXPECT_EQ(InstanceCount(oSplashNugget), 0);
}

}  // namespace
}  // namespace game_test
