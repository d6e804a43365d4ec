// Colours by name and code, file-name and ini helpers, argument selection, clock text and the
// trace line.
#include <string>

#include "engine/platform/console_log.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

class HelperScripts : public SharedScriptsTest {
protected:
    void SetUp() override { StartRoom(); }
    std::string Text(const char* script, std::initializer_list<gm::Value> args) {
        const gm::Value v = Run(script, self_, args);
        EXPECT_TRUE(v.IsString()) << script;
        return v.Text();
    }
};

TEST_F(HelperScripts, ColoursByCodeAndByName) {
    const std::pair<const char*, double> cases[] = {
        {"#fa5", 5614335},
        {"orange", 5614335},
        {"#FFF", 16777215},
        {"#ff0000", 255},
        {"#00ff00", 65280},
        {"#f0c", 13369599},
        {"fab", 13369599},
        {"White", 16579836},
        {"WHITE", 16579836},
        {"#white", 16579836},
        {"grey", 10066329},
        {"gray", 10066329},
        {"black", 4469555},
        {"aqua", 15787844},
        {"red", 6714618},
        {"#red", -1},
        {"#12345g", -1},
        {"#", -1},
        {"", -1},
        {" red", -1},
        {"violet", -1},
    };
    for (const auto& [name, colour] : cases)
        EXPECT_EQ(Run("color_find", self_, {name}).Real(), colour) << name;
    EXPECT_EQ(Run("color_multiply", self_, {8421504, 8421504}).Real(), 4210752);
    EXPECT_EQ(Run("color_multiply", self_, {16777215, 5614335}).Real(), 5614335);
    EXPECT_EQ(Run("color_multiply", self_, {255, 65280}).Real(), 0);
}

TEST_F(HelperScripts, PlainFileNamesAndFolders) {
    const std::pair<const char*, const char*> names[] = {
        {"replays/cave.replay", "cave"},
        {"C:\\games\\a.b.lvl", "a.b"},
        {"old.dir/notes", "notes"},
        {".replay", ""},
        {"saves\\x/y.txt", "x/y"},
        {"h\xc3\xb6hle.lvl", "h\xc3\xb6hle"},
        {"", ""},
    };
    for (const auto& [path, plain] : names)
        EXPECT_EQ(Text("filename_name_plain", {path}), plain) << path;
    EXPECT_EQ(Text("filename_path_slash", {"replays/cave.replay"}), "replays\\");
    EXPECT_EQ(Text("filename_path_slash", {"no_such_file_here.txt"}), "");
}

TEST_F(HelperScripts, NumbersGoToTheIniAsShortText) {
    gm::Value five;
    VMValue_SetInt32(five.Raw(), 5);
    const std::pair<gm::Value, const char*> cases[] = {
        {3, "3"},
        {-3, "-3"},
        {2.5, "2.5"},
        {-0.75, "-0.75"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.3333333333333333"},
        {100.01, "100.01000000000001"},
        {3.00000000001, "3.00"},
        {2.99999999999, "2.99999999999"},
        {-1e-20, "-0"},
        {1e20, "100000000000000000000.00"},
        {five, "5"},
    };
    for (const auto& [value, text] : cases) {
        gm::Call(nullptr, nullptr, "ini_open_from_string", {""});
        Run("ini_write_real_nice", self_, {"s", "k", value});
        const std::string file = gm::Call(nullptr, nullptr, "ini_close").Text();
        EXPECT_NE(file.find(std::string("k=\"") + text + "\""), std::string::npos)
            << text << " in " << file;
    }
}

TEST_F(HelperScripts, SelectCopiesTheChosenArgument) {
    EXPECT_EQ(Run("select", self_, {0, 10, 20}).Real(), 10);
    EXPECT_EQ(Run("select", self_, {1, 10, 20}).Real(), 20);
    EXPECT_EQ(Run("select", self_, {0.999, 10, 20}).Real(), 10);
    EXPECT_EQ(Run("select", self_, {1.9, 10, 20}).Real(), 20);
    EXPECT_EQ(Run("select", self_, {-0.5, 10, 20}).Real(), -0.5);
    gm::Value text("abc");
    const gm::Value copy = Run("select", self_, {1, 0, text});
    text = gm::Value("changed");
    EXPECT_STREQ(copy.Text(), "abc");
}

TEST_F(HelperScripts, SecondsAsClockText) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},       {0.2, "0:01"},     {9, "0:09"},       {59.5, "1:00"},
        {61, "1:01"},      {600, "10:00"},    {3599, "59:59"},   {3599.5, "1:00:00"},
        {3661, "1:01:01"}, {4200, "1:10:00"}, {7199, "1:59:59"}, {360000, "100:00:00"},
        {-0.5, "0:00"},    {-5, "0:0-5"},     {-60, "-1:00"},    {-3600, "-60:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Text("string_time_seconds", {seconds}), text) << seconds;
}

TEST_F(HelperScripts, TraceWritesItsArgumentsAsOneLine) {
    std::string log;
    auto previous = DebugConsole().SetSink([&](std::string_view line) { log += line; });
    DebugConsole().SetEchoToStdout(false);
    Run("trace", self_, {1, "x", 2.5});
    Run("trace", self_, {"100%"});
    Run("trace", self_, {gm::Value()});
    Run("trace", self_, {"", ""});
    DebugConsole().SetSink(previous);
    DebugConsole().SetEchoToStdout(true);
    EXPECT_EQ(log, "1, x, 2.50\n100%\nundefined\n, \n");
}

}  // namespace
}  // namespace game_test
