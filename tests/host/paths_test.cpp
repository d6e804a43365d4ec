// Program, save-area and script-name paths.
#include "engine/host/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The test is tied to the name of its own binary: ExecutablePath has to contain delvanix-tests.
TEST(HostPaths, TheExecutableIsFoundThroughProc) {
    EXPECT_NE(host::ExecutablePath().find("delvanix-tests"), std::string::npos);
    const std::string folder = host::ExecutableDirectory();
    // An ASSERT, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // rfind from position 0 can match only at the start, so 0 means the program's path begins with
    // its folder.
    EXPECT_EQ(host::ExecutablePath().rfind(folder, 0), 0u);
}

TEST(HostPaths, DataHomeFollowsXdgThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate what getenv returned. Later the
    // pointers are only compared with null, which tells an unset variable from an empty one.
    const std::string savedXdg = xdg ? xdg : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";

    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(host::DataHome(), std::optional<std::string>("/xdg/data"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(host::DataHome(), std::optional<std::string>("/home/player/.local/share"));
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(host::DataHome(), std::nullopt);

    // A variable that was unset at the start is already unset by the calls above, so only the
    // others are put back.
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (home) setenv("HOME", savedHome.c_str(), 1);
}

TEST(HostPaths, ScriptNamesResolveInsideTheirFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> path;
    };
    // "/save/gamex/near.txt" shares the letters of the folder but not its closing slash.
    const Case cases[] = {
        {"save.ini", "/save/game/save.ini"},
        {"levels\\test.lvl", "/save/game/levels/test.lvl"},
        {"a/./b/../c.txt", "/save/game/a/c.txt"},
        {"/save/game/inside.txt", "/save/game/inside.txt"},
        {"../other/x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"..\\..\\etc\\passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"/save/gamex/near.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::ResolveInside("/save/game/", c.name), c.path) << c.name;
}

}  // namespace
