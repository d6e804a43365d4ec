// The algorithms of the string builtins over plain texts: character positions counted from 1,
// byte positions for the byte builtins, conversions between numbers and text, and the small
// text helpers other modules share. Inputs are nullable C texts (a script string may hold a
// null text); results that may be the null text are nullopt.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

using ScriptText = std::optional<std::string>;

// 0-based character position of the first occurrence of sub; -1 when absent or either empty.
int String_FindChars(std::string_view sub, std::string_view text);
// At most count characters of text from character start (none when start is past the end).
std::string String_CopyChars(std::string_view text, size_t start, size_t count);

// Only the characters below code 128; null for a null or empty text.
ScriptText Math_AsciiOnly(const char* text);
// Code of the first character; 0 for a null or empty text.
int Math_Ord(const char* text);
// Joins the texts that are neither null nor empty into target (a memory-manager block or
// null, grown to fit; a text may be target itself). Returns the block, or null when every
// text is empty, leaving target as it was.
char* Common_ConcatStrings(char* target, std::initializer_list<const char*> texts);
// Drops leading and trailing bytes that, as signed bytes, are 32 or less.
std::string VCL_Trim(std::string_view text);
// '#' becomes a carriage return, "\#" becomes '#'; returns the characters kept.
size_t Common_HashToNewline(std::string& text);
// The low byte of each 16-bit character.
std::string Common_WideToNarrow(std::u16string_view text);
std::string Common_TextWithNumber(std::string_view text, int number);
constexpr bool Common_IsBigEndian() {
    return false;
}

// Conversions.
double String_Real(const char* text);
std::string String_Format(double value, int32_t total, int32_t decimals);
std::string String_Chr(double code);
std::string String_AnsiChar(double code);

// Lengths and positions (null counts as empty).
int String_Length(const char* text);
int String_ByteLength(const char* text);
int String_Pos(const char* sub, const char* text);
int String_Count(const char* sub, const char* text);
ScriptText String_CharAt(const char* text, double index);
int String_OrdAt(const char* text, double index);
int String_ByteAt(const char* text, double index);
// Sets *error to the report text when the range lies wholly past the end.
ScriptText String_Copy(const char* text, double index, double count, std::string* error);

// Edits; each builds a new text.
ScriptText String_Delete(const char* text, double index, double count);
ScriptText String_Insert(const char* sub, const char* text, double index);
// Sets *beyond_end when the index is outside the text (the copy is then unchanged).
ScriptText String_SetByteAt(const char* text, double index, double byte, bool* beyond_end);
// Case mapping through the user's locale.
ScriptText String_ChangeCase(const char* text, bool to_upper);
// The longest text a repetition builds: far beyond any text a game makes, and short enough
// that a few bytes of script cannot spend seconds and gigabytes on one.
inline constexpr size_t kRepeatedTextMax = size_t{1} << 24;
// The text `times` times (rounded); null for a null or empty text or a count below 1, and
// null with *tooLong set when the result would be longer than kRepeatedTextMax.
ScriptText String_Repeat(const char* text, double times, bool* tooLong);
// Keeps letters A-Z a-z and/or digits 0-9; null for a null or empty text.
ScriptText String_Filter(const char* text, bool letters, bool digits);
ScriptText String_Replace(const char* text, const char* sub, const char* replacement, bool all);
