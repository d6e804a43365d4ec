// The Rorir's opening in its own room: the pan to the head, the three start-up sprites, the
// worshippers turned loose, and the views and players handed back for the fight.
#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;
using res::sprite::sRorir;
using res::sprite::sRorirStart2;
using res::sprite::sRorirStart3;

// Follows the head from its creation in its own room to the start of the fight. State -1 pans the
// views, state -2 waits while a chain of alarms changes the sprite, throws chips and wakes the
// worshippers, and alarm 5 gives the views and players back. Some tests run the frames in full,
// and others set the state or perform one alarm directly to skip what comes before it.
class RorirOpening : public BossesRoom {
protected:
    CObjectInstance* InItsRoom() {
        // The room is entered before the head is made, because the views are already turned to it
        // when its Create returns. The floor's top at y 560 is the head's bottom, 496 + 64.
        GoTo(res::room::rRorir);
        Cells(288, 560, {"######"});
        return Create(oRorir, 304, 496);
    }
    double View(CObjectInstance* i, const char* name, int v) { return GetReal(i, name, v); }
    // Frames until the head shows the sprite; -1 past `limit`.
    int FramesUntil(CObjectInstance* head, int sprite, int limit) {
        for (int k = 1; k <= limit; ++k) {
            Frames(1);
            if (GetReal(head, "sprite_index") == sprite) return k;
        }
        return -1;
    }
};

TEST_F(RorirOpening, TheViewsPanTwoPixelsAStepToTheHeadThenTheFirstAlarmIsSet) {
    CObjectInstance* head = InItsRoom();
    EXPECT_EQ(View(head, "view_yview", 0), 400);
    EXPECT_EQ(View(head, "view_object", 0), oRorir);
    int steps = 0;
    // Going from 2 to 176 by twos takes 88 frames. The state changes in the frame after the last
    // move, not with it.
    for (double x = 2; x <= 176; x += 2, ++steps) {
        Frames(1);
        ASSERT_EQ(View(head, "view_xview", 0), x) << steps;
        ASSERT_EQ(GetReal(head, "status"), -1);
    }
    EXPECT_EQ(steps, 88);
    Frames(1);
    EXPECT_EQ(View(head, "view_xview", 0), 176);
    EXPECT_EQ(GetReal(head, "status"), -2);
    EXPECT_EQ(GetReal(head, "alarm", 1), 100);
}

TEST_F(RorirOpening, TheSpritesChange49StepsApartAndTheWorshippersAreLoosed) {
    CObjectInstance* head = InItsRoom();
    Create(oHawkmanWorship, 200, 544);
    for (float x : {232.f, 248.f, 264.f})
        Create(oCavemanWorship, x, 544);
    // State -2 with alarm 1 at one step stands in for the finished pan and the wait of 100, so the
    // next frame fires the alarm.
    Set(head, "status", -2);
    Set(head, "alarm", 1, 1);
    Frames(1);
    EXPECT_EQ(GetReal(head, "sprite_index"), sRorirStart2);
    EXPECT_EQ(InstanceCount(oRorirDebris), 6);
    EXPECT_EQ(InstanceCount(oHawkmanWorship), 0);
    CObjectInstance* hawk = First(oHawkman);
    ASSERT_NE(hawk, nullptr);
    // The hawkman comes out stunned, in state 98, with a counter of 300, while the cavemen
    // worshippers are only frozen at this point and are replaced much later.
    EXPECT_EQ(GetReal(hawk, "status"), 98);
    EXPECT_EQ(GetReal(hawk, "hp"), 1);
    EXPECT_EQ(GetReal(hawk, "counter"), 300);
    gm::With(oCavemanWorship, self_, self_, [&](CObjectInstance* w, CObjectInstance*) {
        EXPECT_EQ(GetReal(w, "image_speed"), 0);
    });
    // Each alarm arms a higher-numbered one, which the engine counts down in the same alarm
    // stage: the next change comes 49 steps later.
    EXPECT_EQ(FramesUntil(head, sRorirStart3, 60), 49);
    EXPECT_EQ(FramesUntil(head, sRorir, 60), 49);
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{403, 403, 403}));
    // The head is not expected to show sprite -1, so this call just runs 48 frames. The state must
    // still be -2 then and change in the 49th.
    EXPECT_EQ(FramesUntil(head, -1, 48), -1);
    EXPECT_EQ(GetReal(head, "status"), -2);
    Frames(1);
    EXPECT_EQ(GetReal(head, "status"), 1);  // BOUNCE
    EXPECT_EQ(InstanceCount(oCaveman), 0);
    // The worshippers turn into cavemen within these 19 frames, after the fight state has begun
    // and not together with it.
    Frames(19);
    EXPECT_EQ(InstanceCount(oCavemanWorship), 0);
    ASSERT_EQ(InstanceCount(oCaveman), 3);
    gm::With(oCaveman, self_, self_, [&](CObjectInstance* c, CObjectInstance*) {
        EXPECT_EQ(GetReal(c, "status"), 2);
        EXPECT_EQ(GetReal(c, "facing"), 1);
    });
}

