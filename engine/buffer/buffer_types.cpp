// Type sizes and the encoding of values into buffer bytes and back.
#include "engine/buffer/buffer_types.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/platform/ibuffer.h"

namespace {

// Converts script values to the raw bytes of buffer fields and back, with one switch over the type
// number in each direction. Encoding takes most values as a double, narrows it by the target
// type's own rule and copies the result into the inline bytes; decoding copies the bytes into the
// matching C++ type and widens that to a double. Texts and 64-bit integers branch off before the
// number path. Values are copied in the processor's byte order, so the little-endian layout relies
// on a little-endian processor.
template <typename T>
void Store(SBufferEncoded* encoded, T value) {
    std::memcpy(encoded->bytes, &value, sizeof value);
    encoded->data = encoded->bytes;
    encoded->length = sizeof value;
}

// The copy lets the field start at any address; reading through a cast pointer would need
// alignment.
template <typename T>
double Load(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<double>(value);
}

// A signed 32-bit field takes the processor's conversion: anything that does not fit,
// NaN included, becomes the lowest value.
int32_t ToSigned32(double x) {
    // Both bounds are open because the cast truncates: 2147483647.9 passes and gives 2147483647,
    // while 2147483648.0 gives INT32_MIN.
    if (x > -2147483649.0 && x < 2147483648.0) return static_cast<int32_t>(x);
    return INT32_MIN;
}

// Single precision by round to nearest; beyond the largest float it saturates the way the
// hardware rounds, never through an out-of-range cast.
float ToFloat(double x) {
    // Half a step above FLT_MAX: floats there are 2^104 apart, so 2^103 is the tie, which rounds
    // to infinity. Hence the >= below.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (std::isnan(x)) return static_cast<float>(x);
    if (std::fabs(x) >= limit) return x < 0 ? -INFINITY : INFINITY;
    // Here the nearest float is still FLT_MAX.
    if (std::fabs(x) > FLT_MAX) return x < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(x);
}

}  // namespace

int32_t Buffer_SizeOf(int type) {
    switch (type) {
        case eBuffer_U8:
        case eBuffer_S8:
        case eBuffer_Bool:
        case eBuffer_String:
            return 1;
        case eBuffer_U16:
        case eBuffer_S16:
        case eBuffer_F16:
            return 2;
        case eBuffer_U32:
        case eBuffer_S32:
        case eBuffer_F32:
            return 4;
        case eBuffer_F64:
        case eBuffer_U64:
            return 8;
        default:
            return 0;
    }
}

bool Buffer_EncodeValue(int type, const VMValue* value, SBufferEncoded* encoded) {
    if (type == eBuffer_String || type == eBuffer_Text) {
        const char* text = value->Kind() == KIND_STRING && value->str ? value->str : "";
        encoded->data = reinterpret_cast<const uint8_t*>(text);
        // "abc" has length 4 as eBuffer_String and 3 as eBuffer_Text.
        encoded->length = static_cast<int32_t>(std::strlen(text)) + (type == eBuffer_String);
        return true;
    }
    // Must come before the number path: a double holds integers exactly only up to 2^53. The
    // payload is copied whatever the value's kind.
    if (type == eBuffer_U64) {
        Store(encoded, value->v64);
        return true;
    }
    const double x = VMValue_AsNumber(value, 0.0);
    switch (type) {
        case eBuffer_U8:
            // The cast keeps the low eight bits: 300 is stored as 44 and -1 as 255.
            Store(encoded, static_cast<uint8_t>(Real_ToInt64(x)));
            return true;
        case eBuffer_S8:
            // The low byte is taken first and then read as signed, so 200 becomes -56.
            Store(encoded, static_cast<int8_t>(static_cast<uint8_t>(Real_ToInt64(x))));
            return true;
        case eBuffer_U16:
            Store(encoded, static_cast<uint16_t>(Real_ToInt64(x)));
            return true;
        case eBuffer_S16:
            Store(encoded, static_cast<int16_t>(static_cast<uint16_t>(Real_ToInt64(x))));
            return true;
        case eBuffer_U32:
            Store(encoded, static_cast<uint32_t>(Real_ToInt64(x)));
            return true;
        case eBuffer_S32:
            Store(encoded, ToSigned32(x));
            return true;
        case eBuffer_F32:
            Store(encoded, ToFloat(x));
            return true;
        case eBuffer_F64:
            Store(encoded, x);
            return true;
        case eBuffer_Bool:
            // 0.5 itself, negative numbers and NaN store 0.
            Store(encoded, static_cast<uint8_t>(x > 0.5 ? 1 : 0));
            return true;
        default:
            // encoded is left unset, so callers must test the answer before using data or length.
            return false;
    }
}

bool Buffer_DecodeValue(int type, const uint8_t* bytes, VMValue* result) {
    double x;
    switch (type) {
        case eBuffer_U8:
        case eBuffer_Bool:
            // A flag byte is not normalised: a stored 7 reads as 7.
            x = Load<uint8_t>(bytes);
            break;
        case eBuffer_S8:
            x = Load<int8_t>(bytes);
            break;
        case eBuffer_U16:
            x = Load<uint16_t>(bytes);
            break;
        case eBuffer_S16:
            x = Load<int16_t>(bytes);
            break;
        case eBuffer_U32:
            x = Load<uint32_t>(bytes);
            break;
        case eBuffer_S32:
            x = Load<int32_t>(bytes);
            break;
        case eBuffer_F32:
            x = Load<float>(bytes);
            break;
        case eBuffer_F64:
            x = Load<double>(bytes);
            break;
        case eBuffer_U64:
            // The eight bytes become the payload of a real unchanged.
            result->kind = KIND_REAL;
            std::memcpy(&result->v64, bytes, 8);
            return true;
        default:
            return false;
    }
    VMValue_SetReal(result, x);
    return true;
}
