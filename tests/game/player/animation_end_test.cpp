// oPlayer1's Animation End: the whip attack's end, the duck off a ledge onto a ladder or into a
// hang, and the door table a finished exit animation acts on.
#include "game/resource_index.h"
#include "tests/game/player/exit_room.h"

namespace game_test {
namespace {

constexpr double kLeft = 18, kRight = 19, kStanding = 10, kClimbing = 14, kHanging = 23;

// The finishing sprite picks what is tested: sprAttack for the whip, sprDuckToHang for the ledge,
// sprExit for the doors. A door test calls Settle before it looks at the room.
class PlayerAnimationEnd : public ExitRoom {
protected:
    // Both item slots start as Rock, so a slot the ending door has written can be told from one it
    // has left alone.
    void SetUp() override {
        StartExits();
        gm::SetGlobal("pickupItem", "Rock", 0);
        gm::SetGlobal("pickupItem", "Rock", 1);
    }
    // The sprite argument is the name of the player's variable that holds the sprite, not a sprite
    // itself; AnimationEnd then takes that sprite as the one that has finished.
    CObjectInstance* Posed(const char* sprite, float x = 100, float y = 80) {
        CObjectInstance* p = Player(x, y);
        gm::Set(p, "sprite_index", gm::Get(p, sprite));
        return p;
    }
    // A player whose walk through a door of that code has just finished.
    CObjectInstance* ThroughDoor(double code) {
        CObjectInstance* p = Posed("sprExit");
        Set(p, "pExit", code);
        // Starts at 0 so that a door that lets the player out again is seen to set it back to 1.
        Set(p, "active", 0);
        AnimationEnd(p);
        return p;
    }
};

TEST_F(PlayerAnimationEnd, TheAttackEndsAndTheHeldItemShowsAgain) {
    CObjectInstance* p = Posed("sprAttack");
    CObjectInstance* item = Create(res::object::oJar, 100, 80);
    Set(item, "visible", 0);
    Set(p, "whipping", 1);
    gm::Set(p, "holdItem", gm::Id(item));
    AnimationEnd(p);
    EXPECT_EQ(GetReal(p, "whipping"), 0);
    EXPECT_EQ(GetReal(item, "visible"), 1);
}

TEST_F(PlayerAnimationEnd, DuckingOffALedgeBesideALadderEndsClimbingIt) {
    const struct {
        double facing;
        int ladder;
        float ladderX;
    } cases[] = {{kLeft, res::object::oLadderOrange, 80}, {kRight, res::object::oLadderTop, 104}};
    for (const auto& c : cases) {
        CObjectInstance* ladder = Create(c.ladder, c.ladderX, 96);
        // 81 rather than 80 makes the snap visible: 81 + 16 = 97, which becomes 96, while from 80
        // the sum would be 96 already.
        CObjectInstance* p = Posed("sprDuckToHang", 100, 81);
        Set(p, "facing", c.facing);
        Set(p, "xVel", 2);
        Set(p, "grav", 0.6);
        AnimationEnd(p);
        EXPECT_EQ(GetReal(p, "state"), kClimbing) << c.facing;
        EXPECT_EQ(GetReal(p, "x"), c.ladderX + 8) << c.facing;
        EXPECT_EQ(GetReal(p, "y"), 96) << c.facing;  // 16 lower, snapped to 8
        EXPECT_EQ(GetReal(p, "xVel"), 0);
        EXPECT_EQ(GetReal(p, "grav"), 0);
        EXPECT_EQ(GetReal(p, "facing"), c.facing);
        // Both go before the next case, so that its player, at the same spot, finds only its own
        // ladder.
        gm::Call(ladder, ladder, "instance_destroy");
        gm::Call(p, p, "instance_destroy");
    }
}

TEST_F(PlayerAnimationEnd, DuckingOffALedgeWithoutALadderHangsFacingBack) {
    // The player turns round to face the ledge it left, and x moves 5 to the left (100 to 95) or 6
    // to the right (100 to 106), so the two sides are not mirror images.
    const struct {
        double facing, hangsFacing, x;
    } cases[] = {{kLeft, kRight, 95}, {kRight, kLeft, 106}};
    for (const auto& c : cases) {
        CObjectInstance* p = Posed("sprDuckToHang", 100, 80);
        Set(p, "facing", c.facing);
        AnimationEnd(p);
        EXPECT_EQ(GetReal(p, "state"), kHanging);
        EXPECT_EQ(GetReal(p, "facing"), c.hangsFacing);
        EXPECT_EQ(GetReal(p, "x"), c.x);
        gm::Call(p, p, "instance_destroy");
    }
}

TEST_F(PlayerAnimationEnd, TheStartDoorWithNoRunGoingStartsOne) {
    // With gameStart 0, door code 0 begins a run; the same code with gameStart 1 is the level exit
    // of the next test.
    gm::SetGlobal("gameStart", 0);
    gm::SetGlobal("currLevel", 7);
    gm::SetGlobal("usedShortcut", 2);
    gm::SetGlobal("money", 500);
    ThroughDoor(0);
    Settle();
    EXPECT_EQ(Room(), res::room::rLevel);
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);
    EXPECT_EQ(GetGlobalReal("usedShortcut"), 0);
    EXPECT_EQ(GetGlobalReal("gameStart"), 1);
    EXPECT_EQ(GetGlobalReal("money"), 0);  // the run's globals cleared
    EXPECT_EQ(GetGlobalReal("cleanSolids"), 1);
    EXPECT_EQ(Calls("scrPlayerExitCheck"), 0);
}

TEST_F(PlayerAnimationEnd, TheLevelExitDuringARunWaitsForTheOthersUnlessTheLevelEnds) {
    gm::SetGlobal("gameStart", 1);
    // Starts at 0, so that the 0 after the first player's exit and the 1 after the last one's tell
    // the two outcomes apart.
    gm::SetGlobal("cleanSolids", 0);
    // Money still being counted up: 100 + 250 gives the 350 below, and collect is left empty.
    gm::SetGlobal("money", 100);
    gm::SetGlobal("collect", 250);
    gm::SetGlobal("exitTime", 12.5);
    CObjectInstance* p = ThroughDoor(0);
    EXPECT_EQ(Calls("scrPlayerExitCheck"), 1);
    EXPECT_EQ(GetReal(p, "visible"), 0);
    EXPECT_EQ(GetReal(p, "image_speed"), 0);
    EXPECT_EQ(GetGlobalReal("cleanSolids"), 0);
    EXPECT_EQ(GetGlobalReal("money"), 350);  // the count-up finished at once
    EXPECT_EQ(GetGlobalReal("collect"), 0);
    EXPECT_EQ(GetReal(p, "exitTime"), 12.5);
    // A second end keeps the first exit time.
    gm::SetGlobal("exitTime", 20);
    AnimationEnd(p);
    EXPECT_EQ(GetReal(p, "exitTime"), 12.5);

    // The last one out ends the level: the check takes over and solids stay clean.
    exitCheck_ = 1;
    CObjectInstance* last = ThroughDoor(0);
    // One call for each AnimationEnd so far: the first player's two and this one's.
    EXPECT_EQ(Calls("scrPlayerExitCheck"), 3);
    EXPECT_EQ(GetReal(last, "visible"), 1);
    EXPECT_EQ(GetGlobalReal("cleanSolids"), 1);
}

TEST_F(PlayerAnimationEnd, EachDoorGoesWhereItLeads) {
    const struct {
        double code;
        int from, to;
        // A -1 for level or shortcut means that the door leaves that global alone, as the loop
        // sets both to -1 before each door.
        double level, shortcut, gameStart;
    } rows[] = {
        {1, 0, res::room::rTutorial, 0, 0, 1},     {5, 0, res::room::rLevel, 5, 1, 1},
        {6, 0, res::room::rLevel2, 9, 2, 1},       {11, 0, res::room::rLevel, 13, 3, 1},
        {7, 0, res::room::rSun, -1, -1, 0},        {8, 0, res::room::rMoon, -1, -1, 0},
        {9, 0, res::room::rStars, -1, -1, 0},      {3, 0, res::room::rTitle, -1, -1, 0},
        {2, 0, res::room::rHighscores, -1, -1, 0},
    };
    for (const auto& row : rows) {
        gm::SetGlobal("currLevel", -1);
        gm::SetGlobal("usedShortcut", -1);
        // Neither 0 nor 1, so each row's value must have been written on the way through the door.
        gm::SetGlobal("gameStart", 0.5);
        ThroughDoor(row.code);
        Settle();
        EXPECT_EQ(Room(), row.to) << row.code;
        EXPECT_EQ(GetGlobalReal("currLevel"), row.level) << row.code;
        EXPECT_EQ(GetGlobalReal("usedShortcut"), row.shortcut) << row.code;
        EXPECT_EQ(GetGlobalReal("gameStart"), row.gameStart) << row.code;
        if (row.code == 1) {
            EXPECT_EQ(gm::GlobalReal("bombs", 1), 0);
            EXPECT_EQ(gm::GlobalReal("rope", 1), 2);
        }
    }
}

TEST_F(PlayerAnimationEnd, TheScoresDoorOpensThePageOfTheRoomLeft) {
    const struct {
        int from;
        // The title and the level have no page of their own and give 0; the title's row comes
        // after the stars, so its 0 replaces a 3.
        double page;
    } rooms[] = {{res::room::rSun, 1},
                 {res::room::rMoon, 2},
                 {res::room::rStars, 3},
                 {res::room::rTitle, 0},
                 {res::room::rLevel, 0}};
    for (const auto& r : rooms) {
        GoTo(r.from);
        ThroughDoor(2);
        Settle();
        EXPECT_EQ(Room(), res::room::rHighscores);
        EXPECT_EQ(GetGlobalReal("scoresStart"), r.page) << r.from;
    }
}

TEST_F(PlayerAnimationEnd, TheTitleDoorFromTheTutorialResetsTheRunFromTheScoresOnlyTheStart) {
    GoTo(res::room::rHighscores);
    gm::SetGlobal("titleStart", 0);
    // The marker for a full reset: it survives the way from the scores and is cleared on the way
    // from the tutorial.
    gm::SetGlobal("arrows", 5);
    ThroughDoor(3);
    Settle();
    EXPECT_EQ(Room(), res::room::rTitle);
    EXPECT_EQ(GetGlobalReal("titleStart"), 1);
    EXPECT_EQ(GetGlobalReal("arrows"), 5);

    GoTo(res::room::rTutorial);
    for (const char* set : {"darkLevel", "snakePit", "messageTimer", "mini1", "mini2", "mini3"})
        gm::SetGlobal(set, 3);
    gm::SetGlobal("currLevel", 0);
    ThroughDoor(3);
    gm::SetGlobal("hasSkyhops", 1, 1);
    Settle();
    EXPECT_EQ(Room(), res::room::rTitle);
    EXPECT_EQ(GetGlobalReal("titleStart"), 3);
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);
    EXPECT_EQ(GetGlobalReal("arrows"), 0);
    for (const char* zero : {"darkLevel", "snakePit", "messageTimer", "mini1", "mini2", "mini3"})
        EXPECT_EQ(GetGlobalReal(zero), 0) << zero;
}

