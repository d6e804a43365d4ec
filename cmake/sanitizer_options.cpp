// Built into every program of the sanitizer build (not the fuzz build): the runtime's defaults
// there, which the ASAN_OPTIONS of a run still override one by one.
//
// A report's allocation and free stacks keep their innermost frames only: recording thirty
// frames on every allocation and free was about a tenth of a game test's time, and the frames
// of a fault itself are unwound in full. Every check stays on, leaks included.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=4";
}
