// Bounds-checked little-endian reads over the game data image.
#include "engine/form/form_reader.h"

#include <cstring>

namespace {
template <typename T>
bool ReadLE(const CFormReader& reader, uint64_t offset, T& out) {
    if (!reader.Has(offset, sizeof(T))) return false;
    std::memcpy(&out, reader.Base() + offset, sizeof(T));  // x86_64 is little-endian
    return true;
}
}  // namespace

bool CFormReader::U8(uint64_t offset, uint8_t& out) const {
    return ReadLE(*this, offset, out);
}
bool CFormReader::U16(uint64_t offset, uint16_t& out) const {
    return ReadLE(*this, offset, out);
}
bool CFormReader::I16(uint64_t offset, int16_t& out) const {
    return ReadLE(*this, offset, out);
}
bool CFormReader::U32(uint64_t offset, uint32_t& out) const {
    return ReadLE(*this, offset, out);
}
bool CFormReader::I32(uint64_t offset, int32_t& out) const {
    return ReadLE(*this, offset, out);
}
bool CFormReader::F32(uint64_t offset, float& out) const {
    return ReadLE(*this, offset, out);
}

bool CFormReader::String(uint32_t reference, std::string& out, bool* isNull) const {
    if (isNull) *isNull = reference == 0;
    if (reference == 0) {
        out.clear();
        return true;
    }
    uint32_t length = 0;
    if (reference < 4 || !U32(reference - 4, length)) return false;
    // The characters and their terminator must fit.
    if (!Has(reference, uint64_t(length) + 1)) return false;
    if (base_[reference + length] != 0) return false;
    // The text is used as a zero-terminated string in place: it ends at its first zero.
    const char* text = reinterpret_cast<const char*>(base_ + reference);
    out.assign(text, strnlen(text, length));
    return true;
}

bool CFormReader::List(uint64_t offset, std::vector<uint32_t>& out) const {
    uint32_t count = 0;
    if (!U32(offset, count)) return false;
    if (!Has(offset + 4, uint64_t(count) * 4)) return false;
    out.resize(count);
    if (count) std::memcpy(out.data(), base_ + offset + 4, size_t(count) * 4);
    return true;
}
