// The lobby page on a host of a real server on 127.0.0.1 (and in a local session): the header
// button and leaving, the replay name's commit, the chat field, the slot table's buttons and
// latency labels, the delay row and the automatic delay from the remote slots' latencies.
#include <deque>

#include "tests/game/netplay/peer_process.h"
#include "tests/game/textui/pages_fixture.h"

namespace game_test {
namespace {

std::deque<double> g_saveAnswers;  // what the replay saver answers, call by call

class TextyLobby : public TextyPagesTest {
protected:
    void SetUp() override {
        g_saveAnswers.clear();
        StartPages([this] {
            StubScript("dp_replay_save", [](const SStubCall&) {
                const double answer = g_saveAnswers.empty() ? 1 : g_saveAnswers.front();
                if (!g_saveAnswers.empty()) g_saveAnswers.pop_front();
                return answer;
            });
        });
    }
    void TearDown() override {
        if (Dp() && Var("mode") > 0.5) Run(res::script::dp_reset);
        TextyPagesTest::TearDown();
    }
    void Host() {
        ASSERT_EQ(Run(res::script::dp_host, {FreePort()}).Real(), 1);
        ASSERT_EQ(Var("players"), 2);
    }
    // Slot 1 held by a player of another machine whose latency the test writes.
    void RemoteSlot() { Run(res::script::dp_player_set_remote, {1, -1, "127.0.0.1", 1}); }
    void Latency(double htt) { gm::Set(Dp(), "p_htt", htt, 1); }
    std::string Status() { return gm::Get(Dp(), "texty_replay_lobby_status").Str(); }
    std::vector<double> SaveCalls() {
        std::vector<double> calls;
        for (const SStubCall& call : StubCalls())
            if (call.script == "dp_replay_save") calls.push_back(call.arguments.at(0));
        return calls;
    }
};

TEST_F(TextyLobby, TheHeaderButtonNamesTheRoleAndLeavesAfterTheChat) {
    Host();
    EXPECT_EQ(Shows("[Stop server]").size(), 1u);
    const auto button = Shows("[Stop server]");
    PointAt(button[0].args[0] + 2, button[0].args[1] + 2);
    Frames(1);
    Press();
    Watched().clear();
    Release();
    EXPECT_EQ(TextCalls("> Click to chat...").size(), 1u);  // drawn in the click's frame
    EXPECT_EQ(Var("mode"), 0);
    EXPECT_EQ(Var("texty_focus"), -1);
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "");
    EXPECT_TRUE(Shows("[Stop server]").empty());
    // A local session: "[Back]", no chat, no delay row.
    Run(res::script::dp_hostlocal);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(TextCalls("[Back]").size(), 1u);
    for (const std::string& text : texts) {
        EXPECT_NE(text, "> Click to chat...");
        EXPECT_NE(text, "Delay limit: ");
    }
    ClickText("[Back]");
    EXPECT_EQ(Var("mode"), 0);
}

TEST_F(TextyLobby, TheReplayNameIsSavedAndItsOutcomeShown) {
    Host();
    const size_t before = SaveCalls().size();  // the lobby's start may record already
    ClickText("[+]");  // the replay row's toggle: slot 1 offers none, slot 0 is this machine's
    EXPECT_EQ(Status(), "(file name)");
    EXPECT_EQ(Var("texty_replay_open"), 1);
    const std::pair<double, const char*> outcomes[] = {{1, "OK!"},
                                                       {0, "Couldn't create the file."},
                                                       {-1, "File in use by other app."},
                                                       {-2, "Can't use that file."},
                                                       {-3, "Can't use that file."}};
    for (const auto& [answer, status] : outcomes) {
        g_saveAnswers.push_back(answer);
        Type("[x]", "run");
        EXPECT_EQ(Status(), status) << answer;
        EXPECT_EQ(Shows(status).size(), 1u) << answer;
        EXPECT_EQ(Var("texty_focus"), -1);
    }
    g_saveAnswers.push_back(1);
    Type("[x]", "");
    EXPECT_EQ(Status(), "(file name)");
    EXPECT_EQ(SaveCalls().size(), before + 6);
}

TEST_F(TextyLobby, TheChatFieldSendsWithEnterAndShowsTheNewestLines) {
    Host();
    EXPECT_EQ(Shows("> Click to chat...").size(), 1u);
    ClickText("> Click to chat...");
    EXPECT_EQ(Var("texty_focus"), 1);
    EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), "");  // not the placeholder
    gm::Set(Dp(), "keyboard_string", "line");
    KeyDown(13);
    Frames(1);
    EXPECT_EQ(gm::Get(Dp(), "lobby_chat_line", 0).Str(), "> line");
    EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), "");
    EXPECT_EQ(Var("texty_focus"), 1);
    KeyUp(13);
    Frames(1);
    // A click elsewhere keeps the text unsent; the field shows it and edits it again.
    gm::Set(Dp(), "keyboard_string", "draft");
    ClickAt(300, 20);
    EXPECT_EQ(Var("texty_focus"), -1);
    EXPECT_EQ(gm::Get(Dp(), "texty_chat_message").Str(), "draft");
    ClickText("> draft");
    EXPECT_EQ(Var("texty_focus"), 1);
    EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), "draft");
    gm::Set(Dp(), "keyboard_string", "");
    ClickAt(300, 20);
    // Twenty lines, room for five: the newest five, the newest right above the input line.
    for (int k = 0; k < 20; ++k)
        Run(res::script::dp_lobby_show, {"line " + std::to_string(k)});
    gm::Set(Dp(), "texty_focus", -1);
    const double header = Shows("\\#").at(0).args[1];
    const double line = header - Var("ui_y");
    const double top = header + line * (Var("players") + 3);  // below the replay row
    gm::Set(Dp(), "game_height", top + 6.5 * line);
    const auto input = Shows("> Click to chat...");
    ASSERT_EQ(input.size(), 1u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(TextCalls("line " + std::to_string(k)).size(), k >= 15 ? 1u : 0u) << k;
    EXPECT_EQ(TextCalls("line 19").at(0).args[1], input[0].args[1] - line);
    // Less than two line heights: nothing of the chat.
    gm::Set(Dp(), "game_height", top + 2 * line - 1);
    EXPECT_TRUE(Shows("> Click to chat...").empty());
}

