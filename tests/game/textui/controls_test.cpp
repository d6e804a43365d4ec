// The controls page as the player uses it: the scheme list's removal, clone and typed names,
// the bar's labels as the game area narrows, saving, restoring and dismissing, and the
// binding list and editor.
#include <algorithm>

#include "game/netplay/netplay.h"
#include "tests/game/textui/pages_fixture.h"

namespace game_test {
namespace {

constexpr double kAlphaStep = 1.0 / 255;
constexpr const char* kLongSet = "[Save & Close][Dismiss changes][Restore defaults]";
constexpr const char* kMiddleSet = "[Save & Close][Dismiss changes][Reset]";

class TextyControls : public TextyPagesTest {
protected:
    void Start(const std::function<void()>& before = {}) {
        StartControlsPage(before);
        Watch({"draw_text"});
        OpenPage();
    }
    std::string Text(const char* name, int index) { return gm::Get(Dp(), name, index).Str(); }
    std::string Name(int k) { return Text("scheme_name", k); }
    std::string Binding(int scheme, int i) { return Text("button", scheme * ARRAY_ROW_STRIDE + i); }
    // Schemes named as given, each a copy of scheme 0 but for its name.
    void Schemes(const std::vector<std::string>& names) {
        for (size_t k = 0; k < names.size(); ++k) {
            Run(res::script::dp_scheme_copy, {double(k), 0});
            gm::Set(Dp(), "scheme_name", names[k], int(k));
        }
        gm::Set(Dp(), "schemes", double(names.size()));
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int k = 0; k < Var("schemes"); ++k)
            names.push_back(Name(k));
        return names;
    }
    double Measure(const char* text) {
        Call("draw_set_font", {Var("ui_font")});
        return CallReal("string_width", {}, text);
    }
    // The row pitch under the one-line top row.
    double RowStep() {
        Call("draw_set_font", {Var("ui_font")});
        return CallReal("string_height", {}, "[Back]") + Var("ui_vpad");
    }
    // The bar's second or third button, under whichever label the game area gives it.
    void ClickBarButton(int which) {
        const char* labels[][2] = {{"[Dismiss changes]", "[Dismiss]"},
                                   {"[Restore defaults]", "[Reset]"}};
        const std::vector<std::string> texts = Texts();
        const char* label = labels[which - 1][Has(texts, labels[which - 1][0]) ? 0 : 1];
        ClickText(label);
    }
    // The top row moves so that exactly n binding rows fit above the bottom of the game area
    // (the game area's size also scales the pointer, so it stays as it is).
    void RowsFit(double n) {
        Call("draw_set_font", {Var("ui_font")});
        const double height = CallReal("string_height", {}, "[Back]");
        gm::Set(Dp(), "ui_y", Var("game_height") - (height + Var("ui_vpad")) - n * RowStep());
    }
    bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(TextyControls, RemovalAndCloneKeepPlayersOnTheirSchemes) {
    Start();
    Schemes({"A", "B", "C", "D"});
    gm::Set(Dp(), "players", 2);
    gm::Set(Dp(), "p_scheme", 3, 0);
    gm::Set(Dp(), "p_scheme", 0, 1);
    ClickText("[Remove]", 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(At("p_scheme", 0), 2);  // followed its scheme down
    EXPECT_EQ(At("p_scheme", 1), 0);

    gm::Set(Dp(), "button", "q", 1 * ARRAY_ROW_STRIDE + 5);
    ClickText("[Clone]", 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D", "C"}));
    for (int i = 0; i < Var("buttons"); ++i)
        EXPECT_EQ(Binding(3, i), Binding(1, i)) << i;
    EXPECT_EQ(Binding(3, 5), "q");
    EXPECT_EQ(At("p_scheme", 0), 2);
    EXPECT_EQ(At("p_scheme", 1), 0);

    // A name being typed is stored before another row's removal, and moves with its scheme.
    gm::Set(Dp(), "p_scheme", 1, 0);
    for (const char* flag : {"p_active", "p_local"}) {
        gm::Set(Dp(), flag, 1, 0);
        gm::Set(Dp(), flag, 0, 1);
    }
    ClickText("[D]");
    ASSERT_EQ(Var("texty_focus"), 2);
    gm::Set(Dp(), "keyboard_string", "Typed");
    ClickText("[Remove]", 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "Typed", "C"}));
    EXPECT_EQ(Var("texty_focus"), -1);
    EXPECT_EQ(At("p_scheme", 0), 0);
    // Its scheme went: the slot gets the lowest scheme no active local player uses.
    EXPECT_EQ(At("p_scheme", 1), 1);

    Schemes({"Only"});
    EXPECT_FALSE(Has(Texts(), "[Remove]"));  // the last scheme cannot go
}

TEST_F(TextyControls, BarLabelsShortenByAStrictFit) {
    Start();
    const double margins = 2 * Var("ui_hpad") + Var("ui_x");
    struct SCase {
        double width;
        const char* dismiss;
        const char* restore;
    } cases[] = {{Measure(kLongSet) + margins, "[Dismiss changes]", "[Restore defaults]"},
                 {Measure(kLongSet) + margins - 1, "[Dismiss changes]", "[Reset]"},
                 {Measure(kMiddleSet) + margins, "[Dismiss changes]", "[Reset]"},
                 {Measure(kMiddleSet) + margins - 1, "[Dismiss]", "[Reset]"},
                 {40, "[Dismiss]", "[Reset]"}};
    for (const SCase& c : cases) {
        gm::Set(Dp(), "game_width", c.width);
        const std::vector<std::string> texts = Texts();
        EXPECT_TRUE(Has(texts, "[Save & Close]")) << c.width;
        EXPECT_TRUE(Has(texts, c.dismiss)) << c.width;
        EXPECT_TRUE(Has(texts, c.restore)) << c.width;
    }
    // The narrowest row is still drawn whole, past the game area.
    const auto reset = TextCalls("[Reset]");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_GT(reset[0].args[0], 40);

    gm::Set(Dp(), "texty_scheme", 0);
    const std::vector<std::string> texts = Texts();
    EXPECT_FALSE(Has(texts, "[Save & Close]"));
    const auto back = TextCalls("[Back]");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].args[0], Var("ui_x"));
    EXPECT_EQ(back[0].args[1], Var("ui_y"));
}

