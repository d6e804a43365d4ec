// The option widgets in a room of the test's own: boxes, check boxes, the two volume sliders
// dragged with the pointer, and the buttons that leave only on a release over them.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

// Builds a room holding the widgets, drives them with pointer moves and button presses, and checks
// the globals they write and the script calls the stubs record. A test calls StartOptions first,
// since PointAt and Click depend on the scale and offset that Calibrate measures there.
class OptionWidgets : public GameHarness {
protected:
    // The scale boxes read the start-up's scale: a desktop that takes the default.
    OptionWidgets() {
        // Set in the constructor so that the size is in place before the start-up reads it; the
        // radio box test counts on the resulting scale of 2.
        displayWidth = 1920;
        displayHeight = 1080;
    }
    // The scripts are stubbed before the game starts, so their calls are recorded from the first
    // frame.
    void StartOptions() {
        StubScript("playMusic");
        StubScript("stopAllMusic");
        StubScript("SS_SetSoundVol");
        StubScript("playSoundAt");
        StartEdited([this](SPackGame& game) {
            SPackRoom room;
            // The room is appended, so its index is the old room count and no existing room moves.
            // room_ keeps it for the room_goto below.
            room.index = int(game.rooms.size());
            room_ = room.index;
            room.name = "rOptions";
            room.width = 320;
            room.height = 240;
            int id = 200000;
            // Four radio boxes eight pixels apart. They share one object, so the tests tell them
            // apart by y through At.
            for (int y : {24, 32, 40, 48})
                room.instances.push_back({16, y, res::object::oRadioBox, id++});
            room.instances.push_back({100, 24, res::object::oCheckBox3, id++});
            room.instances.push_back({100, 56, res::object::oCheckBox4, id++});
            room.instances.push_back({0, 160, res::object::oSlider1, id++});
            room.instances.push_back({0, 184, res::object::oSlider2, id++});
            room.instances.push_back({200, 100, res::object::oKeyConfigButton, id++});
            game.rooms.push_back(room);
            game.header.roomOrder.push_back(room.index);
        });
        // The start-up sets the globals the widgets read; then the options room.
        Frames(12);
        CallReal("room_goto", {double(room_)});
        Frames(2);
        // Comes last because it measures the pointer in the room now showing.
        Calibrate();
    }

    // Window pixels to room coordinates is a scale and an offset; measured once.
    void Calibrate() {
        // Reads the room position at window pixels 0 and 200 on both axes. If mouse_x went from 0
        // to 100, the scale would be 100 / 200 = 0.5 and the offset 0.
        CObjectInstance* any = First(res::object::oScreen);
        MouseMove(0, 0);
        Frames(1);
        const double x0 = GetReal(any, "mouse_x"), y0 = GetReal(any, "mouse_y");
        MouseMove(200, 200);
        Frames(1);
        scaleX_ = (GetReal(any, "mouse_x") - x0) / 200;
        scaleY_ = (GetReal(any, "mouse_y") - y0) / 200;
        originX_ = x0;
        originY_ = y0;
        // PointAt divides by both scales, so neither may be 0.
        ASSERT_GT(scaleX_, 0);
        ASSERT_GT(scaleY_, 0);
    }
    // The inverse of the measured mapping, rounded to the nearest window pixel. With scale 0.5 and
    // offset 0, room x 124 is window x 248.
    void PointAt(double x, double y) {
        MouseMove(int(std::lround((x - originX_) / scaleX_)),
                  int(std::lround((y - originY_) / scaleY_)));
    }
    // The move, the press and the release each get a frame of their own, so the widgets meet them
    // in separate steps.
    void Click(double x, double y) {
        PointAt(x, y);
        Frames(1);
        MouseButton(1, true);
        Frames(1);
        MouseButton(1, false);
        Frames(1);
    }
    // Counts over the whole record, not since the last check, so the expected numbers in a test
    // add up.
    int Calls(const char* script) const {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script;
        return n;
    }
    // Null if the script was never called, so a test asserts that there was a call before it reads
    // the arguments.
    const SStubCall* LastCall(const char* script) const {
        const SStubCall* last = nullptr;
        for (const SStubCall& call : StubCalls())
            if (call.script == script) last = &call;
        return last;
    }
    // Matches y exactly; null if no instance of the object stands on that row.
    CObjectInstance* At(int object, double y) {
        CObjectInstance* found = nullptr;
        gm::With(object, nullptr, nullptr, [&](CObjectInstance* s, CObjectInstance*) {
            if (gm::GetReal(s, "y") == y) found = s;
        });
        return found;
    }

    // Stays -1 until StartOptions has added the room.
    int room_ = -1;
    double scaleX_ = 1, scaleY_ = 1, originX_ = 0, originY_ = 0;
};

