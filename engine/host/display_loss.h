// A lost X display ends the process at once with exit code 1 and a message, instead of
// Xlib's exit(), which ran the static destructors while the sound threads were still running
// and while the window still waited on the broken connection.
#pragma once

namespace host {

// Installs the handler when the video driver talks to an X server (once per process).
void InstallDisplayLossHandler();

}  // namespace host
