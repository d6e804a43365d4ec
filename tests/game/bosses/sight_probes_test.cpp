// oEnemySight waking the walkers near a player it reaches, and oEntranceCheck clearing only an
// arrow trap it meets first.
#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Status 0 stands for a walker at rest and 2 for an alerted one in these tests, and alertTime is
// the cooldown an alert starts at 60. Touch hands the ray its target directly, so most cases need
// no flight.
class SightProbes : public BossesRoom {};

TEST_F(SightProbes, ARayAlertsCavemenAndHawkmenWithinAHundredOfAPlayerButNeverYetis) {
    CObjectInstance* p = StandIn(200, 100);
    CObjectInstance* sight = Create(oEnemySight, 200, 100);
    struct Case {
        int object;
        double gap;
        bool alerted;
    };
    std::vector<std::pair<CObjectInstance*, Case>> walkers;
    for (const Case& c : {Case{oCaveman, 99, true}, Case{oCaveman, 100, false},
                          Case{oHawkman, 99, true}, Case{oYeti, 20, false}}) {
        CObjectInstance* w = Create(c.object, 200, 100);
        // Starting from 0 means a later 2 can only come from the alert, whatever status the walker
        // was created with.
        Set(w, "status", 0);
        // The walker is placed `gap` left of the player, box to box.
        Set(w, "x", 0);
        // The distance is first measured with the walker at x 0, because it runs between boxes and
        // not origins. Moving right by the surplus leaves the wanted gap: a measured 190 would
        // give x 91 for a gap of 99.
        const double measured = gm::Call(p, p, "distance_to_object", {gm::Id(w)}).Real();
        Set(w, "x", measured - c.gap);
        // The limit lies between 99 and 100, so the placing has to be exact before the result
        // means anything.
        ASSERT_EQ(gm::Call(p, p, "distance_to_object", {gm::Id(w)}).Real(), c.gap);
        walkers.push_back({w, c});
    }
    // One touch comes after all four walkers stand, so a single scan has to pick the right two.
    Touch(sight, p, oCharacter);
    for (const auto& [w, c] : walkers) {
        EXPECT_EQ(GetReal(w, "status"), c.alerted ? 2 : 0) << c.object << " " << c.gap;
        EXPECT_EQ(GetReal(w, "alertTime"), c.alerted ? 60 : 0);
    }
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{401, 401}));
    // The sound is placed at 200 + 8, by the player and the ray, and not at the walkers to the
    // left.
    EXPECT_EQ(LastCall("playSoundAt")->arguments[1], 208);
    EXPECT_EQ(InstanceCount(oEnemySight), 1);  // a player does not end the ray
}

TEST_F(SightProbes, TwoPlayersNearOneCavemanSoundTheAlertTwice) {
    CObjectInstance* caveman = Create(oCaveman, 100, 100);
    StandIn(130, 100, 1);
    StandIn(90, 100, 2);
    // The ray sits at (0, 0), away from the caveman it is handed. The players stand 30 right and
    // 10 left of him, and each adds a sound while the status ends at 2 either way.
    Touch(Create(oEnemySight, 0, 0), caveman, oCharacter);
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{401, 401}));
    EXPECT_EQ(GetReal(caveman, "status"), 2);
}

TEST_F(SightProbes, AWalkerStillCoolingDownChargingOrStunnedIsNotAlerted) {
    CObjectInstance* p = StandIn(130, 100);
    CObjectInstance* sight = Create(oEnemySight, 130, 100);
    struct Case {
        double alertTime, status, dead, after;
    };
    // Zero is the boundary of the cooldown: 0.4 left still blocks the alert, while -3 lets it
    // through. Status 98 and a dead walker are left as they were.
    for (const Case& c : {Case{1, 0, 0, 0}, Case{0.4, 1, 0, 1}, Case{0, 98, 0, 98},
                          Case{0, 0, 1, 0}, Case{-3, 0, 0, 2}}) {
        CObjectInstance* caveman = Create(oCaveman, 100, 100);
        Set(caveman, "alertTime", c.alertTime);
        Set(caveman, "status", c.status);
        Set(caveman, "dead", c.dead);
        Touch(sight, p, oCharacter);
        EXPECT_EQ(GetReal(caveman, "status"), c.after) << c.alertTime << " " << c.status;
        Remove({caveman});
    }
}

TEST_F(SightProbes, ARayEndsAtTheFirstSolid) {
    Cells(160, 96, {"#"});
    CObjectInstance* sight = Create(oEnemySight, 120, 96);
    Set(sight, "speed", 10);
    Set(sight, "direction", 0);
    // Three steps of 10 bring the origin from 120 to 150 at most, so the ray has to end before its
    // origin reaches the brick at 160.
    Frames(3);
    EXPECT_EQ(InstanceCount(oEnemySight), 0);
}

TEST_F(SightProbes, AnEntranceProbeClearsOnlyAnArrowTrapItMeetsFirst) {
    struct Case {
        const char* row;
        double dir;
        int traps;
    };
    // Cells are 16 pixels wide, so the row runs from x 64 to 208. With dir 0 the probe goes left
    // from 144: in the first row it meets the brick at 96 and the trap at 64 survives, in the
    // second nothing shields the trap. Dir 1 mirrors this with a brick at 176.
    for (const Case& c : {Case{"#.#.......", 0, 1}, Case{"#.........", 0, 0},
                          Case{".......#.#", 1, 1}, Case{".........#", 1, 0}}) {
        Cells(64, 96, {c.row});
        // The arrow trap stands at the far end of the row.
        CObjectInstance* trap = nullptr;
        gm::With(oBrick, self_, self_, [&](CObjectInstance* b, CObjectInstance*) {
            const double x = GetReal(b, "x");
            if (c.dir == 0 ? x == 64 : x == 208) {
                trap = Create(c.dir == 0 ? oArrowTrapRight : oArrowTrapLeft, float(x), 96);
                // The brick goes, so that the trap alone fills the end cell.
                gm::Call(b, b, "instance_destroy");
            }
        });
        ASSERT_NE(trap, nullptr);
        CObjectInstance* probe = Create(oEntranceCheck, 144, 96);
        Set(probe, "dir", c.dir);
        Frames(8);
        // The probe ends in every case, whether it met the trap or a plain brick.
        EXPECT_EQ(InstanceCount(oEntranceCheck), 0) << c.row;
        EXPECT_EQ(InstanceCount(oArrowTrapLeft) + InstanceCount(oArrowTrapRight), c.traps) << c.row;
        RemoveAll(oSolid);
        Frames(1);
    }
}

}  // namespace
}  // namespace game_test
