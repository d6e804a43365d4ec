// Failed allocations end the run with a message; nothing here allocates, since the heap has
// just refused.
#include "engine/debug/out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/host/dialogs.h"

void Memory_InstallNewHandler() {
    std::set_new_handler(Memory_OutOfMemory);
}

void Memory_OutOfMemory() {
    host::ShowFatalMemoryBox("Fatal Memory Error", "Out of Memory!");
    std::fflush(nullptr);
    std::_Exit(kOutOfMemoryExitCode);
}