TEST_F(TextyLobby, SlotsAreFreedAndTakenAtOnceOnTheHost) {
    gm::Set(Dp(), "ui_opt_replay", 0);  // its toggle would be one more "[+]"
    Host();
    EXPECT_EQ(Var("maxlocal"), 1);
    EXPECT_TRUE(Shows("[+]").empty());  // slot 0 is this machine's one slot
    ClickText("[x]");
    EXPECT_EQ(At("p_active", 0), 0);
    EXPECT_EQ(TextCalls("[+]").size(), 1u);  // slot 1's row, in the same frame
    ClickText("[+]");                        // slot 0's row
    EXPECT_EQ(At("p_active", 0), 1);
    EXPECT_EQ(At("p_local", 0), 1);
    EXPECT_EQ(At("p_scheme", 0), 0);
    const std::string scheme = "[" + gm::Get(Dp(), "scheme_name", 0).Str() + "]";
    EXPECT_EQ(TextCalls(scheme).size(), 1u);  // its scheme buttons in the click's frame
    // With room for two, the second slot takes the scheme no local slot uses.
    gm::Set(Dp(), "maxlocal", 2);
    const double next = Run(res::script::dp_scheme_next, {0}).Real();
    EXPECT_EQ(next, Var("schemes") > 1 ? 1 : 0);
    ClickText("[+]");
    EXPECT_EQ(At("p_local", 1), 1);
    EXPECT_EQ(At("p_scheme", 1), next);
}

TEST_F(TextyLobby, ARemoteSlotShowsItsLatency) {
    Host();
    gm::Set(Dp(), "texty_autodelay", 0);
    RemoteSlot();
    const std::pair<double, const char*> labels[] = {
        {0, "0ms"},       {4999.6, "5000ms"}, {5000, "5s?"},        {14999, "14s?"},
        {15000, "15s?!"}, {29999, "29s?!"},   {30000, "Timed out?"}};
    for (const auto& [htt, text] : labels) {
        Latency(htt);
        const auto shown = Shows(text);
        ASSERT_EQ(shown.size(), 1u) << htt;
        EXPECT_NEAR(shown[0].alpha, 0.7, 1.0 / 255) << htt;
    }
}

