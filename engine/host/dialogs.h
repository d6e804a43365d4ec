// Modal dialogs of the host: message boxes, the yes/no question and the error dialog.
// A headless run never blocks: each dialog logs its text on the debug console and takes
// its default answer.
#pragma once

#include <string>

namespace host {

// True when no dialog may be shown: no display, an offscreen video driver, or
// DELVANIX_HEADLESS set in the environment. Tests can force it either way.
bool IsHeadless();
void SetHeadless(bool headless);

// A message box with one OK button.
void ShowMessage(const std::string& title, const std::string& text);

// A yes/no question; headless: no.
bool AskQuestion(const std::string& title, const std::string& text);

enum class ErrorChoice { kAbort, kIgnore };
// The run-time error dialog; Ignore is offered only when allowed. Headless: Abort.
ErrorChoice ShowErrorDialog(const std::string& text, bool ignoreAllowed);

}  // namespace host
