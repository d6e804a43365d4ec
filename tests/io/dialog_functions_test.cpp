// The dialog builtins headless: nothing waits, each dialog logs and takes its default or the
// scripted answer.
#include "engine/io/dialog_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/host/dialogs.h"
#include "engine/io/file_dialogs.h"
#include "engine/io/interaction_functions.h"
#include "engine/platform/console_log.h"
#include "tests/code/builtin_call.h"
#include "tests/io/io_fixture.h"

namespace {

// Counts calls of the abort hook. It sits outside the fixture because the hook lambda captures
// nothing, and SetUp zeroes it for each test.
int g_aborts = 0;

// Runs the dialog builtins with no window. The headless switch, the scripted answers, the function
// table, the error hooks and the console sinks all outlive a test, so SetUp puts each in a known
// state before the first call.
class DialogFunctions : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        host::SetHeadless(true);
        host::ClearScriptedAnswers();
        // Emptied before registering, so the names called below resolve to what
        // InitInteractionFunctions puts in.
        Code_Function_FreeAll();
        InitInteractionFunctions();
        Code_Error_Reset();
        // With display on, show_error goes through the error dialog; the test of the log-only path
        // switches it off itself.
        Code_Error_SetDisplay(true);
        SCodeErrorHooks hooks;
        hooks.onAbort = [] { ++g_aborts; };
        Code_Error_SetHooks(hooks);
        g_aborts = 0;
        for (TConsole* console : {&DebugConsole(), &RunnerConsole()}) {
            // Both consoles append to the same log_, so a test need not know which one a message
            // went to.
            console->SetSink([this](std::string_view line) { log_ += line; });
            console->SetEchoToStdout(false);
        }
    }
    void TearDown() override {
        for (TConsole* console : {&DebugConsole(), &RunnerConsole()}) {
            // The sink holds a pointer to this fixture, which gtest destroys after TearDown; a
            // sink left in place would append to a dead string.
            console->SetSink(nullptr);
            console->SetEchoToStdout(true);
        }
        Code_Error_SetHooks(SCodeErrorHooks{});
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        host::ClearScriptedAnswers();
        Code_Function_FreeAll();
        IOTest::TearDown();
    }
    // Calls with one value per argument: a real, a string, or a string value without text.
    struct SArg {
        enum { kReal, kString, kNoText } kind;
        double real = 0;
        const char* text = nullptr;
    };
    static SArg R(double x) { return {SArg::kReal, x, nullptr}; }
    static SArg S(const char* text) { return {SArg::kString, 0, text}; }
    static SArg NoText() { return {SArg::kNoText, 0, nullptr}; }
    // Builds the arguments, calls the builtin by name and frees the arguments. The result stays
    // the caller's to free, directly or by handing it to Real.
    static VMValue Call(const char* name, std::vector<SArg> in) {
        std::vector<VMValue> values(in.size());
        std::vector<VMValue*> args;
        for (size_t i = 0; i < in.size(); ++i) {
            // The last branch sets the string kind over a null pointer by hand, to reach the
            // builtins' handling of a string with no text.
            if (in[i].kind == SArg::kReal)
                VMValue_SetReal(&values[i], in[i].real);
            else if (in[i].kind == SArg::kString)
                VMValue_SetString(&values[i], in[i].text);
            else
                values[i].kind = KIND_STRING, values[i].str = nullptr;
            // The pointers stay good because values got its full size up front and never grows.
            args.push_back(&values[i]);
        }
        VMValue result = CallBuiltin(name, args);
        for (VMValue& v : values)
            VMValue_Free(&v);
        return result;
    }
    // Frees the value it is given, so a caller must not free it again. The fallback -999 is a
    // number that no numeric case expects.
    static double Real(VMValue value) {
        const double x = VMValue_AsNumber(&value, -999);
        VMValue_Free(&value);
        return x;
    }
    std::string log_;
};

