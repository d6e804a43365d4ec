// The controller after its creation and set-up with this game's hooks, the room speeds, and
// the refusal of a second controller, in this process and as the program's exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/exit_codes.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"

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

// The real runner program on the real data with a second dp placed in the menu room: the
// program ends with the fatal script error's code instead of showing the menu.
TEST_F(NetplayController, ASecondControllerEndsTheProgramWithTheFatalScriptErrorCode) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    const SManifestSet set = Manifest_ReadFolder(DELVANIX_DATA_DIR, errors, DELVANIX_CODE_LIST);
    SPackGame game;
    ASSERT_TRUE(Manifest_Build(set, game, errors)) << (errors.empty() ? "" : errors[0]);
    SPackRoom* menu = nullptr;
    for (SPackRoom& room : game.rooms)
        if (room.index == res::room::rm_dp) menu = &room;
    ASSERT_NE(menu, nullptr);
    menu->instances.push_back({0, 0, res::object::dp, 100003});

    const fs::path dir = fs::path(testing::TempDir()) / ("second_dp_" + std::to_string(getpid()));
    fs::create_directories(dir / "save");
    const std::vector<uint8_t> image = FormPack_Write(game);
    std::ofstream(dir / "two_dp.win", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    // A game that went on into its menu would never end by itself: the timeout ends it.
    const std::string command =
        "cd '" + dir.string() + "' && XDG_DATA_HOME='" + (dir / "save").string() +
        "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "
        "DELVANIX_HEADLESS=1 timeout 120 '" DELVANIX_RUNNER "' -game two_dp.win 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    const int status = pclose(pipe);
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), exit_code::kFatalScriptError) << output;
    EXPECT_NE(output.find("Please avoid creating more than one instance of `dp`."),
              std::string::npos)
        << output;
}

}  // namespace
}  // namespace game_test
