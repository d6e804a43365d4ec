// The byte stream: owned or viewed data, bounds-checked reads, doubling growth, hex, inflate.
#include "engine/support/byte_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"
#include "engine/support/load_save_files.h"

namespace {

constexpr int64_t kInflateChunk = 16384;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Low four bits, plus 9 for letters: the hex value for hex digits.
unsigned HexNibble(char c) {
    const unsigned bits = static_cast<unsigned char>(c) & 0x0f;
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? bits + 9 : bits;
}

voidpf InflateAlloc(voidpf, uInt items, uInt size) {
    // Widening before the multiplication keeps the product from wrapping in zlib's 32-bit uInt.
    return MEM_ALLOC_CLEAR(static_cast<size_t>(items) * size);
}

void InflateFree(voidpf, voidpf block) {
    MemoryManager_Release(block);
}

}  // namespace

CByteStream::CByteStream(int64_t size) {
    // A size of zero or less, or one above the block limit, gives an empty stream with a null
    // buffer instead of an error. Otherwise the cleared bytes count as content at once, with the
    // position at 0.
    if (size > 0 && size <= static_cast<int64_t>(kMemoryMaxBlockSize)) {
        data_ = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(size)));
        size_ = size;
    }
}

CByteStream::~CByteStream() {
    ReleaseData();
}

void CByteStream::ReleaseData() {
    // A window's block belongs to its source, so only an owned block is released. The position is
    // left alone; callers that need it reset do so themselves.
    if (!view_) MemoryManager_Release(data_);
    data_ = nullptr;
    size_ = 0;
    view_ = 0;
}

int64_t CByteStream::Seek(int64_t offset, int origin) {
    switch (origin) {
        case 0:
            position_ = offset;
            break;
        case 1:
            position_ += offset;
            break;
        case 2:
            // The offset is added, so stepping back from the end takes a negative one. The result
            // may lie outside the data, which is why the reads and Reserve test the position
            // again.
            position_ = size_ + offset;
            break;
        default:
            break;
    }
    return position_;
}

bool CByteStream::Reserve(int64_t length) {
    if (position_ < 0 || length < 0) return false;
    const int64_t needed = position_ + length;
    if (needed <= size_) return true;
    // Doubling keeps repeated small writes from resizing each time. With size 100, position 90 and
    // length 20, needed is 110 and the block grows to 200.
    const int64_t grown = std::max(size_ * 2, needed);
    if (grown > static_cast<int64_t>(kMemoryMaxBlockSize)) return false;
    if (view_) {
        // A window cannot grow its source's block: it takes a copy of its own first.
        auto* own = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(grown)));
        if (size_ > 0) std::memcpy(own, data_, static_cast<size_t>(size_));
        // The old pointer is dropped without a release because the source still owns that block.
        // Clearing view_ makes the new copy this stream's own to release.
        data_ = own;
        view_ = 0;
    } else {
        MEM_RESIZE(data_, static_cast<size_t>(grown));
        // The block never shrinks, so bytes past an earlier, smaller size may linger.
        std::memset(data_ + size_, 0, static_cast<size_t>(grown - size_));
    }
    // The size is the grown capacity, not the end of what was written: the tail reads as zeros,
    // and so does a gap left by a position set beyond the old end. The position marks where
    // writing stopped.
    size_ = grown;
    return true;
}

// Copies what is there without moving the position; the callers advance it, each by its own rule.
// A negative length copies nothing.
int64_t CByteStream::ReadSome(void* destination, int64_t length) {
    if (position_ < 0 || position_ >= size_) return 0;
    const int64_t count = std::min(length, size_ - position_);
    if (count <= 0) return 0;
    std::memcpy(destination, data_ + position_, static_cast<size_t>(count));
    return count;
}

int64_t CByteStream::Read(void* destination, int64_t length) {
    if (!destination) return 0;
    const int64_t count = ReadSome(destination, length);
    position_ += count;
    return count;
}

int32_t CByteStream::ReadInt32() {
    if (position_ < 0 || position_ >= size_) return 0;
    // Zeroed first, so a number cut off by the end reads its missing high bytes as 0: with only 01
    // 02 left the result is 513.
    uint8_t bytes[4] = {};
    ReadSome(bytes, 4);
    // Advances by the full width even after a short read, so the position can end up past the
    // size. Later reads then give 0.
    position_ += 4;
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (uint32_t{bytes[1]} << 8) |
                                (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24));
}

