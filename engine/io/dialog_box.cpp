// The in-window box's layout and editing.
#include "engine/io/dialog_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Turns a box kind and font metrics into window rectangles, and keeps the editable state of one
// box until it is answered. The layout half is stateless: a table in dialog units is scaled to
// pixels, grown for long text, and then shifted to the box's place in the window. The other half
// is a small state machine in which keys and characters change the focused field, and Accept or
// Cancel closes the box. Answer reads the outcome afterwards. Fields hold UTF-16 so that the caret
// can count units, and text is converted from and to UTF-8 at the edges.
constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkEscape = 0x1B;
constexpr int kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkRight = 0x27, kVkDelete = 0x2E;
// Typed text is kept to the units the edit control holds.
constexpr size_t kEditLimit = 4096;

// A control in dialog units, relative to the client area.
struct SUnits {
    int x, y, width, height;
};

struct SKindTable {
    int width, height;  // the client area
    SUnits text;
    std::vector<SUnits> edits, labels, buttons;
};

// Sizes from the dialog table; the places inside are ours.
const SKindTable& Table(EDialogBoxKind kind) {
    // Each table is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const SKindTable kInput{
        319, 74, {7, 7, 305, 24}, {{7, 34, 305, 13}}, {}, {{205, 53, 50, 14}, {262, 53, 50, 14}}};
    static const SKindTable kQuestion{319, 74, {7, 7, 305, 36},
                                      {},  {}, {{102, 50, 50, 14}, {167, 50, 50, 14}}};
    static const SKindTable kMessage{316, 92, {7, 7, 302, 58}, {}, {}, {{133, 71, 50, 14}}};
    // The zero-width text area marks a kind without text: the layout then skips placing, growing
    // and shifting it. The edits are listed in the order in which the constructor adds the fields,
    // user name before password.
    static const SKindTable kLogin{197,
                                   82,
                                   {0, 0, 0, 0},
                                   {{60, 7, 130, 13}, {60, 25, 130, 13}},
                                   {{7, 9, 50, 8}, {7, 27, 50, 8}},
                                   {{84, 61, 50, 14}, {140, 61, 50, 14}}};
    switch (kind) {
        case EDialogBoxKind::kQuestion:
            return kQuestion;
        case EDialogBoxKind::kMessage:
            return kMessage;
        case EDialogBoxKind::kLogin:
            return kLogin;
        case EDialogBoxKind::kInput:
            break;
    }
    return kInput;
}

// Rounds to the nearest pixel, with halves away from zero: 205 units at 1.5 are 307.5, which gives
// 308.
int Px(int units, double scale) {
    return static_cast<int>(std::lround(units * scale));
}

// Expects a code point up to 0x10FFFF that is no surrogate, as DialogBox_ToUtf8 ensures. The lead
// byte carries the top bits and each further byte six more: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

