// Conventions shared by the built-in variable getters and setters: how results are stored
// and how incoming values are read (reals rounded ties to even, byte flags, texts).
#pragma once

#include <cstdint>
#include <optional>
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
// Instance fields: the real narrowed to a float first, then rounded.
inline int32_t InRoundedFloat(const VMValue* in) {
    return Real_RoundToInt32(static_cast<float>(InReal(in)));
}
// Instance flags: any rounded value but 0 is set, so -1 counts.
inline bool InIntFlag(const VMValue* in) {
    return InRoundedFloat(in) != 0;
}
// The text a text variable takes: a string's own text (none for a string without text);
// any other kind in the text form string() gives it, so a number is never read as an
// address.
inline std::optional<std::string> InText(const VMValue* in) {
    if (in->Kind() == KIND_STRING) {
        if (!in->str) return std::nullopt;
        return std::string(in->str);
    }
    char* form = Math_ValueToString(in);
    std::string text(form ? form : "");
    VM_Free(form);
    return text;
}

// Backgrounds and views: an element outside 0..7, or no index, is element 0.
inline int Element8(int32_t index) {
    return index < 0 || index > 7 ? 0 : index;
}

}  // namespace builtin_var
