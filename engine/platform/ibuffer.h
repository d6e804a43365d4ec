// The typed reads and writes of a binary buffer that values and saved games go through.
// Only the operations those callers need are here; buffers add their own on top.
#pragma once

#include <cstddef>
#include <cstdint>

// Data types of the typed operations (the numbers scripts pass as buffer_* constants).
enum EBufferDataType : int {
    eBuffer_U8 = 1,
    eBuffer_S8 = 2,
    eBuffer_U16 = 3,
    eBuffer_S16 = 4,
    eBuffer_U32 = 5,
    eBuffer_S32 = 6,
    eBuffer_F16 = 7,
    eBuffer_F32 = 8,
    eBuffer_F64 = 9,
    eBuffer_Bool = 10,
    eBuffer_String = 11,
    eBuffer_U64 = 12,
    eBuffer_Text = 13,
};

class IBuffer {
public:
    virtual ~IBuffer() = default;
    // Writes the value converted to the type at the position and advances past it.
    virtual bool Write(int type, double value) = 0;
    // Reads a value of the type at the position into *value and advances; false when the
    // buffer ends first (then *value is untouched).
    virtual bool Read(int type, double* value) = 0;
    // A zero-terminated text; a null text is written as the one-character text "\x04".
    virtual bool WriteString(const char* text) = 0;
    // A new memory-manager copy of the next text, null for the "\x04" marker; false when no
    // terminated text remains.
    virtual bool ReadString(char** text) = 0;
    // Many signed 32-bit values at once (a saved game's ten thousand flags); a byte buffer
    // copies the block, others go value by value. A failed read may have advanced.
    virtual bool WriteS32s(const int32_t* values, size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (!Write(eBuffer_S32, values[i])) return false;
        return true;
    }
    virtual bool ReadS32s(int32_t* values, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            double value;
            if (!Read(eBuffer_S32, &value)) return false;
            values[i] = static_cast<int32_t>(value);
        }
        return true;
    }
};
