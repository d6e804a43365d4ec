// CBuffer: a block of bytes with a read/write position, one of the buffer kinds (fixed,
// grow, wrap, fast, vertex), an alignment for typed values, and every operation on one
// buffer. CBufferFast is the byte-only kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/vm_value.h"
#include "engine/platform/ibuffer.h"

enum EBufferKind : int32_t {
    eBufferKind_Fixed = 0,
    eBufferKind_Grow = 1,
    eBufferKind_Wrap = 2,
    eBufferKind_Fast = 3,
    eBufferKind_Vertex = 4,
};

// Answers of the typed writes and reads.
inline constexpr int kBufferOk = 0;
inline constexpr int kBufferUnsupported = -1;
inline constexpr int kBufferNoRoom = -2;
inline constexpr int kBufferPastEnd = -3;  // the value a read past the end gives
inline constexpr int kBufferFastOnlyBytes = -4;

// Seek bases.
inline constexpr int kBufferSeekStart = 0;
inline constexpr int kBufferSeekRelative = 1;
inline constexpr int kBufferSeekEnd = 2;

// The largest buffer: its block (size + alignment) still has a 32-bit size.
inline constexpr int32_t kBufferMaxSize = INT32_MAX - 1024;

// The alignment a requested one becomes: modulo 512, then up to a power of two (1 for 0).
int32_t Buffer_EffectiveAlignment(int32_t alignment);

class CBuffer : public IBuffer {
public:
    // An empty grow buffer for filling at once (load, base64 decode).
    CBuffer();
    // A zero-filled block of the size.
    CBuffer(int32_t size, int32_t kind, int32_t alignment);
    // Over a caller's memory-manager block; freed here only when owns is set.
    CBuffer(uint8_t* data, int32_t size, int32_t kind, int32_t alignment, bool owns);
    ~CBuffer() override;
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // The typed value at the aligned position: kBufferOk, kBufferUnsupported or kBufferNoRoom.
    virtual int WriteValue(int type, const VMValue* value);
    // The value at the aligned position into result (released by the caller beforehand):
    // past the end it is the real -3; kBufferUnsupported for a type without a reading.
    int ReadValue(int type, VMValue* result);
    // Without alignment and without moving the position; 0 for what does not fit.
    virtual void Peek(int32_t offset, int type, VMValue* result) const;
    virtual void Poke(int32_t offset, int type, const VMValue* value);
    int32_t Seek(int base, int32_t offset);

    void Resize(int32_t newSize);
    // Whole-value region operations.
    void Fill(int32_t offset, int32_t size, int type, const VMValue* value, int32_t elementLength,
              bool zeroGaps);
    // Copies a range into the destination by the copy rules; the answer of the copy.
    int32_t Copy(int32_t offset, int32_t size, CBuffer* destination, int32_t destinationOffset);
    // A clamped copy of a range (a negative size means the whole buffer).
    std::vector<uint8_t> GetRange(int32_t offset, int32_t size) const;

    // Lower-case hex digests of a range; MD5 of an empty buffer leaves result as it was.
    void MD5(VMValue* result, int32_t offset, int32_t size) const;
    void SHA1(VMValue* result, int32_t offset, int32_t size) const;
    // The standard CRC-32 of a range, with the digests' range rules.
    uint32_t Crc32(int32_t offset, int32_t size) const;
    void Base64Encode(VMValue* result, int32_t offset, int32_t size) const;
    bool Base64Decode(const char* text, int32_t offset, int32_t size);

    // The range written as a whole file of the save area; false when refused or not written.
    bool Save(const std::string& name, int32_t offset, int32_t size) const;
    // Bytes of a file (save area first, then the program folder) copied in at the offset.
    bool Load(const std::string& name, int32_t sourceOffset, int32_t sourceSize,
              int32_t destinationOffset);

    // Raw bytes at the position without alignment; the count moved.
    int32_t WriteBytes(const void* source, int32_t elementSize, int32_t count);
    int32_t ReadBytes(void* destination, int32_t elementSize, int32_t count);

    // The narrow interface of saved forms: reals and texts, false when out of room or data.
    bool Write(int type, double value) override;
    bool Read(int type, double* value) override;
    bool WriteString(const char* text) override;
    bool ReadString(char** text) override;

