// The X connection's fatal I/O error handler, reached through the X library SDL has loaded.
#include "engine/host/display_loss.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace host {

namespace {

using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

// Called by Xlib once the server is gone; returning would let Xlib call exit(). Nothing of the
// window or the sound can be shut down in order any more, so the process ends here.
int OnDisplayLost(void*) {
    std::fflush(nullptr);
    static const char kMessage[] = "The X display was lost: the program ends.\n";
    const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)written;
    _exit(1);
}

}  // namespace

void InstallDisplayLossHandler() {
    static bool installed = false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (installed || !driver || std::strcmp(driver, "x11") != 0) return;
    // SDL loads the X library itself; only a library already loaded is looked at.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set) {
        set(OnDisplayLost);
        installed = true;
    }
    dlclose(xlib);
}

}  // namespace host
