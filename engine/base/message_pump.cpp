// The pump over the host's events.
#include "engine/base/message_pump.h"

#include "engine/base/run_state.h"
#include "engine/host/window.h"

int ProcessMessages() {
    if (host::PumpEvents()) return 0;
    g_RunGlobals.running = false;
    return 1;
}

void PostQuitToMainWindow() {
    host::PostQuit();
}
