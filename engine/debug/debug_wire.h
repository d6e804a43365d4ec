// The debugger's wire forms: a bounds-checked reader of the units it sends and the reply
// writer every record is written with (little-endian, no padding; also an IBuffer, so the
// profiler writes its samples into the same reply).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/ibuffer.h"

inline constexpr uint32_t kDebugNone = 0xFFFFFFFFu;

// A read past the end gives 0 and marks the unit short; nothing is read from outside it.
class CUnitReader {
public:
    CUnitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t U32() {
        uint32_t v = 0;
        Take(&v, 4);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64() {
        uint64_t v = 0;
        Take(&v, 8);
        return v;
    }
    double F64() {
        double v = 0;
        Take(&v, 8);
        return v;
    }
    // A counted text: the announced length of bytes, ended early by a zero byte.
    std::string String() {
        const uint32_t n = U32();
        if (n > Left()) {
            short_ = true;
            at_ = size_;
            return {};
        }
        const char* start = reinterpret_cast<const char*>(data_ + at_);
        at_ += n;
        return std::string(start, strnlen(start, n));
    }
    // A view of the next n bytes, null (and the unit short) when it holds fewer.
    const uint8_t* Bytes(size_t n) {
        if (n > Left()) {
            short_ = true;
            at_ = size_;
            return nullptr;
        }
        const uint8_t* start = data_ + at_;
        at_ += n;
        return start;
    }
    size_t Left() const { return size_ - at_; }
    bool Short() const { return short_; }

private:
    void Take(void* out, size_t n) {
        if (n > Left()) {
            short_ = true;
            at_ = size_;
            return;
        }
        std::memcpy(out, data_ + at_, n);
        at_ += n;
    }
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool short_ = false;
};

class CReplyWriter : public IBuffer {
public:
    void U32(uint32_t v) { Raw(&v, 4); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    // Grown then copied: an insert of a range here sets off a false overflow warning in GCC 12.
    void Raw(const void* p, size_t n) {
        if (n == 0) return;
        const size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, p, n);
    }
    // A pointer as the debugger knows handles.
    void Handle(const void* p) { U64(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    // Length + 1, the text and a zero byte; a missing text is "<null>".
    void String(const char* text) {
        if (!text) text = "<null>";
        const size_t n = std::strlen(text);
        U32(static_cast<uint32_t>(n + 1));
        Raw(text, n);
        out.push_back(0);
    }
    // Length, the bytes, then zero bytes up to a multiple of four.
    void Block(const uint8_t* bytes, size_t n) {
        U32(static_cast<uint32_t>(n));
        if (n) Raw(bytes, n);
        out.insert(out.end(), (4 - n % 4) % 4, 0);
    }
    // A count not known in advance: a placeholder now, the count written over it later.
    size_t BeginCount() {
        U32(0);
        return out.size() - 4;
    }
    void EndCount(size_t at, uint32_t count) { std::memcpy(out.data() + at, &count, 4); }
    void PatchLength() {
        const auto length = static_cast<uint32_t>(out.size());
        std::memcpy(out.data() + 4, &length, 4);
    }

    bool Write(int type, double value) override;
    bool Read(int, double*) override { return false; }
    bool WriteString(const char* text) override {
        String(text);
        return true;
    }
    bool ReadString(char**) override { return false; }

    std::vector<uint8_t> out;
};