TEST_F(DialogFunctions, ShowMessageLogsItsTextAndAnswersOneAtOnce) {
    struct SCase {
        SArg arg;
        const char* shown;  // null: nothing is shown
    };
    // A bare # becomes a carriage return and \# a plain #. Reals show two decimals, but 2 shows as
    // "2", pinned by the colon and newline around it. -3e12 is whole too, yet outside the 32-bit
    // range, and keeps its decimals.
    const SCase cases[] = {
        {S("Hello#world"), "Hello\rworld"},
        {S("a \\# b"), "a # b"},
        {R(2.5), "2.50"},
        {R(2), ": 2\n"},
        {R(-3e12), "-3000000000000.00"},
        {NoText(), nullptr},
    };
    for (const SCase& c : cases) {
        // Cleared for each case, or text from an earlier message could satisfy or spoil the
        // search.
        log_.clear();
        EXPECT_EQ(Real(Call("show_message", {c.arg})), 1);
        if (c.shown)
            EXPECT_NE(log_.find(c.shown), std::string::npos) << log_;
        else
            EXPECT_EQ(log_.find("[message]"), std::string::npos) << log_;
    }
}

TEST_F(DialogFunctions, ShowErrorReportsItsTextAndAbortsWhenAsked) {
    // Headless the error dialog's default is Abort; a scripted Ignore lets the game run on.
    host::ScriptAnswer({false, "", ""});
    Call("show_error", {S("first problem"), R(0)});
    EXPECT_NE(log_.find("ERROR in\naction number 1"), std::string::npos) << log_;
    EXPECT_NE(log_.find("first problem"), std::string::npos) << log_;
    // Must be checked before the second call, since log_ keeps growing and that call does log
    // FATAL ERROR.
    EXPECT_EQ(log_.find("FATAL ERROR"), std::string::npos) << log_;
    EXPECT_EQ(g_aborts, 0);
    EXPECT_FALSE(CodeErrorState.aborting);

    // The scripted Ignore was used up by the first call, and the second argument is now 1, so this
    // one aborts.
    Call("show_error", {S("Slots cannot be released mid-game."), R(1)});
    EXPECT_NE(log_.find("FATAL ERROR in"), std::string::npos) << log_;
    EXPECT_NE(log_.find("Slots cannot be released mid-game."), std::string::npos);
    EXPECT_EQ(g_aborts, 1);
    EXPECT_TRUE(CodeErrorState.aborting);
}

// With no dialog to choose Abort, only the second argument decides: 0.4 counts as false and leaves
// g_aborts at 0, 0.5 counts as true and raises it to 1.
TEST_F(DialogFunctions, ShowErrorWithoutTheDialogOnlyLogs) {
    Code_Error_SetDisplay(false);
    Call("show_error", {S("quiet"), R(0.4)});
    EXPECT_NE(log_.find("ERROR!!! :: "), std::string::npos) << log_;
    EXPECT_EQ(log_.find("[error]"), std::string::npos) << log_;
    EXPECT_EQ(g_aborts, 0);
    Call("show_error", {S("loud"), R(0.5)});
    EXPECT_EQ(g_aborts, 1);
}

