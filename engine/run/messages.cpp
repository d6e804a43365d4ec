// The pump over the host's events.
#include "engine/run/messages.h"

#include "engine/host/window.h"
#include "engine/run/run_state.h"

int ProcessMessages() {
    if (!host::PumpEvents()) g_RunGlobals.running = false;
    return 0;
}

void PostQuitToMainWindow() {
    host::PostQuit();
}
