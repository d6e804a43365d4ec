// Digests, checksums and base64 of buffer ranges.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <zlib.h>

#include "engine/buffer/buffer.h"
#include "engine/platform/memory_manager.h"
#include "engine/support/base64.h"
#include "engine/support/digest.h"

namespace {

// Computes digests, checksums and base64 text over a range of the buffer. MD5, SHA1 and Crc32 let
// DigestRange settle start and length, then FeedRange passes the bytes in pieces to a running
// state without copying them. Base64 encoding works on a copy from GetRange instead, and decoding
// writes through Buffer_CopyFromMemory.
std::string Hex(const uint8_t* bytes, size_t length) {
    std::string text;
    char pair[3];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace

bool CBuffer::DigestRange(int32_t offset, int32_t size, int64_t* start, int64_t* length) const {
    if (size_ <= 0) return false;
    *length = size < 0 ? size_ : size;
    // With a buffer size of 10, offset -3 starts at 7 in a wrap buffer; in the other kinds, offset
    // 8 and size 5 give start 8 and length 2.
    if (Wraps()) {
        // A wrap buffer's range runs on from the start again, past its own size if asked.
        *start = (int64_t{offset} % size_ + size_) % size_;
    } else {
        *start = std::clamp<int32_t>(offset, 0, size_ - 1);
        *length = std::min<int64_t>(*length, size_ - *start);
    }
    return true;
}

// Needs a start inside a non-empty buffer, as DigestRange gives it; otherwise a chunk could be
// zero or negative and the loop would not end. For a buffer size of 10, start 8 and length 15, the
// pieces are 2, 10 and 3 bytes.
template <typename Feed>
void CBuffer::FeedRange(int64_t start, int64_t length, Feed feed) const {
    while (length > 0) {
        const int64_t chunk = std::min<int64_t>(length, size_ - start);
        feed(data_ + start, static_cast<size_t>(chunk));
        length -= chunk;
        start = 0;
    }
}

void CBuffer::MD5(VMValue* result, int32_t offset, int32_t size) const {
    int64_t start, length;
    if (!DigestRange(offset, size, &start, &length)) return;
    SMd5Digest state;
    Md5Digest_Start(&state);
    FeedRange(start, length, [&](const uint8_t* b, size_t n) { Md5Digest_Add(&state, b, n); });
    Md5Digest_Finish(&state);
    VMValue_Free(result);
    VMValue_SetString(result, Hex(state.digest, sizeof state.digest).c_str());
}

void CBuffer::SHA1(VMValue* result, int32_t offset, int32_t size) const {
    int64_t start = 0, length = 0;
    SSha1Digest state;
    Sha1Digest_Start(&state);
    // With nothing to digest the state gets no bytes and the result is the SHA-1 of empty data,
    // unlike MD5, which returns early.
    if (DigestRange(offset, size, &start, &length))
        FeedRange(start, length, [&](const uint8_t* b, size_t n) { Sha1Digest_Add(&state, b, n); });
    Sha1Digest_Finish(&state);
    uint8_t bytes[20];
    Sha1Digest_Bytes(&state, bytes);
    VMValue_Free(result);
    VMValue_SetString(result, Hex(bytes, sizeof bytes).c_str());
}

uint32_t CBuffer::Crc32(int32_t offset, int32_t size) const {
    int64_t start, length;
    if (!DigestRange(offset, size, &start, &length)) return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    FeedRange(start, length,
              [&](const uint8_t* b, size_t n) { crc = crc32(crc, b, static_cast<uInt>(n)); });
    return static_cast<uint32_t>(crc);
}

void CBuffer::Base64Encode(VMValue* result, int32_t offset, int32_t size) const {
    const std::vector<uint8_t> range = GetRange(offset, size);
    VMValue_Free(result);
    VMValue_SetString(result, Base64_Encode(range.data(), range.size()).c_str());
}

bool CBuffer::Base64Decode(const char* text, int32_t offset, int32_t size) {
    if (!text) return false;
    // Slightly more than the text can decode to: 8 characters give 8 * 3 / 4 + 4 = 10, at most 6
    // of them data.
    const size_t length = std::strlen(text) * 3 / 4 + 4;
    if (length > static_cast<size_t>(INT32_MAX)) return false;
    // The block keeps the text's full decoded room, zero past the decoded bytes.
    std::vector<uint8_t> block = Base64_Decode(text);
    block.resize(length, 0);
    Buffer_CopyFromMemory(this, block.data(), static_cast<int32_t>(length), 0, size, offset,
                          Grows() || Size() == 0, Wraps(), false);
    return true;
}
