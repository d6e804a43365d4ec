// show_debug_message through the debug console and its -output file; show_debug_overlay.
#include "engine/debug/debug_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/command_line.h"
#include "engine/base/debug_flags.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/platform/console_log.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"

namespace {

// Registration and console setup come before ValueTest::SetUp takes its block count, and TearDown
// compares the count before the function table is freed. In another order, blocks held by the
// table could be mistaken for a leak or hide one. Sink, echo, mirror file, options and debug flags
// are process-wide, so they are put back for other tests.
class DebugFunctionsTest : public ValueTest {
protected:
    void SetUp() override {
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        Debug_RegisterFunctions();
        previousSink_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
        DebugConsole().SetEchoToStdout(false);
        Debug_Flags() = 0;
        ValueTest::SetUp();
    }
    void TearDown() override {
        ValueTest::TearDown();
        Code_Function_FreeAll();
        DebugConsole().SetSink(previousSink_);
        DebugConsole().SetEchoToStdout(true);
        DebugConsole().SetMirrorFile("");
        CommandLine_Options() = SCommandLineOptions{};
        Debug_Flags() = 0;
    }
    // The debug builtins write no result.
    static void Call(const char* name, std::vector<VMValue*> args) {
        const VMValue result = CallBuiltin(name, std::move(args));
        EXPECT_EQ(result.kind, KIND_UNDEFINED) << name;
    }
    // Collects what the console prints; tests that go through several cases clear it between them.
    std::string log_;

private:
    TConsole::Sink previousSink_;
};

// Returns the whole file as text, or an empty string if it cannot be opened.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DebugFunctionsTest, MessageIsAppendedToTheOutputFile) {
    const auto path = std::filesystem::temp_directory_path() / "delvanix_show_debug_message.txt";
    // The temporary stream closes at the end of this statement, so the first line is on disk
    // before the console opens the file.
    std::ofstream(path) << "earlier run\n";
    std::string gamePath;
    CommandLine_Parse("-output \"" + path.string() + "\"", &gamePath);
    // The parsed option is handed to the console here by the test itself.
    DebugConsole().SetMirrorFile(CommandLine_Options().outputFile);

    VMValue real = Real(1.5);
    Call("show_debug_message", {&real});
    // Read while the mirror is still set, so the line must have reached the file by the time the
    // call returns.
    EXPECT_EQ(ReadFile(path), "earlier run\n1.50\n");
    EXPECT_EQ(log_, "1.50\n");
    std::filesystem::remove(path);
}

TEST_F(DebugFunctionsTest, MessageTextOfEachKind) {
    VMValue array = Undefined();
    // Asking for element 1 of an undefined value creates the array with a real 0 in front, which
    // gives the 0,2 printed below.
    VMValue_SetReal(Code_ArrayElementForWrite(&array, 1), 2);
    VMValue nullText;
    VMValue_TakeString(&nullText, nullptr);
    VMValue marked = Real(3);
    marked.kind |= KIND_MARK_LIST;
    // The marked real prints as 3 here, whereas Console_PrintValue prints nothing for a marked
    // value.
    const struct {
        VMValue value;
        const char* printed;
    } cases[] = {
        {Str("a"), "a\n"},
        {Str("100% %s %d"), "100% %s %d\n"},  // a string is never read as a format
        {nullText, "\n"},
        {Real(3), "3\n"},
        {Real(-0.5), "-0.50\n"},
        {Real(std::nan("")), "NaN\n"},
        {Undefined(), "undefined\n"},
        {array, "{ { 0,2 },  }\n"},
        {marked, "3\n"},
    };
    for (const auto& c : cases) {
        log_.clear();
        // A plain struct copy that shares the text or array of the table entry without counting a
        // reference, so it must not be freed here.
        VMValue argument = c.value;
        Call("show_debug_message", {&argument});
        EXPECT_EQ(log_, c.printed);
    }
    // Strings are released once, from the table. The array entry is skipped because it is the same
    // array that is released through its own variable afterwards.
    for (const auto& c : cases) {
        VMValue value = c.value;
        if (value.Kind() == KIND_STRING) VMValue_Free(&value);
    }
    VMValue_Free(&array);

    log_.clear();
    Call("show_debug_message", {});
    EXPECT_EQ(log_, "") << "without an argument nothing is printed";

    F_ShowDebugMessage_Direct("direct %d");
    EXPECT_EQ(log_, "direct %d\n");
}

TEST_F(DebugFunctionsTest, OverlayTakesOnlyOneRealArgument) {
    // A real above 0.5 sets bit 0x02 and any other real clears it: 0.5 turns 0x12 into 0x10, while
    // 0.50001 leaves it set. A string argument or a second argument leaves the word as it was, and
    // bit 0x10 is untouched throughout.
    const struct {
        int before;
        VMValue argument;
        int argc;
        int after;
    } cases[] = {
        {0x10, Real(1), 1, 0x12},  {0x12, Real(0.5), 1, 0x10}, {0x12, Real(0.50001), 1, 0x12},
        {0x12, Real(-3), 1, 0x10}, {0x00, Str("1"), 1, 0x00},  {0x02, Str("0"), 1, 0x02},
        {0x00, Real(1), 2, 0x00},
    };
    for (const auto& c : cases) {
        Debug_Flags() = c.before;
        VMValue argument = c.argument;
        VMValue second = Real(1);
        if (c.argc == 1)
            Call("show_debug_overlay", {&argument});
        else
            Call("show_debug_overlay", {&argument, &second});
        EXPECT_EQ(Debug_Flags(), c.after) << "case from " << c.before;
        if (argument.Kind() == KIND_STRING) VMValue_Free(&argument);
    }
}

TEST_F(DebugFunctionsTest, OverlayChangesTheWordTheCommandLineSet) {
    std::string gamePath;
    CommandLine_Parse("-debug -audiodebug", &gamePath);
    EXPECT_EQ(Debug_Flags(), kDebugFlagTimingBars | kDebugFlagAudio);
    VMValue off = Real(0);
    Call("show_debug_overlay", {&off});
    // Only the timing bar flag is cleared; the audio flag from the command line stays.
    EXPECT_EQ(Debug_Flags(), kDebugFlagAudio);
}

}  // namespace
