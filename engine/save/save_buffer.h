// CSaveBuffer: the growable byte buffer a saved game is written into and read from, with
// the typed little-endian fields and no padding; every read is bounds-checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/ibuffer.h"

class CSaveBuffer final : public IBuffer {
public:
    CSaveBuffer() = default;
    explicit CSaveBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool Write(int type, double value) override;
    bool Read(int type, double* value) override;
    bool WriteString(const char* text) override;
    bool ReadString(char** text) override;
    bool WriteS32s(const int32_t* values, size_t count) override;
    bool ReadS32s(int32_t* values, size_t count) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    size_t Position() const { return position_; }
    void SetPosition(size_t position) { position_ = position; }
    // Nothing left to read.
    bool AtEnd() const { return position_ >= bytes_.size(); }

private:
    bool Put(const void* data, size_t length);
    bool Get(void* data, size_t length);

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};
