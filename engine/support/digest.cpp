// MD5 (RFC 1321) and SHA-1 (FIPS 180-1) compression functions and their padding.
#include "engine/support/digest.h"

#include <cstring>

namespace {

uint32_t RotateLeft(uint32_t x, int n) {
    // n must lie between 1 and 31, because 0 would shift by the full 32 bits, which is undefined.
    // The callers here use 1 to 30.
    return (x << n) | (x >> (32 - n));
}

uint32_t LoadLittle(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// One row per round of 16 steps, each repeating its four rotations.
constexpr int kMd5Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                               5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                               4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                               6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32), fixed here so the digest never depends on libm.
constexpr uint32_t kMd5Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void Md5Transform(uint32_t chain[4], const uint8_t block[64]) {
    uint32_t x[16];
    // MD5 reads its words low byte first, unlike the SHA-1 block below.
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLittle(block + 4 * i);
    uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // Each round has its own mixing function and its own order of visiting the 16 words; & 15
        // is the remainder by 16. Step 16 takes word (5 * 16 + 1) & 15 = 1, step 32 word 101 & 15
        // = 5, and step 48 word 336 & 15 = 0.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        // Computed before the registers shift, since it needs the old a and b. The sums rely on
        // unsigned wraparound.
        const uint32_t rotated = RotateLeft(a + f + kMd5Sine[i] + x[g], kMd5Shift[i]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // The block's result is added to the previous chain rather than replacing it, which links each
    // block to all those before it.
    chain[0] += a;
    chain[1] += b;
    chain[2] += c;
    chain[3] += d;
}

void Sha1Digest_ProcessBlock(SSha1Digest* state) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        const uint8_t* p = state->block + 4 * t;
        w[t] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    // Each word depends on earlier ones up to 16 back, so the schedule has to be filled in
    // ascending order.
    for (int t = 16; t < 80; ++t)
        w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = state->hash[0], b = state->hash[1], c = state->hash[2], d = state->hash[3],
             e = state->hash[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdc;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6;
        }
        // Uses all five old registers, so it comes before they move down by one place.
        const uint32_t temp = RotateLeft(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = temp;
    }
    state->hash[0] += a;
    state->hash[1] += b;
    state->hash[2] += c;
    state->hash[3] += d;
    state->hash[4] += e;
    // The block buffer counts as empty again; both Add and Pad rely on this reset after each
    // block.
    state->block_index = 0;
}

// 0x80, zeros up to 56 bytes of the last block (one more block when needed), bit length.
void Sha1Digest_Pad(SSha1Digest* state) {
    // There is always room for this byte, because Add processes a block as soon as it is full and
    // so leaves block_index below 64.
    state->block[state->block_index++] = 0x80;
    // With 55 message bytes the marker brings the index to 56 and the length still fits. With 56
    // it becomes 57, so this block is zero-filled and processed, and the length goes into a second
    // one.
    if (state->block_index > 56) {
        while (state->block_index < 64)
            state->block[state->block_index++] = 0;
        Sha1Digest_ProcessBlock(state);
    }
    while (state->block_index < 56)
        state->block[state->block_index++] = 0;
    // The 64-bit length is stored high word first, each word big-endian: for a three-byte message
    // only the last byte is nonzero, holding 24.
    const uint32_t high = state->bit_count[1], low = state->bit_count[0];
    for (int i = 0; i < 4; ++i) {
        state->block[56 + i] = static_cast<uint8_t>(high >> (24 - 8 * i));
        state->block[60 + i] = static_cast<uint8_t>(low >> (24 - 8 * i));
    }
    Sha1Digest_ProcessBlock(state);
}

}  // namespace

void Md5Digest_Start(SMd5Digest* state) {
    // Clearing the bit count also empties the block buffer, since Add derives the fill level from
    // it.
    std::memset(state, 0, sizeof *state);
    state->chain[0] = 0x67452301;
    state->chain[1] = 0xefcdab89;
    state->chain[2] = 0x98badcfe;
    state->chain[3] = 0x10325476;
}

