/*
 * Checks the dialogs without a screen. In headless mode they write their text to the console log,
 * captured here through a sink, and return a fixed answer. The error dialog's loop is driven by a
 * scripted box function that records what it was shown and returns the next button press, with the
 * clipboard showing what Copy did.
 */
#include "engine/host/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/clipboard.h"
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

    // The sink holds a reference to the local string, so it must be replaced before the test
    // returns.
    DebugConsole().SetSink(std::move(previous));
    DebugConsole().SetEchoToStdout(true);
    EXPECT_NE(logged.find("Unable to find game!!: x"), std::string::npos);
    EXPECT_NE(logged.find("Really?"), std::string::npos);
    EXPECT_NE(logged.find("boom"), std::string::npos);
}

// The error dialog's buttons: Copy copies the text and keeps the box, Clear forgets it (the
// box shows a space and a later Copy copies nothing), Ignore is offered only when allowed.
TEST(Dialogs, TheErrorDialogsCopyClearAndIgnore) {
    struct SPlayer {
        std::vector<int> presses;
        std::vector<std::string> shown;
        std::vector<int> counts;
    };
    const auto box = [](const std::string& shown, int count, void* context) {
        auto* player = static_cast<SPlayer*>(context);
        player->shown.push_back(shown);
        player->counts.push_back(count);
        // Each showing uses up one press, so a script must end with a button that closes the
        // dialog; front() on an empty list is undefined.
        const int press = player->presses.front();
        player->presses.erase(player->presses.begin());
        return press;
    };
    host::SetClipboardText("before");
    SPlayer copyThenClear;
    copyThenClear.presses = {host::kErrorCopy, host::kErrorClear, host::kErrorCopy,
                             host::kErrorIgnore};
    EXPECT_EQ(host::RunErrorDialog("boom", true, box, &copyThenClear), host::ErrorChoice::kIgnore);
    EXPECT_EQ(host::ClipboardText(), "boom");
    // Text at each showing: Copy and Clear are pressed on "boom", the second Copy and Ignore on
    // the space. That second Copy leaves "boom" on the clipboard.
    EXPECT_EQ(copyThenClear.shown, (std::vector<std::string>{"boom", "boom", " ", " "}));
    EXPECT_EQ(copyThenClear.counts, (std::vector<int>{4, 4, 4, 4}));

    host::SetClipboardText("before");
    SPlayer clearThenCopy;
    clearThenCopy.presses = {host::kErrorClear, host::kErrorCopy, host::kErrorAbort};
    EXPECT_EQ(host::RunErrorDialog("boom", false, box, &clearThenCopy), host::ErrorChoice::kAbort);
    EXPECT_EQ(host::ClipboardText(), "before");
    // Without Ignore three buttons remain, against four above.
    EXPECT_EQ(clearThenCopy.counts, (std::vector<int>{3, 3, 3}));
}

}  // namespace
