// The ending scenes played through with no input but the presses they ask for. The boss fight
// is not won by fighting here: the player, protected by the chat's cheat, clears the rock under
// the head by the chat's delete command, and the head sinks into the lava by its own step; from
// the exit its death opens, every room change is the game's own. The custom ending ends a
// custom run whose next level has no file.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/rooms/scene_rooms.h"

namespace game_test {
namespace {

using namespace res::room;

class EndingsPlay : public SceneRoomsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        DrawFrames(false);  // the pictures draw their own frame
    }
    double Stage(int controller) { return ReadOn(controller, "drawStatus"); }
    // Level 16 as the chat's level jump starts it, through the boss room to its open exit and
    // out into the escape.
    void FromTheBossRoomIntoTheEscape() {
        Say("/level 16");
        ASSERT_TRUE(UntilRoom(rRorir, 300)) << Room();
        ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 10));
        EXPECT_EQ(PlayerX(), 24);
        EXPECT_EQ(PlayerY(), 552);
        EXPECT_EQ(OverAir({res::object::oEntrance}), std::vector<std::string>{});
        Say("/protect 100000");

        // The opening: the camera pans to the head, which wakes, slams a hole into the floor
        // and hands the players their turn. The line that clears the rock under the floor
        // beside the left wall (from where the player stands) is typed meanwhile and sent on
        // the first step of that turn. The head then comes for the player at the wall, and the
        // player runs out from under it as it hovers, so that its slam through the floor there
        // sinks it into the lava.
        // The chat reads its line in draw events, so they run while it is open.
        DrawFrames(true);
        Tap(kReturn);
        Type("/delete tile -8 -40 120 -167");
        ASSERT_TRUE(Until([&] { return Read(Player(), "active") == 1; }, 900));
        ASSERT_NE(First(res::object::oRorir), nullptr);
        Tap(kReturn);
        DrawFrames(false);
        EXPECT_TRUE(Screenshot("rRorir"));
        // A head that lands against the wall beside the player, its middle just too far from
        // him, would hop there for ever: while it is in the air he walks in under it.
        bool running = false, right = false;
        for (int k = 0; k < 3000 && ReadOn(res::object::oFinalBoss, "doorOpen") != 1; ++k) {
            CObjectInstance* head = First(res::object::oRorir);
            const double status = head ? Read(head, "status") : -1;
            const double middle = head ? Read(head, "x") + 32 : -1000;
            const bool under = (status == 5 || status == 6) && std::abs(middle - PlayerX()) < 56;
            const bool beside = status == 2 && middle < 120 && middle - PlayerX() >= 24;
            if (under != running) under ? Hold(kRun) : Release(kRun);
            if ((under || beside) != right) right ? Release(kRight) : Hold(kRight);
            running = under;
            right = under || beside;
            if (running) JumpWhereTheFloorEnds();
            Step();
        }
        if (running) Release(kRun);
        if (right) Release(kRight);
        ASSERT_EQ(ReadOn(res::object::oFinalBoss, "doorOpen"), 1) << PlayerX() << " " << PlayerY();
        EXPECT_EQ(First(res::object::oRorir), nullptr);
        ASSERT_NE(First(res::object::oXEnd), nullptr);
        EXPECT_EQ(InstanceCount(res::object::oEntrance), 1) << "the right door became the exit";

        std::string floor;
        for (int x = 16; x < 656; x += 16)
            floor +=
                CallReal("collision_point", {x + 8.0, 568.0, double(res::object::oSolid), 0, 0}) < 0
                    ? '.'
                    : '#';
        ASSERT_TRUE(RunJumpingGapsTo(600, 900)) << PlayerX() << " " << PlayerY() << " " << floor;
        ASSERT_TRUE(WalkTo(648)) << PlayerX();
        Tap(kEnter);
        // The walk into the door takes 84 steps.
        ASSERT_TRUE(UntilRoom(rEnd, 120)) << Room();
    }
    // Going right: a full jump from where the floor ahead ends, or from the foot of a wall
    // ahead (out of a hole the head left in the floor).
    void JumpWhereTheFloorEnds() {
        auto solid = [&](double dx, double dy) {
            return CallReal("collision_point", {PlayerX() + dx, PlayerY() + dy,
                                                double(res::object::oSolid), 0, 0}) >= 0;
        };
        if (OnGround() && (!solid(10, 16) || solid(10, 0))) {
            Hold(kJump);
            Wait(kFullJump);
            Release(kJump);
        }
    }
    // Right along the floor to x, running, with a full jump from the edge of every opening in the
    // floor.
    bool RunJumpingGapsTo(double x, int limit) {
        Hold(kRight);
        Hold(kRun);
        bool there = false;
        for (int k = 0; k < limit && !there; ++k) {
            JumpWhereTheFloorEnds();
            Step();
            there = PlayerX() >= x;
        }
        Release(kRun);
        Release(kRight);
        return there;
    }
};