    uint8_t* GetData() const { return data_; }
    int32_t Size() const { return size_; }
    int32_t Kind() const { return kind_; }
    int32_t Alignment() const { return alignment_; }
    int32_t Position() const { return position_; }
    int32_t UsedSize() const { return usedSize_; }
    int32_t Phase() const { return phase_; }
    bool OwnsBlock() const { return owns_; }
    bool Grows() const { return kind_ == eBufferKind_Grow; }
    bool Wraps() const { return kind_ == eBufferKind_Wrap; }

    // While above 0 the buffer must not be deleted.
    int32_t InUse() const { return inUse_; }
    void AddUse() { ++inUse_; }
    void ReleaseUse() {
        if (inUse_ > 0) --inUse_;
    }

    // Raises the used size to cover an end offset (clamped to the size).
    void MarkUsed(int64_t end);

protected:
    // The read proper: pastEnd tells a read past the end apart from a stored -3.
    virtual int ReadImpl(int type, VMValue* result, bool* pastEnd);
    // Moves the position up to the alignment grid of the stream (and back into range when
    // the buffer wraps).
    void AlignPosition();
    // Stores a position of the stream: a wrap buffer takes it back into range, adjusting
    // its phase; others keep it (at most the largest size).
    void SetStreamPosition(int64_t position);

    int32_t position_ = 0;
    int32_t size_ = 0;

private:
    void AllocateBlock(int32_t size);
    void ReleaseBlock();
    // Bytes at a stream offset of a wrap buffer, around the end as often as needed.
    void PutWrapped(int64_t offset, const uint8_t* bytes, int64_t length);
    void GetWrapped(int64_t offset, uint8_t* bytes, int64_t length) const;
    // The start and length of a digest's range; false for nothing to digest.
    bool DigestRange(int32_t offset, int32_t size, int64_t* start, int64_t* length) const;
    template <typename Feed>
    void FeedRange(int64_t start, int64_t length, Feed feed) const;

    uint8_t* block_ = nullptr;
    int32_t blockSize_ = 0;
    uint8_t* data_ = nullptr;
    int32_t alignment_ = 1;
    int32_t kind_ = eBufferKind_Grow;
    int32_t usedSize_ = 0;
    int32_t phase_ = 0;
    int32_t inUse_ = 0;
    VMValue scratch_{};
    bool owns_ = true;
};

// Bytes only: no alignment, no growth, one comparison per access.
class CBufferFast final : public CBuffer {
public:
    explicit CBufferFast(int32_t size) : CBuffer(size, eBufferKind_Fast, 1) {}

    int WriteValue(int type, const VMValue* value) override;
    void Peek(int32_t offset, int type, VMValue* result) const override;
    void Poke(int32_t offset, int type, const VMValue* value) override;

protected:
    int ReadImpl(int type, VMValue* result, bool* pastEnd) override;
};

// Copies bytes of a source into a buffer by the clamp, grow and wrap rules; answers the
// destination offset after the last byte written, -1 when nothing can be copied.
int32_t Buffer_CopyFromMemory(CBuffer* buffer, const uint8_t* source, int32_t sourceLength,
                              int32_t sourceOffset, int32_t count, int32_t destinationOffset,
                              bool grow, bool destinationWraps, bool sourceWraps);

// The same clamp and wrap rules between two plain memory areas (nothing grows).
int32_t Buffer_CopyMemoryToMemory(uint8_t* destination, int32_t destinationLength,
                                  const uint8_t* source, int32_t sourceLength, int32_t sourceOffset,
                                  int32_t count, int32_t destinationOffset, bool destinationWraps,
                                  bool sourceWraps);
// The copy between memory areas under the name the vertex buffers use for script buffers.
inline int32_t Buffer_CopyBytes(uint8_t* destination, int32_t destinationLength,
                                const uint8_t* source, int32_t sourceLength, int32_t sourceOffset,
                                int32_t count, int32_t destinationOffset, bool destinationWraps,
                                bool sourceWraps) {
    return Buffer_CopyMemoryToMemory(destination, destinationLength, source, sourceLength,
                                     sourceOffset, count, destinationOffset, destinationWraps,
                                     sourceWraps);
}

// zlib: the range compressed into a new grow buffer of the whole stream; null on failure.
std::unique_ptr<CBuffer> Buffer_Compress(const CBuffer& source, int32_t offset, int32_t size);
// The zlib stream of a range inflated into a new grow buffer; null when the data is not one
// whole, intact stream or would inflate beyond the largest buffer.
std::unique_ptr<CBuffer> Buffer_Decompress(const CBuffer& source, int32_t offset, int32_t size);
