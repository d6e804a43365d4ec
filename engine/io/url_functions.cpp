// url_open, url_open_ext and url_open_full: a web address handed to the host's opener as one
// argument, never through a shell.
#include "engine/io/url_functions.h"

#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/host/dialogs.h"
#include "engine/host/url_opener.h"
#include "engine/platform/console_log.h"

namespace {

// Only http and https reach the browser: files, scripts and other schemes could start
// programs or open local documents from a text the game took from outside.
void OpenAddress(int argc, VMValue* args, int expected) {
    if (argc != expected) {
        Code_Error_Report("Illegal argument count", false);
        return;
    }
    if (args[0].Kind() != KIND_STRING || !args[0].str) {
        Code_Error_Report("Illegal argument type", false);
        return;
    }
    const std::string address = args[0].str;
    if (!host::IsWebAddress(address)) {
        DebugConsole().Output("url_open: not a web address, nothing opened: %s\n", address.c_str());
        return;
    }
    // A headless run has no browser to show; the address is logged instead.
    if (host::IsHeadless()) {
        DebugConsole().Output("url_open: %s\n", address.c_str());
        return;
    }
    // The opener's failure is not reported to the script, as the shell's was not.
    host::UrlOpener().Open(address);
}

}  // namespace

CODE_BUILTIN(F_UrlOpen) {
    OpenAddress(argc, args, 1);
    VMValue_SetReal(result, 0);
}
// The longer forms use only the address; their other arguments are accepted and ignored.
CODE_BUILTIN(F_UrlOpenExt) {
    OpenAddress(argc >= 1 ? 1 : argc, args, 1);
    VMValue_SetReal(result, 0);
}