void Md5Digest_Add(SMd5Digest* state, const void* bytes, size_t length) {
    const auto* in = static_cast<const uint8_t*>(bytes);
    // The bytes already buffered follow from the old bit count, so this must precede its update.
    // After 70 bytes, 560 >> 3 is 70, and 70 & 63 leaves 6.
    size_t used = (state->bit_count[0] >> 3) & 63;
    const uint64_t bits = (uint64_t{state->bit_count[1]} << 32 | state->bit_count[0]) +
                          (static_cast<uint64_t>(length) << 3);
    state->bit_count[0] = static_cast<uint32_t>(bits);
    state->bit_count[1] = static_cast<uint32_t>(bits >> 32);
    while (length > 0) {
        // Tops up the block first: with 60 bytes buffered and 10 arriving, 4 complete the block
        // and 6 start the next.
        const size_t take = length < 64 - used ? length : 64 - used;
        std::memcpy(state->block + used, in, take);
        used += take;
        in += take;
        length -= take;
        if (used == 64) {
            Md5Transform(state->chain, state->block);
            used = 0;
        }
    }
}

void Md5Digest_Finish(SMd5Digest* state) {
    uint8_t length_bytes[8];
    // The length is saved before padding, because the Add calls below raise bit_count and the
    // digest must hold the message's own length.
    for (int i = 0; i < 8; ++i) {
        length_bytes[i] = static_cast<uint8_t>(state->bit_count[i / 4] >> (8 * (i % 4)));
    }
    const size_t used = (state->bit_count[0] >> 3) & 63;
    // Pads to 56 modulo 64, leaving room for the 8 length bytes. With 3 bytes used the pad is 53
    // (3 + 53 + 8 = 64); with 60 it is also 60 (60 + 60 + 8 = 128). It ranges from 1 to 64, so
    // kPadding is long enough.
    const size_t pad = used < 56 ? 56 - used : 120 - used;
    static const uint8_t kPadding[64] = {0x80};
    Md5Digest_Add(state, kPadding, pad);
    // This completes the final block, so Add runs the last transform and chain is ready to read.
    // Finishing a second time without a new start would hash the padding too and change the
    // digest.
    Md5Digest_Add(state, length_bytes, 8);
    for (int i = 0; i < 16; ++i) {
        state->digest[i] = static_cast<uint8_t>(state->chain[i / 4] >> (8 * (i % 4)));
    }
}

void Sha1Digest_Start(SSha1Digest* state) {
    // Also clears computed and corrupted, so a finished or failed state can be started anew.
    std::memset(state, 0, sizeof *state);
    state->hash[0] = 0x67452301;
    state->hash[1] = 0xefcdab89;
    state->hash[2] = 0x98badcfe;
    state->hash[3] = 0x10325476;
    state->hash[4] = 0xc3d2e1f0;
}

void Sha1Digest_Add(SSha1Digest* state, const void* bytes, size_t length) {
    if (length == 0) return;
    // Adding bytes after the digest is finished spoils the state, and a later Finish then returns
    // false. An empty addition has already returned and does no harm.
    if (state->computed || state->corrupted) {
        state->corrupted = true;
        return;
    }
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < length && !state->corrupted; ++i) {
        state->block[state->block_index++] = in[i];
        state->bit_count[0] += 8;
        // The low word reaches exactly 0 after 2^29 bytes and carries into the high word. If that
        // wraps as well, the length no longer fits in 64 bits and the state is marked corrupted.
        if (state->bit_count[0] == 0 && ++state->bit_count[1] == 0) state->corrupted = true;
        if (state->block_index == 64) Sha1Digest_ProcessBlock(state);
    }
}

bool Sha1Digest_Finish(SSha1Digest* state) {
    if (state->corrupted) return false;
    if (!state->computed) {
        Sha1Digest_Pad(state);
        // The buffered message bytes and the count are wiped, while the hash words stay for
        // Sha1Digest_Bytes.
        std::memset(state->block, 0, sizeof state->block);
        state->bit_count[0] = state->bit_count[1] = 0;
        state->computed = true;
    }
    return true;
}

void Sha1Digest_Bytes(const SSha1Digest* state, uint8_t out[20]) {
    for (int i = 0; i < 20; ++i) {
        // i / 4 picks the word and the shift runs 24, 16, 8, 0, so 0x67452301 comes out as 67 45
        // 23 01. Before Finish these would be intermediate values, not the digest.
        out[i] = static_cast<uint8_t>(state->hash[i / 4] >> (24 - 8 * (i % 4)));
    }
}
