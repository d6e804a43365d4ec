// The tutorial cave played on foot from a fresh boot: every sign stood at in a player's order,
// its message read off the HUD lines (default keys), the chest and the crate opened, the bomb
// bag taken, and both ways out: the title door and the exit through its transition to level 1.
#include <algorithm>
#include <string>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

constexpr double kTitleTutorialDoor = 344;
constexpr int kDucking = 12, kClimbing = 14, kHanging = 23, kDuckToHang = 24;

struct SSign {
    double stand;  // the x the player stands at
    const char* message;
    const char* message2;
};

class TutorialOnFoot : public PlayDriver {
protected:
    void ToTutorial() {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        ASSERT_TRUE(EnterDoorAt(kTitleTutorialDoor, res::room::rTutorial)) << Room();
        UntilStill();
        DrawFrames(false);  // only the pictures are drawn
    }
    double State() { return Player() ? Read(Player(), "state") : -1; }
    // Walks to the sign's spot and reads the HUD's two lines there.
    void StandAt(const SSign& sign) {
        ASSERT_TRUE(WalkTo(sign.stand))
            << "short of " << sign.message << " at " << PlayerX() << ", " << PlayerY();
        Wait(2);
        EXPECT_EQ(GlobalText("message"), sign.message) << "at " << PlayerX() << ", " << PlayerY();
        EXPECT_EQ(GlobalText("message2"), sign.message2) << sign.message;
    }
    // Up a ladder until y is at most `y`, or down one until the player stands on the ground.
    bool ClimbTo(double y) {
        Hold(kUp);
        const bool high = Until([&] { return PlayerY() <= y; }, 400);
        Release(kUp);
        return high;
    }
    bool ClimbDown() {
        Hold(kDown);
        Wait(4);
        double last = PlayerY();
        int still = 0;
        for (int k = 0; k < 400 && !OnGround() && still < 4; ++k) {
            Step();
            still = PlayerY() == last ? still + 1 : 0;
            last = PlayerY();
        }
        Release(kDown);
        // At the foot of a ladder the player still holds it: a hop lets go.
        if (State() == kClimbing) Tap(kJump, 2);
        return Until([&] { return OnGround(); }, 60);
    }
    // The run's bombs, in whichever slot the player's stats are kept.
    double Bombs() {
        double total = 0;
        for (int slot = 0; slot < 3; ++slot)
            total += gm::Global("bombs", slot).Real();
        return total;
    }
    // Up and the action button together, as the chest and the crate open.
    void UpAndAction() {
        Hold(kUp);
        Wait(1);
        Tap(kAction, 2);
        Release(kUp);
        Wait(10);
    }
};

