// The challenge rooms: the common start and countdown, the moon clock's own end, the sun's
// capped score clock and its spawner, and a target's points by where the arrow strikes.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/run_state.h"
#include "game/resource_index.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

constexpr int kCollision = 4;

class ChallengeRooms : public RunStateRoom {
protected:
    // Enters the room holding only its controller and `more`.
    CObjectInstance* Enter(int room, int controller, std::vector<SPackInstance> more = {}) {
        more.push_back({16, 16, controller, 300000});
        StartIn(room, more);
        return First(controller);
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

// The room's own clock run to its cap: a point at step 100 and every 30 steps after, up to
// 99, while each firing of the spawner makes what the points then call for.
TEST_F(ChallengeRooms, TheSunScoreStopsAt99AndItsSpawnerFollowsThePoints) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    CObjectInstance* sun = Enter(res::room::rSun, res::object::oSunRoom);
    PlayerFigure(10, 150);
    g_RunGlobals.drawEventsEnabled = false;  // no picture is checked
    // The instances of the object that a frame made.
    const auto ids = [&](int object) {
        std::set<int32_t> found;
        for (int k = 0; k < InstanceCount(object); ++k)
            found.insert(int32_t(CallReal("instance_find", {double(object), double(k)})));
        return found;
    };
    // What a firing of the spawner found and made; a made instance's x and its armed or
    // status flag, read at once (a bomb is gone a few seconds later).
    struct SMade {
        double x, flag;
    };
    struct SSpawn {
        double points, ghostBefore;
        std::vector<SMade> bombs, vampires, ghosts;
    };
    std::vector<SSpawn> spawns;
    std::vector<int> ticks;
    for (int step = 1; step <= 100 + 99 * 30 + 30; ++step) {
        const bool spawning = GetReal(sun, "alarm", 0) == 1;
        const double points = GetReal(sun, "points");
        if (!spawning) {
            Frames(1);
            if (GetReal(sun, "points") != points) ticks.push_back(step);
            continue;
        }
        const double ghost = GetGlobalReal("ghostExists");
        const std::set<int32_t> bombs = ids(res::object::oBomb),
                                vampires = ids(res::object::oVampire),
                                ghosts = ids(res::object::oGhost);
        Frames(1);
        if (GetReal(sun, "points") != points) ticks.push_back(step);
        SSpawn spawn{points, ghost, {}, {}, {}};
        for (auto [object, flag, before, into] :
             {std::tuple{res::object::oBomb, "armed", &bombs, &spawn.bombs},
              std::tuple{res::object::oVampire, "status", &vampires, &spawn.vampires},
              std::tuple{res::object::oGhost, "x", &ghosts, &spawn.ghosts}})
            for (int32_t id : ids(object))
                if (!before->count(id)) {
                    CObjectInstance* made = gm::Instance(id);
                    into->push_back({GetReal(made, "x"), GetReal(made, flag)});
                }
        spawns.push_back(spawn);
    }
    g_RunGlobals.drawEventsEnabled = true;
    std::vector<int> expected;
    for (int k = 0; k < 99; ++k)
        expected.push_back(100 + 30 * k);
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(GetReal(sun, "points"), 99);

    // Bombs below 50 points, a vampire from 50, the ghost from 80 when none is about.
    int bands[3] = {}, ghostsAbout = 0;
    for (const SSpawn& spawn : spawns) {
        SCOPED_TRACE(testing::Message() << "points " << spawn.points);
        const int band = spawn.points < 50 ? 0 : spawn.points < 80 ? 1 : 2;
        ++bands[band];
        ASSERT_EQ(spawn.bombs.size(), band == 0 ? 1u : 0u);
        ASSERT_EQ(spawn.vampires.size(), band == 1 ? 1u : 0u);
        EXPECT_EQ(spawn.ghosts.size(), band == 2 && spawn.ghostBefore == 0 ? 1u : 0u);
        if (band == 0) {
            EXPECT_EQ(spawn.bombs[0].x, 40);  // the figure's x 10, raised to 40
            EXPECT_EQ(spawn.bombs[0].flag, 1);
        }
        if (band == 1) EXPECT_EQ(spawn.vampires[0].flag, 7);
        ghostsAbout += band == 2 && spawn.ghostBefore != 0;
    }
    EXPECT_GT(bands[0], 0);
    EXPECT_GT(bands[1], 0);
    EXPECT_GT(bands[2], ghostsAbout);  // one let the ghost in
    EXPECT_GT(ghostsAbout, 0);         // and one found it about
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
