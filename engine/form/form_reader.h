// The one bounds-checked reader of the game data image: every chunk reader takes its words,
// strings and lists through it, so an offset or count that points outside the image is a
// refusal, never a read past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFormReader {
public:
    CFormReader() = default;
    CFormReader(const uint8_t* base, size_t size) : base_(base), size_(size) {}

    const uint8_t* Base() const { return base_; }
    size_t Size() const { return size_; }

    // True when [offset, offset + length) lies inside the image.
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    // Each getter returns false and leaves `out` unchanged when the bytes are outside.
    bool U8(uint64_t offset, uint8_t& out) const;
    bool U16(uint64_t offset, uint16_t& out) const;
    bool I16(uint64_t offset, int16_t& out) const;
    bool U32(uint64_t offset, uint32_t& out) const;
    bool I32(uint64_t offset, int32_t& out) const;
    bool F32(uint64_t offset, float& out) const;

    // A string reference: 0 gives a null string (`isNull`); otherwise the length word before
    // the characters and the terminating zero byte must both lie inside the image.
    bool String(uint32_t reference, std::string& out, bool* isNull = nullptr) const;

    // A resource list at `offset`: a count, then count offsets (0 = empty index). The count is
    // refused when its offsets do not fit the image.
    bool List(uint64_t offset, std::vector<uint32_t>& out) const;

private:
    const uint8_t* base_ = nullptr;
    size_t size_ = 0;
};
