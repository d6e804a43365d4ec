// Entering a special door: the door code in pExit, the music, the pose and what becomes of a
// held item in the title room and in the boss level.
#include "game/resource_index.h"
#include "tests/game/player/exit_room.h"

namespace game_test {
namespace {

// Each test puts a door at (96, 96), lets a new paying player stand at (100, 104) and runs
// scrPlayerDoors once; the outcome is then read from that player, the globals and the recorded
// calls. Players and doors pile up within a test unless it removes them.
class PlayerDoors : public ExitRoom {
protected:
    void SetUp() override {
        StartExits();
        gm::SetGlobal("sndSteps", 201);
    }
    CObjectInstance* Enter(float x = 100, float y = 104) {
        CObjectInstance* p = PayingPlayer(x, y);
        Run("scrPlayerDoors", p, {});
        return p;
    }
    // Entering shows in two things at once: the player's own exit sprite and being out of play. A
    // refused player fails at least one.
    bool Exiting(CObjectInstance* p) {
        return GetReal(p, "sprite_index") == GetReal(p, "sprExit") && GetReal(p, "active") == 0;
    }
    // Ends only when First finds no oXStart any more, so each destroyed door has to drop out of
    // that search at once.
    void RemoveDoors() {
        while (CObjectInstance* door = First(res::object::oXStart))
            gm::Call(door, door, "instance_destroy");
    }
};

TEST_F(PlayerDoors, EachDoorGivesItsCodeAndOnlyTheSecondChangeDoorKeepsTheMusic) {
    const struct {
        int object;
        double code;
    } doors[] = {
        {res::object::oXStart, 0},     {res::object::oXTutorial, 1},
        {res::object::oXScores, 2},    {res::object::oXTitle, 3},
        {res::object::oXEnd, 4},       {res::object::oXShortcut5, 5},
        {res::object::oXShortcut9, 6}, {res::object::oXSun, 7},
        {res::object::oXMoon, 8},      {res::object::oXStars, 9},
        {res::object::oXChange, 10},   {res::object::oXShortcut13, 11},
        {res::object::oXChange2, 12},
    };
    for (const auto& door : doors) {
        Create(door.object, 96, 96);
        // The recording runs on through all 13 rounds, so only the difference belongs to this
        // door.
        const int musicBefore = Calls("stopAllMusic");
        CObjectInstance* p = Enter();
        EXPECT_EQ(GetReal(p, "pExit"), door.code) << door.code;
        EXPECT_EQ(Calls("stopAllMusic") - musicBefore, door.code == 12 ? 0 : 1) << door.code;
        EXPECT_TRUE(Exiting(p));
        // A door left standing would compete with the next one at the same point.
        RemoveDoors();
    }
    // One step sound for each of the 13 doors, and no other sound between them.
    EXPECT_EQ(Sounds("playSound"), std::vector<double>(13, 201));
}

TEST_F(PlayerDoors, ThePoseOnTheDoorCentresOnlyAcross) {
    Create(res::object::oXStart, 96, 96);
    CObjectInstance* p = Enter(100, 106);
    // The door's 96 plus 8 gives 104, while y keeps the 106 the player came with.
    EXPECT_EQ(GetReal(p, "x"), 104);
    EXPECT_EQ(GetReal(p, "y"), 106);
    EXPECT_EQ(GetReal(p, "image_speed"), 0.5);
    EXPECT_EQ(GetReal(p, "depth"), 999);
    EXPECT_EQ(GetReal(p, "invincible"), 999);
    // Two doors at the point: the first of the order wins over the title door.
    Create(res::object::oXTitle, 96, 96);
    Create(res::object::oXScores, 96, 96);
    // The oXStart door from the top of the test is not removed here, so code 2 has to win against
    // it as well as against the title's 3.
    EXPECT_EQ(GetReal(Enter(), "pExit"), 2);
}

TEST_F(PlayerDoors, AnyDoorOfTheMoonChallengeLeadsToTheScores) {
    GoTo(res::room::rMoon);
    Create(res::object::oXTitle, 96, 96);
    // The title door gives 3 elsewhere; in this room it gives the scores' 2.
    EXPECT_EQ(GetReal(Enter(), "pExit"), 2);
}

TEST_F(PlayerDoors, NoEntryUnlessEveryConditionHolds) {
    Create(res::object::oXStart, 96, 96);
    for (const char* blocker : {"dead", "stunned", "whipping"}) {
        CObjectInstance* p = PayingPlayer(100, 104);
        Set(p, blocker, 1);
        Run("scrPlayerDoors", p, {});
        EXPECT_FALSE(Exiting(p)) << blocker;
    }
    CObjectInstance* away = Enter(140, 104);
    EXPECT_FALSE(Exiting(away));
    // Back to true before the payment case, which would otherwise be refused for the missing
    // ground and prove nothing about kPay.
    onGround_ = false;
    EXPECT_FALSE(Exiting(Enter()));
    onGround_ = true;
    CObjectInstance* p = PayingPlayer(100, 104);
    // Just short of the full press: 0.9 is still refused.
    Set(p, "kPay", 0.9);
    Run("scrPlayerDoors", p, {});
    EXPECT_FALSE(Exiting(p));
    EXPECT_EQ(Calls("stopAllMusic"), 0);
}

TEST_F(PlayerDoors, AnItemIsLetGoInTheTitleAndCarriedOnFromTheBossLevel) {
    Create(res::object::oXStart, 96, 96);
    // A marker: finding "Rock" again at the end shows that the title room does not write the
    // carried item.
    gm::SetGlobal("pickupItem", "Rock", 0);
    CObjectInstance* p = PayingPlayer(100, 104);
    CObjectInstance* jar = Create(res::object::oJar, 100, 104);
    gm::Set(jar, "type", "Jar");
    gm::Set(jar, "held", 1);
    gm::Set(p, "holdItem", gm::Id(jar));
    gm::Set(p, "pickupItemType", "Bomb");
    Run("scrPlayerDoors", p, {});
    EXPECT_EQ(GetReal(jar, "held"), 0);
    EXPECT_EQ(InstanceCount(res::object::oJar), 1);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
    EXPECT_EQ(GlobalText("pickupItem", 0), "Rock");

    GoTo(res::room::rRorir);
    Create(res::object::oXEnd, 96, 96);
    CObjectInstance* q = PayingPlayer(100, 104);
    CObjectInstance* carried = Create(res::object::oJar, 100, 104);
    gm::Set(carried, "type", "Jar");
    // Not heavy, so the jar can be carried on: its type becomes the text and the instance goes.
    gm::Set(carried, "heavy", 0);
    gm::Set(q, "holdItem", gm::Id(carried));
    gm::Set(q, "active", 1);  // players of the boss level start out of play
    Run("scrPlayerDoors", q, {});
    EXPECT_EQ(GlobalText("pickupItem", 0), "Jar");
    EXPECT_EQ(InstanceCount(res::object::oJar), 0);
    EXPECT_EQ(GetReal(q, "pExit"), 4);

    // Entering with empty hands must replace the "Jar" left by the player before.
    CObjectInstance* empty = PayingPlayer(100, 104);
    Run("scrPlayerDoors", empty, {});
    EXPECT_EQ(GlobalText("pickupItem", 0), "");
}

}  // namespace
}  // namespace game_test