TEST_F(PlayerAnimationEnd, TheEndingDoorBooksEveryPlayersTimeAndTheOthersItems) {
    SetPlayers(2);
    // ThroughDoor would make the player and end its animation in one go, with no moment to add the
    // second player between, so the steps are written out here.
    CObjectInstance* p = Posed("sprExit");
    CObjectInstance* other = SecondPlayer();
    ASSERT_NE(other, nullptr);
    CObjectInstance* jar = Create(res::object::oJar, 100, 80);
    gm::Set(jar, "type", "Jar");
    gm::Set(other, "holdItem", gm::Id(jar));
    Set(other, "dead", 1);
    gm::SetGlobal("exitTime", 10);
    gm::SetGlobal("jackTime", 5);
    // Both slots gain the exit time of 10, and slot 1 also the jackTime of 5: 100 + 10 = 110 and
    // 200 + 10 + 5 = 215.
    gm::SetGlobal("ztime", 100, 0);
    gm::SetGlobal("ztime", 200, 1);
    gm::SetGlobal("gameStart", 1);
    Set(p, "pExit", 4);
    AnimationEnd(p);
    EXPECT_EQ(gm::GlobalReal("ztime", 0), 110);
    EXPECT_EQ(gm::GlobalReal("ztime", 1), 215);
    // Still the value from SetUp: the player at the door does not have its own slot written here.
    EXPECT_EQ(GlobalText("pickupItem", 0), "Rock");
    EXPECT_EQ(GlobalText("pickupItem", 1), "Jar");
    EXPECT_EQ(GetReal(p, "spectate"), 30);
    EXPECT_EQ(GetGlobalReal("firstToExit"), 0);
    EXPECT_EQ(GetGlobalReal("gameStart"), 0);
    Settle();
    EXPECT_EQ(Room(), res::room::rEnd);
}

TEST_F(PlayerAnimationEnd, TheChangeDoorsLetThePlayerOutInTheSameRoom) {
    const int room = Room();
    for (const auto& [code, facing] : {std::pair{10.0, kLeft}, std::pair{12.0, kRight}}) {
        CObjectInstance* p = ThroughDoor(code);
        EXPECT_EQ(GetReal(p, "active"), 1);
        EXPECT_EQ(GetReal(p, "depth"), 50);
        EXPECT_EQ(GetReal(p, "invincible"), 0);
        EXPECT_EQ(GetReal(p, "state"), kStanding);
        EXPECT_EQ(GetReal(p, "facing"), facing);
        EXPECT_EQ(GetReal(p, "xVel"), 0);
    }
    // A room change asked for by either door would only show after this, so the room is compared
    // last.
    Settle();
    EXPECT_EQ(Room(), room);
}

}  // namespace
}  // namespace game_test