SDialogBoxLayout DialogBox_Layout(EDialogBoxKind kind, const SDialogBoxMetrics& m) {
    const SKindTable& t = Table(kind);
    // A box wider than the window is narrowed to fit it.
    double unitX = m.unitX;
    const int margin = 8;
    // Only the horizontal unit shrinks; heights keep their scale. In a window 320 wide, 319 units
    // at 1.5 would take 479 pixels, so the unit becomes 312 / 319 and the client area is 312 wide.
    // A window of 8 pixels or less keeps the original unit, which could otherwise reach zero or
    // below.
    if (Px(t.width, unitX) > m.clientWidth - margin && m.clientWidth > margin)
        unitX = static_cast<double>(m.clientWidth - margin) / t.width;
    const auto place = [&](const SUnits& u) {
        return SBoxRect{Px(u.x, unitX), Px(u.y, m.unitY), Px(u.width, unitX),
                        Px(u.height, m.unitY)};
    };
    SDialogBoxLayout layout;
    int clientHeight = Px(t.height, m.unitY);
    if (t.text.width > 0) layout.text = place(t.text);
    for (const SUnits& u : t.edits)
        layout.edits.push_back(place(u));
    for (const SUnits& u : t.labels)
        layout.labels.push_back(place(u));
    for (const SUnits& u : t.buttons)
        layout.buttons.push_back(place(u));

    // The text's rows at its width; what does not fit grows the box below the text.
    if (layout.text.width > 0 && m.textRows) {
        // Rows are measured at the width after any narrowing, and an empty text still counts as
        // one row. With the default metrics the input prompt is 39 pixels high; five rows of 13
        // need 65, so the box and the controls below grow or move by 26.
        const int needed = std::max(1, m.textRows(layout.text.width)) * m.lineHeight;
        const int extra = needed - layout.text.height;
        // Must come before the centring, which uses the grown height. Labels are not moved because
        // only the login has them, and it has no text.
        if (extra > 0) {
            layout.text.height = needed;
            clientHeight += extra;
            for (SBoxRect& r : layout.edits)
                r.y += extra;
            for (SBoxRect& r : layout.buttons)
                r.y += extra;
        }
    }

    const int titleHeight = m.lineHeight + 8;
    // The 2 extra pixels are the one-pixel border on both sides. A one-line message at the default
    // metrics is 474 + 2 = 476 wide and 21 + 150 + 2 = 173 high, so in 640 by 480 it stands at 82,
    // 153.
    const int width = Px(t.width, unitX) + 2, height = titleHeight + clientHeight + 2;
    // A box larger than the window starts at 0, so its title bar stays in view and the excess runs
    // off the right or bottom.
    const int left = std::max(0, (m.clientWidth - width) / 2);
    const int top = std::max(0, (m.clientHeight - height) / 2);
    layout.frame = {left, top, width, height};
    layout.title = {left + 1, top + 1, width - 2, titleHeight};
    // Up to here the controls are relative to the client area, which begins below the border and
    // the title bar.
    const int clientX = left + 1, clientY = top + 1 + titleHeight;
    const auto shift = [&](SBoxRect& r) {
        r.x += clientX;
        r.y += clientY;
    };
    if (layout.text.width > 0) shift(layout.text);
    for (auto* list : {&layout.edits, &layout.labels, &layout.buttons})
        for (SBoxRect& r : *list)
            shift(r);
    return layout;
}

// The order matches the layout's buttons: index 0 confirms and index 1 declines.
std::vector<std::string> DialogBox_ButtonCaptions(EDialogBoxKind kind) {
    switch (kind) {
        case EDialogBoxKind::kQuestion:
            return {"Yes", "No"};
        case EDialogBoxKind::kMessage:
            return {"OK"};
        case EDialogBoxKind::kInput:
        case EDialogBoxKind::kLogin:
            break;
    }
    return {"OK", "Cancel"};
}

// The argument has been moved into content_, so the body must read content_ only. Questions and
// messages get no field, and their focus stays at -1.
CDialogBox::CDialogBox(SDialogBoxContent content) : content_(std::move(content)) {
    const auto add = [&](const std::string& text, bool masked) {
        SEdit edit;
        edit.text = DialogBox_ToUtf16(text);
        if (edit.text.size() > kEditLimit) edit.text.resize(kEditLimit);
        edit.masked = masked;
        edits_.push_back(std::move(edit));
    };
    if (content_.kind == EDialogBoxKind::kInput) add(content_.first, false);
    if (content_.kind == EDialogBoxKind::kLogin) {
        add(content_.first, false);
        add(content_.second, true);
    }
    if (!edits_.empty()) {
        // The first field comes up focused with its default selected: typing replaces it.
        focus_ = 0;
        edits_[0].caret = edits_[0].text.size();
        edits_[0].allSelected = !edits_[0].text.empty();
    }
}

// The first answer stands; a later Accept or Cancel changes nothing.
void CDialogBox::Close(bool confirmed) {
    if (closed_) return;
    closed_ = true;
    confirmed_ = confirmed;
}

void CDialogBox::Accept() {
    Close(true);
}

void CDialogBox::Cancel() {
    // A message has only its OK.
    Close(content_.kind == EDialogBoxKind::kMessage);
}

// Drops the selection, so typing after a click adds to the text where typing after Tab replaces
// it.
void CDialogBox::FocusEdit(int index) {
    if (index < 0 || index >= EditCount()) return;
    focus_ = index;
    SEdit& edit = edits_[size_t(index)];
    edit.caret = edit.text.size();
    edit.allSelected = false;
}

