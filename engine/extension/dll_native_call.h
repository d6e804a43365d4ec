// The native side of an external call: one function-pointer cast per signature, chosen by
// the argument count, which arguments are texts and whether the result is a text.
#pragma once

#include <cstdint>

union UDllArgument {
    double real;
    const char* text;
};

struct SDllReturn {
    double real = 0.0;
    const char* text = nullptr;
};

// Calls entry with argCount arguments (0..16; above 4 only reals) whose kinds are the bits
// of textMask (bit i set: argument i is a text) and stores its return value. False, calling
// nothing, for a signature outside that set.
bool DllNative_Call(void* entry, int argCount, uint32_t textMask, bool resultIsText,
                    const UDllArgument* args, SDllReturn* out);
