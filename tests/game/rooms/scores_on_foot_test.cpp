// The high-score room played on foot from a fresh boot: the title door on its step, the three
// challenge doors each entered from its ledge by way of the ladder, and the lives page's figure
// standing still while the player does.
#include <vector>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

constexpr double kScoresWalkway = 200, kScoresDoorInTitle = 440;

class ScoresOnFoot : public PlayDriver {
protected:
    double LivesLost() { return gm::Global("lifeLost", 0).Real(); }
};

TEST_F(ScoresOnFoot, TheTitleDoorAndEachChallengeDoorAreEntered) {
    ASSERT_NO_FATAL_FAILURE(ToScores());
    EXPECT_EQ(PlayerX(), 40) << "the arrival stands in the title door";
    EXPECT_EQ(PlayerY(), 184);
    // Off the step and back onto it, then through the door.
    ASSERT_TRUE(WalkTo(80));
    EXPECT_EQ(PlayerY(), kScoresWalkway);
    ASSERT_TRUE(WalkTo(60));
    Hold(kLeft);
    Tap(kJump, kFullJump);
    ASSERT_TRUE(Until([&] { return PlayerX() <= 44 && OnGround(); }, 60)) << PlayerX();
    Release(kLeft);
    ASSERT_TRUE(WalkTo(40));
    Tap(kEnter);
    ASSERT_TRUE(UntilRoom(res::room::rTitle, 300)) << Room();

    struct SDoor {
        double above;  // the height the climb reaches before the jump off
        int side;
        double middle;  // the door's middle
        double stand;   // the player's y on the ledge
        int room;
    };
    const SDoor doors[] = {{118, kLeft, 40, 120, res::room::rStars},
                           {86, kRight, 72, 88, res::room::rMoon},
                           {54, kLeft, 40, 56, res::room::rSun}};
    for (const SDoor& door : doors) {
        Stop();
        ASSERT_NO_FATAL_FAILURE(ToScores());
        ASSERT_TRUE(OntoScoresLedge(door.above, door.side, door.middle))
            << "towards room " << door.room << ": at " << PlayerX() << ", " << PlayerY();
        EXPECT_EQ(PlayerY(), door.stand);
        Tap(kEnter);
        EXPECT_TRUE(UntilRoom(door.room, 300)) << Room() << " for " << door.room;
    }
}

// Space held on through a door: the arrival stands in the door of the way back, and the key
// still down from the press before must not take it through that door too. Let go and pressed
// again, it does.
TEST_F(ScoresOnFoot, AKeyHeldThroughADoorChangesTheRoomOnce) {
    ASSERT_NO_FATAL_FAILURE(ToScores());
    ASSERT_EQ(PlayerX(), 40) << "the arrival stands in the title door";
    std::vector<double> rooms = {Room()};
    Hold(kEnter);
    for (int k = 0; k < 240; ++k) {
        Step();
        if (Room() != rooms.back()) rooms.push_back(Room());
    }
    Release(kEnter);
    Wait(30);
    const std::vector<double> once = {res::room::rHighscores, res::room::rTitle};
    EXPECT_EQ(rooms, once);
    ASSERT_TRUE(Player());
    EXPECT_EQ(PlayerX(), kScoresDoorInTitle) << "the arrival stands in the scores door";
    Tap(kEnter);
    EXPECT_TRUE(UntilRoom(res::room::rHighscores, 300)) << Room();
}

class ScoresRoom : public ScoresOnFoot {};

TEST_F(ScoresRoom, LivesLostStaysPutWhileAPlayerStands) {
    ASSERT_NO_FATAL_FAILURE(ToScores());
    ASSERT_TRUE(WalkTo(80));
    ASSERT_EQ(PlayerY(), kScoresWalkway) << "on the walkway the lives page shows";
    const double before = LivesLost();
    Wait(600);
    EXPECT_EQ(LivesLost(), before);
    EXPECT_EQ(LivesLost(), 0) << "nobody was hurt";
    EXPECT_TRUE(Screenshot("scores_lives_page"));
}

// The push block shoved right for as long as the player keeps pushing comes to rest against
// the sign beside the button, on the button, and the records are cleared: both shortcuts
// payable again, one above their price.
TEST_F(ScoresRoom, TheBlockPushedAlongStopsOnTheButtonAndClearsTheRecords) {
    ASSERT_NO_FATAL_FAILURE(ToScores());
    EXPECT_EQ(Global("tunnel1"), 0);
    Hold(kRight);
    Wait(400);
    Release(kRight);
    Wait(30);
    EXPECT_EQ(ReadOn(res::object::oPushBlock, "x"), 224) << "against the sign at 240";
    EXPECT_EQ(ReadOn(res::object::oButtonHighscore, "pushed"), 1);
    EXPECT_EQ(Global("tunnel1"), 100001);
    EXPECT_EQ(Global("tunnel2"), 200001);
    EXPECT_TRUE(Screenshot("scores_block_on_button"));
}

}  // namespace
}  // namespace game_test
