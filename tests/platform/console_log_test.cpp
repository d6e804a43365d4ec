/*
 * Checks what one console output call delivers to three receivers: the sink, the mirror file and
 * the process-wide echo. The sink takes the formatted text at full length, while the file and the
 * echo take at most 4095 characters of it. Each test collects the sink's text in a string and
 * reads the file back from the temporary directory.
 */
#include "engine/platform/console_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The sink holds this object's address, so it must stay where it was built: a copy's sink would
// still append to the first one's text.
struct CapturedConsole {
    TConsole console;
    std::string text;
    CapturedConsole() {
        console.SetEchoToStdout(false);
        console.SetSink([this](std::string_view line) { text.append(line); });
    }
};

TEST(Console, FormatsLinesOfAnyLength) {
    CapturedConsole c;
    c.console.Output("Process Chunk: %s %d\n", "GEN8", 42);
    const std::string longText(20000, 'x');
    c.console.Output("%s", longText.c_str());
    EXPECT_EQ(c.text, "Process Chunk: GEN8 42\n" + longText);
}

TEST(Console, MirrorFileIsAppended) {
    const auto path = std::filesystem::temp_directory_path() / "delvanix_console_test.log";
    // Output is added at the end, so a file left by an earlier run would spoil the comparison.
    std::filesystem::remove(path);
    CapturedConsole c;
    c.console.SetMirrorFile(path.string());
    c.console.Output("one\n");
    c.console.Output("two\n");
    std::ifstream in(path);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), "one\ntwo\n");
    std::filesystem::remove(path);
}

TEST(Console, TheFileAndTheEchoTakeALongLineCutAndPercentSignsAsTheyCame) {
    const auto path = std::filesystem::temp_directory_path() / "delvanix_console_cut.log";
    std::filesystem::remove(path);
    CapturedConsole c;
    std::string echoed;
    Console_SetEcho([&](std::string_view line) { echoed.append(line); });
    c.console.SetMirrorFile(path.string());
    const std::string longText(5000, 'y');
    c.console.Output("%s", longText.c_str());
    // The percent sign comes in as an argument; formatting the finished text a second time would
    // consume the %d.
    c.console.Output("%s\n", "100%d done");
    // The echo refers to a local string and outlives the console object, so it is removed before
    // the test ends.
    Console_SetEcho(nullptr);
    std::ifstream in(path);
    std::stringstream read;
    read << in.rdbuf();
    // The cut drops 905 of the 5000 characters and adds no newline, so the second output follows
    // directly.
    const std::string expected = longText.substr(0, 4095) + "100%d done\n";
    EXPECT_EQ(read.str(), expected);
    EXPECT_EQ(echoed, expected);
    EXPECT_EQ(c.text, longText + "100%d done\n");
    std::filesystem::remove(path);
}

}  // namespace
