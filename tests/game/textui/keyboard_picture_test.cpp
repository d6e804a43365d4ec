// The keyboard picture: the main block's rows, widths and right edge, the extra keys' places,
// and a click on a real key element that hands its binding on.
#include <algorithm>
#include <map>

#include "game/netplay/netplay.h"
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

// The recorded key as the element was given it.
struct SKeyBox {
    double x, y, w, h;
    std::string label, binding;
};

// The first two tests record the keys' boxes through a stub; the last one leaves the key element
// real and so calls the script itself instead of using Draw.
class TextyKeyboardPicture : public TextyTest {
protected:
    // The key element records its calls and sets its box as the real one does.
    void StartRecording() {
        StartWithPage({}, [this] {
            StubScript("dp_texty_layout_button", [](const SStubCall& call) {
                const double x = call.arguments[0], y = call.arguments[1];
                gm::Set(call.self, "ui_left", x);
                gm::Set(call.self, "ui_right", x + call.arguments[4]);
                gm::Set(call.self, "ui_bottom", y + call.arguments[5]);
                return 0.0;
            });
        });
    }
    // All four sizes are given, so the expected places do not hang on defaults; a size of -1
    // counts as unset.
    void Sizes(double keyW, double keyH, double gapX, double gapY) {
        gm::Set(Dp(), "texty_layout_keyboard_key_width", keyW);
        gm::Set(Dp(), "texty_layout_keyboard_key_height", keyH);
        gm::Set(Dp(), "texty_layout_keyboard_space_x", gapX);
        gm::Set(Dp(), "texty_layout_keyboard_space_y", gapY);
    }
    std::vector<SKeyBox> Draw(int tab, double x, double y) {
        gm::Set(Dp(), "texty_layout_keyboard_tab", tab);
        const size_t before = StubCalls().size();
        EXPECT_EQ(CallScript("dp_texty_layout_keyboard", Dp(), {x, y, 0}), 1);
        std::vector<SKeyBox> keys;
        for (size_t k = before; k < StubCalls().size(); ++k) {
            const SStubCall& c = StubCalls()[k];
            if (c.script != "dp_texty_layout_button") continue;
            keys.push_back({c.arguments[0], c.arguments[1], c.arguments[4], c.arguments[5],
                            c.texts[2], c.texts[3]});
        }
        return keys;
    }
    // Returns the first match, so a binding shared by two keys, such as "Ctrl", needs a loop over
    // the keys instead. The pointer is good only as long as the vector passed in.
    static const SKeyBox* Find(const std::vector<SKeyBox>& keys, const std::string& binding) {
        for (const SKeyBox& key : keys)
            if (key.binding == binding) return &key;
        return nullptr;
    }
};

TEST_F(TextyKeyboardPicture, MainBlockRowsEndAtTheF12Edge) {
    StartRecording();
    Sizes(16, 12, 4, 3);
    const std::vector<SKeyBox> keys = Draw(0, 0, 0);
    ASSERT_EQ(keys.size(), 74u);
    std::map<double, double> rowEnds;
    // A row is known by its y. A new row starts at 0 in the map, and the largest right edge then
    // wins.
    for (const SKeyBox& key : keys)
        rowEnds[key.y] = std::max(rowEnds[key.y], key.x + key.w);
    // The rows start one step of 12 + 3 = 15 below the given y, and the function row has an extra
    // gap of 3 under it: 15 + 15 + 3 = 33.
    const std::map<double, double> expected = {{15, 292}, {33, 292}, {48, 292},
                                               {63, 292}, {78, 292}, {93, 292}};
    EXPECT_EQ(rowEnds, expected);
    EXPECT_EQ(Var("bm"), 292);
    // A plain key steps by 16 + 4 = 20. F10 to F12 are 24 wide and step by 28 from 212 to 268, so
    // the edge is 268 + 24 = 292. Backspace and Enter fill their rows up to it: from 260 that
    // leaves 32, from 256 it leaves 36.
    struct SPlace {
        const char* binding;
        double x, w;
    } places[] = {{"Escape", 0, 24},   {"F1", 32, 16},     {"F9", 192, 16},
                  {"F10", 212, 24},    {"F12", 268, 24},   {"Tilde", 0, 16},
                  {"d1", 20, 16},      {"d0", 200, 16},    {"Backspace", 260, 32},
                  {"Tab", 0, 24},      {"Q", 28, 16},      {"Backslash", 268, 24},
                  {"CapsLock", 0, 32}, {"A", 36, 16},      {"Enter", 256, 36},
                  {"Z", 44, 16},       {"Slash", 224, 16}, {"Space", 78, 110}};
    for (const SPlace& p : places) {
        const SKeyBox* key = Find(keys, p.binding);
        ASSERT_NE(key, nullptr) << p.binding;
        EXPECT_EQ(key->x, p.x) << p.binding;
        EXPECT_EQ(key->w, p.w) << p.binding;
        EXPECT_EQ(key->h, 12) << p.binding;
    }
    EXPECT_EQ(Find(keys, "Escape")->label, "Esc");
    EXPECT_EQ(Find(keys, "Slash")->label, "?");
    // The right-hand modifiers, from the edge leftwards.
    std::vector<double> ctrl;
    for (const SKeyBox& key : keys)
        if (key.binding == "Ctrl") ctrl.push_back(key.x);
    EXPECT_EQ(ctrl, (std::vector<double>{0, 270}));
}

