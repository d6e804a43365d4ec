// The default URL opener: posix_spawnp of xdg-open with the address as its one argument.
#include "engine/host/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

// Launches the desktop's URL handler as a child process and tests whether a string is an http or
// https address. Callers go through g_opener, which SetUrlOpener can swap. Open does not call
// IsWebAddress, so checking an address first is up to the caller.
extern char** environ;

namespace host {
namespace {

class CSpawnUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& address) override {
        char program[] = "xdg-open";
        std::string argument = address;
        // argv takes non-const pointers, hence the mutable copies; the null ends the list.
        char* argv[] = {program, argument.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
        // The browser may outlive the game step; reap the handler without waiting for it.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return true;
    }
};

CSpawnUrlOpener g_spawnOpener;
IUrlOpener* g_opener = &g_spawnOpener;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        // Only text is folded, so prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

IUrlOpener& UrlOpener() {
    return *g_opener;
}

IUrlOpener* SetUrlOpener(IUrlOpener* opener) {
    IUrlOpener* previous = g_opener;
    g_opener = opener ? opener : &g_spawnOpener;
    return previous;
}

bool IsWebAddress(const std::string& address) {
    size_t rest = 0;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    if (address.size() <= rest) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative and fail the test.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace host
