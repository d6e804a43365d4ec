// The keyboard picture's "Main" tab: Escape and the function keys, the digit row, three letter
// rows and the modifiers around the space bar; every row ends at the F12 key's right edge (bm).
#include <string>
#include <vector>

#include "game/shared/game_code.h"
#include "game/textui/texty_keyboard.h"

namespace {

using namespace texty;

struct SNamed {
    const char* label;
    const char* binding;
};

// A letter row: its lead key, its letters, its punctuation keys and a last key to the edge.
struct SLetterRow {
    SNamed lead;
    double leadWidth;
    const char* letters;
    std::vector<SNamed> punctuation;
    SNamed last;
};

void Key(const SKeyboard& k, double x, const Value& label, const Value& binding, double width) {
    Keyboard_Key(k, x, k.rowY, label, binding, width, k.keyH);
}

// Escape, then F1-F12 advancing by their computed widths; answers the right edge of F12.
double FunctionRow(SKeyboard& k) {
    Key(k, k.rowX, "Esc", "Escape", Keyboard_Round(k, k.keyW * 1.5));
    k.rowX = Keyboard_Right(k) + k.gapX;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "F" + std::to_string(i + 1);
        k.rowX += k.gapX;
        const double width = Keyboard_Round(k, k.keyW * (i >= 9 ? 1.5 : 1));
        Key(k, k.rowX, name, name, width);
        k.rowX += width;
    }
    return k.rowX;
}

// Keys at the columns after the row's first key; the last one stretches to the edge.
void Columns(SKeyboard& k, int column, const std::vector<SNamed>& keys, SNamed last, double bm) {
    for (const SNamed& key : keys)
        Key(k, k.rowX + k.stepX * column++, key.label, key.binding, k.keyW);
    const double x = k.rowX + k.stepX * column;
    Key(k, x, last.label, last.binding, bm - x);
}

void DigitRow(SKeyboard& k, double bm) {
    k.rowY += k.stepY + k.gapY;
    Key(k, k.originX, "~", "Tilde", k.keyW);
    k.rowX = Keyboard_Right(k) + k.gapX;
    for (int i = 0; i < 10; ++i) {
        const std::string digit = std::to_string((i + 1) % 10);
        Key(k, k.rowX + k.stepX * i, digit, "d" + digit, k.keyW);
    }
    Columns(k, 10, {{"-", "Underscore"}, {"+", "Equals"}}, {"Bksp", "Backspace"}, bm);
}

void LetterRow(SKeyboard& k, const SLetterRow& row, double bm) {
    k.rowY += k.stepY;
    k.rowX = k.originX;
    Key(k, k.rowX, row.lead.label, row.lead.binding, row.leadWidth);
    k.rowX = Keyboard_Right(k) + k.gapX;
    const std::string letters = row.letters;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string c(1, letters[i]);
        Key(k, k.rowX + k.stepX * double(i), c, c, k.keyW);
    }
    Columns(k, int(letters.size()), row.punctuation, row.last, bm);
}

// The left modifiers from the left edge, the right ones from bm leftwards, and the space bar
// between the two Alt keys.
void BottomRow(SKeyboard& k, double bm) {
    k.rowY += k.stepY;
    k.rowX = k.originX;
    const double mod = Keyboard_Round(k, k.keyW * 1.35);
    Key(k, k.rowX, "Ctrl", "Ctrl", mod);
    Key(k, Keyboard_Right(k) + k.gapX, "Win", "Win", mod);
    Key(k, Keyboard_Right(k) + k.gapX, "Alt", "Alt", mod);
    const double spaceLeft = Keyboard_Right(k) + k.gapX;
    Key(k, bm - mod, "Ctrl", "Ctrl", mod);
    for (const char* name : {"Ctx", "Win", "Alt"})
        Key(k, Keyboard_Left(k) - mod - k.gapX, name, name, mod);
    Key(k, spaceLeft, "Space", "Space", Keyboard_Left(k) - spaceLeft - k.gapX);
}

}  // namespace

namespace texty {

void Keyboard_MainBlock(SKeyboard& k) {
    const double bm = FunctionRow(k);
    gm::Set(k.self, "bm", bm);
    DigitRow(k, bm);
    const SLetterRow rows[] = {{{"Tab", "Tab"},
                                Keyboard_Round(k, k.keyW * 1.5),
                                "QWERTYUIOP",
                                {{"{", "OpenBracket"}, {"}", "CloseBracket"}},
                                {"\\", "Backslash"}},
                               {{"Caps", "CapsLock"},
                                k.keyW * 2,
                                "ASDFGHJKL",
                                {{";", "Colon"}, {"'", "Quote"}},
                                {"Enter", "Enter"}},
                               {{"Shift", "Shift"},
                                Keyboard_Round(k, k.keyW * 2.5),
                                "ZXCVBNM",
                                {{",", "Comma"}, {".", "Dot"}, {"?", "Slash"}},
                                {"Shift", "Shift"}}};
    for (const SLetterRow& row : rows)
        LetterRow(k, row, bm);
    BottomRow(k, bm);
}

}  // namespace texty
