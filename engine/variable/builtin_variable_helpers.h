// Conventions shared by the built-in variable getters and setters: how results are stored
// and how incoming values are read (reals rounded ties to even, byte flags, texts).
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"

namespace builtin_var {

inline bool Number(VMValue* out, double value) {
    VMValue_SetReal(out, value);
    return true;
}
inline bool Text(VMValue* out, const std::string& text) {
    VMValue_SetString(out, text.c_str());
    return true;
}
// A string value with no text, where the engine holds none.
inline bool NoText(VMValue* out) {
    VMValue_TakeString(out, nullptr);
    return true;
}

// The incoming value as a real; a value that is no number reads as 0.
inline double InReal(const VMValue* in) {
    return VMValue_AsNumber(in, 0.0);
}
inline int32_t InRounded(const VMValue* in) {
    return Real_RoundToInt32(InReal(in));
}
// Byte flags: 1 when the rounded value is at least 1.
inline bool InFlag(const VMValue* in) {
    return InRounded(in) >= 1;
}
inline double InFloat(const VMValue* in) {
    return static_cast<float>(InReal(in));
}
// The text of a string value; null for a string without text and for any other kind,
// whose payload is never read as an address.
inline const char* InText(const VMValue* in) {
    return in->Kind() == KIND_STRING ? in->str : nullptr;
}

// Backgrounds and views: an element outside 0..7, or no index, is element 0.
inline int Element8(int32_t index) {
    return index < 0 || index > 7 ? 0 : index;
}

}  // namespace builtin_var
