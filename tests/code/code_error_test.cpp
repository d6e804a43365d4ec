/*
 * Drives the error reporter through its global state and checks both CodeErrorState and the text
 * that reaches the debug console. The fixture installs hooks with fixed names, selects a current
 * event and object, and captures console lines, so a report can be compared character by
 * character. Each test then changes one input, such as the event type, the hooks, the display
 * switch or the suppression flag, before raising an error. The death tests do without the fixture,
 * since the calls they check end the process and only the exit code and stderr can be inspected.
 */
#include "engine/code/code_error.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/code/event_context.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"
#include "tests/code/value_test_support.h"

namespace {

class ErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetHeadless(true);
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        // Event 3/0 and object 12 are the only inputs with proper names here. Anything else gives
        // "Other Event" or "<undefined>", so a report built from the wrong numbers shows it in its
        // text.
        SCodeErrorHooks hooks;
        hooks.eventName = [](int type, int number) {
            return std::string(type == 3 && number == 0 ? "Step Event" : "Other Event");
        };
        hooks.objectName = [](int index) {
            return std::string(index == 12 ? "oPlayer1" : "<undefined>");
        };
        hooks.timelineName = [](int) { return std::string("tlIntro"); };
        // The counter is a static member, which lets this hook reach it without a capture. It
        // outlives each fixture object and is therefore zeroed again below.
        hooks.onAbort = [] { ++aborts; };
        Code_Error_SetHooks(hooks);
        aborts = 0;
        Event_CurrentObject = 12;
        Event_CurrentType = 3;
        Event_CurrentNumber = 0;
        // The sink writes into this fixture object, so TearDown has to put the previous one back
        // before the object is destroyed.
        previous_ = DebugConsole().SetSink([this](std::string_view line) { logged.append(line); });
        DebugConsole().SetEchoToStdout(false);
    }
    void TearDown() override {
        DebugConsole().SetSink(std::move(previous_));
        DebugConsole().SetEchoToStdout(true);
        Code_Error_SetHooks({});
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
    }
    std::string logged;
    static inline int aborts = 0;

private:
    TConsole::Sink previous_;
};

const std::string kRule(92, '#');

TEST_F(ErrorTest, FatalReportNamesEventAndObjectBetweenRules) {
    Code_Error_Report("boom", true);
    const std::string report = kRule +
                               "\nFATAL ERROR in\naction number 1\nof Step Event\nfor object " +
                               "oPlayer1:\n\n\nboom\n" + kRule + "\n";
    EXPECT_EQ(CodeErrorState.lastError, report);
    EXPECT_NE(logged.find("ERROR!!! :: " + report), std::string::npos);
    EXPECT_NE(logged.find("[error] Code Error"), std::string::npos) << "the headless dialog";
    EXPECT_TRUE(CodeErrorState.errorOccurred);
    EXPECT_TRUE(CodeErrorState.aborting);
    EXPECT_EQ(aborts, 1);

    // There is no reset between the two reports: the aborting state left by the first is what
    // silences the second, and the abort hook is not run again.
    logged.clear();
    Code_Error_Report("second", true);  // after an abort nothing is shown
    EXPECT_EQ(logged, "");
    EXPECT_EQ(aborts, 1);
}

TEST_F(ErrorTest, InterpreterContextAddsLocationAndStack) {
    // Setting hooks replaces the whole set, so the fixture's name hooks are gone. That is why the
    // report reads "Event 3.0" and "<undefined>" although the current object is still 12.
    SCodeErrorHooks hooks;
    // The three outputs land in different places: the action number replaces the default 1, the
    // location follows the message inside the rules, and the stack comes after the closing rule.
    hooks.interpreterContext = [](int* action, std::string* location, std::string* stack) {
        *action = 4;
        *location = "at qvs_Script_x\n";
        *stack = "stack frame is\n";
        return true;
    };
    hooks.debuggerTakeError = [](const std::string&) { return true; };  // debugger attached
    Code_Error_SetHooks(hooks);
    EXPECT_FALSE(Code_Error_Show("plain", false)) << "a debugger answers: do not abort";
    Code_Error_Report("m", false);
    EXPECT_EQ(CodeErrorState.lastError, kRule +
                                            "\nERROR in\naction number 4\nof Event 3.0\nfor object "
                                            "<undefined>:\n\n\nm\nat qvs_Script_x\n" +
                                            kRule + "\nstack frame is\n");
}

TEST_F(ErrorTest, TimelineMomentsReportTheStep) {
    Event_CurrentType = kEventTypeTimeline;
    // For a timeline event the event number is the time step. It follows the word directly, giving
    // "step40".
    Event_CurrentNumber = 40;
    Code_Error_SetDisplay(false);
    Code_Error_Report("late", false);
    EXPECT_NE(CodeErrorState.lastError.find(
                  "ERROR in\naction number 1\nat time step40\nof time line tlIntro:\n\n\nlate"),
              std::string::npos);
    EXPECT_EQ(logged.find("[error]"), std::string::npos) << "no dialog with display off";
    EXPECT_FALSE(CodeErrorState.aborting) << "a non-fatal error is the caller's to abort";
}

