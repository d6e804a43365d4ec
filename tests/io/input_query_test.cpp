// Asynchronous dialogs: a request id at once, the answer as a Dialog event in the next Async
// stage, one dialog at a time in call order.
#include "engine/io/input_query.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/host/dialogs.h"
#include "engine/io/dialog_box_screen.h"
#include "engine/io/window_input.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/object/object_fixture.h"

namespace {

class InputQuery : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        host::SetHeadless(true);
        host::ClearScriptedAnswers();
        Async_Clear();
        DS_DestroyAll();
        GiveHandler(MakeObject(0), kEventOther, kAsyncEventDialog, 0);
        ObjectLists_Build();
        onRun() = [this](CObjectInstance*, CObjectInstance*) {
            std::map<std::string, std::string> fields;
            DS_GetMap(Async_CurrentMap())->ForEach([&](const SMapEntry& e) {
                fields[e.key.str] = e.value.Kind() == KIND_STRING
                                        ? std::string(e.value.str ? e.value.str : "")
                                        : std::to_string(static_cast<int>(e.value.real));
            });
            seen_.push_back(fields);
        };
        Make(0);
    }
    void TearDown() override {
        host::SetHeadless(true);
        Async_Clear();
        host::ClearScriptedAnswers();
        DS_DestroyAll();
        ObjectLists_Free();
        ObjectTest::TearDown();
    }
    std::vector<std::map<std::string, std::string>> seen_;
};

TEST_F(InputQuery, AnAnswerArrivesInTheNextAsyncStage) {
    host::ScriptAnswer({true, "12.5abc", ""});
    const int32_t id = InputQuery_GetStringAsync("Game", "How many?", "3");
    EXPECT_TRUE(seen_.empty());
    HandleAsync();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0]["id"], std::to_string(id));
    EXPECT_EQ(seen_[0]["result"], "12.5abc");
    EXPECT_EQ(seen_[0]["value"], "12");
    EXPECT_EQ(seen_[0]["status"], "1");
    EXPECT_EQ(InputQuery_QueuedCount(), 0);
    EXPECT_EQ(Async_PendingCount(), 0);
}

TEST_F(InputQuery, DialogsComeUpOneAtATimeInCallOrder) {
    // Without a script the first message is answered when it comes up; the second waits
    // until the first one's event went out.
    const int32_t first = InputQuery_ShowMessageAsync("Game", "one");
    host::ScriptAnswer({false, "", ""});
    const int32_t second = InputQuery_GetStringAsync("Game", "cancel me", "x");
    EXPECT_GT(second, first);
    EXPECT_EQ(InputQuery_QueuedCount(), 2);
    HandleAsync();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0]["id"], std::to_string(first));
    EXPECT_EQ(seen_[0]["status"], "1");
    HandleAsync();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1]["id"], std::to_string(second));
    EXPECT_EQ(seen_[1]["status"], "0");
    EXPECT_EQ(seen_[1]["result"], "");
    EXPECT_EQ(seen_[1]["value"], "0");
}

TEST_F(InputQuery, QuestionsAndLoginsCarryTheirFields) {
    host::ScriptAnswer({true, "", ""});
    InputQuery_ShowQuestionAsync("Game", "Sure?");
    HandleAsync();
    host::ScriptAnswer({true, "", "secret#1"});
    InputQuery_GetLoginAsync("ann", "pw");
    HandleAsync();
    InputQuery_GetLoginAsync("ann", "pw");  // headless: the defaults confirmed
    HandleAsync();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0]["result"], "1");
    EXPECT_EQ(seen_[0]["value"], "1");
    // An empty user name answers status 0 and still gives the password.
    EXPECT_EQ(seen_[1]["status"], "0");
    EXPECT_EQ(seen_[1]["username"], "");
    EXPECT_EQ(seen_[1]["password"], "secret#1");
    EXPECT_EQ(seen_[2]["username"], "ann");
    EXPECT_EQ(seen_[2]["password"], "pw");
    EXPECT_EQ(seen_[2]["status"], "4");
}

