// The out-of-memory handler: a failed allocation shows "Out of Memory!" and ends the process.
#pragma once

inline constexpr int kOutOfMemoryExitCode = 255;  // the process's -1

// Installs Memory_OutOfMemory as the handler of failed object allocations; the runner calls
// it before anything else runs.
void Memory_InstallNewHandler();
// Never returns: the message (a box when a display can show one, else standard error), then
// the process ends at once.
[[noreturn]] void Memory_OutOfMemory();
