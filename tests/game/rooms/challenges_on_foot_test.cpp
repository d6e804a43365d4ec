// The three challenge rooms played on foot from a fresh boot: each entered through its door in
// the high-score room, its countdown shown, an attempt played by input (the sun survived until
// a bomb ends it, the moon's bats shot at from the archer's ledge until its clock runs out and
// its door back entered with Space held, a shopkeeper shot from a corner with the shotgun until
// the others win), and the score found in the high-score records. A picture of each room during its countdown is kept.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/rooms/scene_rooms.h"

namespace game_test {
namespace {

using namespace res::object;
constexpr double kHanging = 23;
constexpr double kStarsCorner = 294;

class ChallengesOnFoot : public SceneRoomsTest {
protected:
    // Through the high-score room's door to the room, from a fresh boot.
    void Enter(double above, int side, double door, int room) {
        Stop();
        ASSERT_NO_FATAL_FAILURE(ToScores());
        DrawFrames(false);  // the pictures draw their own frame
        ASSERT_TRUE(OntoScoresLedge(above, side, door)) << Where();
        Tap(kEnter);
        ASSERT_TRUE(UntilRoom(room, 300)) << Room();
        ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 30));
    }
    // The countdown's phases as the controller shows them, until it is over; a picture of the
    // room while the banner reads "3...".
    std::vector<double> Countdown(int controller, const std::string& picture) {
        std::vector<double> phases;
        for (int k = 0; k < 120; ++k) {
            const double phase = ReadOn(controller, "drawStatus");
            if (phases.empty() || phases.back() != phase) phases.push_back(phase);
            if (phase == 3) break;
            if (k == 10) EXPECT_TRUE(Screenshot(picture));
            Step();
        }
        return phases;
    }
    // A jump onto the block top [left, right) at height `top`: the direction is let go once the
    // feet are above it, so the jump does not sail past.
    bool JumpOnto(double left, double right, double top) {
        const int side = PlayerX() < left ? kRight : kLeft;
        Hold(side);
        Hold(kJump);
        bool over = false;
        for (int k = 0; k < 90 && Player(); ++k) {
            Step();
            if (k == kFullJump) Release(kJump);
            // Caught by the block's edge: a jump again climbs up from the hang.
            if (Read(Player(), "state") == kHanging) Tap(kJump, kFullJump);
            const double x = PlayerX(), feet = PlayerY() + 8;
            if (!over && x > left + 4 && x < right - 4 && feet <= top) {
                Release(side);
                over = true;
            }
            if (k > 2 && OnGround()) break;
        }
        Release(side);
        Release(kJump);
        UntilStill();
        return Player() && std::fabs(PlayerY() + 8 - top) < 0.5;
    }
    void Face(int side) {
        Tap(side);
        UntilStill();
    }
    // One stars attempt: the climb to the shotgun begins under the banner (it must be in hand
    // before the first shopkeeper comes down), then the corner and the shooting.
    void StarsAttempt(bool picture) {
        EXPECT_EQ(ReadOn(oStarsRoom, "drawStatus"), 0);
        Wait(10);
        if (picture) EXPECT_TRUE(Screenshot("rStars"));
        EXPECT_TRUE(JumpOnto(48, 80, 176) && JumpOnto(96, 128, 144) && JumpOnto(144, 176, 112) &&
                    WalkTo(168))
            << Where();
        PickUp();
        if (!Player() || Read(Player(), "holdItem") <= 0) return;  // a shopkeeper was quicker
        EXPECT_TRUE(Until([&] { return ReadOn(oStarsRoom, "drawStatus") == 3; }, 100));
        // Facing left in the right-hand corner, every shopkeeper comes from the one side and
        // the gun's kick only presses the player to the wall.
        if (!WalkTo(kStarsCorner, 900)) return;
        Face(kLeft);
        for (int k = 0; k < 4000 && ReadOn(oStarsRoom, "shopkeeperKills") < 1 && !Dead(); ++k) {
            bool level = false;
            gm::With(oShopkeeper2, Player(), Player(),
                     [&](CObjectInstance* each, CObjectInstance*) {
                         const double dx = PlayerX() - (Read(each, "x") + 8);
                         if (dx > 0 && dx < 120 && std::fabs(Read(each, "y") + 8 - PlayerY()) < 12)
                             level = true;
                     });
            if (level)
                Tap(kAction);
            else
                Step();
        }
    }
    // The packed challenge records: sun × 10000 + moon × 100 + stars.
    double Records() { return CallReal("highscore_value", {10}); }
    // Where the player is and what it does, for the messages.
    std::string Where() {
        if (!Player()) return "no player";
        return std::to_string(PlayerX()) + ", " + std::to_string(PlayerY()) + " state " +
               std::to_string(Read(Player(), "state")) + " dead " +
               std::to_string(Read(Player(), "dead")) + " shopkeepers " +
               std::to_string(InstanceCount(oShopkeeper2)) + " frame " +
               std::to_string(ReadOn(res::object::dp, "frame"));
    }
    bool Dead() { return !Player() || Read(Player(), "dead") > 0.5; }
};

