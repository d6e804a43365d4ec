// MD5 and SHA-1 as incremental start / add / finish steps, for the digest builtins, buffer
// digests and the signing of securely saved maps.
#pragma once

#include <cstddef>
#include <cstdint>

struct SMd5Digest {
    uint32_t bit_count[2];  // low, high
    uint32_t chain[4];
    uint8_t block[64];
    uint8_t digest[16];
};

void Md5Digest_Start(SMd5Digest* state);
void Md5Digest_Add(SMd5Digest* state, const void* bytes, size_t length);
// Pads, appends the bit length and writes digest (low byte of the first word first).
void Md5Digest_Finish(SMd5Digest* state);

struct SSha1Digest {
    uint32_t hash[5];
    uint32_t bit_count[2];  // low, high
    uint32_t block_index;
    uint8_t block[64];
    bool computed;
    bool corrupted;
};

void Sha1Digest_Start(SSha1Digest* state);
void Sha1Digest_Add(SSha1Digest* state, const void* bytes, size_t length);
// False for a corrupted state; pads once, later calls keep the digest.
bool Sha1Digest_Finish(SSha1Digest* state);
// The five hash words, each big-endian.
void Sha1Digest_Bytes(const SSha1Digest* state, uint8_t out[20]);

// The low 32 bits of a file position: the size md5_file and sha1_file hash.
inline int32_t Support_FPosToInt(int64_t position) {
    return static_cast<int32_t>(static_cast<uint32_t>(position));
}
