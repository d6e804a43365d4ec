// The byte-only buffer kind: unsigned bytes at the position, no alignment and no growth.
#include "engine/buffer/buffer.h"

#include "engine/buffer/buffer_types.h"
#include "engine/code/value_rules.h"

// Handles unsigned bytes only, with a bounds check before each access. Writing and reading use the
// position and advance it by one on success only; Peek and Poke take an offset, leave the position
// alone and skip what does not fit. Stored numbers keep their low eight bits, so 300 becomes 44.
int CBufferFast::WriteValue(int type, const VMValue* value) {
    if (type != eBuffer_U8) return kBufferFastOnlyBytes;
    if (position_ < 0 || position_ >= size_) return kBufferNoRoom;
    GetData()[position_++] = static_cast<uint8_t>(Real_ToInt64(VMValue_AsNumber(value, 0.0)));
    return kBufferOk;
}

int CBufferFast::ReadImpl(int type, VMValue* result, bool* pastEnd) {
    VMValue_SetReal(result, 0.0);
    if (type != eBuffer_U8) return kBufferFastOnlyBytes;
    // The past-end flag is set only in this case, so a wrong type stays distinguishable from
    // running out of data.
    if (position_ < 0 || position_ >= size_) {
        *pastEnd = true;
        return kBufferNoRoom;
    }
    VMValue_SetReal(result, GetData()[position_++]);
    return kBufferOk;
}

void CBufferFast::Peek(int32_t offset, int type, VMValue* result) const {
    VMValue_SetReal(result, 0.0);
    if (type == eBuffer_U8 && offset >= 0 && offset < size_)
        VMValue_SetReal(result, GetData()[offset]);
}

void CBufferFast::Poke(int32_t offset, int type, const VMValue* value) {
    if (type == eBuffer_U8 && offset >= 0 && offset < size_)
        GetData()[offset] = static_cast<uint8_t>(Real_ToInt64(VMValue_AsNumber(value, 0.0)));
}
