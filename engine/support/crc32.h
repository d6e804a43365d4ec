// CRC-32 (reflected, polynomial 0xEDB88320) without the final inversion: the hash of map
// keys and names.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills the table; the hash functions build it on first use as well.
void Crc_BuildTable();
// The register after the text's bytes, starting from 0xFFFFFFFF: the complement of the
// standard CRC-32. Null hashes as the empty text.
uint32_t Crc_HashString(const char* text);
uint32_t Crc_HashBytes(const void* bytes, size_t length);
