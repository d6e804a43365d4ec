// Dialogs through SDL2 message boxes, or logged when headless.
#include "engine/host/dialogs.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

#include "engine/debug/console.h"

namespace host {
namespace {

std::optional<bool> g_forcedHeadless;
std::deque<SDialogAnswer> g_scripted;

bool DetectHeadless() {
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
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) return -1;
    return chosen;
}

}  // namespace

bool IsHeadless() {
    if (g_forcedHeadless) return *g_forcedHeadless;
    static const bool detected = DetectHeadless();
    return detected;
}

void SetHeadless(bool headless) {
    g_forcedHeadless = headless;
}

void ScriptAnswer(SDialogAnswer answer) {
    g_scripted.push_back(std::move(answer));
}

void ClearScriptedAnswers() {
    g_scripted.clear();
}

bool TakeScriptedAnswer(SDialogAnswer* answer) {
    if (g_scripted.empty()) return false;
    *answer = std::move(g_scripted.front());
    g_scripted.pop_front();
    return true;
}

void ShowMessage(const std::string& title, const std::string& text) {
    if (IsHeadless()) {
        LogDialog("message", title, text);
        return;
    }
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"};
    if (ShowBox(SDL_MESSAGEBOX_INFORMATION, title, text, &ok, 1) < 0)
        LogDialog("message", title, text);
}

bool AskQuestion(const std::string& title, const std::string& text) {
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
    return ShowBox(SDL_MESSAGEBOX_INFORMATION, title, text, buttons, 2) == 1;
}

ErrorChoice ShowErrorDialog(const std::string& text, bool ignoreAllowed) {
    if (SDialogAnswer scripted; TakeScriptedAnswer(&scripted)) {
        LogDialog("error", "Code Error", text);
        return scripted.confirmed || !ignoreAllowed ? ErrorChoice::kAbort : ErrorChoice::kIgnore;
    }
    if (IsHeadless()) {
        LogDialog("error", "Code Error", text);
        return ErrorChoice::kAbort;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Abort"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Ignore"},
    };
    const int chosen =
        ShowBox(SDL_MESSAGEBOX_ERROR, "Code Error", text, buttons, ignoreAllowed ? 2 : 1);
    if (chosen < 0) LogDialog("error", "Code Error", text);
    return chosen == 1 ? ErrorChoice::kIgnore : ErrorChoice::kAbort;
}

}  // namespace host
