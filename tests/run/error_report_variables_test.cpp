// The variables an error report dumps: the running script's locals, its self's named
// variables and the globals, in that order, each under its rule and heading.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_error.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"
#include "engine/run/module_wiring.h"
#include "tests/script/script_test_support.h"

namespace {

class ErrorReportVariables : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        Runner_InstallErrorHooks();
        host::SetHeadless(true);
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        previous_ = DebugConsole().SetSink([this](std::string_view line) { logged_ += line; });
        DebugConsole().SetEchoToStdout(false);
    }
    void TearDown() override {
        DebugConsole().SetSink(std::move(previous_));
        DebugConsole().SetEchoToStdout(true);
        Code_Error_SetHooks({});
        Code_Error_Reset();
        ScriptEngineTest::TearDown();
    }
    std::string logged_;
    TConsole::Sink previous_;
};

// A builtin that reports an error the run survives.
void F_ReportPlain(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    Code_Error_Report("plain", false);
    VMValue_SetReal(result, 0);
}

TEST_F(ErrorReportVariables, LocalsThenSelfThenGlobals) {
    Code_Function_Register("report_plain", F_ReportPlain, 0);
    AddScripts(
        {{"failing", "var count, label; count = 3; label = \"box\"; return report_plain()"}});
    ASSERT_TRUE(Run("global.score = 2; hp = 7; failing()"));
    const std::string rule = std::string(92, '-') + "\n";
    const size_t dump = logged_.find(rule + "Local Variables : \n");
    ASSERT_NE(dump, std::string::npos) << logged_;
    // Ids are the names' variable ids, given in the order the code first named them.
    EXPECT_EQ(logged_.substr(dump), rule + "Local Variables : \n" + "count(100000) = 3\n" +
                                        "label(100001) = \"box\"\n" + rule + "Self Variables : \n" +
                                        "hp(100003) = 7\n" + rule + "Global Variables : \n" +
                                        "score(100002) = 2\n");

    // Outside a script only the lists that hold something are shown.
    logged_.clear();
    Code_Error_Reset();
    Code_Error_Report("plain", false);
    EXPECT_EQ(logged_.find("Local Variables"), std::string::npos);
    EXPECT_EQ(logged_.find("Self Variables"), std::string::npos);
    EXPECT_NE(logged_.find(rule + "Global Variables : \nscore(100002) = 2\n"), std::string::npos)
        << logged_;
}

}  // namespace
