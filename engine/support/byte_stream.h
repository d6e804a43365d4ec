// CByteStream: a growable in-memory byte stream with one read/write position, little-endian
// numbers, length-prefixed strings, hex text, and zlib inflation of length-prefixed blocks.
// Every read is bounds-checked: reads at or past the end give 0, no text or a short count.
#pragma once

#include <cstdint>
#include <memory>

class CByteStream {
public:
    explicit CByteStream(int64_t size = 0);
    ~CByteStream();
    CByteStream(const CByteStream&) = delete;
    CByteStream& operator=(const CByteStream&) = delete;

    uint8_t* GetBuffer() const { return data_; }
    int64_t GetPosition() const { return position_; }
    int64_t GetSize() const { return size_; }
    bool IsView() const { return view_ != 0; }
    void SetPosition(int64_t position) { position_ = position; }
    // Origin 0: from the start, 1: from the position, 2: from the size; no clamping.
    int64_t Seek(int64_t offset, int origin);

    int64_t Read(void* destination, int64_t length);
    int32_t ReadInt32();
    double ReadDouble();
    // A new NUL-terminated memory-manager block (caller releases), or null for length 0.
    int64_t ReadString(char** text);

    int64_t Write(const void* bytes, int64_t length);
    void WriteInt32(int32_t value);
    void WriteDouble(double value);
    void WriteString(const char* text);

    // Bytes from the start up to the position, as upper-case hex in a new block (caller
    // releases); null and the position returned when the position is 0 or less.
    int64_t ToHex(char** text) const;
    void FromHex(const char* text);

    // length 0: appends all of source; view 1: becomes a window onto the next length bytes
    // of source (which must outlive it unchanged); view 0: appends them.
    int64_t Attach(CByteStream& source, int64_t length, int view);
    // The whole file from byte skip on, the save-area copy first, else the program folder's;
    // no data when neither can be read. The position stays.
    void LoadFromFile(const char* name, int64_t skip);

    // Inflates the length-prefixed zlib block at the position; null on any error.
    std::unique_ptr<CByteStream> ZDecompressStream();

private:
    void ReleaseData();
    // Makes room for length bytes at the position; false when growth is impossible.
    bool Reserve(int64_t length);
    int64_t ReadSome(void* destination, int64_t length);

    uint8_t view_ = 0;
    int64_t size_ = 0;
    int64_t position_ = 0;
    uint8_t* data_ = nullptr;
};

// zlib inflation from the source's position onto the end of destination; 0 when the end of
// the compressed data was reached, else a zlib error code (-1 for a short append).
int Stream_Inflate(CByteStream& source, CByteStream& destination);
