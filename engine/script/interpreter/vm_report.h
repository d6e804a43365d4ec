// What an error report says about the bytecode run in progress.
#pragma once

#include <string>

// For the error report's interpreterContext hook: the action number, the location line
// (" at %s (line %d) - %s\n" with a known line, else "at %s\n") and the call stack, one
// "called from - %s\n" line per calling code; false when no bytecode is running.
bool VM_DescribeContext(int* actionNumber, std::string* location, std::string* stack);
