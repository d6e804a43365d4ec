// The key table of the binding language (48 rows) with its prefix names ("f10", "num5",
// "key65"), and the reverse naming of codes.
#include "game/bindings/key_names.h"

#include <algorithm>
#include <initializer_list>

#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"

namespace {

// Translates between key names, single characters and numeric key codes, with one table serving
// all three directions. Each lookup scans the table first and turns to prefix or range rules only
// when no row matches, so a row takes precedence over a rule. The rules mirror each other: a name
// built from a range in KeyNames_KeyToName is taken apart by the same prefix in
// KeyNames_NameToKey, and letters go back through KeyNames_CharToKey.
struct SKeyRow {
    int code;
    const char* display;
    // These lists only point at their elements. The arrays live as long as the table because its
    // rows are brace-initialised in place; a row copied from a temporary would be left pointing at
    // dead storage.
    std::initializer_list<const char*> names;
    std::initializer_list<const char*> characters;
};

// Names must be written in lower case, since only the input is lowered before comparing. Each
// display name, once lowered, must also be among its row's names, or it would not translate back:
// "PageUp" is found as "pageup".
const SKeyRow kKeys[] = {
    {8, "Backspace", {"bksp", "backspace"}, {}},
    {9, "Tab", {"tab"}, {}},
    {13, "Enter", {"enter"}, {}},
    {16, "Shift", {"shift"}, {}},
    {17, "Control", {"ctrl", "control"}, {}},
    {18, "Alt", {"alt"}, {}},
    {19, "Pause", {"pause"}, {}},
    {20, "CapsLock", {"caps", "capslock"}, {}},
    {27, "Escape", {"esc", "escape"}, {}},
    {32, "Space", {"space"}, {}},
    {33, "PageUp", {"pgup", "pageup"}, {}},
    {34, "PageDown", {"pgdn", "pagedown"}, {}},
    {35, "End", {"end"}, {}},
    {36, "Home", {"home"}, {}},
    {37, "Left", {"left"}, {}},
    {38, "Up", {"up"}, {}},
    {39, "Right", {"right"}, {}},
    {40, "Down", {"down"}, {}},
    {44, "PrintScreen", {"printscreen"}, {}},
    {45, "Insert", {"ins", "insert"}, {}},
    {46, "Delete", {"del", "delete"}, {}},
    {91,
     "LeftSys",
     {"win", "windows", "sys", "system", "lwin", "lsys", "leftwindows", "leftsys", "leftsystem"},
     {}},
    {92, "RightSys", {"rwin", "rsys", "rightwindows", "rightsys", "rightsystem"}, {}},
    {93, "Meta", {"ctx", "menu", "meta"}, {}},
    {106, "Mul", {"mul", "multiply"}, {"*"}},
    {107, "Add", {"add", "plus"}, {"+"}},
    {109, "Sub", {"sub", "subtract", "minus"}, {"-"}},
    {110, "NumDot", {"numdot", "nump"}, {"."}},
    {111, "Div", {"div", "divide"}, {"/"}},
    {144, "NumLock", {"numlock"}, {}},
    {145, "ScrollLock", {"scrlck", "scrolllock"}, {}},
    {160, "LeftShift", {"lshift", "leftshift"}, {}},
    {161, "RightShift", {"rshift", "rightshift"}, {}},
    {162, "LeftControl", {"lctrl", "lcontrol", "leftcontrol"}, {}},
    {163, "RightControl", {"rctrl", "rcontrol", "rightcontrol"}, {}},
    {164, "LeftAlt", {"lalt", "leftalt"}, {}},
    {165, "RightAlt", {"ralt", "rightalt"}, {}},
    {186, "Colon", {"colon", "semicolon"}, {";", ":"}},
    {187, "Equals", {"equals"}, {"="}},
    {188, "Comma", {"comma", "less"}, {"<"}},
    {189, "Underscore", {"underscore"}, {"_"}},
    {190, "Period", {"period", "dot", "more"}, {">"}},
    {191, "Slash", {"question", "slash"}, {}},
    {192, "Tilde", {"tilde"}, {"`", "~"}},
    {219, "OpenBracket", {"openbracket"}, {"[", "{"}},
    {220, "Backslash", {"backslash"}, {"|", "\\"}},
    {221, "CloseBracket", {"closebracket"}, {"]", "}"}},
    {222, "Quote", {"quote", "apostrophe"}, {"'", "\""}},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double KeyNames_NameToKey(const std::string& name) {
    const std::string n = KeyNames_Lower(name);
    for (const SKeyRow& row : kKeys)
        for (const char* known : row.names)
            if (n == known) return row.code;
    // Splits the name at its first digit, and everything after that must be digits too: "f10"
    // becomes "f" and 10, while "f1x" and "foo" give -1.
    const size_t first = std::find_if(n.begin(), n.end(), IsDigit) - n.begin();
    if (first == n.size()) return -1;
    if (!std::all_of(n.begin() + long(first), n.end(), IsDigit)) return -1;
    const std::string prefix = n.substr(0, first);
    // Only digits follow, so the number is exact up to far beyond any key code.
    double number = 0;
    for (size_t k = first; k < n.size(); ++k)
        number = number * 10 + (n[k] - '0');
    // A bare number is the code itself, so "65" gives 65. This is why one-character names belong
    // to KeyNames_CharToKey: "5" would give 5 here but gives 53, the digit key, there.
    if (prefix.empty() || prefix == "k" || prefix == "key") return number;
    // "f10" gives 111 + 10 = 121; the limit of 24 ends at code 135, where KeyNames_KeyToName stops
    // using "F" as well.
    if (prefix == "f") return number >= 1 && number <= 24 ? 111 + number : -1;
    if (prefix == "d" || prefix == "dig" || prefix == "digit")
        return number <= 9 ? 48 + number : -1;
    // "num5" gives 101, the keypad key, where "d5" gives 53 from the main row; "num10" is refused.
    if (prefix == "num" || prefix == "n") return number <= 9 ? 96 + number : -1;
    return -1;
}

// Expects one character. Table characters are compared exactly, and anything else is judged by its
// first byte alone.
double KeyNames_CharToKey(const std::string& character) {
    for (const SKeyRow& row : kKeys)
        for (const char* known : row.characters)
            if (character == known) return row.code;
    if (character.empty()) return -1;
    const unsigned char c = static_cast<unsigned char>(character[0]);
    // Digits and capital letters share their ASCII value with their key code; small letters are
    // shifted onto the capitals, so 'q' (113) gives 81.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    if (c >= 'a' && c <= 'z') return c - 32;
    return -1;
}

std::string KeyNames_KeyToName(double code) {
    const int64_t whole = Real_ToInt64(code);
    for (const SKeyRow& row : kKeys)
        if (row.code == whole) return row.display;
    // The ranges read the real itself, as the naming always has.
    auto text = [](double x) {
        VMValue value{};
        VMValue_SetReal(&value, x);
        VMValue shown{};
        VMValue_TakeString(&shown, Math_ValueToString(&value));
        // The characters are copied out before the value holding them is freed; a null string
        // becomes an empty one.
        std::string out = shown.str ? shown.str : "";
        VMValue_Free(&shown);
        return out;
    };
    // Code 53 becomes "Dig5", because the codes of this range are the digits' own characters.
    if (code >= 48 && code <= 57) return "Dig" + std::string(1, char(whole));
    if (code >= 65 && code <= 90) return std::string(1, char(whole));
    if (code >= 112 && code < 136) return "F" + text(code - 111);
    if (code >= 96 && code <= 105) return "Num" + text(code - 96);
    // Whatever no row or range covers keeps its number: 200 becomes "Key200", which the "key"
    // prefix reads back as 200.
    return "Key" + text(code);
}

// Works on its own copy and changes only A to Z, so bytes outside ASCII pass through untouched.
std::string KeyNames_Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}