TEST_F(DialogFunctions, ModalDialogsTakeTheScriptedAnswerOrTheirDefault) {
    struct SCase {
        const char* name;
        std::vector<SArg> args;
        bool scripted;
        host::SDialogAnswer answer;
        double real;        // the expected number, or -999 for a text result
        const char* text;   // the expected text result
        const char* shown;  // the default as the dialog showed it
    };
    // An accepted number is read as far as it parses: "12.5abc" gives 12.5, "0x10" stops at the x
    // and gives 0. Cancelling get_integer ignores the typed "9" and rounds the default, 2.5 going
    // to the even 2. Cancelling get_string gives empty text, not "Ann"; its default is used only
    // when nothing is scripted.
    const SCase cases[] = {
        {"get_integer", {S("n?"), R(4)}, true, {true, "12.5abc", ""}, 12.5, nullptr, nullptr},
        {"get_integer", {S("n?"), R(4)}, true, {true, "  -2e3x", ""}, -2000, nullptr, nullptr},
        {"get_integer", {S("n?"), R(4)}, true, {true, "abc", ""}, 0, nullptr, nullptr},
        {"get_integer", {S("n?"), R(4)}, true, {true, "0x10", ""}, 0, nullptr, nullptr},
        {"get_integer", {S("n?"), R(2.5)}, true, {false, "9", ""}, 2, nullptr, nullptr},
        {"get_integer", {S("n?"), R(7)}, false, {}, 7, nullptr, nullptr},
        {"get_integer", {S("n?"), NoText()}, false, {}, 0, nullptr, nullptr},
        {"get_string", {S("name?"), R(3)}, false, {}, -999, "3.00", nullptr},
        {"get_string", {S("name?"), S("Ann")}, true, {true, "Bob", ""}, -999, "Bob", nullptr},
        {"get_string", {S("name?"), S("Ann")}, true, {false, "Bob", ""}, -999, "", nullptr},
        {"get_string", {S("name?"), NoText()}, false, {}, -999, "", nullptr},
        {"show_question", {S("Sure?")}, true, {true, "", ""}, 1, nullptr, nullptr},
        {"show_question", {S("Sure?")}, false, {}, 0, nullptr, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.answer.text.empty() ? "-" : c.answer.text));
        // An answer that one case left unused would otherwise be taken by the next.
        host::ClearScriptedAnswers();
        if (c.scripted) host::ScriptAnswer(c.answer);
        VMValue result = Call(c.name, c.args);
        if (c.text) {
            ASSERT_EQ(result.Kind(), KIND_STRING);
            EXPECT_STREQ(result.str ? result.str : "", c.text);
            VMValue_Free(&result);
        } else {
            EXPECT_EQ(Real(result), c.real);
        }
    }
}

TEST_F(DialogFunctions, FileDialogsAnswerOnlyWithStringsAndAChosenFile) {
    // A real in place of the filter string gets the empty string back.
    VMValue refused = Call("get_open_filename", {R(1), S("a.txt")});
    EXPECT_STREQ(refused.str ? refused.str : "", "");
    VMValue_Free(&refused);
    host::ScriptAnswer({true, "/tmp/picked/a.txt", ""});
    VMValue open = Call("get_open_filename", {S("Text|*.txt"), S("a.txt")});
    EXPECT_STREQ(open.str, "/tmp/picked/a.txt");
    VMValue_Free(&open);
    host::ScriptAnswer({true, "/tmp/picked/b", ""});
    // The chosen path has no extension, so the first pattern, *.txt, supplies one: /tmp/picked/b
    // becomes /tmp/picked/b.txt.
    VMValue save = Call("get_save_filename_ext",
                        {S("Text files|*.txt|All|*.*"), S("b"), S("/tmp"), S("Save")});
    EXPECT_STREQ(save.str, "/tmp/picked/b.txt");
    VMValue_Free(&save);
    VMValue none = Call("get_directory", {S("")});
    EXPECT_STREQ(none.str ? none.str : "", "");
    VMValue_Free(&none);
    EXPECT_NE(log_.find("get_directory(dname) not implemented.\n"), std::string::npos);
}

// The extension is everything after "*." in the text between the first two bars, so "*.png;*.jpg"
// keeps its second pattern. "*" has no dot and "*.txt" alone has no bar, so both give an empty
// extension.
TEST(FileDialogs, TheDefaultExtensionFollowsTheFirstPattern) {
    EXPECT_EQ(Interaction_DefaultExtension("Text files|*.txt|All files|*.*"), "txt");
    EXPECT_EQ(Interaction_DefaultExtension("Images|*.png;*.jpg|All|*.*"), "png;*.jpg");
    EXPECT_EQ(Interaction_DefaultExtension("Anything|*"), "");
    EXPECT_EQ(Interaction_DefaultExtension("*.txt"), "");
}

}  // namespace
