// Dialogs through SDL2 message boxes, or logged when headless.
#include "engine/host/dialogs.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

#include "engine/host/clipboard.h"
#include "engine/host/window.h"
#include "engine/platform/console_log.h"

namespace host {
namespace {

// Questions and the error dialog take a scripted answer first, then a fixed answer when headless,
// and only then open an SDL box. The input, login and file dialogs log themselves and never open
// one here, while a plain message ignores the script. Boxes with their own buttons go through
// ShowBox, which puts the modal hooks around the blocking call. The script queue, the hooks and
// the headless override are plain globals without a lock.
std::optional<bool> g_forcedHeadless;
std::deque<SDialogAnswer> g_scripted;
void (*g_beforeModal)() = nullptr;
void (*g_afterModal)() = nullptr;

bool DetectHeadless() {
    // Unset, empty or "0" leaves the decision to the checks below; any other value, even "false",
    // forces headless.
    if (const char* flag = std::getenv("DELVANIX_HEADLESS");
        flag && *flag && std::strcmp(flag, "0"))
        return true;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        if (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) return true;
    }
    return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
}

void LogDialog(const char* kind, const std::string& title, const std::string& text) {
    DebugConsole().Output("[%s] %s: %s\n", kind, title.c_str(), text.c_str());
}

// Shows a box with the given buttons; returns the chosen button id, or -1 when the box
// could not be shown.
int ShowBox(Uint32 flags, const std::string& title, const std::string& text,
            const SDL_MessageBoxButtonData* buttons, int count) {
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    // Starts at -1 because callers read a negative id as no answer, so every button id must be
    // zero or more.
    int chosen = -1;
    EnterModal();
    const int shown = SDL_ShowMessageBox(&data, &chosen);
    // Runs before the result is looked at, so the after hook follows the before hook even when SDL
    // fails to show the box.
    LeaveModal();
    return shown != 0 ? -1 : chosen;
}

}  // namespace

bool IsHeadless() {
    // The override is tested on each call, while detection runs once, at the first call without an
    // override; later changes to the environment are not seen.
    if (g_forcedHeadless) return *g_forcedHeadless;
    static const bool detected = DetectHeadless();
    return detected;
}

SModalHooks SetModalHooks(ModalHook before, ModalHook after) {
    const SModalHooks previous{g_beforeModal, g_afterModal};
    g_beforeModal = before;
    g_afterModal = after;
    return previous;
}

void EnterModal() {
    if (g_beforeModal) g_beforeModal();
}

void LeaveModal() {
    if (g_afterModal) g_afterModal();
}

void SetHeadless(bool headless) {
    // Either value replaces detection: false also counts as an override, and makes boxes open even
    // where detection would have said headless.
    g_forcedHeadless = headless;
}

void ScriptAnswer(SDialogAnswer answer) {
    g_scripted.push_back(std::move(answer));
}

void ClearScriptedAnswers() {
    g_scripted.clear();
}

bool HasScriptedAnswer() {
    return !g_scripted.empty();
}

bool TakeScriptedAnswer(SDialogAnswer* answer) {
    // The caller's answer stays untouched when the queue is empty, so a default-constructed one
    // still reads as not confirmed.
    if (g_scripted.empty()) return false;
    *answer = std::move(g_scripted.front());
    g_scripted.pop_front();
    return true;
}

bool ShowMessage(const std::string& title, const std::string& text) {
    if (IsHeadless()) {
        LogDialog("message", title, text);
        return true;
    }
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"};
    if (ShowBox(SDL_MESSAGEBOX_INFORMATION, title, text, &ok, 1) >= 0) return true;
    LogDialog("message", title, text);
    return false;
}

