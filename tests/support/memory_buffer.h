// A growable in-memory buffer with the typed little-endian layout, for tests of saved forms.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/vm_value.h"
#include "engine/platform/ibuffer.h"

// Stores typed values and strings one after another in a byte vector and reads them back from a
// moving position. Writes append at the end and leave the position alone, so a buffer can be
// filled and then read from its start. Items carry no type tag, so reads must ask for the same
// types in the same order as the writes. A separate reader works on a copy of the bytes and turns
// each item into a plain value for assertions.
class TestMemoryBuffer : public IBuffer {
public:
    bool Write(int type, double value) override {
        switch (type) {
            case eBuffer_S16:
                // The cast drops the fraction, so 1.9 is stored as 1. The value must fit the
                // target type, since converting a double out of range is undefined.
                return Put(static_cast<int16_t>(value));
            case eBuffer_U32:
                return Put(static_cast<uint32_t>(value));
            case eBuffer_S32:
                return Put(static_cast<int32_t>(value));
            case eBuffer_F32:
                return Put(static_cast<float>(value));
            case eBuffer_F64:
                return Put(value);
            default:
                return false;
        }
    }
    bool Read(int type, double* value) override {
        switch (type) {
            case eBuffer_S16:
                return Get<int16_t>(value);
            case eBuffer_U32:
                return Get<uint32_t>(value);
            case eBuffer_S32:
                return Get<int32_t>(value);
            case eBuffer_F32:
                return Get<float>(value);
            case eBuffer_F64:
                return Get<double>(value);
            default:
                return false;
        }
    }
    bool WriteString(const char* text) override {
        // A null text is stored as the bytes 04 00 and an empty one as 00 alone, which lets
        // ReadString tell them apart.
        const char* written = text ? text : "\x04";
        bytes.insert(bytes.end(), written, written + std::strlen(written) + 1);
        return true;
    }
    bool ReadString(char** text) override {
        // The search covers just the unread bytes. Without a terminator among them the read fails
        // and moves nothing.
        const void* end = position < bytes.size()
                              ? std::memchr(bytes.data() + position, 0, bytes.size() - position)
                              : nullptr;
        if (!end) return false;
        const char* start = reinterpret_cast<const char*>(bytes.data() + position);
        position = static_cast<const uint8_t*>(end) - bytes.data() + 1;
        *text = std::strcmp(start, "\x04") == 0 ? nullptr : VM_DuplicateString(start);
        // A non-null text is a fresh copy that the caller releases with VM_Free.
        return true;
    }

    std::vector<uint8_t> bytes;
    size_t position = 0;

private:
    template <typename T>
    bool Put(T value) {
        // The bytes are copied in the machine's own order, so the little-endian layout relies on a
        // little-endian host.
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return true;
    }
    template <typename T>
    bool Get(double* value) {
        // The difference is unsigned, so position must not exceed the size. A short read consumes
        // nothing.
        if (bytes.size() - position < sizeof(T)) return false;
        T read;
        // Items are packed without padding, so the position may be unaligned for T and the bytes
        // are copied out.
        std::memcpy(&read, bytes.data() + position, sizeof(T));
        position += sizeof(T);
        *value = static_cast<double>(read);
        return true;
    }
};

// Reads the typed items of a written buffer back in order, for byte-form assertions.
class TestBufferReader {
public:
    explicit TestBufferReader(const TestMemoryBuffer& written) { buffer_.bytes = written.bytes; }
    int32_t Int() {
        // Stays in place when the read fails, so running past the end shows up as -999 in the
        // assertion.
        double v = -999;
        buffer_.Read(eBuffer_S32, &v);
        return static_cast<int32_t>(v);
    }
    double Real() {
        double v = -999;
        buffer_.Read(eBuffer_F64, &v);
        return v;
    }
    std::string Text() {
        char* text = nullptr;
        buffer_.ReadString(&text);
        std::string result = text ? text : "<null>";
        VM_Free(text);
        return result;
    }
    bool AtEnd() const { return buffer_.position == buffer_.bytes.size(); }

private:
    TestMemoryBuffer buffer_;
};
