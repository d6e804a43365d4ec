// Dialog and outside-world actions: the message and question boxes, the game information
// and video (nothing to show here), and opening a web page.
#include <cstdio>
#include <string>

#include "engine/action/action_builtins.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_error.h"
#include "engine/code/string_ops.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/dialogs.h"
#include "engine/host/url_opener.h"
#include "engine/io/interaction_functions.h"

namespace {

// The full-screen choice of the last video action; videos are not played on this platform.
bool g_videoFullscreen = false;

// Keys held when a box opened must not fire once it closes.
void ClearInput() {
    Hook_Call(Runner_Hooks().clearInput);
}

}  // namespace

// A text shows with '#' as a line break (an empty one as an empty box); a number shows in
// "%e" form; a string without text shows nothing.
CODE_BUILTIN(F_ActionMessage) {
    VMValue_SetReal(result, 1.0);
    std::string text;
    if (args[0].Kind() == KIND_STRING) {
        if (!args[0].str) return;
        text = args[0].str;
        Common_HashToNewline(text);
    } else {
        char number[64];
        std::snprintf(number, sizeof number, "%e", Code_GetArgReal(args, 0));
        text = number;
    }
    host::ShowMessage(Window_GetCaption(), text);
    ClearInput();
}

CODE_BUILTIN(F_ActionIfQuestion) {
    const char* question = Code_GetArgString(args, 0);
    std::string text = question ? question : "";
    Common_HashToNewline(text);
    Action_SetCondition(result, host::AskQuestion("", text));
    ClearInput();
}

CODE_BUILTIN(F_ActionShowInfo) {
    ClearInput();
}

CODE_BUILTIN(F_ActionShowVideo) {
    g_videoFullscreen = ActionRounded(args, 1) > 0;
    Interaction_ShowVideo(Code_GetArgString(args, 0), ActionRounded(args, 2) > 0);
    ClearInput();
}

// Only http and https addresses go to the browser, as the one argument of the system's
// URL handler; files, scripts and other schemes are refused.
CODE_BUILTIN(F_ActionWebpage) {
    const char* address = Code_GetArgString(args, 0);
    if (!address || !host::IsWebAddress(address) || !host::UrlOpener().Open(address))
        Code_Error_Report("Failed to open the webpage.", false);
}
