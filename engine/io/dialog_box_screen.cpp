// The boxes on screen: which box is up, where its input goes, its frames while modal and its
// drawing in the default font.
#include "engine/io/dialog_box_screen.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/font/font.h"
#include "engine/font/text.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/window_overlay.h"
#include "engine/host/window.h"

namespace {

CDialogBox* g_modal = nullptr;
std::unique_ptr<CDialogBox> g_modeless;
std::function<void(const host::SDialogAnswer&)> g_modelessClosed;
// Keys and buttons whose press a box took: their releases are the box's too.
std::bitset<256> g_keysTaken;
std::bitset<8> g_buttonsTaken;
// The button pressed on a box, answered when released over it.
int g_pressedButton = -1;

// Device colours, 0xAARRGGBB.
constexpr uint32_t kFrameColour = 0xff404040u, kBodyColour = 0xfff0f0f0u;
constexpr uint32_t kTitleColour = 0xff2b579au, kEditColour = 0xffffffffu;
constexpr uint32_t kEditBorder = 0xff7a7a7au, kFocusColour = 0xff0078d7u;
constexpr uint32_t kButtonColour = 0xffe1e1e1u, kButtonBorder = 0xffadadadu;
// Text colours: only black and white, the same in either channel order.
constexpr uint32_t kBlack = 0x000000u, kWhite = 0xffffffu;

// The box's text for line splitting: its breaks are carriage returns already, so a '#' in it is
// a plain character.
std::string PlainText(const CDialogBox& box) {
    std::string text;
    for (char c : box.Content().text) {
        if (c == '#') text += '\\';
        text += c;
    }
    return text;
}

// Without a font (no device) the layout still answers, at a font of 6 by 13 pixels.
SDialogBoxMetrics Metrics(const CDialogBox& box, CFontQV* font) {
    SDialogBoxMetrics m;
    const SWindowState& window = Window_State();
    m.clientWidth = std::max(1, window.clientWidth);
    m.clientHeight = std::max(1, window.clientHeight);
    const std::string text = PlainText(box);
    if (font) {
        m.lineHeight = std::max(1, font->GetLineHeight());
        const std::u16string sample = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        m.unitX = std::max(1, font->TextWidth(sample)) / 52.0 / 4.0;
        m.unitY = m.lineHeight / 8.0;
        m.textRows = [text, font](int width) {
            return static_cast<int>(Text_SplitLines(text, width, font).size());
        };
    } else {
        m.textRows = [text](int) {
            return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\r'));
        };
    }
    return m;
}

void Fill(const SBoxRect& r, uint32_t colour) {
    WindowOverlay_FillRectangle(static_cast<float>(r.x), static_cast<float>(r.y),
                                static_cast<float>(r.width), static_cast<float>(r.height), colour);
}

void Outlined(const SBoxRect& r, uint32_t border, uint32_t inside) {
    Fill(r, border);
    Fill({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, inside);
}

void Write(CFontQV* font, int x, int y, std::u16string_view line, uint32_t colour) {
    if (!line.empty())
        font->DrawColour(static_cast<float>(x), static_cast<float>(y), line, colour, colour, colour,
                         colour, 1.0f);
}

// A field's text scrolled so that the caret stays inside, with the caret or the selection.
void DrawEdit(CFontQV* font, const CDialogBox& box, int index, const SBoxRect& r) {
    const bool focused = box.Focus() == index;
    Outlined(r, focused ? kFocusColour : kEditBorder, kEditColour);
    const std::u16string shown = box.Shown(index);
    const int room = std::max(1, r.width - 6);
    size_t first = 0;
    const size_t caret = std::min(box.Caret(index), shown.size());
    while (first < caret &&
           font->TextWidth(std::u16string_view(shown).substr(first, caret - first)) > room)
        ++first;
    size_t last = first;
    while (last < shown.size() &&
           font->TextWidth(std::u16string_view(shown).substr(first, last + 1 - first)) <= room)
        ++last;
    const std::u16string_view visible = std::u16string_view(shown).substr(first, last - first);
    const int textY = r.y + (r.height - font->GetLineHeight()) / 2;
    const bool selected = focused && box.AllSelected(index);
    if (selected)
        Fill({r.x + 3, textY, font->TextWidth(visible), font->GetLineHeight()}, kFocusColour);
    Write(font, r.x + 3, textY, visible, selected ? kWhite : kBlack);
    if (focused && !selected) {
        const int caretX =
            r.x + 3 + font->TextWidth(std::u16string_view(shown).substr(first, caret - first));
        Fill({caretX, textY, 1, font->GetLineHeight()}, 0xff000000u);
    }
}

void DrawBox(const CDialogBox& box) {
    CFontQV* font = Text_GetDefaultFont();
    if (!font) return;
    const SDialogBoxLayout layout = DialogBox_Layout(box.Content().kind, Metrics(box, font));
    const int lineHeight = font->GetLineHeight();
    Outlined(layout.frame, kFrameColour, kBodyColour);
    Fill(layout.title, kTitleColour);
    const std::string caption =
        box.Content().kind == EDialogBoxKind::kLogin ? "Login" : box.Content().caption;
    Write(font, layout.title.x + 6, layout.title.y + (layout.title.height - lineHeight) / 2,
          DialogBox_ToUtf16(caption), kWhite);

    if (layout.text.width > 0) {
        const std::string text = PlainText(box);
        int y = layout.text.y;
        const bool centred = box.Content().kind == EDialogBoxKind::kQuestion;
        for (const std::u16string& line : Text_SplitLines(text, layout.text.width, font)) {
            const int x = centred ? layout.text.x + (layout.text.width - font->TextWidth(line)) / 2
                                  : layout.text.x;
            Write(font, x, y, line, kBlack);
            y += lineHeight;
        }
    }
    const char* labels[] = {kDialogBoxUserLabel, kDialogBoxPasswordLabel};
    for (size_t i = 0; i < layout.labels.size() && i < 2; ++i)
        Write(font, layout.labels[i].x, layout.labels[i].y, DialogBox_ToUtf16(labels[i]), kBlack);
    for (int i = 0; i < static_cast<int>(layout.edits.size()) && i < box.EditCount(); ++i)
        DrawEdit(font, box, i, layout.edits[size_t(i)]);
    const std::vector<std::string> captions = DialogBox_ButtonCaptions(box.Content().kind);
    for (size_t i = 0; i < layout.buttons.size() && i < captions.size(); ++i) {
        const SBoxRect& r = layout.buttons[i];
        // The first button is the default one, which Enter presses.
        Outlined(r, i == 0 ? kFocusColour : kButtonBorder, kButtonColour);
        const std::u16string text = DialogBox_ToUtf16(captions[i]);
        Write(font, r.x + (r.width - font->TextWidth(text)) / 2, r.y + (r.height - lineHeight) / 2,
              text, kBlack);
    }
}

// A modeless box that was answered goes down and reports; the report may put up the next.
void AfterInput() {
    if (!g_modeless || !g_modeless->Closed()) return;
    const std::unique_ptr<CDialogBox> box = std::move(g_modeless);
    const auto closed = std::move(g_modelessClosed);
    g_modelessClosed = nullptr;
    g_pressedButton = -1;
    if (closed) closed(box->Answer());
}

// A click on the box: a button answers when released over the one pressed; an edit field
// takes the focus.
void Press(CDialogBox& box, int x, int y) {
    const SDialogBoxLayout layout = DialogBox_CurrentLayout(box);
    g_pressedButton = -1;
    for (size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].Contains(x, y)) g_pressedButton = static_cast<int>(i);
    for (size_t i = 0; i < layout.edits.size(); ++i)
        if (layout.edits[i].Contains(x, y)) box.FocusEdit(static_cast<int>(i));
}

void Release(CDialogBox& box, int x, int y) {
    const SDialogBoxLayout layout = DialogBox_CurrentLayout(box);
    const int pressed = g_pressedButton;
    g_pressedButton = -1;
    if (pressed < 0 || size_t(pressed) >= layout.buttons.size() ||
        !layout.buttons[size_t(pressed)].Contains(x, y))
        return;
    if (pressed == 0)
        box.Accept();
    else
        box.Cancel();
}

}  // namespace

