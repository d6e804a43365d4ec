// The one base64 coder: the standard alphabet (A-Z a-z 0-9 + /) with '=' padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string Base64_Encode(const uint8_t* bytes, size_t length);
// Decodes into out (room for at least length × 3 / 4 bytes of the text), stopping at '=' or
// the first character outside the alphabet; answers the count of bytes written.
size_t Base64_Decode(const char* text, uint8_t* out);
