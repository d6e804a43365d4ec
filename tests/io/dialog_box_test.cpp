// The in-window boxes headless: editing and answering by keys, the layout's growth for a long
// text, input taken from the game while a box is up, and the modal box run through the event
// pump.
#include "engine/io/dialog_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/dialogs.h"
#include "engine/host/window.h"
#include "engine/io/dialog_box_screen.h"
#include "engine/io/input_query.h"
#include "tests/io/io_fixture.h"

namespace {

// Windows virtual-key codes, the numbering that KeyDown and the IO_ handlers are given here.
constexpr int kBack = 0x08, kTab = 0x09, kEnter = 0x0D, kEscape = 0x1B, kHome = 0x24;
constexpr int kLeft = 0x25, kRight = 0x27, kDelete = 0x2E, kShift = 0x10, kKeyA = 0x41;

// A step of the player: a key (by code) or typed text.
struct SPress {
    // Used only when text is null; T puts 0 here.
    int key;
    const char* text;
};
SPress K(int key) {
    return {key, nullptr};
}
SPress T(const char* text) {
    return {0, text};
}

// Feeds the steps to the box in order. Text goes in as single UTF-16 units through Character,
// while keys go through KeyDown alone, with no release.
void Play(CDialogBox& box, const std::vector<SPress>& presses) {
    for (const SPress& p : presses) {
        if (p.text) {
            for (char16_t unit : DialogBox_ToUtf16(p.text))
                box.Character(unit);
        } else {
            box.KeyDown(p.key);
        }
    }
}

TEST(DialogBox, KeysEditTheFieldsAndAnswer) {
    // text and password are the expected answer. They are empty for a box that was cancelled or is
    // still open, whatever was typed into it.
    struct SCase {
        const char* name;
        EDialogBoxKind kind;
        const char* first;
        const char* second;
        std::vector<SPress> presses;
        bool closed, confirmed;
        const char* text;
        const char* password;
    };
    const EDialogBoxKind input = EDialogBoxKind::kInput, login = EDialogBoxKind::kLogin;
    // The first field opens with its text selected, so typing or Backspace replaces all of it,
    // while an arrow key drops the selection first. The home case in steps: Home and Delete leave
    // "bc", Right passes the b, and "-" makes "b-c" with the caret after the dash. Two Lefts bring
    // the caret to the start, where Backspace removes nothing.
    const SCase cases[] = {
        {"typing replaces the selected default",
         input,
         "abc",
         "",
         {T("hello"), K(kEnter)},
         true,
         true,
         "hello",
         ""},
        {"right keeps the default and appends",
         input,
         "abc",
         "",
         {K(kRight), T("d"), K(kEnter)},
         true,
         true,
         "abcd",
         ""},
        {"backspace clears the selection",
         input,
         "abc",
         "",
         {K(kBack), T("x"), K(kEnter)},
         true,
         true,
         "x",
         ""},
        {"home, delete and left edit inside",
         input,
         "abc",
         "",
         {K(kHome), K(kDelete), K(kRight), T("-"), K(kLeft), K(kLeft), K(kBack), K(kEnter)},
         true,
         true,
         "b-c",
         ""},
        {"escape cancels with no text",
         input,
         "abc",
         "",
         {T("typed"), K(kEscape)},
         true,
         false,
         "",
         ""},
        {"control characters and other keys type nothing",
         input,
         "",
         "",
         {T("a\tb\r"), K(kShift), K(kEnter)},
         true,
         true,
         "ab",
         ""},
        {"text beyond UTF-8's first byte",
         input,
         "",
         "",
         {T("\xc3\xa9\xe2\x82\xac"), K(kEnter)},
         true,
         true,
         "\xc3\xa9\xe2\x82\xac",
         ""},
        {"no key closes it but Enter or Escape",
         input,
         "a",
         "",
         {T("bc"), K(kTab)},
         false,
         false,
         "",
         ""},
        {"tab moves to the password, selecting it",
         login,
         "ann",
         "pw",
         {K(kTab), T("secret"), K(kEnter)},
         true,
         true,
         "ann",
         "secret"},
        {"a login's first field is its user name",
         login,
         "ann",
         "pw",
         {K(kRight), T("e"), K(kEnter)},
         true,
         true,
         "anne",
         "pw"},
        {"a cancelled login gives no texts", login, "ann", "pw", {K(kEscape)}, true, false, "", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogBox box({c.kind, "Game", "Prompt", c.first, c.second});
        Play(box, c.presses);
        EXPECT_EQ(box.Closed(), c.closed);
        // Asked for even when the box is still open, which reads as not confirmed.
        const host::SDialogAnswer answer = box.Answer();
        EXPECT_EQ(answer.confirmed, c.confirmed);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.password, c.password);
    }

    // Questions answer Yes by Enter and No by Escape; a message's only answer is OK.
    for (auto [kind, key, confirmed] : {std::tuple{EDialogBoxKind::kQuestion, kEnter, true},
                                        {EDialogBoxKind::kQuestion, kEscape, false},
                                        {EDialogBoxKind::kMessage, kEscape, true}}) {
        CDialogBox box({kind, "Game", "Sure?", "", ""});
        // These kinds have no field to type in, so the character is dropped and the answer's text
        // stays empty.
        box.Character('x');
        box.KeyDown(key);
        EXPECT_TRUE(box.Closed());
        EXPECT_EQ(box.Answer().confirmed, confirmed);
        EXPECT_EQ(box.Answer().text, "");
    }
}

TEST(DialogBox, ThePasswordIsMaskedAndTypingStopsAtTheEditLimit) {
    CDialogBox login({EDialogBoxKind::kLogin, "", "", "ann", "pw"});
    // Stands for a click in the field: the caret goes to the end and nothing is selected, so the
    // next character is added to "pw" instead of replacing it.
    login.FocusEdit(1);
    login.Character(u'\u00e9');
    EXPECT_EQ(login.Shown(0), u"ann");
    // One mark per character: é takes two bytes in UTF-8 but shows as a single star.
    EXPECT_EQ(login.Shown(1), u"***");
    EXPECT_EQ(login.Focus(), 1);
    EXPECT_FALSE(login.AllSelected(1)) << "a click puts the caret at the end";

    CDialogBox input({EDialogBoxKind::kInput, "", "", std::string(5000, 'd'), ""});
    EXPECT_EQ(input.Shown(0).size(), 4096u) << "a default is cut to the field";
    // Drops the selection. Without this the x would replace the whole text and the limit would not
    // be tested.
    input.KeyDown(kRight);
    input.Character('x');
    input.KeyDown(kEnter);
    // The field was already full, so the x was refused and the 4096 letters are unchanged.
    EXPECT_EQ(input.Answer().text, std::string(4096, 'd'));
}

TEST(DialogBox, ALongTextGrowsTheBoxAndTheControlsStayBelowIt) {
    for (EDialogBoxKind kind :
         {EDialogBoxKind::kInput, EDialogBoxKind::kQuestion, EDialogBoxKind::kMessage}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SDialogBoxMetrics metrics;
        // Stands in for measuring the text: whatever width it is given, it reports a fixed number
        // of rows. The same metrics serve both layouts, so the row count is all that differs.
        metrics.textRows = [](int) { return 1; };
        const SDialogBoxLayout shortText = DialogBox_Layout(kind, metrics);
        metrics.textRows = [](int) { return 12; };
        const SDialogBoxLayout longText = DialogBox_Layout(kind, metrics);
        EXPECT_EQ(longText.text.height, 12 * metrics.lineHeight);
        const int extra = longText.text.height - shortText.text.height;
        EXPECT_GT(extra, 0);
        // Everything added to the text must go into the frame: 12 rows against 1 make it 11 line
        // heights taller.
        EXPECT_EQ(longText.frame.height, shortText.frame.height + extra);
        for (const SBoxRect& r : longText.buttons)
            EXPECT_GE(r.y, longText.text.y + longText.text.height);
        for (const SBoxRect& r : longText.edits)
            EXPECT_GE(r.y, longText.text.y + longText.text.height);
        // Centred in the window, inside the frame, under the title.
        EXPECT_NEAR(shortText.frame.x * 2 + shortText.frame.width, metrics.clientWidth, 1);
        for (const SBoxRect& r : longText.buttons) {
            EXPECT_GE(r.y, longText.title.y + longText.title.height);
            EXPECT_LE(r.y + r.height, longText.frame.y + longText.frame.height);
        }
    }
    // 319 units at 1.5 pixels do not fit 300 pixels: the box is narrowed into the window.
    SDialogBoxMetrics narrow;
    narrow.clientWidth = 300;
    const SDialogBoxLayout fitted = DialogBox_Layout(EDialogBoxKind::kInput, narrow);
    EXPECT_LE(fitted.frame.x + fitted.frame.width, 300);
    EXPECT_GE(fitted.frame.x, 0);
    // The login's two fields and labels, and no text to fit.
    const SDialogBoxLayout login = DialogBox_Layout(EDialogBoxKind::kLogin, SDialogBoxMetrics{});
    EXPECT_EQ(login.edits.size(), 2u);
    EXPECT_EQ(login.labels.size(), 2u);
    EXPECT_EQ(login.text.width, 0);
    // In whole units, the second field starts no higher than the first one's bottom edge.
    EXPECT_GT(login.edits[1].y, login.edits[0].y + login.edits[0].height - 1);
}

// Boxes through the engine's input state: what the window sends goes to the box first.
class DialogBoxInput : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        // Boxes are to open for real here, so headless is off until TearDown. Scripted answers
        // left from before are dropped, as one would be taken in place of the box.
        host::SetHeadless(false);
        host::ClearScriptedAnswers();
    }
    void TearDown() override {
        // The answer callback captures the fixture, so the box is closed while the fixture still
        // exists.
        DialogBox_CloseModeless();
        host::SetHeadless(true);
        IOTest::TearDown();
    }
    void Open(EDialogBoxKind kind, const char* first = "") {
        DialogBox_OpenModeless({kind, "Game", "Name?", first, ""},
                               [this](const host::SDialogAnswer& a) { answers_.push_back(a); });
    }
    // Filled by the callback in the order the boxes are answered, so its size also shows that an
    // answer came only once.
    std::vector<host::SDialogAnswer> answers_;
};

