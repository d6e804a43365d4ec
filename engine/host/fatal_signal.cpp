// The fatal signals' report: one line on stderr, then the signal's default effect.
#include "engine/host/fatal_signal.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace host {

namespace {

struct SFatalSignal {
    int number;
    const char* line;
};

constexpr SFatalSignal kFatalSignals[] = {
    {SIGSEGV, "The program ends on SIGSEGV (a bad memory access).\n"},
    {SIGBUS, "The program ends on SIGBUS (a bad memory access).\n"},
    {SIGFPE, "The program ends on SIGFPE (an arithmetic fault).\n"},
    {SIGILL, "The program ends on SIGILL (an illegal instruction).\n"},
    {SIGABRT, "The program ends on SIGABRT (aborted).\n"},
};

// Only async-signal-safe calls: write, then the default action restored and the signal raised
// again; it stays blocked until the handler returns, and then ends the process as it would
// have (with its core dump), for a fault and for a signal sent from outside alike.
extern "C" void OnFatalSignal(int signal) {
    for (const SFatalSignal& fatal : kFatalSignals) {
        if (fatal.number != signal) continue;
        const ssize_t written = write(STDERR_FILENO, fatal.line, std::strlen(fatal.line));
        (void)written;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void InstallFatalSignalReports() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const SFatalSignal& fatal : kFatalSignals) {
        struct sigaction current {};
        if (sigaction(fatal.number, nullptr, &current) != 0) continue;
        // A handler already there (a sanitizer's) makes its own report.
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        sigaction(fatal.number, &action, nullptr);
    }
}

}  // namespace host