TEST_F(ErrorTest, ShaderErrorsNameTheShader) {
    Event_CurrentType = kEventTypeShader;
    Code_Error_SetShaderContext("shBlur", true);
    Code_Error_SetDisplay(false);
    Code_Error_Report("bad", true);
    EXPECT_NE(CodeErrorState.lastError.find(
                  "FATAL ERROR in Fragment Shader compilation\n\nShaderName: shBlur\n\n\nbad\n"),
              std::string::npos);
}

TEST_F(ErrorTest, AbortOnErrorAbortsEveryShownError) {
    // With this set, even a non-fatal error (second argument false) returns true and runs the
    // abort hook.
    CodeErrorState.abortOnError = true;
    Code_Error_SetDisplay(false);
    EXPECT_TRUE(Code_Error_Show("x", false));
    EXPECT_EQ(aborts, 1);
}

TEST_F(ErrorTest, SuppressedErrorsOnlySetTheFlag) {
    CodeErrorState.suppressed = true;
    VM_RuntimeError("quiet %d", 1);
    VM_InterpreterError("quiet too");
    EXPECT_TRUE(CodeErrorState.errorFlag);
    EXPECT_EQ(logged, "");
}

TEST_F(ErrorTest, CompileErrorsLocateLineAndColumnAndKeepTheFirst) {
    // Offsets are zero-based bytes into the whole text. Offset 12 is the ";" of the second line,
    // which starts at offset 8 after the "\r\n", so 12 - 8 + 1 gives position 5.
    Code_Error_SetCompileError("a = 1;\r\nb = ;\nc", 1, 12, "unexpected symbol");
    EXPECT_EQ(CodeErrorState.errorText,
              "Error in code at line 2:\n   b = ;\n\nat position 5: unexpected symbol");
    Code_Error_SetCompileError("x", 1, 0, "second");
    EXPECT_NE(CodeErrorState.errorText.find("unexpected symbol"), std::string::npos);

    Code_Error_Reset();
    Code_Error_SetCompileError("first line\nsecond", 1, 0, "m");
    EXPECT_EQ(CodeErrorState.errorText,
              "Error in code at line 1:\n   first line\n\nat position 1: m");

    // The column counts characters: two two-byte letters before the error are two columns.
    Code_Error_Reset();
    // The second line starts at byte 7, so offset 18 is 11 bytes into it. Two of those are second
    // bytes of the accented letters, which leaves 9 characters before the "+", hence position 10.
    Code_Error_SetCompileError("x = 1;\ns = \"\xc3\xa9\xc3\xa9\" +;", 1, 18, "u");
    EXPECT_EQ(CodeErrorState.errorText,
              "Error in code at line 2:\n   s = \"\xc3\xa9\xc3\xa9\" +;\n\nat position 10: u");

    Code_Error_Reset();
    // The text is 3 characters long, so 99 is cut to 3 and shown as position 4. Kind 2 is worded
    // as an expression and carries no line number.
    Code_Error_SetCompileError("1 +", 2, 99, "end");  // position clamped to the text
    EXPECT_EQ(CodeErrorState.errorText, "Error in expression: 1 +\n position 4: end");
}

TEST_F(ErrorTest, DialogTextNormalisesLineBreaksAndExpandsTabs) {
    const std::string rule = "\r\n" + std::string(43, '_') + "\r\n";
    // A run of line breaks collapses into one, while "\r\n" and a lone "\r" each become a single
    // "\r\n".
    EXPECT_EQ(Code_Error_DialogText("one\n\ntwo"), rule + "one\r\ntwo");
    EXPECT_EQ(Code_Error_DialogText("a\r\nb\rc"), rule + "a\r\nb\r\nc");
    // A message of nothing but tabs grows sevenfold: no fixed buffer to overrun.
    const std::string tabs(4000, '\t');
    EXPECT_EQ(Code_Error_DialogText(tabs), rule + std::string(28000, ' '));
}

TEST_F(ErrorTest, LongMessagesAreKeptWhole) {
    const std::string longWord(5000, 'w');
    CodeErrorState.suppressed = false;
    Code_Error_SetDisplay(false);
    Code_Error_Report(longWord, false);
    EXPECT_NE(CodeErrorState.lastError.find(longWord + "\n" + kRule), std::string::npos);
}

TEST(ErrorDeathTest, FatalErrorUnderNoErrorsLogsAndExitsWithTheScriptErrorCode) {
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    const std::string longWord(3000, 'q');
    // The statement runs in a child process, so the exit leaves this process's state alone and the
    // display switch must be restored here. A runtime error exits with 3, an interpreter error
    // with 4.
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            VM_RuntimeError("bad value %s end", longWord.c_str());
        },
        ::testing::ExitedWithCode(3),
        "ERROR!!! :: #+\nFATAL ERROR in\naction number 1\n.*q{3000} end");
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            VM_InterpreterError("stack underflow");
        },
        ::testing::ExitedWithCode(4), "stack underflow");
    Code_Error_SetDisplay(true);
}

TEST(ErrorDeathTest, FatalErrorWithDisplayOnTakesTheHeadlessDialogAndExits) {
    Code_Error_Reset();
    // There is no fixture to ask for headless mode, and with display on the error goes to a
    // dialog.
    host::SetHeadless(true);
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            VM_RuntimeError("shown");
        },
        ::testing::ExitedWithCode(3), "\\[error\\] Code Error");
}

}  // namespace
