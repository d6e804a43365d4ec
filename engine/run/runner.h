// The runner's process shell: the entry, the restart loop that runs one game after
// another, and the fixed order in which the subsystems start and stop.
#pragma once

#include <string>

// The program entry: the command line made from the arguments, then the restart loop.
// Answers the process exit code (exit_codes.h).
int Runner_Main(int argc, const char* const* argv);
// The restart loop over a command-line text.
int Runner_Run(const std::string& commandLine);

bool Runner_InitSubsystems();
void Runner_Start();
bool DoTheWork();
void Run_Start();
void Runner_PreShutdown();
void Runner_Shutdown();
void Runner_PrepareRestart();
// The game found it cannot run (a start-up check of its own failed): when this pass ends, the
// process exits with the "could not start" code instead of as a clean end.
void Runner_MarkStartFailed();