TEST_F(TutorialOnFoot, EverySignIsReachedAndTheExitLeadsBack) {
    ASSERT_NO_FATAL_FAILURE(ToTutorial());
    CObjectInstance* entrance = First(res::object::oEntrance);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(PlayerX(), Read(entrance, "x") + 8);
    EXPECT_EQ(PlayerY(), Read(entrance, "y") + 8);
    EXPECT_EQ(InstanceCount(res::object::oMsgSign), 17);
    EXPECT_TRUE(Screenshot("tutorial_start"));

    // The top band, left to right.
    StandAt({40, "WELCOME TO THE TUTORIAL CAVE!", "THIS MIGHT BE YOUR FIRST TIME PLAYING."});
    StandAt({88, "PRESS z TO JUMP.", ""});
    ASSERT_TRUE(ClimbSteps(kRight, 150)) << "over the block at " << PlayerX();
    StandAt({184, "YOU CAN HANG ON LEDGES, TOO!", ""});
    // Up the ledge: a jump at the wall takes hold of its edge, a second climbs over it.
    ASSERT_TRUE(ClimbOverLedge(kRight)) << PlayerX() << ", " << PlayerY();
    EXPECT_EQ(PlayerY(), 72) << "on top of the ledge";
    StandAt({248, "PRESS x TO USE YOUR WHIP.", ""});
    Tap(kAction);
    Wait(10);
    EXPECT_TRUE(Screenshot("tutorial_top_left"));
    StandAt({392, "COLLECT THE TREASURE!", ""});
    EXPECT_EQ(InstanceCount(res::object::oGoldBar), 0) << "the gold bar was picked up";
    ASSERT_TRUE(ClimbSteps(kRight, 500)) << "up the stairs: " << PlayerX() << ", " << PlayerY();
    StandAt({520, "HOLD UP AND PRESS x TO OPEN CHESTS.", ""});
    CObjectInstance* chest = First(res::object::oChest);
    ASSERT_NE(chest, nullptr);
    const double closed = Read(chest, "sprite_index");
    ASSERT_TRUE(WalkTo(Read(chest, "x") + 8));
    UpAndAction();
    chest = First(res::object::oChest);
    EXPECT_TRUE(!chest || Read(chest, "sprite_index") != closed) << "the chest opened";
    EXPECT_TRUE(Screenshot("tutorial_top_right"));
    StandAt({556, "HOLD DOWN TO DUCK AND CRAWL.", ""});
    StandAt({588, "CRAWL OVER THE EDGE TO DO A FLIP HANG.", "FALLING TOO FAR CAN REALLY HURT!"});

    // Down the shaft, up its ladder to the sign and down again.
    ASSERT_TRUE(WalkTo(616)) << PlayerX() << ", " << PlayerY();
    EXPECT_EQ(PlayerY(), 200) << "on the landing beside the ladder";
    ASSERT_TRUE(WalkTo(648));
    ASSERT_TRUE(Until([&] { return OnGround(); }, 60));
    EXPECT_EQ(PlayerY(), 264) << "at the ladder's foot";
    ASSERT_TRUE(ClimbTo(104)) << "up the ladder: " << PlayerY();
    Wait(2);
    EXPECT_EQ(GlobalText("message"), "HOLD UP TO CLIMB THE LADDER.");
    ASSERT_TRUE(ClimbDown());
    EXPECT_EQ(PlayerY(), 264);

    // The bottom band, right to left: a rock picked up and thrown, the ladder to the rope's
    // ledge, a drop to the crate.
    StandAt({616, "DUCK AND PRESS x TO PICK UP ITEMS.", ""});
    ASSERT_TRUE(WalkTo(600));
    Hold(kDown);
    Wait(4);
    Tap(kAction, 2);
    Release(kDown);
    Wait(4);
    EXPECT_GT(Read(Player(), "holdItem"), 0) << "the rock is held";
    StandAt({584, "PRESS x TO THROW OR USE ITEMS.", "HOLD UP TO THROW HIGH AND DOWN TO DROP."});
    Tap(kAction, 2);
    Wait(10);
    EXPECT_EQ(Read(Player(), "holdItem"), 0) << "the rock is thrown";
    StandAt({504, "PRESS c TO SELECT YOUR ROPE AND", "x TO USE IT."});
    EXPECT_TRUE(Screenshot("tutorial_bottom_right"));
    // Up the ladder to its top and off it to the left onto the ledge.
    ASSERT_TRUE(WalkTo(472));
    ASSERT_TRUE(ClimbTo(198)) << "up to the rope's ledge: " << PlayerY();
    Hold(kLeft);
    Tap(kJump, 3);
    ASSERT_TRUE(Until([&] { return OnGround(); }, 60)) << PlayerX() << ", " << PlayerY();
    Release(kLeft);
    EXPECT_EQ(PlayerY(), 184) << "on the rope's ledge";
    StandAt({440, "CROUCH AND PRESS x", "TO THROW A ROPE DOWN A LEDGE."});
    StandAt({392, "TO RUN, HOLD DOWN x OR shift.", ""});
    StandAt({264, "OPEN THIS CRATE FOR A BAG OF BOMBS.", ""});
    ASSERT_EQ(InstanceCount(res::object::oCrate), 1);
    ASSERT_TRUE(WalkTo(Read(First(res::object::oCrate), "x") + 8));
    const double bombs = Bombs();
    UpAndAction();
    EXPECT_EQ(InstanceCount(res::object::oCrate), 0) << "the crate opened";
    // The bag it holds falls out where the player stands, and is taken at a touch.
    ASSERT_TRUE(Until([&] { return Bombs() > bombs; }, 60)) << "no bomb bag taken";
    EXPECT_EQ(InstanceCount(res::object::oBombBag), 0);
    EXPECT_TRUE(Screenshot("tutorial_middle"));
    StandAt({232, "PRESS c TO SELECT BOMBS AND ", "PRESS x TO USE IT."});
    StandAt({104, "THERE'S LOTS MORE AHEAD!", "USE YOUR WITS AND BEWARE OF TRAPS!"});
    EXPECT_TRUE(Screenshot("tutorial_bottom_left"));

    // Back up the ladder by the exit to the title door beside the entrance.
    ASSERT_TRUE(WalkTo(24));
    ASSERT_TRUE(ClimbTo(88)) << PlayerY();
    Hold(kRight);
    Tap(kJump, 3);
    ASSERT_TRUE(Until([&] { return OnGround(); }, 60)) << PlayerX() << ", " << PlayerY();
    Release(kRight);
    ASSERT_TRUE(WalkTo(24)) << PlayerX() << ", " << PlayerY();
    EXPECT_EQ(PlayerY(), 72);
    Tap(kEnter);
    ASSERT_TRUE(UntilRoom(res::room::rTitle, 300)) << Room();
}

