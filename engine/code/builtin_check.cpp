// Exact argument checks for the builtin groups that report wrong calls as run-time errors.
#include "engine/code/builtin_check.h"

#include <cstring>

#include "engine/code/code_error.h"

// Compares a builtin call's argument count and kinds with the expected ones and reports the first
// mismatch.
bool Builtin_CheckCount(int argc, int expected) {
    if (argc == expected) return true;
    Code_Error_Report("Illegal argument count", false);
    return false;
}

bool Builtin_CheckArgs(int argc, const VMValue* args, const char* pattern) {
    // Checked first, so that the loop stays inside pattern.
    if (!Builtin_CheckCount(argc, static_cast<int>(std::strlen(pattern)))) return false;
    for (int i = 0; i < argc; ++i) {
        // Every letter but 's' stands for a real.
        const uint32_t expected = pattern[i] == 's' ? KIND_STRING : KIND_REAL;
        if (args[i].kind != expected) {
            Code_Error_Report("Illegal argument type", false);
            return false;
        }
    }
    return true;
}
