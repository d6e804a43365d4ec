// Termination signals raised as a flag for the event pump.
#include "engine/host/quit_signal.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

namespace host {

namespace {

std::atomic<bool> g_quitRequested{false};
// Stays set: a signal ends the whole run, not only the game being played.
std::atomic<bool> g_quitSignalled{false};
std::atomic<int> g_firstSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");
static_assert(std::atomic<int>::is_always_lock_free, "the number is set from a signal handler");

extern "C" void OnQuitSignal(int signal) {
    int none = 0;
    g_firstSignal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
    g_quitRequested.store(true, std::memory_order_relaxed);
    g_quitSignalled.store(true, std::memory_order_relaxed);
}

}  // namespace

void InstallQuitSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // SDL would install its own only while none is set; ours covers headless runs too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    // One request is enough: a second signal ends a process that no longer pumps its events.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // A hang-up (the session that started the program gone) would otherwise end it silently.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool QuitSignalReceived() {
    return g_quitSignalled.load(std::memory_order_relaxed);
}

const char* QuitSignalName() {
    switch (g_firstSignal.load(std::memory_order_relaxed)) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return nullptr;
    }
}

bool TakeQuitSignal() {
    return g_quitRequested.exchange(false, std::memory_order_relaxed);
}

}  // namespace host
