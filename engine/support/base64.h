// Base64 with the standard alphabet and '=' padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string Base64_Encode(const void* bytes, size_t length);
// Decodes up to the first padding or non-alphabet character; a trailing partial group of
// one character carries no whole byte and is dropped.
std::vector<uint8_t> Base64_Decode(std::string_view text);