double CByteStream::ReadDouble() {
    if (position_ < 0 || position_ >= size_) return 0.0;
    uint8_t bytes[8] = {};
    ReadSome(bytes, 8);
    position_ += 8;
    uint64_t bits = 0;
    // Goes from the last byte to the first, so the first stored byte ends up lowest whatever the
    // byte order of the host. The memcpy then reinterprets the bits without breaking aliasing
    // rules.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int64_t CByteStream::ReadString(char** text) {
    *text = nullptr;
    int32_t length = 0;
    // Fewer than four bytes cannot hold a length prefix, so the remainder is skipped rather than
    // read as a partial number. The max keeps a position already past the end from moving back.
    if (position_ >= 0 && size_ - position_ < 4) {
        position_ = std::max(position_, size_);
    } else {
        length = ReadInt32();
    }
    // A zero or negative prefix leaves the text null. A positive prefix with nothing behind it
    // yields an allocated empty string instead, also with a count of 0.
    if (length <= 0) return 0;
    // The block holds what is really left, not what an outside length claims.
    const int64_t available = std::max<int64_t>(size_ - position_, 0);
    // With a prefix of 1000 and 10 bytes left, 10 are read into a block of 11; the extra cleared
    // byte is the terminator and is not counted in the result.
    const int64_t wanted = std::min<int64_t>(length, available);
    *text = static_cast<char*>(MEM_ALLOC_CLEAR(static_cast<size_t>(wanted) + 1));
    return Read(*text, wanted);
}

int64_t CByteStream::Write(const void* bytes, int64_t length) {
    if (!bytes || length <= 0) return 0;
    // A write is all or nothing: when no room can be made it returns 0 and neither the data nor
    // the position changes. Reserve may move the block, so data_ is used only after it.
    if (!Reserve(length)) return 0;
    std::memcpy(data_ + position_, bytes, static_cast<size_t>(length));
    position_ += length;
    return length;
}

void CByteStream::WriteInt32(int32_t value) {
    // Shifting the unsigned form and storing the lowest byte first gives the order ReadInt32
    // expects, independent of the host.
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    Write(bytes, 4);
}

void CByteStream::WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t bytes[8];
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(bits);
        bits >>= 8;
    }
    Write(bytes, 8);
}

void CByteStream::WriteString(const char* text) {
    // Null is written like the empty text: a prefix of 0 and no bytes, which ReadString gives back
    // as null. No terminator is stored, since the prefix alone delimits the text.
    const size_t length = text ? std::strlen(text) : 0;
    WriteInt32(static_cast<int32_t>(length));
    Write(text, static_cast<int64_t>(length));
}

int64_t CByteStream::ToHex(char** text) const {
    *text = nullptr;
    if (position_ <= 0) return position_;
    // The position may have been set beyond the data, so the count is capped at the size. Each
    // byte takes two characters, high nibble first: 0x4F becomes "4F".
    const int64_t count = std::min(position_, size_);
    char* out = static_cast<char*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * 2 + 1));
    for (int64_t i = 0; i < count; ++i) {
        out[2 * i] = kHexDigits[data_[i] >> 4];
        out[2 * i + 1] = kHexDigits[data_[i] & 0x0f];
    }
    *text = out;
    return count;
}

void CByteStream::FromHex(const char* text) {
    // Null or empty text leaves the present contents and position as they are.
    if (!text || !*text) return;
    const size_t length = std::strlen(text);
    size_t pairs = 0;
    // Only complete pairs count, so an odd last character is ignored: "4F2" gives the single byte
    // 0x4F.
    for (size_t i = 0; i + 1 < length; i += 2) {
        if (IsHexDigit(text[i]) && IsHexDigit(text[i + 1])) ++pairs;
    }
    ReleaseData();
    if (pairs > 0) data_ = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(pairs));
    size_ = static_cast<int64_t>(pairs);
    position_ = 0;
    for (size_t i = 0; i < pairs; ++i) {
        data_[i] = static_cast<uint8_t>((HexNibble(text[2 * i]) << 4) + HexNibble(text[2 * i + 1]));
    }
}

