// oScreen's pause: start freezes everything but the screen, gamepad and netplay controllers
// behind a dimmed picture and resumes; bomb while paused gives the run up, rope quits; the
// start-up rooms and the splash ignore it; a lost dismiss surface is re-made for both views.
#include <algorithm>

#include "engine/base/run_state.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

// Bit positions, not masks: Press ORs 1u << button into the player's first word, so kBomb sets bit
// 9, the value 512.
constexpr int kStart = 0, kBomb = 9, kRope = 10;

// Instances are x, y, object, id. StartIn puts this list in place of the room's own, so no player
// exists until a test calls PlayerFigure.
std::vector<SPackInstance> ControllerList() {
    return {{0, 0, res::object::oGame, 300000}, {0, 0, res::object::oLevel, 300001}};
}

class Pause : public RunStateRoom {
protected:
    // A level with its controllers, drawn once so that the game picture exists.
    void EnterLevel() {
        StartIn(res::room::rLevel, ControllerList());
        // StartIn enters the level before its first step, so nothing is drawn yet. The loop stops
        // at the first frame that leaves a picture, after five at most.
        for (int k = 0; k < 5 && !PictureExists(); ++k)
            Frames(1);
        ASSERT_TRUE(PictureExists());
    }
    bool PictureExists() {
        return CallReal("surface_exists", {GetReal(Screen(), "application_surface")}) == 1;
    }
    CObjectInstance* Screen() { return First(res::object::oScreen); }
    // instance_exists passes over deactivated instances, so false means frozen as well as gone; a
    // later true after the resume tells the two apart.
    bool Active(int object) { return CallReal("instance_exists", {double(object)}) == 1; }
    std::vector<double> Alphas() {
        std::vector<double> alphas;
        for (const SBuiltinCall& call : Recorded())
            if (call.name == "draw_set_alpha") alphas.push_back(call.args[0]);
        return alphas;
    }
    bool Dimmed(double alpha) {
        // The match is exact: 0.9 is found only if the call carried that same double, not one
        // narrowed to float.
        const auto alphas = Alphas();
        return std::find(alphas.begin(), alphas.end(), alpha) != alphas.end();
    }
};

TEST_F(Pause, StartFreezesAllButTheControllersBehindADimmedPictureAndResumes) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    EnterLevel();
    PlayerFigure(100, 100);
    ASSERT_TRUE(Active(res::object::oGamepad));
    // Recording has to start before the press, because Press itself runs the frames that draw the
    // dimmed picture.
    Record({"draw_set_alpha"});
    Press(0, kStart);
    EXPECT_EQ(GetReal(Screen(), "paused"), 1);
    EXPECT_FALSE(Active(res::object::oGame));
    EXPECT_FALSE(Active(res::object::oPlayer));
    EXPECT_TRUE(Active(res::object::oScreen));
    EXPECT_TRUE(Active(res::object::oGamepad));
    EXPECT_TRUE(Active(res::object::dp));
    EXPECT_EQ(GetReal(Screen(), "py"), 100);
    EXPECT_TRUE(Dimmed(0.75));
    EXPECT_FALSE(Dimmed(0.9));

    Press(0, kStart);
    EXPECT_EQ(GetReal(Screen(), "paused"), 0);
    EXPECT_TRUE(Active(res::object::oGame));

    // Without this the 0.75 recorded during the first pause would still be in the list and fail
    // the last check.
    Recorded().clear();
    // darkLevel selects the dimming: 0.75 in the pause above, 0.9 with it set to 1.
    SetGlobal("darkLevel", 1);
    Press(0, kStart);
    EXPECT_EQ(GetReal(Screen(), "paused"), 1);
    EXPECT_TRUE(Dimmed(0.9));
    EXPECT_FALSE(Dimmed(0.75));
}

TEST_F(Pause, NoPauseWhileEveryPlayerIsDeadOrInTheSplash) {
    // The script's answer decides, not the number of figures: one stands in the level below and
    // start is still refused.
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 0; });
    EnterLevel();
    PlayerFigure(100, 100);
    Press(0, kStart);
    EXPECT_EQ(GetReal(Screen(), "paused"), 0);
    EXPECT_TRUE(Active(res::object::oGame));
    GoTo(res::room::rSplash);
    Press(0, kStart);
    EXPECT_EQ(GetReal(Screen(), "paused"), 0);
}

TEST_F(Pause, BombWhilePausedInALevelGivesTheRunUp) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    StubScript("scrPlayerLife", [](const SStubCall&) { return 1; });
    EnterLevel();
    CObjectInstance* left = PlayerFigure(100, 100, 0);
    CObjectInstance* right = PlayerFigure(140, 100, 1);
    // Facing 18 should come out as xVel -3 and 19 as 3, so the two figures cover both directions.
    Set(left, "facing", 18);
    Set(right, "facing", 19);
    Set(left, "yVel", 0);
    Press(0, kBomb);  // while running: nothing
    EXPECT_EQ(GetReal(left, "yVel"), 0);
    Press(0, kStart);
    ASSERT_EQ(GetReal(Screen(), "paused"), 1);
    Press(0, kBomb);
    EXPECT_EQ(GetReal(Screen(), "paused"), 0);
    EXPECT_EQ(GetReal(left, "xVel"), -3);
    EXPECT_EQ(GetReal(right, "xVel"), 3);
    EXPECT_EQ(GetReal(left, "yVel"), -6);
    EXPECT_TRUE(Active(res::object::oGame));
    // The list is shared by the stubbed scripts, so the search goes by name. The whole argument
    // list must equal 1, -99.
    const auto& calls = StubCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const SStubCall& c) {
        return c.script == "scrPlayerLife" && c.arguments == std::vector<double>{1, -99};
    }));
}

TEST_F(Pause, RopeQuitsOnlyWhilePaused) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    EnterLevel();
    PlayerFigure(100, 100);
    // The tap while running comes first, since the later one clears the running flag.
    Press(0, kRope);
    EXPECT_TRUE(g_RunGlobals.running);
    Press(0, kStart);
    Press(0, kRope);
    EXPECT_FALSE(g_RunGlobals.running);
}

TEST_F(Pause, ALostDismissSurfaceIsRemadeForBothViews) {
    EnterLevel();
    const double lost = GetReal(Screen(), "dismiss");
    // Views 0 and 1 are both pointed at the old handle, so a repair that rewrites just one of them
    // fails below.
    gm::Set(Screen(), "view_surface_id", lost, 0);
    gm::Set(Screen(), "view_surface_id", lost, 1);
    Call("surface_free", {lost});
    // One frame is all the repair gets. The new handle is then tested for existence, not for a
    // number different from the lost one.
    Frames(1);
    const double made = GetReal(Screen(), "dismiss");
    EXPECT_EQ(CallReal("surface_exists", {made}), 1);
    EXPECT_EQ(GetReal(Screen(), "view_surface_id", 0), made);
    EXPECT_EQ(GetReal(Screen(), "view_surface_id", 1), made);
}

}  // namespace
}  // namespace game_test
