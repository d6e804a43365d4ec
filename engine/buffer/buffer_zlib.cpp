// zlib compression of buffer ranges into new buffers, and inflation that refuses damaged
// or truncated streams.
#include <zlib.h>

#include <cstring>
#include <limits>

#include "engine/buffer/buffer.h"

// Both directions copy the range out of the source, run zlib over the copy and return a new
// growing buffer, or null on failure. Compression is a single call into a block of worst-case
// size, while inflation collects fixed chunks because the stream does not tell its final size.
// Each result is held to kBufferMaxSize before its length is narrowed to 32 bits.
std::unique_ptr<CBuffer> Buffer_Compress(const CBuffer& source, int32_t offset, int32_t size) {
    const std::vector<uint8_t> range = source.GetRange(offset, size);
    uLongf length = compressBound(static_cast<uLong>(range.size()));
    std::vector<uint8_t> packed(length);
    // length goes in as the capacity of packed and comes back as the bytes used.
    if (compress2(packed.data(), &length, range.data(), static_cast<uLong>(range.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK ||
        length > static_cast<uLongf>(kBufferMaxSize))
        return nullptr;
    auto out = std::make_unique<CBuffer>(static_cast<int32_t>(length), eBufferKind_Grow, 1);
    std::memcpy(out->GetData(), packed.data(), length);
    return out;
}

std::unique_ptr<CBuffer> Buffer_Decompress(const CBuffer& source, int32_t offset, int32_t size) {
    const std::vector<uint8_t> range = source.GetRange(offset, size);
    if (range.empty()) return nullptr;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return nullptr;
    stream.next_in = const_cast<Bytef*>(range.data());
    stream.avail_in = static_cast<uInt>(range.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    constexpr size_t kLimit = kBufferMaxSize;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = sizeof chunk - stream.avail_out;
        // Tested before the append, so out never grows past the limit; the changed status leads to
        // the null return below.
        if (out.size() + produced > kLimit) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // No progress with input left means the stream stops short of its end.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_DATA_ERROR;
    }
    // Every way out of the loop passes here, which releases zlib's state before either return.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return nullptr;
    auto buffer = std::make_unique<CBuffer>(static_cast<int32_t>(out.size()), eBufferKind_Grow, 1);
    // A valid stream may hold no bytes, and then out.data() may be null.
    if (!out.empty()) std::memcpy(buffer->GetData(), out.data(), out.size());
    return buffer;
}