int64_t CByteStream::Attach(CByteStream& source, int64_t length, int view) {
    // Attaching a stream to itself is refused: growing or releasing its own block would invalidate
    // the very pointer being copied or viewed.
    if (&source == this) return 0;
    if (length == 0) {
        // The view byte follows what the stream really holds: appended bytes are copies.
        const int64_t count = Write(source.data_, source.size_);
        source.position_ = source.size_;
        return count;
    }
    if (length < 0) return 0;
    // Limits the request to what the source still holds: size 100, position 90 and length 20 give
    // 10. A negative source position counts as nothing left.
    const int64_t left =
        source.position_ >= 0 ? std::max<int64_t>(source.size_ - source.position_, 0) : 0;
    const int64_t count = std::min(length, left);
    if (view) {
        // Must come before the fields are set: it frees an owned block according to the old view_
        // and then resets view_, data_ and size_.
        ReleaseData();
        view_ = 1;
        data_ = count > 0 ? source.data_ + source.position_ : nullptr;
        size_ = count;
        // A fresh window stands at its end, as if its bytes had just been written, so a reader has
        // to rewind it first.
        position_ = count;
    } else if (count > 0) {
        Write(source.data_ + source.position_, count);
    }
    source.position_ += count;
    return count;
}

void CByteStream::LoadFromFile(const char* name, int64_t skip) {
    // The old contents go first, so every early return below leaves an empty stream.
    ReleaseData();
    if (!name) return;
    const std::optional<std::vector<uint8_t>> read = LoadSave_ReadSaveOrProgramFile(name);
    if (!read) return;
    const std::vector<uint8_t>& file = *read;
    const auto file_size = static_cast<int64_t>(file.size());
    // A skip equal to the file size passes and gives an empty stream; a larger or negative one is
    // refused, as is a remainder above the block limit.
    if (skip < 0 || skip > file_size || file_size - skip > int64_t{kMemoryMaxBlockSize}) return;
    size_ = file_size - skip;
    if (size_ > 0) {
        // No clearing is needed because the copy fills the whole block.
        data_ = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(size_)));
        std::memcpy(data_, file.data() + skip, static_cast<size_t>(size_));
    }
}

std::unique_ptr<CByteStream> CByteStream::ZDecompressStream() {
    const int32_t count = ReadInt32();
    auto window = std::make_unique<CByteStream>();
    // A window spares a copy of the compressed bytes. Attach also moves this stream past the
    // block, so the position has advanced even when inflation then fails.
    window->Attach(*this, count, 1);
    // The window is read from its first byte.
    window->SetPosition(0);
    RunnerConsole().Output("ZDecompressStream %d\n", count);
    auto output = std::make_unique<CByteStream>();
    const int status = Stream_Inflate(*window, *output);
    if (status != Z_OK) return nullptr;
    RunnerConsole().Output("Done ZDecompressStream\n");
    output->SetPosition(0);
    return output;
}

int Stream_Inflate(CByteStream& source, CByteStream& destination) {
    z_stream stream{};
    // The allocators must be in place before inflateInit, which already allocates through them.
    // The zeroed struct also supplies the null input pointer that zlib expects there.
    stream.zalloc = InflateAlloc;
    stream.zfree = InflateFree;
    int status = inflateInit(&stream);
    if (status != Z_OK) return status;
    uint8_t in[kInflateChunk];
    uint8_t out[kInflateChunk];
    do {
        const int64_t got = source.Read(in, kInflateChunk);
        // Input that runs out before the end marker leaves the loop with another status, which the
        // last line turns into Z_DATA_ERROR. An empty source ends the same way.
        if (got <= 0) break;
        stream.avail_in = static_cast<uInt>(got);
        stream.next_in = in;
        do {
            stream.avail_out = static_cast<uInt>(kInflateChunk);
            stream.next_out = out;
            status = inflate(&stream, Z_NO_FLUSH);
            // No preset dictionary is ever supplied, so a stream asking for one cannot continue.
            // Z_NEED_DICT is not itself an error code and would otherwise pass the test below.
            if (status == Z_NEED_DICT) status = Z_DATA_ERROR;
            // Z_BUF_ERROR is deliberately absent from this test: it only means that no progress
            // was possible, as when the previous call used up the input while exactly filling the
            // output, and more input resolves it.
            if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
                inflateEnd(&stream);
                return status;
            }
            const int64_t have = kInflateChunk - stream.avail_out;
            if (have > 0 && destination.Write(out, have) != have) {
                inflateEnd(&stream);
                return -1;
            }
        } while (stream.avail_out == 0);
    } while (status != Z_STREAM_END);
    // Input is taken in whole chunks, so the source may already stand beyond the end of the
    // compressed data.
    inflateEnd(&stream);
    return status == Z_STREAM_END ? Z_OK : Z_DATA_ERROR;
}
