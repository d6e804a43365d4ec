// oPlayer1's collisions, performed by the engine's collision stage: blood soaked up by the
// kapala, whips of other players, and thrown items that hit or are caught.
#include "game/resource_index.h"
#include "tests/game/player/actions_room.h"

namespace game_test {
namespace {

using namespace res::object;

class PlayerCollisions : public ActionsRoom {
protected:
    void StartVulnerable() {
        StartLevel();
        Set(p, "invincible", 0);
    }
    CObjectInstance* Drop(double collectible) {
        CObjectInstance* drop = Create(oBlood, 160, 200);
        Set(drop, "collectible", collectible);
        return drop;
    }
    // A thrown item whose own Step's flight of `xVel` brings it to (160, 200), on the player.
    CObjectInstance* Thrown(int object, double xVel, double yVel, const char* type = "Rock") {
        CObjectInstance* item = Thing(object, float(160 - xVel), 200);
        Set(item, "xVel", xVel);
        Set(item, "yVel", yVel);
        gm::Set(item, "type", type);
        return item;
    }
    double Life() { return gm::GlobalReal("plife", 1); }
    // A second player instance registered as player 2, standing at (x, 200).
    CObjectInstance* SecondPlayer(float x) {
        CObjectInstance* second = Player(x, 200);
        gm::SetOn(oGlobals, "player", GetReal(p, "id"), 1);
        gm::SetOn(oGlobals, "player", GetReal(second, "id"), 2);
        Set(second, "index", 2);
        Set(second, "invincible", 0);
        return second;
    }
};

TEST_F(PlayerCollisions, TheKapalaHealsOnceForNineFreshDrops) {
    StartVulnerable();
    gm::SetGlobal("hasKapala", 1);
    Drop(0);  // too young to soak up
    for (int k = 0; k < 9; ++k)
        Drop(1);
    Press(0);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(gm::GlobalReal("bloodLevel", GetReal(p, "stash")), 1);
    EXPECT_EQ(Life(), 5);
    ASSERT_EQ(InstanceCount(oHeart), 1);
    EXPECT_EQ(GetReal(First(oHeart), "y"), 192);
    EXPECT_EQ(InstanceCount(oBloodSpark), 9);
    EXPECT_EQ(GetReal(p, "redColor"), 45);
    EXPECT_EQ(GetReal(p, "redToggle"), 0);
    Stop();

    // Without the kapala, or dead, the drops pass through.
    StartVulnerable();
    Drop(1);
    Press(0);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    gm::SetGlobal("hasKapala", 1);
    Set(p, "dead", 1);
    Press(0);
    EXPECT_EQ(InstanceCount(oBlood), 1);
}

TEST_F(PlayerCollisions, AWhipWithNoPlayerBehindItDoesNothing) {
    // A whip follows its owner and goes without one before collisions are tested; held still
    // here, it reaches the player's own test of who swung it.
    editGame = [](SPackGame& game) {
        std::erase_if(game.objects[size_t(oWhip)].events,
                      [](const SPackEvent& e) { return e.type == 3; });
    };
    StartVulnerable();
    // Player 2 does not exist in single play; player 1 is the player itself (d = 0).
    for (double owner : {2.0, 1.0, 0.0}) {
        CObjectInstance* whip = Create(oWhip, 160, 200);
        Set(whip, "owner", owner);
        Press(0);
        EXPECT_EQ(GetReal(p, "xVel"), 0);
        EXPECT_EQ(GetReal(p, "yVel"), 0);
        EXPECT_EQ(GetReal(p, "y"), 200);
        EXPECT_EQ(GetReal(p, "stunned"), 0);
        gm::Call(whip, whip, "instance_destroy");
    }
}

TEST_F(PlayerCollisions, AnotherPlayersWhipNudgesOrInPvpStuns) {
    StartVulnerable();
    SecondPlayer(140);
    CObjectInstance* whip = Create(oWhip, 160, 200);
    Set(whip, "owner", 2);
    Press(0);
    EXPECT_EQ(GetReal(p, "xVel"), 0.5);  // away from the swinger, on its right
    EXPECT_EQ(GetReal(p, "yVel"), -1);
    EXPECT_EQ(GetReal(p, "y"), 199);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
    Stop();

    StartVulnerable();
    gm::SetGlobal("pvp", 1);
    SecondPlayer(140);
    whip = Create(oWhip, 160, 200);
    Set(whip, "owner", 2);
    Press(0);
    EXPECT_EQ(GetReal(p, "xVel"), 2);
    EXPECT_EQ(GetReal(p, "yVel"), -4);
    EXPECT_EQ(GetReal(p, "y"), 199);  // lifted off the floor
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    EXPECT_EQ(GetReal(p, "stunTimer"), 20);
    EXPECT_EQ(GetReal(p, "wallHurt"), -1);
}

TEST_F(PlayerCollisions, ARockHurtsFromSpeedSixAndBouncesOn) {
    StartVulnerable();
    Thrown(oRock, 5, 0);  // 25 < 33
    Press(0);
    EXPECT_EQ(Life(), 4);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
    Stop();

    StartVulnerable();
    Thrown(oRock, 6, 0);
    Press(0);
    EXPECT_EQ(Life(), 2);
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    EXPECT_EQ(GetReal(p, "stunTimer"), 20);
    EXPECT_EQ(GetReal(p, "xVel"), 6);
    EXPECT_EQ(GetReal(p, "yVel"), -4);
    EXPECT_EQ(InstanceCount(oRock), 1);
}

TEST_F(PlayerCollisions, AJarBreaksAndOwnOrFellowThrowsPassBy) {
    StartVulnerable();
    Thrown(oJar, 0, -7, "Jar");
    Press(0);
    EXPECT_EQ(Life(), 3);
    EXPECT_EQ(InstanceCount(oJar), 0);
    Stop();

    StartVulnerable();
    CObjectInstance* own = Thrown(oRock, 7, 0);
    Set(own, "owner", GetReal(p, "id"));
    Press(0);
    EXPECT_EQ(Life(), 4);
    Stop();

    StartVulnerable();
    CObjectInstance* second = SecondPlayer(100);
    CObjectInstance* fellows = Thrown(oRock, 7, 0);
    Set(fellows, "owner", GetReal(second, "id"));
    Press(0);
    EXPECT_EQ(Life(), 4);
}

TEST_F(PlayerCollisions, TheMittCatchesAThrownRock) {
    StartVulnerable();
    for (int stash = 0; stash < 3; ++stash)
        gm::SetGlobal("hasMitt", 1, stash);
    CObjectInstance* rock = Thrown(oRock, 7, 0);
    Press(0);
    EXPECT_EQ(GetReal(p, "holdItem"), GetReal(rock, "id"));
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "Rock");
    EXPECT_EQ(GetReal(rock, "held"), 1);
    EXPECT_EQ(Life(), 4);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
}

TEST_F(PlayerCollisions, ADeadBodyIsHitOnlyByArrows) {
    StartVulnerable();
    Set(p, "dead", 1);
    Thrown(oRock, 7, 0);
    Press(0);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
    Stop();

    StartVulnerable();
    Set(p, "dead", 1);
    Thrown(oArrow, 7, 0, "Arrow");
    Press(0);
    EXPECT_EQ(Life(), 4);  // no life lost, no death counted
    EXPECT_EQ(gm::GlobalReal("miscDeaths", 0), 0);
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    EXPECT_EQ(InstanceCount(oArrow), 0);
}

}  // namespace
}  // namespace game_test