TEST_F(TextyLobby, TheDelayRowShowsMillisecondsAndTheWarning) {
    Host();
    gm::Set(Dp(), "texty_autodelay", 0);
    gm::Set(Dp(), "delay", 3);
    EXPECT_EQ(Shows("100ms").size(), 1u);
    gm::Set(Dp(), "delay", 2);
    EXPECT_EQ(Shows("67ms").size(), 1u);
    gm::Set(Dp(), "delay", 3);
    RemoteSlot();
    Latency(120);
    EXPECT_EQ(Shows(" (not enough!)").size(), 1u);
    Latency(100);
    EXPECT_TRUE(Shows(" (not enough!)").empty());
    // A click on an arrow sets the delay by hand, and for good.
    gm::Set(Dp(), "texty_autodelay", 1);
    ClickText("< ");
    EXPECT_EQ(Var("delay"), 2);
    EXPECT_EQ(Var("texty_autodelay"), 0);
    Latency(4000);
    Frames(2);
    EXPECT_EQ(Var("delay"), 2);
}

TEST_F(TextyLobby, APendingErrorTakesTheDelayRowsPlaceUntilClicked) {
    Host();
    RemoteSlot();
    Latency(200);
    gm::Set(Dp(), "ui_error", "Oops");
    const auto error = Shows("Oops");
    ASSERT_EQ(error.size(), 1u);
    EXPECT_TRUE(TextCalls("Delay limit: ").empty());
    EXPECT_EQ(Var("delay"), 3);  // no automatic delay either
    EXPECT_EQ(At("texty_autodelay_rtts", 1), 0);
    EXPECT_GT(error[0].args[0], TextCalls("[Stop server]").at(0).args[0]);
    ClickText("Oops");
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "");
    EXPECT_EQ(Shows("Delay limit: ").size(), 1u);
    EXPECT_EQ(Var("delay"), 6);  // 200 ms at 30 frames a second
}

TEST_F(TextyLobby, TheAutomaticDelayCoversTheWorstAverageLatency) {
    Host();
    RemoteSlot();
    EXPECT_EQ(Var("delay"), 3);
    EXPECT_EQ(Var("framerate"), 30);
    Latency(40);
    Frames(1);
    EXPECT_EQ(Var("delay"), 2);  // 40 ms is 1.2 frames
    const auto fresh = [&] {     // a frame with the slot local empties its history
        gm::Set(Dp(), "p_local", 1, 1);
        Frames(1);
        EXPECT_EQ(At("texty_autodelay_rtts", 1), 0);
        gm::Set(Dp(), "p_local", 0, 1);
    };
    fresh();
    for (double sample : {100, 100, 6000}) {
        Latency(sample);
        Frames(1);
    }
    EXPECT_EQ(At("texty_autodelay_rtts", 1), 3);
    EXPECT_EQ(Var("delay"), 3);  // the 6000 is left out
    fresh();
    gm::Set(Dp(), "framerate", 50);
    Latency(140);
    Frames(1);
    EXPECT_EQ(Var("delay"), 8);  // 140 / 1000 × 50 is a hair above 7
    fresh();
    Latency(5000);
    Frames(3);
    EXPECT_EQ(Var("delay"), 8);
}

TEST_F(TextyLobby, TheHostRowCountsSlotsAndStartsWhenAllAreTaken) {
    Run(res::script::dp_hostlocal);
    EXPECT_EQ(Var("players"), 2);
    const auto start = Shows("[Start]");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NEAR(start[0].alpha, 0.3, 1.0 / 255);  // slot 1 is empty
    ClickText("[Remove slot]");
    EXPECT_EQ(Var("players"), 1);
    EXPECT_NEAR(TextCalls("[Start]").at(0).alpha, 0.7, 1.0 / 255);  // the same frame
    ClickText("[Start]");
    EXPECT_EQ(Var("ingame"), 1);
}

}  // namespace
}  // namespace game_test