std::optional<bool> TryAskQuestion(const std::string& title, const std::string& text) {
    // Looked at before the headless test, so a scripted answer is used on a display too and no box
    // opens.
    if (SDialogAnswer scripted; TakeScriptedAnswer(&scripted)) {
        LogDialog("question", title, text);
        return scripted.confirmed;
    }
    if (IsHeadless()) {
        LogDialog("question", title, text);
        return false;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const int chosen = ShowBox(SDL_MESSAGEBOX_INFORMATION, title, text, buttons, 2);
    // A box that failed gives no value, which differs from No (id 0, false); AskQuestion folds
    // both into false.
    if (chosen < 0) {
        LogDialog("question", title, text);
        return std::nullopt;
    }
    return chosen == 1;
}

bool AskQuestion(const std::string& title, const std::string& text) {
    return TryAskQuestion(title, text).value_or(false);
}

SDialogAnswer AskText(const std::string& title, const std::string& prompt,
                      const std::string& defaultText) {
    LogDialog("input", title, prompt);
    SDialogAnswer answer;
    if (TakeScriptedAnswer(&answer)) return answer;
    return {true, defaultText, ""};
}

SDialogAnswer AskLogin(const std::string& userName, const std::string& password) {
    // Only the user name is logged, not the password.
    LogDialog("login", "Login", userName);
    SDialogAnswer answer;
    if (TakeScriptedAnswer(&answer)) return answer;
    return {true, userName, password};
}

std::string AskFileName(bool save, const std::string& filter, const std::string& defaultName,
                        const std::string& folder, const std::string& title) {
    LogDialog(save ? "save file" : "open file", title, filter + " " + defaultName + " " + folder);
    SDialogAnswer answer;
    // A scripted Cancel is still removed from the queue here, although the result is the same
    // empty string as with no script.
    if (TakeScriptedAnswer(&answer) && answer.confirmed) return answer.text;
    return "";
}

void ShowFatalMemoryBox(const char* title, const char* text) {
    // Takes raw C strings and calls SDL directly, so no std::string is built and the modal hooks
    // do not run. A nonzero SDL result falls through to standard error.
    if (IsHeadless() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", title, text);
}

ErrorChoice RunErrorDialog(const std::string& text, bool ignoreAllowed, ErrorBox box,
                           void* context) {
    // An optional keeps a cleared text apart from an empty one: after Clear, Copy leaves the
    // clipboard alone, while an empty text is still copied.
    std::optional<std::string> kept = text;
    for (;;) {
        const int chosen = box(kept ? *kept : std::string(" "), ignoreAllowed ? 4 : 3, context);
        if (chosen == kErrorCopy) {
            if (kept) SetClipboardText(*kept);
            continue;
        }
        if (chosen == kErrorClear) {
            kept.reset();
            continue;
        }
        // Logs the original text even after Clear. The -1 is not kErrorIgnore, so a box that
        // cannot be shown ends in Abort.
        if (chosen < 0) LogDialog("error", "Code Error", text);
        return chosen == kErrorIgnore ? ErrorChoice::kIgnore : ErrorChoice::kAbort;
    }
}

ErrorChoice ShowErrorDialog(const std::string& text, bool ignoreAllowed) {
    if (SDialogAnswer scripted; TakeScriptedAnswer(&scripted)) {
        LogDialog("error", "Code Error", text);
        // With confirmed false, the result is kIgnore if ignoreAllowed is true and kAbort if it is
        // false.
        return scripted.confirmed || !ignoreAllowed ? ErrorChoice::kAbort : ErrorChoice::kIgnore;
    }
    if (IsHeadless()) {
        LogDialog("error", "Code Error", text);
        return ErrorChoice::kAbort;
    }
    // The window repaints before the box holds the program; a quit met here is kept for the
    // main loop.
    for (int i = 0; i < 2; ++i) {
        SDL_Delay(100);
        if (!PumpEvents()) PostQuit();
    }
    // Captures nothing, so it converts to the plain function pointer ErrorBox; it ignores the
    // context, hence the null passed below.
    const auto box = [](const std::string& shown, int count, void*) {
        // Ignore has to stay last, because a count of 3 drops it by cutting the array short. The
        // ids are independent of position: Ignore is fourth here but has id 1.
        static const SDL_MessageBoxButtonData kButtons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kErrorAbort, "Abort"},
            {0, kErrorCopy, "Copy"},
            {0, kErrorClear, "Clear"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kErrorIgnore, "Ignore"},
        };
        return ShowBox(SDL_MESSAGEBOX_ERROR, "Code Error", shown, kButtons, count);
    };
    return RunErrorDialog(text, ignoreAllowed, box, nullptr);
}

}  // namespace host
