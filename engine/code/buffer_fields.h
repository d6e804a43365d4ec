// Typed fields of saved forms over IBuffer: integers, unsigned words, floats, flags and
// texts, each read into its own type with a false answer when the buffer ends first.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"
#include "engine/platform/ibuffer.h"

inline void Field_WriteInt(IBuffer* buffer, int32_t value) {
    buffer->Write(eBuffer_S32, value);
}
inline void Field_WriteUnsigned(IBuffer* buffer, uint32_t value) {
    buffer->Write(eBuffer_U32, value);
}
inline void Field_WriteFloat(IBuffer* buffer, float value) {
    buffer->Write(eBuffer_F32, value);
}
inline void Field_WriteFlag(IBuffer* buffer, bool value) {
    buffer->Write(eBuffer_S32, value ? 1 : 0);
}
inline void Field_WriteText(IBuffer* buffer, const std::string& text) {
    buffer->WriteString(text.c_str());
}

inline bool Field_ReadInt(IBuffer* buffer, int32_t* value) {
    double read;
    if (!buffer->Read(eBuffer_S32, &read)) return false;
    *value = Real_ToInt32(read);
    return true;
}
inline bool Field_ReadUnsigned(IBuffer* buffer, uint32_t* value) {
    double read;
    if (!buffer->Read(eBuffer_U32, &read)) return false;
    *value = static_cast<uint32_t>(Real_ToInt64(read));
    return true;
}
inline bool Field_ReadFloat(IBuffer* buffer, float* value) {
    double read;
    if (!buffer->Read(eBuffer_F32, &read)) return false;
    // A float field widens exactly; anything wider saturates instead of overflowing.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (read > kMax) read = std::numeric_limits<double>::infinity();
    if (read < -kMax) read = -std::numeric_limits<double>::infinity();
    *value = static_cast<float>(read);
    return true;
}
inline bool Field_ReadDouble(IBuffer* buffer, double* value) {
    return buffer->Read(eBuffer_F64, value);
}
// True when not 0 (NaN counts as not 0).
inline bool Field_ReadFlag(IBuffer* buffer, bool* value) {
    double read;
    if (!buffer->Read(eBuffer_S32, &read)) return false;
    *value = read != 0.0;
    return true;
}
// A null text (the 0x04 marker) reads as the empty text.
inline bool Field_ReadText(IBuffer* buffer, std::string* text) {
    char* read = nullptr;
    if (!buffer->ReadString(&read)) return false;
    text->assign(read ? read : "");
    VM_Free(read);
    return true;
}
