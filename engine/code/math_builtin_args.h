// Argument and result conventions shared by the math and string builtins: numbers are read as
// the real payload without a kind test, texts only from string values, missing arguments as 0.
#pragma once

#include <optional>
#include <string>

#include "engine/code/code_function.h"
#include "engine/code/vm_value.h"

// Real payload of argument i; an argument the call did not pass reads as 0.
inline double Math_ArgReal(int argc, const VMValue* args, int i) {
    return i < argc ? args[i].real : 0.0;
}
// The text of a string argument; any other kind (or a missing argument) is the null text.
inline const char* Math_ArgText(int argc, const VMValue* args, int i) {
    return i < argc && args[i].Kind() == KIND_STRING ? args[i].str : nullptr;
}
// Whole kind word 1 with a text / whole kind word 0: the checks of the checked builtins.
inline bool Math_ArgIsText(int argc, const VMValue* args, int i) {
    return i < argc && args[i].kind == KIND_STRING && args[i].str;
}
inline bool Math_ArgIsPlainReal(int argc, const VMValue* args, int i) {
    return i < argc && args[i].kind == KIND_REAL;
}

inline void Math_SetText(VMValue* result, const std::string& text) {
    VMValue_SetString(result, text.c_str());
}
// nullopt stores the null text.
inline void Math_SetText(VMValue* result, const std::optional<std::string>& text) {
    VMValue_SetString(result, text ? text->c_str() : nullptr);
}
