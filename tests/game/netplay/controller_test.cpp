// The controller after its creation and set-up with this game's hooks, the room speeds, and
// the refusal of a second controller.
#include "engine/code/code_error.h"
#include "engine/run/run_state.h"
#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

using NetplayController = NetplayTest;

TEST_F(NetplayController, SetUpLeavesTheMenuStateWithThisGamesSettings) {
    StartMenu();
    const std::pair<const char*, double> expected[] = {
        {"mode", 0},         {"online", 0},     {"players", 0},    {"ingame", 0},
        {"delay", 3},        {"frequency", 5},  {"framerate", 30}, {"f_mask", 127},
        {"maxlocal", 1},     {"defport", 5394}, {"defplayers", 2}, {"c_msocket", -1},
        {"replay_out", 0},   {"ui_active", 1},  {"ui_loaded", 1},  {"deactivation_ext", 1},
        {"ui_opt_local", 0}, {"ui_vpad", 4},    {"chat_key", 13},  {"button_cells", 1},
        {"persistent", 1}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Var(name), value) << name;
    EXPECT_LT(Var("depth"), -2e9);  // drawn over everything
    EXPECT_EQ(gm::Get(Dp(), "c_mip").Str(), "127.0.0.1");
    EXPECT_EQ(Var("room_speed"), 60);
    CallReal("room_goto_next");
    Frames(2);
    EXPECT_EQ(Var("room"), res::room::rIntro);
    EXPECT_EQ(Var("room_speed"), 150);
}

TEST_F(NetplayController, ASecondControllerEndsTheRunWithAFatalError) {
    StartMenu();
    const double data = Var("data");
    CObjectInstance* second = Create(res::object::dp, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(CodeErrorState.aborting);
    EXPECT_NE(
        CodeErrorState.lastError.find("Please avoid creating more than one instance of `dp`."),
        std::string::npos);
    // The newcomer set nothing up; the first keeps its buffer.
    EXPECT_EQ(Var("data"), data);
    Frames(1);
    EXPECT_FALSE(g_RunGlobals.running);
    CodeErrorState.aborting = false;  // the rest of this process runs other tests
}

}  // namespace
}  // namespace game_test
