// One input, question, message or login box drawn by the engine itself: its layout in window
// pixels from the dialog-unit table, its edit fields with caret and selection, and what the
// keys and buttons do to it. Nothing here draws or reads devices, so tests drive it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/dialogs.h"

enum class EDialogBoxKind { kInput, kQuestion, kMessage, kLogin };

struct SDialogBoxContent {
    EDialogBoxKind kind = EDialogBoxKind::kInput;
    std::string caption;  // the title bar; the login box always says "Login"
    std::string text;     // prompt, question or message, carriage returns breaking lines
    std::string first;    // the input's default, or the login's user name
    std::string second;   // the login's password
};

struct SBoxRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

struct SDialogBoxLayout {
    SBoxRect frame;                 // the whole box, title bar included
    SBoxRect title;                 // the caption's bar
    SBoxRect text;                  // prompt, question or message (empty for the login)
    std::vector<SBoxRect> edits;    // input: the answer; login: user name, password
    std::vector<SBoxRect> labels;   // login: "Username", "Password"
    std::vector<SBoxRect> buttons;  // [0] OK or Yes, [1] Cancel or No (the message has only OK)
};

// How big dialog units are in the font drawn with, and how the box's text wraps.
struct SDialogBoxMetrics {
    double unitX = 1.5, unitY = 1.625;  // pixels per dialog unit
    int lineHeight = 13;
    // Rows the box's text takes at this width in pixels.
    std::function<int(int width)> textRows;
    int clientWidth = 640, clientHeight = 480;  // the window the box is centred in
};

// The box laid out and centred in the window. A text that needs more rows than its control
// holds grows the box, and the controls below the text move down with it.
SDialogBoxLayout DialogBox_Layout(EDialogBoxKind kind, const SDialogBoxMetrics& metrics);

// Button captions and login labels.
std::vector<std::string> DialogBox_ButtonCaptions(EDialogBoxKind kind);
inline constexpr const char* kDialogBoxUserLabel = "Username";
inline constexpr const char* kDialogBoxPasswordLabel = "Password";

class CDialogBox {
public:
    explicit CDialogBox(SDialogBoxContent content);

    // A key pressed (a virtual-key code): Enter answers OK or Yes, Escape Cancel or No (a
    // message's OK), Tab moves between the login's fields, and the editing keys edit.
    void KeyDown(int key);
    // A typed character (one UTF-16 unit); control characters are left to KeyDown.
    void Character(uint32_t unit);
    void Accept();
    void Cancel();
    // Focuses an edit field with the caret at its end.
    void FocusEdit(int index);

    bool Closed() const { return closed_; }
    // What was answered: OK or Yes, the texts typed (UTF-8), empty texts for Cancel.
    host::SDialogAnswer Answer() const;

    const SDialogBoxContent& Content() const { return content_; }
    int EditCount() const { return static_cast<int>(edits_.size()); }
    int Focus() const { return focus_; }
    // The field as drawn: the password masked, one '*' a character.
    std::u16string Shown(int index) const;
    // Caret position in units of the field, and whether its whole text is selected.
    size_t Caret(int index) const { return edits_[size_t(index)].caret; }
    bool AllSelected(int index) const { return edits_[size_t(index)].allSelected; }

private:
    struct SEdit {
        std::u16string text;
        size_t caret = 0;
        bool allSelected = false;
        bool masked = false;
    };
    SEdit* Focused() { return focus_ >= 0 ? &edits_[size_t(focus_)] : nullptr; }
    void Close(bool confirmed);

    SDialogBoxContent content_;
    std::vector<SEdit> edits_;
    int focus_ = -1;
    bool closed_ = false, confirmed_ = false;
};

// UTF-8 to UTF-16 and back; bad bytes become U+FFFD.
std::u16string DialogBox_ToUtf16(const std::string& text);
std::string DialogBox_ToUtf8(const std::u16string& text);