TEST_F(TextyControls, SaveWritesTheTypedNameAndDismissReadsTheFileBack) {
    Start();
    Schemes({"Keys", "Pads"});
    ClickText("[Pads]");
    gm::Set(Dp(), "keyboard_string", "Mine");
    ClickText("[Save & Close]");
    EXPECT_EQ(Var("texty_override"), -1);  // closed in the click's own frame
    EXPECT_EQ(CallReal("window_get_cursor"), -2);
    EXPECT_EQ(Var("texty_focus"), -1);
    EXPECT_NE(ReadSaved("controls.ini").find("Mine"), std::string::npos);

    OpenPage();
    EXPECT_TRUE(Has(Texts(), "[Mine]"));
    gm::Set(Dp(), "players", 2);
    gm::Set(Dp(), "p_scheme", 1, 1);
    gm::Set(Dp(), "button", "q", 1 * ARRAY_ROW_STRIDE + 5);
    ClickBarButton(2);
    EXPECT_EQ(Var("schemes"), 1);
    // The player keeps the scheme past the new count, and its bindings stay stored for it.
    EXPECT_EQ(At("p_scheme", 1), 1);
    EXPECT_EQ(Binding(1, 5), "q");
    EXPECT_EQ(Var("texty_override"), -2);
    ClickBarButton(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Keys", "Mine"}));
    EXPECT_EQ(Var("texty_override"), -1);
}

TEST_F(TextyControls, DismissWithoutAFileLoadsTheDefaultsAndMakesNone) {
    Start();
    Schemes({"Keys", "Pads"});
    gm::Set(Dp(), "players", 2);
    gm::Set(Dp(), "p_scheme", 1, 1);
    gm::Set(Dp(), "button", "q", 5);
    ClickBarButton(1);
    EXPECT_EQ(Var("schemes"), 1);
    EXPECT_EQ(Binding(0, 5), "z");
    EXPECT_EQ(At("p_scheme", 1), 1);  // the reload leaves every player's choice alone
    EXPECT_EQ(Var("texty_override"), -1);
    EXPECT_FALSE(Saved("controls.ini"));
}

// Where the picture was last drawn; a click inside its first 40 x 16 pixels picks "x".
double g_pictureX = 0, g_pictureY = 0;

VMValue* KeyboardStandIn(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                         VMValue** args) {
    if (np::F(self, "texty_layout_init")) return gm::Return(result, 1);
    if (Real_CompiledEq(gm::ArgReal(argc, args, 2), -1)) {
        gm::Set(self, "texty_layout_name", "Keyboard");
        return gm::Return(result, 0);
    }
    g_pictureX = gm::ArgReal(argc, args, 0);
    g_pictureY = gm::ArgReal(argc, args, 1);
    const double mx = np::R(self, "ui_mouse_x") - g_pictureX;
    const double my = np::R(self, "ui_mouse_y") - g_pictureY;
    if (np::R(self, "ui_clicked") > 0 && mx >= 0 && mx < 40 && my >= 0 && my < 16)
        gm::Set(self, "texty_layout_result", "x");
    return gm::Return(result, 1);
}

TEST_F(TextyControls, PickedInputsReplaceOrJoinTheBinding) {
    Start([this] { ReplaceScript("dp_texty_layout_keyboard", KeyboardStandIn); });
    ASSERT_EQ(Binding(0, 5), "z");
    gm::Set(Dp(), "texty_scheme", 0);
    gm::Set(Dp(), "texty_scheme_group", 0);
    gm::Set(Dp(), "texty_scheme_item", 5);
    Frames(1);
    struct SCase {
        int key;  // held during the click, 0 for none
        const char* binding;
    } cases[] = {{17, "z + x"}, {16, "z - x"}, {0, "x"}};
    for (const SCase& c : cases) {
        gm::Set(Dp(), "button", "z", 5);
        if (c.key) KeyDown(c.key);
        ClickAt(g_pictureX + 4, g_pictureY + 4);
        if (c.key) KeyUp(c.key);
        EXPECT_EQ(Binding(0, 5), c.binding) << c.key;
    }
    // An empty typed text commits nothing.
    gm::Set(Dp(), "button", "z", 5);
    ClickText("Jump: z [0]");
    ASSERT_EQ(Var("texty_focus"), 0);
    gm::Set(Dp(), "keyboard_string", "");
    Enter();
    EXPECT_EQ(Var("texty_focus"), -1);
    EXPECT_EQ(Binding(0, 5), "z");
    // A typed one replaces the binding.
    ClickText("Jump: z [0]");
    gm::Set(Dp(), "keyboard_string", "c");
    Enter();
    EXPECT_EQ(Binding(0, 5), "c");
}

// The real keyboard picture in the binding editor: a click on a tab caption shows its key area
// in the same frame and its highlight from the next; "Custom" lists the keys held now, one row
// step apart in key-code order, and a click on one binds it.
TEST_F(TextyControls, TheKeyboardTabsSwitchAndCustomListsTheHeldKeys) {
    Start();
    ClickText("[Edit]");
    ClickText("Jump: z [0]");
    ASSERT_EQ(Var("texty_scheme_item"), 5);
    const double rest = 0.3 + 0.4 * 0.25;  // a caption not selected, the pointer elsewhere
    PointAt(Var("game_width") - 2, Var("game_height") - 2);
    Texts();
    EXPECT_NEAR(TextCalls("Main")[0].alpha, 0.7, kAlphaStep);
    EXPECT_NEAR(TextCalls("Custom")[0].alpha, rest, kAlphaStep);
    EXPECT_FALSE(Has(Texts(), "Currently pressed keys:"));

    KeyDown(65);
    KeyDown(16);
    ClickText("Custom");
    EXPECT_EQ(Var("texty_layout_keyboard_tab"), 2);
    // The click's frame: the key area already follows, the highlight not yet.
    EXPECT_EQ(TextCalls("Currently pressed keys:").size(), 1u);
    EXPECT_NEAR(TextCalls("Main")[0].alpha, 0.7, kAlphaStep);
    PointAt(Var("game_width") - 2, Var("game_height") - 2);
    Texts();
    EXPECT_NEAR(TextCalls("Custom")[0].alpha, 0.7, kAlphaStep);
    EXPECT_NEAR(TextCalls("Main")[0].alpha, rest, kAlphaStep);
    const auto label = TextCalls("Currently pressed keys:");
    const auto shift = TextCalls("Shift"), a = TextCalls("A");
    ASSERT_EQ(label.size(), 1u);
    ASSERT_EQ(shift.size(), 1u);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(label[0].alpha, 0.5, kAlphaStep);
    EXPECT_GT(shift[0].args[1], label[0].args[1]);
    // The game's key height of 14 and a gap of a quarter of the font's line.
    Call("draw_set_font", {Var("ui_font")});
    const double gap = CallReal("round", {CallReal("string_height", {}, "Q") * 0.25});
    EXPECT_EQ(a[0].args[1] - shift[0].args[1], 14 + gap);
    EXPECT_EQ(shift[0].args[0], a[0].args[0]);

    KeyUp(16);
    ClickText("A");
    KeyUp(65);
    EXPECT_EQ(Binding(0, 5), "A");
    // Back to "Main": its block replaces the list in the click's own frame.
    ClickText("Main");
    EXPECT_TRUE(TextCalls("Currently pressed keys:").empty());
    EXPECT_EQ(Var("texty_layout_keyboard_tab"), 0);
}

TEST_F(TextyControls, BindingListPagesFollowTheRowsThatFit) {
    Start();
    gm::Set(Dp(), "texty_scheme", 0);
    ASSERT_EQ(Var("buttons") + Var("axes") + Var("posc"), 15);
    PointAt(Var("game_width") - 2, 2);  // over no widget

    RowsFit(15);
    std::vector<std::string> texts = Texts();
    EXPECT_TRUE(Has(texts, "Page 1/1"));
    for (const char* arrow : {"<", ">"}) {
        const auto calls = TextCalls(arrow);
        ASSERT_EQ(calls.size(), 1u) << arrow;
        EXPECT_NEAR(calls[0].alpha, 0.3, kAlphaStep) << arrow;  // disabled
    }
    EXPECT_TRUE(Has(texts, "Controls: F10 [0]"));

    RowsFit(16);
    texts = Texts();
    EXPECT_FALSE(Has(texts, "Page 1/1"));
    EXPECT_FALSE(Has(texts, "<"));
    EXPECT_TRUE(Has(texts, "Pause: escape [0]"));

    // Five rows: three pages; "<" shows the new page in its own frame.
    RowsFit(5);
    gm::Set(Dp(), "texty_scheme_page", 1);
    EXPECT_TRUE(Has(Texts(), "Jump: z [0]"));
    ClickText("<");
    EXPECT_EQ(Var("texty_scheme_page"), 0);
    EXPECT_EQ(TextCalls("Page 1/3").size(), 1u);
    EXPECT_EQ(TextCalls("Pause: escape [0]").size(), 1u);
    EXPECT_TRUE(TextCalls("Jump: z [0]").empty());

    // No row fits: no page bar and no rows, and nothing divides by zero.
    RowsFit(0);
    texts = Texts();
    EXPECT_FALSE(Has(texts, "<"));
    EXPECT_FALSE(Has(texts, "Pause: escape [0]"));
    EXPECT_TRUE(Has(texts, "[Back]"));
}

}  // namespace
}  // namespace game_test
