// The typed values of buffers: each type's byte size and its little-endian encoding from a
// script value and decoding back into one.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

// The byte size of a type; 0 for a type that does not exist. Strings count their terminator
// only when written (see Buffer_EncodeValue), so types 11 and 13 answer 1 and 0 here.
int32_t Buffer_SizeOf(int type);

// A value encoded for one type: up to eight bytes inline, or a text (types 11 and 13) whose
// bytes stay in the value it came from.
struct SBufferEncoded {
    uint8_t bytes[8];
    const uint8_t* data;  // bytes, or the text
    int32_t length;       // the count of bytes to store
};

// False for a type that cannot be encoded (16-bit float, unknown numbers). Numbers are read
// from reals and the integer kinds; texts from strings (a null text is empty).
bool Buffer_EncodeValue(int type, const VMValue* value, SBufferEncoded* encoded);

// Decodes the fixed-size types 1-6, 8-10 and 12 from their bytes into a real; false otherwise.
bool Buffer_DecodeValue(int type, const uint8_t* bytes, VMValue* result);
