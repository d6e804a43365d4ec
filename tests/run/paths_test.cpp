// The runner's game folder and save prefix.
#include "engine/base/program_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/base/run_state.h"
#include "engine/host/paths.h"
#include "engine/run/runner.h"
#include "tests/run/runner_fixture.h"

namespace {

class RunnerPaths : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        // ctest runs each test in its own process at the same time: one folder per process.
        home = std::filesystem::path(testing::TempDir()) /
               ("runner_paths_home_" + std::to_string(getpid()));
        std::filesystem::remove_all(home);
        const char* xdg = std::getenv("XDG_DATA_HOME");
        savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    void TearDown() override {
        if (savedXdg)
            setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(home);
        Paths_ForgetGameDirectory();
        RunnerFixture::TearDown();
    }
    std::filesystem::path home;
    std::optional<std::string> savedXdg;
};

// A game embedded in the program has no path of its own: its folder is the program's, so the
// music beside the program is found whatever folder it was started from.
TEST_F(RunnerPaths, GameDirectoryIsTheGamePathsFolder) {
    struct Case {
        std::string gamePath;
        std::string folder;
    };
    const Case cases[] = {
        {"/games/xj/data.win", "/games/xj/"},
        {"C:\\games\\data.win", "C:\\games/"},
        {"data.win", "./"},
        {"", host::ExecutableDirectory()},
    };
    for (const Case& c : cases) {
        Paths_ForgetGameDirectory();
        g_Runner.gamePath = c.gamePath;
        EXPECT_EQ(GetGameDirectory(), c.folder) << c.gamePath;
    }
}

TEST_F(RunnerPaths, SavePrefixIsTheGamesFolderOfTheDataHome) {
    std::string name;
    PathsGameName previous = Paths_SetGameNameSource([&] { return name; });
    Install();
    EXPECT_EQ(GetSavePrePend(), std::nullopt);  // no game name yet: tried again later
    name = "Delvanix XJ";
    const std::string expected = home.string() + "/Delvanix XJ/";
    EXPECT_EQ(GetSavePrePend(), std::optional<std::string>(expected));
    EXPECT_TRUE(Traced("SavePrePend = " + expected));
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    for (const char* bad : {"..", ".", "a/b", "..\\x"}) {
        EXPECT_EQ(Paths_SaveAreaFor(bad), std::nullopt) << bad;
    }
    Paths_SetGameNameSource(std::move(previous));
}

TEST_F(RunnerPaths, AGameSwitchGivesTheNextGameItsSaveFolder) {
    ASSERT_TRUE(Runner_RequestGameSwitch("/g/next.win", "NextGame", ""));
    Runner_PrepareRestart();
    EXPECT_EQ(g_Runner.savePrefix, std::optional<std::string>(home.string() + "/NextGame/"));

    ASSERT_TRUE(Runner_RequestGameSwitch("/g/next.win", "../../escape", ""));
    Runner_PrepareRestart();
    EXPECT_EQ(g_Runner.savePrefix, std::nullopt);

    // A save-area path passed on by zqw_player_run: taken when it lies below the data home.
    const std::string slot = home.string() + "/Delvanix XJ/slot";
    ASSERT_TRUE(Runner_RequestGameSwitch("/g/next.win", slot, ""));
    Runner_PrepareRestart();
    EXPECT_EQ(g_Runner.savePrefix, std::optional<std::string>(slot + "/"));
    EXPECT_TRUE(std::filesystem::is_directory(slot));
    for (const std::string& outside :
         {home.string(), home.string() + "/../elsewhere", std::string("/tmp/elsewhere")}) {
        ASSERT_TRUE(Runner_RequestGameSwitch("/g/next.win", outside, ""));
        Runner_PrepareRestart();
        EXPECT_EQ(g_Runner.savePrefix, std::nullopt) << outside;
    }
}

}  // namespace