TEST_F(DialogBoxInput, KeysTypedIntoAModelessBoxNeverReachTheGame) {
    IO_OnKeyDown(kShift, false);  // held before the box came up
    // Takes the Shift press into a step before the box opens, so that the game already counts the
    // key as held.
    Step();
    Open(EDialogBoxKind::kInput);
    IO_OnKeyDown(kKeyA, false);
    IO_OnChar('a');
    IO_OnKeyUp(kKeyA);
    // This press belonged to the game, so its release must reach the game too, or Shift would stay
    // held there.
    IO_OnKeyUp(kShift);
    Type("bc");
    Step();
    const SIOStepState& s = IO_State().step;
    EXPECT_EQ(s.keyHeld[kKeyA], 0);
    EXPECT_EQ(s.keyPressed[kKeyA], 0);
    EXPECT_EQ(s.keyReleased[kKeyA], 0) << "the release of a key the box took is the box's";
    EXPECT_EQ(s.keyReleased[kShift], 1) << "a key held from before is released to the game";
    EXPECT_EQ(s.typed[0], 0) << "keyboard_string stays empty";
    ASSERT_NE(DialogBox_Top(), nullptr);
    EXPECT_EQ(DialogBox_Top()->Shown(0), u"abc");

    IO_OnKeyDown(kEnter, false);
    // The answer comes from within the key-down call, with no Step needed.
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(answers_[0].confirmed);
    EXPECT_EQ(answers_[0].text, "abc");
    EXPECT_EQ(DialogBox_Top(), nullptr);
    // The box is already gone at this point. Its claim on the key has to outlast it, or the game
    // would see a release without a press.
    IO_OnKeyUp(kEnter);
    Step();
    EXPECT_EQ(IO_State().step.keyReleased[kEnter], 0) << "Enter's release stays with the box";

    // With the box gone the game has its keys again.
    IO_OnKeyDown(kKeyA, false);
    Type("z");
    Step();
    EXPECT_EQ(IO_State().step.keyPressed[kKeyA], 1);
    EXPECT_EQ(IO_State().step.typed[0], u'z');
}