TEST_F(RorirOpening, AChipOfTheSecondSpriteDrawsItsHeightFirstThenItsOwnSpeedsThenTheThrow) {
    CObjectInstance* head = InItsRoom();
    Call("random_set_seed", {11});
    const double dy = CallScript("rand", self_, {0, 32});
    const double dx = CallScript("rand", self_, {0, 32});
    // These values are not needed, but they must be drawn: the chip's Create uses three numbers
    // between its position and its throw, and skipping them would shift the speeds predicted
    // below.
    for (double range : {4, 4, 2})  // the chip's own Create
        CallReal("random", {range});
    // This draw is also made just to keep step with the alarm's sequence.
    CallScript("rand", self_, {1, 3});
    const double xVel = CallScript("rand", self_, {1, 4});
    const double yVel = -CallScript("rand", self_, {1, 3});
    Call("random_set_seed", {11});
    // The alarm is performed without a frame, so nothing else draws and the chip is still where it
    // was made, which the search by position below relies on.
    Perform(head, 2, 1);  // Alarm 1
    EXPECT_NE(gm::Instance(Real_ToInt32(GetReal(head, "debris"))), nullptr);
    CObjectInstance* first = nullptr;
    gm::With(oRorirDebris, self_, self_, [&](CObjectInstance* c, CObjectInstance*) {
        if (GetReal(c, "x") == 304 + 32 + dx && GetReal(c, "y") == 496 + dy) first = c;
    });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetReal(first, "xVel"), xVel);
    EXPECT_EQ(GetReal(first, "yVel"), yVel);
}

TEST_F(RorirOpening, InOnePlayerPlayTheFifthAlarmGivesBackOnlyViewZeroAndStartsTheFight) {
    SetPlayers(1);
    CObjectInstance* head = InItsRoom();
    CObjectInstance* p = StandIn(100, 540, 1);
    // The player starts inactive, so the 1 read after the alarm is the alarm's doing.
    Set(p, "active", 0);
    // The alarm finds the player through this global slot, and view 0 ends up following that
    // instance's id.
    gm::SetOn(oGlobals, "player", gm::Id(p), 1);
    Perform(head, 2, 5);  // Alarm 5
    EXPECT_EQ(View(head, "view_hborder", 0), 128);
    EXPECT_EQ(View(head, "view_vborder", 0), 64);
    EXPECT_EQ(View(head, "view_object", 0), gm::Id(p));
    // View 1 keeps the border, height and target it had during the opening, since one player needs
    // no second view.
    EXPECT_EQ(View(head, "view_hborder", 1), 0);
    EXPECT_EQ(View(head, "view_yview", 1), 400);
    EXPECT_EQ(View(head, "view_object", 1), oRorir);
    EXPECT_EQ(GetReal(p, "active"), 1);
    EXPECT_EQ(GetReal(head, "status"), 0);
    EXPECT_EQ(GetReal(head, "counter"), 100);
    const SStubCall* music = LastCall("playMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->arguments, (std::vector<double>{408, 1}));
}

TEST_F(RorirOpening, AnExplosionBesideTheHeadLeavesItForItIsInvincible) {
    // A value of -1 means that the field is left as Create set it. The pass with 0 is the
    // counter-check: the same explosion does destroy the head, so it was within reach in the first
    // pass as well.
    for (const auto& [invincible, heads] : {std::pair<double, int>{-1, 1}, {0, 0}}) {
        CObjectInstance* head = InItsRoom();
        if (invincible >= 0) Set(head, "invincible", invincible);  // else as its Create left it
        Create(oExplosion, 300, 520);
        Frames(20);
        EXPECT_EQ(InstanceCount(oRorir), heads) << invincible;
    }
}

}  // namespace
}  // namespace game_test
