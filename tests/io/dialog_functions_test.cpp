// The dialog builtins headless: nothing waits, each dialog logs and takes its default or the
// scripted answer.
#include "engine/io/dialog_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/debug/console.h"
#include "engine/host/dialogs.h"
#include "engine/io/interaction_functions.h"
#include "tests/code/builtin_call.h"
#include "tests/io/io_fixture.h"

namespace {

int g_aborts = 0;

class DialogFunctions : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        host::SetHeadless(true);
        host::ClearScriptedAnswers();
        Code_Function_FreeAll();
        InitInteractionFunctions();
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        SCodeErrorHooks hooks;
        hooks.onAbort = [] { ++g_aborts; };
        Code_Error_SetHooks(hooks);
        g_aborts = 0;
        for (TConsole* console : {&DebugConsole(), &RunnerConsole()}) {
            console->SetSink([this](std::string_view line) { log_ += line; });
            console->SetEchoToStdout(false);
        }
    }
    void TearDown() override {
        for (TConsole* console : {&DebugConsole(), &RunnerConsole()}) {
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
    static VMValue Call(const char* name, std::vector<SArg> in) {
        std::vector<VMValue> values(in.size());
        std::vector<VMValue*> args;
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i].kind == SArg::kReal)
                VMValue_SetReal(&values[i], in[i].real);
            else if (in[i].kind == SArg::kString)
                VMValue_SetString(&values[i], in[i].text);
            else
                values[i].kind = KIND_STRING, values[i].str = nullptr;
            args.push_back(&values[i]);
        }
        VMValue result = CallBuiltin(name, args);
        for (VMValue& v : values)
            VMValue_Free(&v);
        return result;
    }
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
    const SCase cases[] = {
        {S("Hello#world"), "Hello\rworld"},
        {S("a \\# b"), "a # b"},
        {R(2.5), "2.50"},
        {R(2), ": 2\n"},
        {R(-3e12), "-3000000000000.00"},
        {NoText(), nullptr},
    };
    for (const SCase& c : cases) {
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
    EXPECT_EQ(log_.find("FATAL ERROR"), std::string::npos) << log_;
    EXPECT_EQ(g_aborts, 0);
    EXPECT_FALSE(CodeErrorState.aborting);

    Call("show_error", {S("Slots cannot be released mid-game."), R(1)});
    EXPECT_NE(log_.find("FATAL ERROR in"), std::string::npos) << log_;
    EXPECT_NE(log_.find("Slots cannot be released mid-game."), std::string::npos);
    EXPECT_EQ(g_aborts, 1);
    EXPECT_TRUE(CodeErrorState.aborting);
}

TEST_F(DialogFunctions, ShowErrorWithoutTheDialogOnlyLogs) {
    Code_Error_SetDisplay(false);
    Call("show_error", {S("quiet"), R(0.4)});
    EXPECT_NE(log_.find("ERROR!!! :: "), std::string::npos) << log_;
    EXPECT_EQ(log_.find("[error]"), std::string::npos) << log_;
    EXPECT_EQ(g_aborts, 0);
    Call("show_error", {S("loud"), R(0.5)});
    EXPECT_EQ(g_aborts, 1);
}

}  // namespace
