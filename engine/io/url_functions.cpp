// url_open, url_open_ext and url_open_full: an address handed to the host's opener as one
// argument, never through a shell.
#include "engine/io/url_functions.h"

#include <strings.h>

#include <cctype>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/host/dialogs.h"
#include "engine/host/url_opener.h"
#include "engine/platform/console_log.h"

namespace {

// Any address with a scheme opens (http, https, mailto, a store's own scheme...): the
// desktop's handler gets it as one argument and picks the program for its scheme. Refused:
// the file scheme and texts without a scheme (local paths, and texts that would read as the
// opener's options), which would open or start local documents a text from outside named;
// and texts with blanks or control characters, which no address holds.
bool IsOpenableAddress(const std::string& text) {
    const size_t colon = text.find(':');
    // A scheme is a letter and then letters, digits, "+", "-" or "."; one letter alone is a
    // drive name, not a scheme.
    if (colon == std::string::npos || colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    if (strncasecmp(text.c_str(), "file:", 5) == 0 || colon + 1 >= text.size()) return false;
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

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
    if (!IsOpenableAddress(address)) {
        DebugConsole().Output("url_open: not an address to open, nothing opened: %s\n",
                              address.c_str());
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
