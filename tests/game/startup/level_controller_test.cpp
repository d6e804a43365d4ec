// oLevel: the darkness from the local player's nearest light, the crown and the fading flash;
// the culling that keeps only the views' surroundings and the always-active objects awake; the
// ghost's music slowing for 100 steps.
#include <algorithm>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

std::vector<SPackInstance> LevelControllers() {
    return {{0, 0, res::object::oGame, 300000}, {0, 0, res::object::oLevel, 300001}};
}

class LevelController : public RunStateRoom {
protected:
    CObjectInstance* Level() { return First(res::object::oLevel); }
    bool Active(CObjectInstance* instance) {
        return CallReal("instance_exists", {double(gm::Id(instance))}) == 1;
    }
};

TEST_F(LevelController, DarknessFollowsTheLocalPlayersNearestLight) {
    StartIn(res::room::rLevel, LevelControllers());
    SetGlobal("darkLevel", 1);
    CObjectInstance* local = PlayerFigure(100, 100, 0);
    CObjectInstance* otherPlayer = PlayerFigure(120, 100, 1);
    Set(otherPlayer, "distToNearestLightSource", 10);  // not followed by this machine's view
    Set(Level(), "view_object", gm::Id(local), 0);
    SetGlobal("dp_index", 0);
    struct SCase {
        double distance, crown, darkness;
    } cases[] = {{80, 0, 0.5}, {200, 0, 0.9}, {0, 0, 0}, {80, 1, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.distance);
        Set(local, "distToNearestLightSource", c.distance);
        SetGlobal("hasCrown", c.crown);
        Frames(1);
        EXPECT_DOUBLE_EQ(GetReal(Level(), "darkness"), c.darkness);
    }
    // A flash of light fades out from its own value, capped like the rest.
    SetGlobal("hasCrown", 0);
    Set(local, "distToNearestLightSource", 40);
    SetGlobal("darknessLerp", 1);
    for (double expected : {0.9, 0.9, 0.8, 0.7}) {
        Frames(1);
        EXPECT_NEAR(GetReal(Level(), "darkness"), expected, 1e-9);
    }
    // Without a local player every player's light counts.
    SetGlobal("darknessLerp", 0);
    SetGlobal("dp_index", -1);
    Frames(1);
    EXPECT_DOUBLE_EQ(GetReal(Level(), "darkness"), 10.0 / 160);
}

TEST_F(LevelController, CullingKeepsTheViewsSurroundingsAndTheAlwaysActive) {
    StartIn(res::room::rLevel, LevelControllers());
    gm::Set(Level(), "view_xview", 0, 0);
    gm::Set(Level(), "view_yview", 0, 0);
    gm::Set(Level(), "view_xview", 400, 1);
    gm::Set(Level(), "view_yview", 300, 1);
    CObjectInstance* near = Create(res::object::oBrick, 400, 100);
    CObjectInstance* far = Create(res::object::oBrick, 440, 100);
    CObjectInstance* secondView = Create(res::object::oBrick, 640, 480);
    CObjectInstance* delayed = Create(res::object::oDelayCmd, 600, 500);
    SetGlobal("freezeRegion", 1);
    SetGlobal("dp_single", 1);
    Frames(1);
    EXPECT_TRUE(Active(near));
    EXPECT_FALSE(Active(far));
    EXPECT_FALSE(Active(secondView));
    EXPECT_TRUE(Active(delayed));
    EXPECT_TRUE(Active(First(res::object::oGame)));
    EXPECT_EQ(GetReal(Level(), "offset"), 96);

    SetGlobal("dp_single", 0);  // two views: the second one's surroundings wake too
    Frames(1);
    EXPECT_TRUE(Active(secondView));
    EXPECT_FALSE(Active(far));

    SetGlobal("freezeRegion", 0);
    Frames(1);
    EXPECT_FALSE(Active(far));  // switched off without the fix: left as it was
    SetGlobal("freezeRegionFix", 1);
    Frames(1);
    EXPECT_TRUE(Active(far));
    EXPECT_EQ(GetGlobalReal("freezeRegionFix"), 0);
}

TEST_F(LevelController, TheGhostsMusicSlowsFor100Steps) {
    StubScript("scrMusicFade");
    StartIn(res::room::rLevel, LevelControllers());
    Set(Level(), "musicFade", 1);
    Frames(150);
    EXPECT_EQ(StubCalls().size(), 100u);
    EXPECT_EQ(GetReal(Level(), "musicFadeTimer"), 100);
}

}  // namespace
}  // namespace game_test
