// Modal dialogs of the host: message boxes, the yes/no question and the error dialog.
// A headless run never blocks: each dialog logs its text on the debug console and takes
// its default answer.
#pragma once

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
void ClearScriptedAnswers();
bool TakeScriptedAnswer(SDialogAnswer* answer);

// True when no dialog may be shown: no display, an offscreen video driver, or
// DELVANIX_HEADLESS set in the environment. Tests can force it either way.
bool IsHeadless();
void SetHeadless(bool headless);

// A message box with one OK button.
void ShowMessage(const std::string& title, const std::string& text);

// A yes/no question; headless: no, or the scripted answer.
bool AskQuestion(const std::string& title, const std::string& text);

enum class ErrorChoice { kAbort, kIgnore };
// The run-time error dialog; Ignore is offered only when allowed. Headless: Abort, or the
// scripted answer (confirmed is Abort; not confirmed is Ignore where it is offered).
ErrorChoice ShowErrorDialog(const std::string& text, bool ignoreAllowed);

}  // namespace host