void CDialogBox::KeyDown(int key) {
    if (closed_) return;
    // Enter and Escape are handled before the field check, so boxes without fields can be answered
    // too.
    if (key == kVkReturn) return Accept();
    if (key == kVkEscape) return Cancel();
    SEdit* edit = Focused();
    if (!edit) return;
    if (key == kVkTab) {
        // Tabbing into a field selects its text, as dialogs do.
        focus_ = (focus_ + 1) % EditCount();
        SEdit& next = edits_[size_t(focus_)];
        next.caret = next.text.size();
        next.allSelected = !next.text.empty();
        return;
    }
    // The selection is dropped up front and its old value steers the cases below; the default case
    // puts it back.
    const bool selected = edit->allSelected;
    edit->allSelected = false;
    switch (key) {
        case kVkBack:
        case kVkDelete:
            if (selected) {
                edit->text.clear();
                edit->caret = 0;
            } else if (key == kVkBack && edit->caret > 0) {
                // The caret steps back first, then the unit it now stands on goes: "abcd" with the
                // caret at 3 becomes "abd" with the caret at 2.
                edit->text.erase(--edit->caret, 1);
            } else if (key == kVkDelete && edit->caret < edit->text.size()) {
                edit->text.erase(edit->caret, 1);
            }
            break;
        case kVkLeft:
            if (selected)
                edit->caret = 0;
            else if (edit->caret > 0)
                --edit->caret;
            break;
        case kVkRight:
            // A selection is made with the caret at the end, so Right only has to drop it.
            if (!selected && edit->caret < edit->text.size()) ++edit->caret;
            break;
        case kVkHome:
            edit->caret = 0;
            break;
        case kVkEnd:
            edit->caret = edit->text.size();
            break;
        default:
            edit->allSelected = selected;  // other keys leave the field as it was
            break;
    }
}

void CDialogBox::Character(uint32_t unit) {
    SEdit* edit = Focused();
    if (closed_ || !edit || unit < 32 || unit == 127 || unit > 0xFFFF) return;
    // Runs before the limit check, so typing over a full but selected field still works.
    if (edit->allSelected) {
        edit->text.clear();
        edit->caret = 0;
        edit->allSelected = false;
    }
    if (edit->text.size() >= kEditLimit) return;
    edit->text.insert(edit->caret++, 1, static_cast<char16_t>(unit));
}

host::SDialogAnswer CDialogBox::Answer() const {
    host::SDialogAnswer answer;
    answer.confirmed = confirmed_;
    // Texts typed before a Cancel are not handed out. A box still open also reads as unconfirmed.
    if (!confirmed_) return answer;
    if (!edits_.empty()) answer.text = DialogBox_ToUtf8(edits_[0].text);
    if (edits_.size() > 1) answer.password = DialogBox_ToUtf8(edits_[1].text);
    return answer;
}

std::u16string CDialogBox::Shown(int index) const {
    const SEdit& edit = edits_[size_t(index)];
    // One star for each UTF-16 unit keeps the length equal, so the caret index fits the masked
    // text as well.
    return edit.masked ? std::u16string(edit.text.size(), u'*') : edit.text;
}

std::u16string DialogBox_ToUtf16(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        uint32_t cp = 0xFFFD;
        bool good = length > 0 && i + size_t(length) <= text.size();
        if (good) {
            // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
            // four.
            cp = length == 1 ? c : c & (0x7Fu >> length);
            for (int k = 1; k < length && good; ++k) {
                const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
                good = (next & 0xC0) == 0x80;
                cp = cp << 6 | (next & 0x3Fu);
            }
        }
        // Only one byte is skipped, so a good character after a broken one survives: C3 41 gives
        // U+FFFD and then "A".
        if (!good) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += size_t(length);
        // Beyond 16 bits a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string DialogBox_ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        // A high half followed by a low half is joined, and ++i consumes the second. A half on its
        // own has no UTF-8 form and becomes U+FFFD.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00u);
        else if (cp >= 0xD800 && cp < 0xE000)
            cp = 0xFFFD;
        AppendUtf8(out, cp);
    }
    return out;
}
