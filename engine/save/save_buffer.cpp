// The saved-game byte buffer.
#include "engine/save/save_buffer.h"

#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"

namespace {

// Stores typed values in a byte vector with a single cursor shared by reads and writes. Write and
// Read pick a width from the type code and pass the raw bytes to Put and Get, which do the copying
// and advance the cursor. Reading back what was just written therefore needs SetPosition first, or
// a new buffer made from the bytes.
template <typename T>
T Narrow(double value) {
    return static_cast<T>(Real_ToInt64(value));
}

}  // namespace

bool CSaveBuffer::Put(const void* data, size_t length) {
    if (length == 0) return true;  // an empty block may come with no storage at all
    // Grows only when the write runs past the end; inside the existing bytes it overwrites. If the
    // cursor was set beyond the end, resize fills the gap with zeros.
    if (position_ + length > bytes_.size()) bytes_.resize(position_ + length);
    std::memcpy(bytes_.data() + position_, data, length);
    position_ += length;
    return true;
}

bool CSaveBuffer::Get(void* data, size_t length) {
    // Subtracting only after the cursor is known to be in range keeps the size_t difference from
    // wrapping. A failed read leaves the cursor where it was.
    if (position_ > bytes_.size() || bytes_.size() - position_ < length) return false;
    std::memcpy(data, bytes_.data() + position_, length);
    position_ += length;
    return true;
}

bool CSaveBuffer::Write(int type, double value) {
    switch (type) {
        case eBuffer_S16: {
            const auto v = Narrow<int16_t>(value);
            return Put(&v, sizeof v);
        }
        case eBuffer_U32: {
            const auto v = Narrow<uint32_t>(value);
            return Put(&v, sizeof v);
        }
        case eBuffer_S32: {
            const int32_t v = Real_ToInt32(value);
            return Put(&v, sizeof v);
        }
        case eBuffer_F32: {
            const auto v = static_cast<float>(value);
            return Put(&v, sizeof v);
        }
        case eBuffer_F64:
            return Put(&value, sizeof value);
        default:
            // An unknown type writes nothing and leaves the cursor alone.
            return false;
    }
}

bool CSaveBuffer::Read(int type, double* value) {
    switch (type) {
        case eBuffer_S16: {
            int16_t v;
            if (!Get(&v, sizeof v)) return false;
            *value = v;
            return true;
        }
        case eBuffer_U32: {
            uint32_t v;
            if (!Get(&v, sizeof v)) return false;
            *value = v;
            return true;
        }
        case eBuffer_S32: {
            int32_t v;
            if (!Get(&v, sizeof v)) return false;
            *value = v;
            return true;
        }
        case eBuffer_F32: {
            float v;
            if (!Get(&v, sizeof v)) return false;
            *value = v;
            return true;
        }
        case eBuffer_F64:
            return Get(value, sizeof *value);
        default:
            return false;
    }
}

bool CSaveBuffer::WriteS32s(const int32_t* values, size_t count) {
    return Put(values, count * sizeof *values);
}

bool CSaveBuffer::ReadS32s(int32_t* values, size_t count) {
    return Get(values, count * sizeof *values);
}

bool CSaveBuffer::WriteString(const char* text) {
    // A null pointer is stored as a one-byte marker string, which keeps it distinct from an empty
    // string.
    const char* written = text ? text : "\x04";
    return Put(written, std::strlen(written) + 1);
}

bool CSaveBuffer::ReadString(char** text) {
    if (position_ >= bytes_.size()) return false;
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + position_);
    // The terminator must lie within the buffer, otherwise strcmp below would run past its end.
    const void* end = std::memchr(start, 0, bytes_.size() - position_);
    if (!end) return false;
    // Steps over the terminator: "abc" starting at 10 has its zero at 13, so the cursor becomes
    // 14.
    position_ = static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes_.data()) + 1;
    *text = std::strcmp(start, "\x04") == 0 ? nullptr : VM_DuplicateString(start);
    return true;
}
