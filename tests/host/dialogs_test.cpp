#include "engine/host/dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/console_log.h"

namespace {

TEST(Dialogs, HeadlessDialogsLogAndTakeTheirDefault) {
    host::SetHeadless(true);
    std::string logged;
    auto previous = DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
    DebugConsole().SetEchoToStdout(false);

    host::ShowMessage("Delvanix XJ", "Unable to find game!!: x");
    EXPECT_FALSE(host::AskQuestion("Quit", "Really?"));
    EXPECT_EQ(host::ShowErrorDialog("boom", true), host::ErrorChoice::kAbort);

    DebugConsole().SetSink(std::move(previous));
    DebugConsole().SetEchoToStdout(true);
    EXPECT_NE(logged.find("Unable to find game!!: x"), std::string::npos);
    EXPECT_NE(logged.find("Really?"), std::string::npos);
    EXPECT_NE(logged.find("boom"), std::string::npos);
}

}  // namespace
