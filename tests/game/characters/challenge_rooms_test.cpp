// The challenge rooms: the common start and countdown, the moon clock's own end, the sun's
// capped score clock and its spawner, and a target's points by where the arrow strikes.
#include <algorithm>
#include <string>

#include "game/resource_index.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

constexpr int kAlarm = 2, kCollision = 4;

class ChallengeRooms : public RunStateRoom {
protected:
    // Enters the room holding only its controller and `more`.
    CObjectInstance* Enter(int room, int controller, std::vector<SPackInstance> more = {}) {
        more.push_back({16, 16, controller, 300000});
        StartIn(room, more);
        return First(controller);
    }
    void Fire(CObjectInstance* instance, int alarm) {
        gm::Call(instance, instance, "event_perform", {kAlarm, alarm});
    }
};

// An alarm set by a lower-numbered alarm counts down in the same stage, so the second and
// third phases come one and two steps before a full 30 and 10.
TEST_F(ChallengeRooms, EveryRoomStartsWithLife8AndCountsDownAtSteps30And59And68) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    CObjectInstance* stars = Enter(res::room::rStars, res::object::oStarsRoom);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ(gm::GlobalReal("plife", slot), 8);
    // The entering frame is step 0.
    std::vector<int> changes;
    double last = GetReal(stars, "drawStatus");
    EXPECT_EQ(last, 0);
    for (int step = 1; step <= 75; ++step) {
        Frames(1);
        if (GetReal(stars, "drawStatus") != last) changes.push_back(step);
        last = GetReal(stars, "drawStatus");
    }
    EXPECT_EQ(changes, (std::vector<int>{30, 59, 68}));
    EXPECT_EQ(last, 3);
}

TEST_F(ChallengeRooms, TheMoonClockTicksFromStep100EveryThirtyStepsAndEndsTheAttemptItself) {
    CObjectInstance* moon = Enter(res::room::rMoon, res::object::oMoonRoom,
                                  {{100, 192, res::object::oEntrance, 300001}});
    EXPECT_EQ(GetGlobalReal("arrows"), 100);
    // The clock starts with the alarm of step 100 and then ticks every 30 steps.
    Frames(99);
    EXPECT_EQ(GetReal(moon, "timer"), 60);
    Frames(1);
    EXPECT_EQ(GetReal(moon, "timer"), 59);
    Set(moon, "baskets", 120);
    Frames(58 * 30);
    EXPECT_EQ(GetReal(moon, "timer"), 1);
    Record({"draw_text"});
    Frames(30);
    EXPECT_EQ(GetReal(moon, "timer"), -1);
    EXPECT_EQ(GetGlobalReal("mini2"), 99);
    EXPECT_EQ(InstanceCount(res::object::oEntrance), 0);
    EXPECT_EQ(InstanceCount(res::object::oXScores), 1);
    EXPECT_EQ(InstanceCount(res::object::oBatTarget), 0);
    Recorded().clear();
    Frames(1);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "80 8 0"), texts.end());
}

TEST_F(ChallengeRooms, TheSunScoreStopsAt99AndItsSpawnerFollowsThePoints) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    StubScript("scrSpawnGhost");
    CObjectInstance* sun = Enter(res::room::rSun, res::object::oSunRoom);
    Set(sun, "points", 98);
    Fire(sun, 11);
    Fire(sun, 11);
    EXPECT_EQ(GetReal(sun, "points"), 99);

    PlayerFigure(10, 150);
    Set(sun, "points", 10);
    Fire(sun, 0);
    ASSERT_EQ(InstanceCount(res::object::oBomb), 1);
    EXPECT_EQ(GetReal(First(res::object::oBomb), "x"), 40);
    EXPECT_EQ(GetReal(First(res::object::oBomb), "armed"), 1);

    Set(sun, "points", 85);
    SetGlobal("ghostExists", 1);
    Fire(sun, 0);
    SetGlobal("ghostExists", 0);
    Fire(sun, 0);
    int ghosts = 0;
    for (const SStubCall& call : StubCalls())
        ghosts += call.script == "scrSpawnGhost";
    EXPECT_EQ(ghosts, 1);
    EXPECT_EQ(InstanceCount(res::object::oBomb), 1);
}

TEST_F(ChallengeRooms, ATargetScoresByHowNearItsCentreLineTheArrowStrikes) {
    CObjectInstance* moon = Enter(res::room::rMoon, res::object::oMoonRoom);
    struct SCase {
        double offset, points;
    } cases[] = {{-2, 5}, {2, 5}, {3, 3}, {-6, 3}, {7, 2}, {10, 2}, {2.5, 1}, {11, 1}};
    for (const SCase& c : cases) {
        CObjectInstance* target = Create(res::object::oTarget, 100, 100);
        CObjectInstance* arrow = Create(res::object::oArrow, 100, 100 + c.offset);
        Set(moon, "baskets", 0);
        gm::Call(target, arrow, "event_perform", {kCollision, res::object::oArrow});
        EXPECT_EQ(GetReal(moon, "baskets"), c.points) << c.offset;
        EXPECT_EQ(GetReal(arrow, "xVel"), 0);
        // A second strike while it pauses scores nothing.
        gm::Call(target, arrow, "event_perform", {kCollision, res::object::oArrow});
        EXPECT_EQ(GetReal(moon, "baskets"), c.points);
        gm::Call(target, target, "instance_destroy");
        gm::Call(arrow, arrow, "instance_destroy");
    }
}

}  // namespace
}  // namespace game_test