TEST_F(OptionWidgets, TheMusicSliderFollowsThePointerAndSnapsWhenLetGo) {
    StartOptions();
    CObjectInstance* slider = First(res::object::oSlider1);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(GetReal(slider, "x"), 120) << "musicVol 15 at eight pixels a step";
    // The pointer takes hold four pixels right of the slider's x of 120, and that gap is kept
    // during the drag.
    PointAt(124, 164);
    Frames(1);
    MouseButton(1, true);
    Frames(1);
    EXPECT_EQ(GetReal(slider, "focus"), 1);
    ASSERT_EQ(Calls("playMusic"), 1);
    EXPECT_EQ(LastCall("playMusic")->arguments[0], GetGlobalReal("musCave"));
    EXPECT_EQ(LastCall("playMusic")->arguments[1], 1);

    PointAt(104, 10);  // off the slider: it still follows
    Frames(1);
    // Pointer 104 less the grip of 4 gives x 100, and 100 / 8 = 12.5 is stored as volume 12. The
    // pointer's y has no effect.
    EXPECT_EQ(GetReal(slider, "x"), 100);
    EXPECT_EQ(GetReal(slider, "y"), 160);
    EXPECT_EQ(GetGlobalReal("musicVol"), 12);
    ASSERT_NE(LastCall("SS_SetSoundVol"), nullptr);
    // For volume 12 this is 5333.33 + 2000, about 7333.33.
    EXPECT_NEAR(LastCall("SS_SetSoundVol")->arguments[1], 12.0 / 18 * 8000 + 2000, 1e-9);

    MouseButton(1, false);
    Frames(1);
    EXPECT_EQ(GetReal(slider, "focus"), 0);
    EXPECT_EQ(GetReal(slider, "x"), 96) << "100 is halfway; the tie goes to the even multiple";
    EXPECT_EQ(GetGlobalReal("musicVol"), 12);
    EXPECT_GE(Calls("stopAllMusic"), 1);
}

TEST_F(OptionWidgets, TheSoundSliderRepeatsItsSampleWhileHeld) {
    StartOptions();
    CObjectInstance* slider = First(res::object::oSlider2);
    ASSERT_NE(slider, nullptr);
    // The position is read from the slider, so the test does not depend on the starting sound
    // volume.
    PointAt(GetReal(slider, "x") + 4, 188);
    Frames(1);
    MouseButton(1, true);
    Frames(1);
    EXPECT_EQ(Calls("playSoundAt"), 0);
    Frames(1);
    EXPECT_EQ(Calls("playSoundAt"), 1) << "one step after the press";
    EXPECT_EQ(LastCall("playSoundAt")->arguments[0], GetGlobalReal("sndJump"));
    // The sample repeats every 20 steps: 19 more bring nothing, and the next one brings the second
    // call.
    Frames(19);
    EXPECT_EQ(Calls("playSoundAt"), 1);
    Frames(1);
    EXPECT_EQ(Calls("playSoundAt"), 2);
    MouseButton(1, false);
    // Longer than the 20 steps of a repeat, so a sample still pending after the release would
    // show.
    Frames(25);
    EXPECT_EQ(Calls("playSoundAt"), 2);
}

TEST_F(OptionWidgets, BoxesMarkTheirChoiceAndCheckBoxesToggleTheirSetting) {
    StartOptions();
    // The start-up's scale is 2: the box on row 32 is chosen.
    EXPECT_EQ(GetReal(At(res::object::oRadioBox, 32), "on"), 1);
    EXPECT_EQ(GetReal(At(res::object::oRadioBox, 32), "sprite_index"), res::sprite::sBoxMarked);
    EXPECT_EQ(GetReal(At(res::object::oRadioBox, 24), "sprite_index"), res::sprite::sBox);

    CObjectInstance* pad = First(res::object::oCheckBox4);
    // The setting is taken as the start-up left it and must be 0 or 1: one click gives 1 minus it,
    // the second brings it back.
    const double gamepadOn = GetGlobalReal("gamepadOn");
    EXPECT_EQ(GetReal(pad, "on"), gamepadOn);
    Click(104, 60);
    EXPECT_EQ(GetGlobalReal("gamepadOn"), 1 - gamepadOn);
    Click(104, 60);
    EXPECT_EQ(GetGlobalReal("gamepadOn"), gamepadOn);
    EXPECT_EQ(GetReal(First(res::object::oCheckBox3), "sprite_index"), res::sprite::sBox)
        << "downToRun starts clear";
    Click(104, 28);
    EXPECT_EQ(GetGlobalReal("downToRun"), 1);
    EXPECT_EQ(GetReal(First(res::object::oCheckBox3), "sprite_index"), res::sprite::sBoxChecked);

    Click(20, 26);  // only the box on row 24 is under the pointer
    // Row 24 stands for scale 1 as row 32 does for 2, and choosing one box clears the other.
    EXPECT_EQ(GetGlobalReal("screenScale"), 1);
    EXPECT_EQ(GetReal(At(res::object::oRadioBox, 24), "on"), 1);
    EXPECT_EQ(GetReal(At(res::object::oRadioBox, 32), "on"), 0);
    EXPECT_EQ(GetReal(At(res::object::oRadioBox, 32), "sprite_index"), res::sprite::sBox);
}

TEST_F(OptionWidgets, AButtonLeavesOnlyWhenReleasedOverIt) {
    StartOptions();
    CObjectInstance* button = First(res::object::oKeyConfigButton);
    ASSERT_NE(button, nullptr);
    PointAt(204, 104);
    Frames(1);
    MouseButton(1, true);
    Frames(1);
    EXPECT_EQ(GetReal(button, "sprite_index"), res::sprite::sKeyConfigButtonPressed);
    // The button is still down while the pointer leaves, so the release happens away from the
    // widget.
    PointAt(300, 220);
    Frames(1);
    MouseButton(1, false);
    Frames(2);
    EXPECT_EQ(GetReal(button, "sprite_index"), res::sprite::sKeyConfigButton);
    EXPECT_EQ(InstanceCount(res::object::oKeyConfig), 0) << "the press slid off";

    Click(204, 104);
    // One frame more than Click runs itself before oKeyConfig is counted.
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oKeyConfig), 1);
}

}  // namespace
}  // namespace game_test