TEST_F(EndingsPlay, EveryEndingScenePlaysToItsEndOnItsOwn) {
    ASSERT_NO_FATAL_FAILURE(FromTheBossRoomIntoTheEscape());

    // The figure walks the temple floor to the platform and opens the chest; the lava carries
    // it away and the volcano follows.
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    std::vector<std::string> faults;
    for (int k = 0; k < 400 && InstanceCount(res::object::oLavaSpray) == 0; ++k) {
        for (const std::string& fault : OverAir({res::object::oPDummy}))
            faults.push_back("frame " + std::to_string(k) + ": " + fault);
        Step();
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    ASSERT_GT(InstanceCount(res::object::oLavaSpray), 0);
    Wait(40);
    EXPECT_TRUE(Screenshot("rEnd"));
    ASSERT_TRUE(UntilRoom(rEnd2, 400)) << Room();
    Wait(60);
    EXPECT_TRUE(Screenshot("rEnd2"));
    ASSERT_TRUE(UntilRoom(rEnd3, 300)) << Room();

    // The hero falls onto the sand and the score screen counts up to its last stage, where it
    // waits for a press to fade and another to go on.
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEnd3) == 7; }, 800));
    EXPECT_EQ(OverAir({res::object::oPDummy2}), std::vector<std::string>{});
    EXPECT_TRUE(Screenshot("rEnd3"));
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEnd3) == 8; }, 30));
    Tap(kAction);
    ASSERT_TRUE(UntilRoom(rCredits2, 10)) << Room();

    // The credits roll to their end and hand over to the high-score room.
    ASSERT_TRUE(Until([&] { return Stage(res::object::oCredits2) == 3; }, 800));
    EXPECT_TRUE(Screenshot("rCredits2"));
    ASSERT_TRUE(UntilRoom(rHighscores, 2000)) << Room();
}

// A custom run of one level played to its end: the level walked, the tally passed with X, and
// the run ends in the custom ending, as its next level has no file.
TEST_F(EndingsPlay, TheCustomEndingPlaysToTheHighScoreRoom) {
    ASSERT_NO_FATAL_FAILURE(FinishACustomLevel());
    ASSERT_TRUE(Until(
        [&] {
            CObjectInstance* tally = First(res::object::oTransition);
            return tally && Read(tally, "drawLoot") == 2 && !First(res::object::oPDummy);
        },
        900));
    EXPECT_TRUE(Screenshot("rTransition1_custom"));
    Tap(kAction);
    ASSERT_TRUE(UntilRoom(rEndCustom, 30)) << Room();
    Step();
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEndCustom) == 7; }, 800));
    EXPECT_TRUE(Screenshot("rEndCustom"));
    // The score is shown in a black box, not over the cave.
    EXPECT_GT(BlackShare("rEndCustom", 64, 32, 256, 128), 0.6);
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEndCustom) == 8; }, 30));
    Tap(kAction);
    ASSERT_TRUE(UntilRoom(rHighscores, 10)) << Room();
}

}  // namespace
}  // namespace game_test