bool DialogBox_Available() {
    return !host::IsHeadless();
}

host::SDialogAnswer DialogBox_RunModal(const SDialogBoxContent& content) {
    CDialogBox box(content);
    CDialogBox* const outer = g_modal;
    g_modal = &box;
    host::EnterModal();
    // Called from a drawing event, the scene is closed around the box's own frames.
    const bool sceneOpen = GR_D3D_SceneNesting() > 0;
    if (sceneOpen) GR_D3D_EndFrame(false);
    bool quit = false;
    while (!box.Closed()) {
        if (!host::PumpEvents()) {
            quit = true;
            break;
        }
        if (box.Closed()) break;
        // The last frame stays in the back buffer; the box is drawn over it at the frame end.
        GR_D3D_BeginFrame();
        GR_D3D_EndFrame(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    if (sceneOpen) GR_D3D_BeginFrame();
    host::LeaveModal();
    g_modal = outer;
    g_pressedButton = -1;
    if (quit) {
        host::PostQuit();
        return {};
    }
    return box.Answer();
}

void DialogBox_OpenModeless(const SDialogBoxContent& content,
                            std::function<void(const host::SDialogAnswer&)> closed) {
    g_modeless = std::make_unique<CDialogBox>(content);
    g_modelessClosed = std::move(closed);
    g_pressedButton = -1;
}

void DialogBox_CloseModeless() {
    g_modeless.reset();
    g_modelessClosed = nullptr;
    g_pressedButton = -1;
}

CDialogBox* DialogBox_Top() {
    return g_modal ? g_modal : g_modeless.get();
}

bool DialogBox_TakeKeyDown(int key) {
    CDialogBox* box = DialogBox_Top();
    if (!box) return false;
    if (key >= 0 && key < 256) g_keysTaken.set(size_t(key));
    box->KeyDown(key);
    AfterInput();
    return true;
}

bool DialogBox_TakeKeyUp(int key) {
    if (key < 0 || key >= 256) return DialogBox_Top() != nullptr;
    const bool taken = g_keysTaken.test(size_t(key));
    g_keysTaken.reset(size_t(key));
    // A key held from before the box came up is released to the game.
    return taken;
}

bool DialogBox_HoldsKey(int key) {
    return key >= 0 && key < 256 && g_keysTaken.test(size_t(key));
}

bool DialogBox_TakeCharacter(uint32_t unit) {
    CDialogBox* box = DialogBox_Top();
    if (!box) return false;
    box->Character(unit);
    return true;
}

bool DialogBox_TakeMouseMove(int, int) {
    return g_modal != nullptr;
}

bool DialogBox_TakeMouseDown(int button, int x, int y) {
    CDialogBox* box = DialogBox_Top();
    if (!box) return false;
    // A modeless box takes only the clicks on it; a modal one takes them all.
    if (!g_modal && !DialogBox_CurrentLayout(*box).frame.Contains(x, y)) return false;
    if (button >= 0 && button < 8) g_buttonsTaken.set(size_t(button));
    if (button == host::kMouseLeft) Press(*box, x, y);
    return true;
}

bool DialogBox_TakeMouseUp(int button, int x, int y) {
    const bool taken = button >= 0 && button < 8 && g_buttonsTaken.test(size_t(button));
    if (button >= 0 && button < 8) g_buttonsTaken.reset(size_t(button));
    CDialogBox* box = DialogBox_Top();
    if (!box) return taken;
    if (taken && button == host::kMouseLeft) Release(*box, x, y);
    AfterInput();
    return taken || g_modal != nullptr;
}

SDialogBoxLayout DialogBox_CurrentLayout(const CDialogBox& box) {
    return DialogBox_Layout(box.Content().kind, Metrics(box, Text_GetDefaultFont()));
}

void DialogBox_Draw() {
    if (!g_modeless && !g_modal) return;
    Debug_BeginOverlay();
    if (g_modeless) DrawBox(*g_modeless);
    if (g_modal) DrawBox(*g_modal);
    Debug_EndOverlay();
}