TEST_F(ChallengesOnFoot, EachRoomCountsDownAndEndsWithAScore) {
    // The sun: the player stays by the entrance; the damsel watches from the pillar. The first
    // bomb falls on the player's column.
    ASSERT_NO_FATAL_FAILURE(Enter(54, kLeft, 40, res::room::rSun));
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    EXPECT_EQ(Countdown(oSunRoom, "rSun"), (std::vector<double>{0, 1, 2, 3}));
    ASSERT_TRUE(Until([&] { return Dead(); }, 1500)) << "no bomb came";
    const double sun = ReadOn(oSunRoom, "points");
    EXPECT_GT(sun, 0) << "seconds survived";
    EXPECT_EQ(Global("mini1"), sun);
    EXPECT_EQ(std::floor(Records() / 10000), sun);

    // The moon: up the steps to the archer's ledge, the bow taken up, and an arrow loosed at
    // the bats every second until the clock ends the attempt.
    ASSERT_NO_FATAL_FAILURE(Enter(86, kRight, 72, res::room::rMoon));
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    EXPECT_EQ(Countdown(oMoonRoom, "rMoon"), (std::vector<double>{0, 1, 2, 3}));
    ASSERT_TRUE(JumpOnto(48, 80, 176)) << Where();
    ASSERT_TRUE(JumpOnto(96, 128, 144)) << Where();
    ASSERT_TRUE(JumpOnto(16, 80, 112)) << Where();
    ASSERT_TRUE(WalkTo(64));
    PickUp();
    ASSERT_GT(Read(Player(), "holdItem"), 0) << "the bow";
    Face(kRight);
    while (ReadOn(oMoonRoom, "timer") >= 0 && !Dead()) {
        Hold(kAction);
        Wait(20);
        Release(kAction);
        Wait(10);
    }
    EXPECT_FALSE(Dead()) << "the clock ended the attempt";
    const double moon = ReadOn(oMoonRoom, "baskets");
    EXPECT_GT(moon, 0) << "a bat was shot";
    EXPECT_EQ(Global("mini2"), moon);
    EXPECT_EQ(std::fmod(std::floor(Records() / 100), 100), moon);
    EXPECT_EQ(InstanceCount(oXScores), 1) << "the entrance became the door back";
    // Off the ledges to the floor and into that door with Space held a little longer than a
    // tap: one room change, to the high-score room, whose arrival stands in the moon door.
    Hold(kRight);
    ASSERT_TRUE(Until([&] { return PlayerX() > 136; }, 90)) << Where();
    Release(kRight);
    ASSERT_TRUE(Until([&] { return OnGround() && PlayerY() > 190; }, 90)) << Where();
    ASSERT_TRUE(WalkTo(40)) << Where();
    std::vector<double> rooms = {Room()};
    Hold(kEnter);
    for (int k = 0; k < 150; ++k) {
        if (k == 5) Release(kEnter);
        Step();
        if (Room() != rooms.back()) rooms.push_back(Room());
    }
    EXPECT_EQ(rooms, (std::vector<double>{res::room::rMoon, res::room::rHighscores}));

    // The stars: up the steps to the shotgun, which is taken up, and down into the corner,
    // where every shopkeeper that comes level with the player is shot at; the others end the
    // attempt. An attempt that kills none is tried again as a player does: the item button
    // leads to the high-score room, which puts the player back at the stars door.
    ASSERT_NO_FATAL_FAILURE(Enter(118, kLeft, 40, res::room::rStars));
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    double stars = 0;
    for (int attempt = 0; attempt < 8 && stars < 1; ++attempt) {
        if (attempt > 0) {
            ASSERT_TRUE(Until(
                [&] {
                    Tap(kItem);
                    return Room() == res::room::rHighscores;
                },
                200))
                << Room();
            ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 30));
            UntilStill();
            Tap(kEnter);
            ASSERT_TRUE(UntilRoom(res::room::rStars, 300)) << Room();
            ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 30));
        }
        StarsAttempt(attempt == 0);
        ASSERT_TRUE(Until([&] { return Dead(); }, 3000)) << "the shopkeepers ended the attempt";
        stars = ReadOn(oStarsRoom, "shopkeeperKills");
        EXPECT_EQ(Global("mini3"), stars);
    }
    EXPECT_GE(stars, 1) << "a shopkeeper was shot in one of the attempts";
    EXPECT_EQ(std::fmod(Records(), 100), stars);
}

}  // namespace
}  // namespace game_test
