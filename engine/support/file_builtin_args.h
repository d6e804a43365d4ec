// Argument and result conventions of the file and ini builtins: numbers are read as reals and
// rounded to the nearest integer (halves to even), names and texts only from string values.
#pragma once

#include <string>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"

// The number of argument i; a missing argument reads as 0.
inline double File_ArgReal(int argc, const VMValue* args, int i) {
    return i < argc ? VMValue_AsNumber(&args[i], args[i].real) : 0.0;
}
inline int32_t File_ArgInt(int argc, const VMValue* args, int i) {
    return Real_RoundToInt32(File_ArgReal(argc, args, i));
}
// The text of a string argument; null for any other kind or a missing argument.
inline const char* File_ArgText(int argc, const VMValue* args, int i) {
    return i < argc && args[i].Kind() == KIND_STRING ? (args[i].str ? args[i].str : "") : nullptr;
}
inline bool File_ArgIsNumber(int argc, const VMValue* args, int i) {
    if (i >= argc) return false;
    const uint32_t kind = args[i].Kind();
    return kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64;
}

inline void File_SetReal(VMValue* result, double value) {
    VMValue_SetReal(result, value);
}
inline void File_SetText(VMValue* result, const std::string& text) {
    VMValue_SetString(result, text.c_str());
}
