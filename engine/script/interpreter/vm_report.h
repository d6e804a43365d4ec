// What an error report says about the bytecode run in progress.
#pragma once

#include <string>

// For the error report's interpreterContext hook: the action number, the location line
// (" at %s (line %d) - %s\n" with a known line, else "at %s\n") and, inside a call, the
// stack ("stack frame is" and one line per calling code, innermost first; empty outside
// a call); false when no bytecode is running.
bool VM_DescribeContext(int* actionNumber, std::string* location, std::string* stack);