// A desktop without a way to show the system's box (here: no display to ask) gets the
// message, and a question, in the game window: the box is up while the caller waits, and
// Enter answers it.
TEST_F(InputQuery, BoxesTheSystemCannotShowAreAskedInTheWindow) {
    host::SetHeadless(false);
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    static std::vector<SDialogBoxContent> g_up;
    g_up.clear();
    const host::SModalHooks previous = host::SetModalHooks(
        [] {
            // The system's attempt comes first, with no box of ours up.
            if (!DialogBox_Top()) return;
            g_up.push_back(DialogBox_Top()->Content());
            IO_OnKeyDown(0x0D, false);
            IO_OnKeyUp(0x0D);
        },
        nullptr);
    InputQuery_ShowMessage("Game", "Connection lost.");
    const bool yes = InputQuery_ShowQuestion("Game", "End of stream. Continue?");
    host::SetModalHooks(previous.before, previous.after);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    ASSERT_EQ(g_up.size(), 2u);
    EXPECT_EQ(g_up[0].kind, EDialogBoxKind::kMessage);
    EXPECT_EQ(g_up[0].caption, "Game");
    EXPECT_EQ(g_up[0].text, "Connection lost.");
    EXPECT_EQ(g_up[1].kind, EDialogBoxKind::kQuestion);
    EXPECT_TRUE(yes) << "Enter is Yes";
    EXPECT_EQ(DialogBox_Top(), nullptr);
}

// On a display each request is a modeless box in the window: the game steps on while it is up,
// and what the player types there comes back in the Dialog event.
TEST_F(InputQuery, BoxesInTheWindowAnswerThroughTheDialogEvent) {
    host::SetHeadless(false);
    constexpr int kTab = 0x09, kEnter = 0x0D, kEscape = 0x1B;
    const auto type = [](const char* text) {
        for (const char* c = text; *c; ++c)
            IO_OnChar(static_cast<uint16_t>(*c));
    };
    // Pressed and let go, as a keyboard does: a key a box took and never let go would stay
    // held for every later suite of the process.
    const auto press = [](int key) {
        IO_OnKeyDown(key, false);
        IO_OnKeyUp(key);
    };

    const int32_t input = InputQuery_GetStringAsync("Game", "Name?", "3");
    ASSERT_NE(DialogBox_Top(), nullptr);
    EXPECT_EQ(DialogBox_Top()->Content().kind, EDialogBoxKind::kInput);
    EXPECT_EQ(DialogBox_Top()->Content().text, "Name?");
    EXPECT_EQ(DialogBox_Top()->Shown(0), u"3");
    HandleAsync();
    EXPECT_TRUE(seen_.empty()) << "nothing is answered while the box is up";
    type("hi");
    press(kEnter);
    EXPECT_EQ(DialogBox_Top(), nullptr);
    HandleAsync();

    const int32_t login = InputQuery_GetLoginAsync("ann", "pw");
    ASSERT_NE(DialogBox_Top(), nullptr);
    EXPECT_EQ(DialogBox_Top()->Content().caption, "Login");
    EXPECT_EQ(DialogBox_Top()->Shown(0), u"ann");
    EXPECT_EQ(DialogBox_Top()->Shown(1), u"**") << "the password is masked";
    press(kTab);
    type("xyz");
    press(kEnter);
    HandleAsync();

    InputQuery_GetStringAsync("Game", "Cancel me", "x");
    type("typed");
    press(kEscape);
    HandleAsync();

    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0]["id"], std::to_string(input));
    EXPECT_EQ(seen_[0]["result"], "hi");
    EXPECT_EQ(seen_[0]["value"], "0");
    EXPECT_EQ(seen_[0]["status"], "1");
    EXPECT_EQ(seen_[1]["id"], std::to_string(login));
    EXPECT_EQ(seen_[1]["username"], "ann");
    EXPECT_EQ(seen_[1]["password"], "xyz");
    EXPECT_EQ(seen_[1]["status"], "4");
    EXPECT_EQ(seen_[2]["status"], "0");
    EXPECT_EQ(seen_[2]["result"], "");
    EXPECT_EQ(seen_[2]["value"], "0");

    // Two messages: the second box comes up once the first one's event went out.
    const int32_t first = InputQuery_ShowMessageAsync("Game", "one");
    const int32_t second = InputQuery_ShowMessageAsync("Game", "two");
    ASSERT_NE(DialogBox_Top(), nullptr);
    EXPECT_EQ(DialogBox_Top()->Content().text, "one");
    press(kEnter);
    EXPECT_EQ(DialogBox_Top(), nullptr);
    HandleAsync();
    ASSERT_NE(DialogBox_Top(), nullptr);
    EXPECT_EQ(DialogBox_Top()->Content().text, "two");
    press(kEscape);
    HandleAsync();
    ASSERT_EQ(seen_.size(), 5u);
    EXPECT_EQ(seen_[3]["id"], std::to_string(first));
    EXPECT_EQ(seen_[4]["id"], std::to_string(second));
    EXPECT_EQ(seen_[4]["status"], "1");

    // A request dropped with its box up takes the box down.
    InputQuery_ShowQuestionAsync("Game", "Sure?");
    ASSERT_NE(DialogBox_Top(), nullptr);
    Async_Clear();
    EXPECT_EQ(DialogBox_Top(), nullptr);
}

}  // namespace
