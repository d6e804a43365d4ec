// The game program on a real X display, ended from outside as a desktop session ends it: a
// termination signal shuts it down in order (exit code 0) and says so, and the display going
// away ends it at once with exit code 1 and a message. Neither leaves a sanitizer report or a
// hang (the loss used to run the static destructors under the sound thread: a use after free).
// A fatal signal (here an abort sent from outside) still ends it by that signal, after a line
// that names it.
#include "tests/test_paths.h"
#include "tests/tools/xvfb_fixture.h"

namespace {

using namespace xvfb_test;

struct SEnding {
    const char* name;
    bool displayLost;  // else SIGTERM to the program
    int exitCode;
};

// The program started on the display and in its main loop, and then how it ended.
class ProgramOnXvfb : public XvfbWindow {
protected:
    void StartToMainLoop() {
        StartProgram("'" + std::string(DELVANIX_EMBEDDED) + "'");
        ASSERT_FALSE(FindWindow(kGameCaption).empty()) << Log();
        ASSERT_TRUE(Eventually([&] {
            return Log().find("Entering main loop.") != std::string::npos;
        })) << Log();
    }
    // Waits for the program's end; false (and the program killed) when it does not come.
    bool Ended(int& status) {
        const bool ended =
            Eventually([&] { return waitpid(runner_, &status, WNOHANG) == runner_; });
        if (!ended) kill(runner_, SIGKILL);
        runner_ = -1;
        return ended;
    }
};

class DisplayLossXvfb : public ProgramOnXvfb, public ::testing::WithParamInterface<SEnding> {};

TEST_P(DisplayLossXvfb, TheProgramEndsCleanly) {
    const SEnding& ending = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartToMainLoop());
    if (ending.displayLost) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    } else {
        kill(runner_, SIGTERM);
    }
    int status = 0;
    ASSERT_TRUE(Ended(status)) << "still running\n" << Log();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << Log();
    EXPECT_EQ(WEXITSTATUS(status), ending.exitCode) << Log();
    const std::string log = Log();
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    EXPECT_NE(log.find(ending.displayLost ? "The X display was lost"
                                          : "The program ends on SIGTERM, sent from outside"),
              std::string::npos)
        << log;
}

INSTANTIATE_TEST_SUITE_P(Endings, DisplayLossXvfb,
                         ::testing::Values(SEnding{"TerminationSignal", false, 0},
                                           SEnding{"DisplayLost", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class FatalSignalXvfb : public ProgramOnXvfb {};

TEST_F(FatalSignalXvfb, AnAbortIsNamedBeforeItEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(StartToMainLoop());
    kill(runner_, SIGABRT);
    int status = 0;
    ASSERT_TRUE(Ended(status)) << "still running\n" << Log();
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status) << "\n" << Log();
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_NE(Log().find("The program ends on SIGABRT"), std::string::npos) << Log();
}

}  // namespace
