// UTF-8 as script strings use it: characters of one to three bytes told apart by the lead
// byte alone, 16-bit codes, nothing validated. Every walk stops at the end of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The code of the character at pos; pos moves past it (never beyond the end).
uint16_t UTF8_DecodeChar(std::string_view text, size_t& pos);
// Appends the one to three bytes of the code.
void UTF8_EncodeChar(std::string& out, uint16_t code);
// Bytes the lead byte announces: 1, 2 or 3.
size_t UTF8_CharBytes(unsigned char lead);
// Number of characters, stepping by lead bytes.
size_t UTF8_Length(std::string_view text);
// Units of a zero-terminated 16-bit text before its 0, at most limit.
size_t Utf16_Length(const uint16_t* text, size_t limit);
// Byte offset of character index (the text's size when the index is at or past the end).
size_t UTF8_ByteOffset(std::string_view text, size_t index);
// Compares at most n characters; a text that ends counts as the code 0.
int UTF8_CompareN(std::string_view a, std::string_view b, size_t n);
