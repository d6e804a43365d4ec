// A termination signal becomes one quit event of the pump.
#include "engine/host/quit_signal.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/host/window.h"

namespace {

TEST(QuitSignal, TermIntAndHupEachEndOnePumpWithAQuitAndTheFirstIsNamed) {
    host::InstallQuitSignalHandlers();
    // Each handler acts once (a second signal ends the process), so each is raised once.
    EXPECT_EQ(host::QuitSignalName(), nullptr);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int quits = 0;
        host::EventHandler previous = host::SetEventHandler([&](const host::Event& event) {
            if (event.kind == host::EventKind::kQuit) ++quits;
        });
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_FALSE(host::PumpEvents());
        EXPECT_EQ(quits, 1);
        // The request was taken: the next pump runs on.
        EXPECT_TRUE(host::PumpEvents());
        EXPECT_FALSE(host::TakeQuitSignal());
        host::SetEventHandler(std::move(previous));
    }
    EXPECT_STREQ(host::QuitSignalName(), "SIGTERM");
}

}  // namespace