// The first ledge's flip hang: up onto the ledge, then a crawl back over its edge (down and the
// arrow held) turns the player over into a hang on it, and down and z let go and drop to the
// floor below. z is pressed at each frame from the flip's start on, down held throughout: a
// press that the game reads while the flip still plays is not seen (the player keeps hanging
// and a second press lets go); one read in the hang's first step, while the flip's pose is
// still shown, lets go like any other, and the flip's end must not come again and hang the
// player 16 pixels lower, into the wall, step after step.
TEST_F(TutorialOnFoot, DownAndZLetGoOfAFlipHangWheneverZComes) {
    ASSERT_NO_FATAL_FAILURE(ToTutorial());
    ASSERT_TRUE(WalkTo(88));
    ASSERT_TRUE(ClimbSteps(kRight, 150)) << "over the block at " << PlayerX();
    ASSERT_TRUE(WalkTo(184));
    const double floor = PlayerY();
    const auto downAndZ = [&](double& lowest) {
        Tap(kJump);
        return Until(
            [&] {
                lowest = std::max(lowest, PlayerY());
                return OnGround() || State() == kDucking;
            },
            60);
    };
    for (int after = 0; after < 8; ++after) {
        SCOPED_TRACE("z " + std::to_string(after) + " frames into the flip");
        ASSERT_TRUE(ClimbOverLedge(kRight)) << PlayerX() << ", " << PlayerY();
        ASSERT_EQ(PlayerY(), 72) << "on top of the ledge";
        Hold(kDown);
        Hold(kLeft);
        ASSERT_TRUE(Until([&] { return State() == kDuckToHang; }, 120)) << PlayerX();
        Release(kLeft);
        Wait(after);
        double lowest = PlayerY();
        bool down = downAndZ(lowest);
        if (!down && State() == kHanging) down = downAndZ(lowest);  // the first press not seen
        Release(kDown);
        EXPECT_TRUE(down) << "state " << State() << " at " << PlayerX() << ", " << PlayerY();
        EXPECT_EQ(PlayerY(), floor);
        EXPECT_LE(lowest, floor) << "sank below the floor";
        ASSERT_TRUE(WalkTo(184));
    }
}

TEST_F(TutorialOnFoot, TheExitLeadsThroughItsTransitionToLevel1) {
    ASSERT_NO_FATAL_FAILURE(ToTutorial());
    // The ladder beside the entrance goes straight down to the exit.
    ASSERT_TRUE(WalkTo(24));
    ASSERT_TRUE(ClimbDown()) << PlayerY();
    ASSERT_TRUE(WalkTo(56));
    Tap(kEnter);
    ASSERT_TRUE(UntilRoom(res::room::rTransition1, 300)) << Room();
    // The tally of the tutorial is skipped with X, and a second press goes on.
    Wait(60);
    EXPECT_TRUE(Screenshot("tutorial_completed"));
    for (int k = 0; k < 6 && Room() == res::room::rTransition1; ++k) {
        Tap(kAction);
        Wait(30);
    }
    ASSERT_TRUE(UntilRoom(res::room::rLevel, 300)) << Room();
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 200));
    EXPECT_EQ(Global("currLevel"), 1);
}

}  // namespace
}  // namespace game_test
