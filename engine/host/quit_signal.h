// SIGTERM, SIGINT and SIGHUP as a quit request: the handler only raises a flag, the event pump
// turns it into a quit event, so the runner ends through its ordinary shut-down.
#pragma once

namespace host {

// Installs the handlers (once per process); SDL is told to leave them in place. Each acts
// once: a second signal has its default effect.
void InstallQuitSignalHandlers();
// True from the first signal on, for the rest of the process.
bool QuitSignalReceived();
// The first signal's name ("SIGTERM"), or null before any.
const char* QuitSignalName();
// True once after a signal arrived; clears the request.
bool TakeQuitSignal();

}  // namespace host