TEST_F(DialogBoxInput, ClicksOnAModelessBoxPressItsButtonsAndOthersReachTheGame) {
    Open(EDialogBoxKind::kLogin, "ann");
    const SDialogBoxLayout layout = DialogBox_CurrentLayout(*DialogBox_Top());
    // A click beside the box is the game's.
    IO_OnMouseDown(1, layout.frame.x - 2, layout.frame.y);
    IO_OnMouseUp(1, layout.frame.x - 2, layout.frame.y);
    Step();
    // Mouse button 1 is index 0 of the step's arrays.
    EXPECT_EQ(IO_State().step.buttonReleased[0], 1);
    // A click in the password field focuses it; a press on OK released beside it does nothing.
    const SBoxRect& password = layout.edits[1];
    IO_OnMouseDown(1, password.x + 2, password.y + 2);
    IO_OnMouseUp(1, password.x + 2, password.y + 2);
    EXPECT_EQ(DialogBox_Top()->Focus(), 1);
    Type("pw");
    const SBoxRect& ok = layout.buttons[0];
    IO_OnMouseDown(1, ok.x + 1, ok.y + 1);
    // A button acts on the release, and only if both press and release are over it. This one ends
    // 5 to the left of OK, so no answer is given.
    IO_OnMouseUp(1, ok.x - 5, ok.y + 1);
    EXPECT_TRUE(answers_.empty());
    IO_OnMouseDown(1, ok.x + 1, ok.y + 1);
    IO_OnMouseUp(1, ok.x + 2, ok.y + 2);
    ASSERT_EQ(answers_.size(), 1u);
    // The focus had moved to the password before "pw" was typed, so the user name is still the
    // given one.
    EXPECT_EQ(answers_[0].text, "ann");
    EXPECT_EQ(answers_[0].password, "pw");
    Step();
    // This step covers the clicks since the one beside the box. They all went to the box, so the
    // game sees no press and no release.
    EXPECT_EQ(IO_State().step.buttonPressed[0], 0);
    EXPECT_EQ(IO_State().step.buttonReleased[0], 0);
}