TEST_F(TextyKeyboardPicture, ExtraKeysAroundTheNumberPad) {
    StartRecording();
    Sizes(20, 16, 4, 2);
    gm::Set(Dp(), "ui_hpad", 8);
    const std::vector<SKeyBox> keys = Draw(1, 100, 50);
    ASSERT_EQ(keys.size(), 30u);
    // The keys left of the number pad are 1.5 x 20 = 30 wide and step by 34, so their third column
    // starts at 168; the pad follows after ui_hpad, at 168 + 30 + 8 = 206. Double keys take in the
    // gap they span: Num0 is 2 x 27 + 4 = 58 wide, and Add is 2 x 16 + 2 = 34 high.
    struct SPlace {
        const char* binding;
        double x, y, w, h;
    } places[] = {
        {"PrintScreen", 100, 68, 30, 16}, {"Pause", 168, 68, 30, 16},   {"Insert", 100, 88, 30, 16},
        {"Delete", 100, 106, 30, 16},     {"Up", 134, 142, 30, 16},     {"Left", 100, 160, 30, 16},
        {"Right", 168, 160, 30, 16},      {"NumLock", 206, 88, 27, 16}, {"Sub", 299, 88, 27, 16},
        {"Add", 299, 106, 27, 34},        {"Enter", 299, 142, 27, 34},  {"Num0", 206, 160, 58, 16},
        {"NumDot", 268, 160, 27, 16}};
    for (const SPlace& p : places) {
        const SKeyBox* key = Find(keys, p.binding);
        ASSERT_NE(key, nullptr) << p.binding;
        EXPECT_EQ(key->x, p.x) << p.binding;
        EXPECT_EQ(key->y, p.y) << p.binding;
        EXPECT_EQ(key->w, p.w) << p.binding;
        EXPECT_EQ(key->h, p.h) << p.binding;
    }
    EXPECT_EQ(Find(keys, "PrintScreen")->label, "Print#Screen");
}

TEST_F(TextyKeyboardPicture, EntryModesAndTheRealKeyElement) {
    StartWithPage({});
    gm::Set(Dp(), "texty_layout_name", "");
    // With a last argument of -1 the call returns 0 and leaves the layout's name in
    // texty_layout_name; with 0 it draws and returns 1.
    EXPECT_EQ(CallScript("dp_texty_layout_keyboard", Dp(), {0, 0, -1}), 0);
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_name").Str(), "Keyboard");
    // The game's override sets the key height; the other sizes stay unset.
    EXPECT_EQ(Var("texty_layout_keyboard_key_height"), 14);
    EXPECT_EQ(Var("texty_layout_keyboard_key_width"), -1);

    // These are the sizes of the main block test, so Backspace covers 260 to 292 across and 33 to
    // 45 down, and the pointer at 270, 38 lies inside it.
    Sizes(16, 12, 4, 3);
    gm::Set(Dp(), "texty_layout_keyboard_tab", 0);
    gm::Set(Dp(), "ui_mouse_x", 270);
    gm::Set(Dp(), "ui_mouse_y", 38);
    gm::Set(Dp(), "ui_active", 1);
    gm::Set(Dp(), "ui_clicked", 1);
    gm::Set(Dp(), "texty_layout_result", "");
    EXPECT_EQ(CallScript("dp_texty_layout_keyboard", Dp(), {0, 0, 0}), 1);
    // The real element hands its binding on through this variable, which is what a caller reads
    // after a click.
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_result").Str(), "Backspace");
}

}  // namespace
}  // namespace game_test
