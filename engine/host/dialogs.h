// Modal dialogs of the host: message boxes, the yes/no question and the error dialog.
// A headless run never blocks: each dialog logs its text on the debug console and takes
// its default answer.
#pragma once

#include <optional>
#include <string>

namespace host {

// What the player answered: OK or Yes (confirmed), Cancel or No, and the typed texts.
struct SDialogAnswer {
    bool confirmed = false;
    std::string text;      // the typed answer, or a login's user name
    std::string password;  // a login's password
};

// Tests play the player: every question, input, login and error dialog takes the oldest
// scripted answer (a message box takes none). Without one a headless dialog takes its
// default at once.
void ScriptAnswer(SDialogAnswer answer);

// Called just before and just after every box that holds the caller (the remote debugger
// keeps answering meanwhile); null hooks are skipped.
using ModalHook = void (*)();
struct SModalHooks {
    ModalHook before = nullptr, after = nullptr;
};
// Returns the hooks it replaces.
SModalHooks SetModalHooks(ModalHook before, ModalHook after);
// Around a box that the engine runs itself (its in-window boxes).
void EnterModal();
void LeaveModal();
void ClearScriptedAnswers();
bool TakeScriptedAnswer(SDialogAnswer* answer);
bool HasScriptedAnswer();

// True when no dialog may be shown: no display, an offscreen video driver, or
// DELVANIX_HEADLESS set in the environment. Tests can force it either way.
bool IsHeadless();
void SetHeadless(bool headless);

// A message box with one OK button; false when the system could not show it (it is logged),
// so that the caller can draw one of its own.
bool ShowMessage(const std::string& title, const std::string& text);

// A yes/no question; headless: no, or the scripted answer.
bool AskQuestion(const std::string& title, const std::string& text);
// The same answer, or nothing when the system could not show the box.
std::optional<bool> TryAskQuestion(const std::string& title, const std::string& text);

// An input box's answer without a player: the scripted one, else the default confirmed at
// once. On a display the engine draws its own box in the game window instead
// (engine/io/dialog_box_screen.h).
SDialogAnswer AskText(const std::string& title, const std::string& prompt,
                      const std::string& defaultText);
// The login box with its two defaults; answered like the input box.
SDialogAnswer AskLogin(const std::string& userName, const std::string& password);

// The open and save dialogs: the chosen path, or empty for Cancel. No such dialog exists on
// this platform, so only a scripted answer chooses a file.
std::string AskFileName(bool save, const std::string& filter, const std::string& defaultName,
                        const std::string& folder, const std::string& title);

// A top-most box that allocates nothing (the out-of-memory message); headless it goes to
// standard error.
void ShowFatalMemoryBox(const char* title, const char* text);

enum class ErrorChoice { kAbort, kIgnore };
// The run-time error dialog with Abort, Copy (the text to the clipboard; the dialog stays),
// Clear (the text is forgotten, a later Copy copies nothing, and the box shows a single
// space) and Ignore, offered only when allowed. The window's waiting events are handled
// twice, 100 ms apart, before it opens. Headless: Abort, or the scripted answer (confirmed is
// Abort; not confirmed is Ignore where it is offered).
ErrorChoice ShowErrorDialog(const std::string& text, bool ignoreAllowed);

// The buttons' ids in the error dialog, in the order it shows them.
enum ErrorButton { kErrorAbort = 0, kErrorIgnore = 1, kErrorCopy = 2, kErrorClear = 3 };
// Shows the box with that text and that many buttons (Ignore last, left out when not
// offered); the chosen button's id, or -1 when no box could be shown.
using ErrorBox = int (*)(const std::string& shown, int buttonCount, void* context);
// The error dialog's button loop over a box shown by `box`.
ErrorChoice RunErrorDialog(const std::string& text, bool ignoreAllowed, ErrorBox box,
                           void* context);

}  // namespace host