// The modal box reads the window's events from the pump until it is answered.
TEST_F(DialogBoxInput, TheModalBoxAnswersFromThePumpedEvents) {
    IO_InstallWindowHandlers();
    // The window's first showing pumps events of its own: it is done before any is posted.
    Window_ShowFirstTime();
    // The pump now hands its events to the window's own handler, as these tests need the whole way
    // from pump to box. The handler replaced is put back at the end.
    const host::EventHandler previous = host::SetEventHandler(Window_HandleHostEvent);
    // Queues a press and its release. The release is a copy of the press with only its kind
    // changed.
    const auto key = [](int code) {
        host::Event down;
        down.kind = host::EventKind::kKeyDown;
        down.key = down.sideKey = code;
        host::PostEvent(down);
        host::Event up = down;
        up.kind = host::EventKind::kKeyUp;
        host::PostEvent(up);
    };
    const auto text = [](const char* typed) {
        host::Event e;
        e.kind = host::EventKind::kText;
        e.text = typed;
        host::PostEvent(e);
    };
    std::string answer = "unchanged";
    // The events are queued before the query, because InputQuery_GetString returns only once the
    // box is answered and nothing could be posted from here in the meantime.
    text("hello");
    key(kEnter);
    EXPECT_TRUE(InputQuery_GetString("Game", "Name?", "abc", &answer));
    EXPECT_EQ(answer, "hello");

    answer = "unchanged";
    text("typed");
    key(kEscape);
    EXPECT_FALSE(InputQuery_GetString("Game", "Name?", "abc", &answer));
    // Cancelling leaves the caller's string alone, which the "unchanged" put in beforehand makes
    // visible.
    EXPECT_EQ(answer, "unchanged");

    // A quit while the box is up is Cancel, and the main loop still sees the quit.
    text("half");
    host::PostQuit();
    EXPECT_FALSE(InputQuery_GetString("Game", "Name?", "abc", &answer));
    // The quit was not used up by the box: this pump still returns false.
    EXPECT_FALSE(host::PumpEvents());
    EXPECT_EQ(DialogBox_Top(), nullptr);

    // A scripted answer still goes first.
    host::ScriptAnswer({true, "scripted", ""});
    EXPECT_TRUE(InputQuery_GetString("Game", "Name?", "abc", &answer));
    EXPECT_EQ(answer, "scripted");
    Step();
    // Nothing typed into the three boxes, nor the release of Enter, has leaked into the game's
    // step.
    EXPECT_EQ(IO_State().step.typed[0], 0);
    EXPECT_EQ(IO_State().step.keyReleased[kEnter], 0);
    host::SetEventHandler(previous);
    // Undoes the first showing above, so that later tests find the window as not yet shown.
    Window_MarkNotShown();
}

}  // namespace
