// String builtin algorithms: character walks over UTF-8, edits, conversions, text helpers.
#include "engine/code/string_ops.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "engine/code/utf8.h"
#include "engine/code/value_rules.h"
#include "engine/platform/memory_manager.h"

namespace {

// Works out the results of the string builtins. View turns a null pointer into an empty view,
// since a string_view must not be built from null. The character builtins take a 1-based real
// index through ZeroBased to a character position, then through UTF8_ByteOffset to the byte where
// the cut or edit happens; the byte builtins use the position as an offset directly. String_Pos
// and String_Replace share the character search of String_FindChars, and String_Real chains
// Math_AsciiOnly, VCL_Trim, LeadingNumberLength and ParseDecimal.
std::string_view View(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// 1-based script index to a 0-based position, in 64 bits so index -2^31 cannot overflow.
int64_t ZeroBased(double index) {
    // Index 0 gives -1, so callers must deal with negatives: the reading builtins and
    // String_Insert clamp them to the start, String_Delete and String_SetByteAt leave the text
    // alone.
    return static_cast<int64_t>(Real_RoundToInt32(index)) - 1;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Length of the leading decimal number: sign, digits, '.', digits, exponent; 0 when none.
size_t LeadingNumberLength(std::string_view text) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // A digit is needed on at least one side of the point: ".5" and "5." count, while "-" and "."
    // give 0.
    if (mantissa == 0) return 0;
    // The end is kept before the exponent is tried, so an exponent without digits is left out:
    // "12.5e+x" gives 4, "1e5" gives 3.
    const size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() > 0) return i;
    }
    return end;
}

// The C library's conversion, pinned to the "C" locale whatever the process locale is.
double ParseDecimal(const std::string& number) {
    // Made on first use and kept for the life of the process. Under a locale with a decimal comma,
    // plain strtod would stop at the point and read "2.5" as 2.
    static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(number.c_str(), nullptr, c_locale);
}

// The user's character classes, made once; a locale object instead of switching the whole
// process's locale. Falls back to "C" when the environment names no usable locale.
locale_t UserCharacterLocale() {
    static const locale_t user = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        return made != static_cast<locale_t>(0)
                   ? made
                   : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return user;
}

}  // namespace

// Both the walk and the result count characters, not bytes: "a" in "éa" is found at 1 although its
// byte offset is 2. Callers need UTF8_ByteOffset before they cut.
int String_FindChars(std::string_view sub, std::string_view text) {
    if (sub.empty() || text.empty()) return -1;
    const size_t sub_length = UTF8_Length(sub);
    int index = 0;
    for (size_t pos = 0; pos < text.size(); ++index) {
        // Near the end of the text the missing characters compare as code 0, so a sub longer than
        // what is left does not match.
        if (UTF8_CompareN(text.substr(pos), sub, sub_length) == 0) return index;
        pos += UTF8_CharBytes(static_cast<unsigned char>(text[pos]));
    }
    return -1;
}

// The count is measured from the cut, not from the start of the text: "aéb" from 1 for 1 begins at
// byte 1, and one character of "éb" is 2 bytes. Both offsets stop at the text's end, so substr
// cannot throw.
std::string String_CopyChars(std::string_view text, size_t start, size_t count) {
    const size_t begin = UTF8_ByteOffset(text, start);
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, UTF8_ByteOffset(rest, count)));
}

ScriptText Math_AsciiOnly(const char* text) {
    if (!text || !*text) return std::nullopt;
    const std::string_view view(text);
    std::string out;
    for (size_t pos = 0; pos < view.size();) {
        // Decoding moves pos itself, which is why the loop has no step. A text with no ASCII
        // characters ends as an empty string, not as null.
        const uint16_t code = UTF8_DecodeChar(view, pos);
        if (code < 128) out.push_back(static_cast<char>(code));
    }
    return out;
}

int Math_Ord(const char* text) {
    size_t pos = 0;
    return UTF8_DecodeChar(View(text), pos);
}

char* Common_ConcatStrings(char* target, std::initializer_list<const char*> texts) {
    // Joined aside first, so a text that is the target survives the target's growth.
    std::string joined;
    for (const char* text : texts) {
        if (text && *text) joined.append(text);
    }
    // Leaves before target is touched. A caller that assigns the result over its only pointer
    // would lose the block here.
    if (joined.empty()) return nullptr;
    // The resize may move the block, so after a non-null result the caller must use the returned
    // pointer and drop the old one.
    MEM_RESIZE(target, joined.size() + 1);
    std::memcpy(target, joined.c_str(), joined.size() + 1);
    return target;
}

std::string VCL_Trim(std::string_view text) {
    // Bytes from 0x80 up are negative as signed char and count as blank, so UTF-8 characters at
    // either end go too: "éa " becomes "a".
    const auto blank = [](char c) { return static_cast<signed char>(c) <= 32; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    // Bounded by begin, so an entirely blank text ends with begin equal to end and gives an empty
    // string.
    while (end > begin && blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

size_t Common_HashToNewline(std::string& text) {
    size_t written = 0;
    for (const char c : text) {
        // Compacts in place: written never passes the character being read, so unread ones are
        // intact. The test looks at the last character kept, so an escaped hash overwrites its
        // backslash. The six characters a\#b#c become a, #, b, carriage return, c, and 5 is
        // returned.
        if (c == '#' && written > 0 && text[written - 1] == '\\') {
            text[written - 1] = '#';
        } else {
            text[written++] = c == '#' ? '\r' : c;
        }
    }
    text.resize(written);
    return written;
}

// Higher bits are dropped, so 0x0141 becomes 0x41, "A", and a surrogate pair turns into two
// unrelated bytes.
std::string Common_WideToNarrow(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text)
        out.push_back(static_cast<char>(c & 0xff));
    return out;
}

std::string Common_TextWithNumber(std::string_view text, int number) {
    return std::string(text) + std::to_string(number);
}

// Characters outside ASCII vanish wherever they stand, before the number is looked for, so "1é2"
// reads as 12. Text after the number is ignored: " 12.5px" is 12.5.
double String_Real(const char* text) {
    const ScriptText ascii = Math_AsciiOnly(text);
    if (!ascii) return 0.0;
    const std::string trimmed = VCL_Trim(*ascii);
    // Cutting to decimal notation first keeps strtod_l from accepting its other forms: "0x1F" is
    // cut to "0", and "inf" has length 0 and gives 0.
    const size_t length = LeadingNumberLength(trimmed);
    return length == 0 ? 0.0 : ParseDecimal(trimmed.substr(0, length));
}

namespace {

// The digits of |value| rounded to a whole number of units of 10^-precision, as the runner's
// C library prints them: from the value's 17 significant digits, rounded half up, every place
// past those 17 a "0".
std::string SeventeenDigitUnits(double value, int precision) {
    // The longest output, such as "1.7976931348623157e+308", has 23 characters, so 40 bytes are
    // enough. The point is skipped by position below, so a decimal comma does no harm.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.16e", std::fabs(value));
    std::string digits(1, scientific[0]);
    digits.append(scientific + 2, 16);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    // For 0.125 with precision 2 the exponent is -1, so keep is 2: "12" stays, the next digit 5
    // rounds it up, and the units are "13", read as 0.13.
    const int keep = exponent + 1 + precision;  // digits of the 17 that stay
    // At 17 or more there is no dropped digit to round by, and digits[keep] below would lie past
    // the end.
    if (keep >= 17) return digits + std::string(size_t(keep - 17), '0');
    // The value is under a tenth of a unit, so it rounds to zero. At keep 0 the first digit still
    // decides: 0.06 with precision 1 becomes one unit, 0.04 none.
    if (keep < 0) return "0";
    std::string units = digits.substr(0, size_t(keep));
    // The carry runs left through the nines. 9.99 with precision 1 keeps "99", both turn to 0 and
    // a 1 goes in front: "100", read as 10.0.
    if (digits[size_t(keep)] >= '5') {
        int k = keep - 1;
        for (; k >= 0 && units[size_t(k)] == '9'; --k)
            units[size_t(k)] = '0';
        if (k >= 0)
            ++units[size_t(k)];
        else
            units.insert(units.begin(), '1');
    }
    return units.empty() ? "0" : units;
}

}  // namespace

std::string String_Format(double value, int32_t total, int32_t decimals) {
    // Widths and precisions past the runner's 255-character field are held to it; a negative
    // precision means the default one, as printf reads it.
    const int64_t width64 = static_cast<int64_t>(total) + decimals;
    // The field is total plus decimals: 3.14159 with 5 and 2 gets a width of 7, "3.14" after three
    // spaces. A negative width aligns left, as in printf.
    const int width = static_cast<int>(width64 < -255 ? -255 : width64 > 255 ? 255 : width64);
    const int precision = decimals > 255 ? 255 : decimals < 0 ? 6 : decimals;
    // Infinities and NaN have no digits to round, so printf writes their text: the first call
    // measures, the second fills the string, its terminator landing on the string's own.
    if (!std::isfinite(value)) {
        const int length = std::snprintf(nullptr, 0, "%*.*f", width, precision, value);
        if (length <= 0) return std::string();
        std::string out(static_cast<size_t>(length), '\0');
        std::snprintf(out.data(), out.size() + 1, "%*.*f", width, precision, value);
        return out;
    }
    std::string units = SeventeenDigitUnits(value, precision);
    // When the digits are all zeros the search gives npos, and the minimum keeps the last zero so
    // that units is never empty.
    const size_t first = std::min(units.find_first_not_of('0'), units.size() - 1);
    units.erase(0, first);
    // Taken from the sign bit, not from a comparison with 0, so a negative value that rounds to
    // zero keeps its minus: -0.001 with two decimals is "-0.00".
    std::string out = std::signbit(value) ? "-" : "";
    if (precision > 0) {
        // Pads so that at least one digit stands before the point: 0.05 with two decimals has
        // units "5", padded to "005" and split into "0.05".
        if (units.size() < size_t(precision) + 1)
            units.insert(0, size_t(precision) + 1 - units.size(), '0');
        out += units.substr(0, units.size() - size_t(precision)) + "." +
               units.substr(units.size() - size_t(precision));
    } else {
        out += units;
    }
    const size_t field = size_t(width < 0 ? -width : width);
    if (out.size() < field) {
        if (width < 0)
            out.append(field - out.size(), ' ');
        else
            out.insert(0, field - out.size(), ' ');
    }
    return out;
}

std::string String_Chr(double code) {
    const int32_t n = Real_ToInt32(code);
    std::string out;
    // Negative codes come here too and keep their low 7 bits: -191 gives 65, "A". A result of 0
    // adds nothing, since a zero byte would end the C text.
    if (n <= 127) {
        if ((n & 0x7f) != 0) out.push_back(static_cast<char>(n & 0x7f));
    } else if (n <= 2047) {
        UTF8_EncodeChar(out, static_cast<uint16_t>(n));
    } else {
        // Only the low 16 bits count, and they take three bytes even when fewer would do: 65601
        // leaves 0x41, written as E0 81 81. UTF8_EncodeChar would write one byte there.
        const unsigned c = static_cast<unsigned>(n) & 0xffff;
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
    return out;
}

std::string String_AnsiChar(double code) {
    // This is a raw byte, not UTF-8: 233 gives the single byte 0xE9, which the character walks
    // take as the lead of three. Codes wrap at 256, so 321 gives "A".
    const int byte = Real_RoundToInt32(code) & 0xff;
    return byte == 0 ? std::string() : std::string(1, static_cast<char>(byte));
}

int String_Length(const char* text) {
    return static_cast<int>(UTF8_Length(View(text)));
}

int String_ByteLength(const char* text) {
    return static_cast<int>(View(text).size());
}

int String_Pos(const char* sub, const char* text) {
    // The -1 for absent or empty becomes 0, and a match at the start becomes 1.
    return 1 + String_FindChars(View(sub), View(text));
}

int String_Count(const char* sub, const char* text) {
    const std::string_view needle = View(sub), haystack = View(text);
    if (needle.empty() || haystack.empty()) return 0;
    int count = 0;
    // The search moves on by one byte, not by the needle's size, so overlapping matches count:
    // "aa" occurs 3 times in "aaaa".
    for (size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

ScriptText String_CharAt(const char* text, double index) {
    const std::string_view view = View(text);
    const int64_t p = std::max<int64_t>(ZeroBased(index), 0);
    // Indexes below 1 were raised to the first character, but one past the end gives null, as does
    // an empty text, whose length is 0.
    if (p >= static_cast<int64_t>(UTF8_Length(view))) return std::nullopt;
    return String_CopyChars(view, static_cast<size_t>(p), 1);
}

int String_OrdAt(const char* text, double index) {
    const std::string_view view = View(text);
    const int64_t p = std::max<int64_t>(ZeroBased(index), 0);
    if (p >= static_cast<int64_t>(UTF8_Length(view))) return -1;
    size_t pos = UTF8_ByteOffset(view, static_cast<size_t>(p));
    return UTF8_DecodeChar(view, pos);
}

int String_ByteAt(const char* text, double index) {
    const std::string_view view = View(text);
    // Needed before the clamp: with no bytes the upper bound would be -1, and std::clamp is
    // undefined when its bounds cross.
    if (view.empty()) return 0;
    const int64_t last = static_cast<int64_t>(view.size()) - 1;
    const int64_t p = std::clamp<int64_t>(ZeroBased(index), 0, last);
    // The byte is returned signed, so 0xC3 reads as -61, not 195.
    return static_cast<signed char>(view[static_cast<size_t>(p)]);
}

ScriptText String_Copy(const char* text, double index, double count, std::string* error) {
    const std::string_view view = View(text);
    const int32_t rounded_index = Real_RoundToInt32(index);
    const int32_t rounded_count = Real_RoundToInt32(count);
    const int64_t length = static_cast<int64_t>(UTF8_Length(view));
    const int64_t start = rounded_index < 1 ? 0 : static_cast<int64_t>(rounded_index) - 1;
    int64_t n = std::max<int64_t>(rounded_count, 0);
    // With "abcd" and a count of 10, index 3 leaves "cd", index 5 leaves 0 characters without an
    // error, and index 6 leaves -1, which is reported. A start past the end is reported even for a
    // count of 0.
    if (start + n > length) n = length - start;
    if (n < 0) {
        if (error) {
            *error = "string_copy(" + std::string(view) + ", " + std::to_string(rounded_index) +
                     ", " + std::to_string(rounded_count) + "): Index is out of bounds";
        }
        return std::string();
    }
    return String_CopyChars(view, static_cast<size_t>(start), static_cast<size_t>(n));
}

ScriptText String_Delete(const char* text, double index, double count) {
    if (!text) return std::nullopt;
    std::string out(text);
    const int64_t length = static_cast<int64_t>(UTF8_Length(out));
    const int64_t p = ZeroBased(index);
    if (p < 0 || p >= length) return out;
    // The count is cut to what remains, so p + n stays within the text below.
    const int64_t n = std::min<int64_t>(Real_RoundToInt32(count), length - p);
    if (n <= 0) return out;
    // Both offsets are taken before the erase: deleting character 2 of "aéb" removes bytes 1 and 2
    // and leaves "ab".
    const size_t begin = UTF8_ByteOffset(out, static_cast<size_t>(p));
    const size_t end = UTF8_ByteOffset(out, static_cast<size_t>(p + n));
    out.erase(begin, end - begin);
    return out;
}

ScriptText String_Insert(const char* sub, const char* text, double index) {
    if (!sub || !text) return std::nullopt;
    std::string out(text);
    if (!*sub) return out;
    const int64_t length = static_cast<int64_t>(UTF8_Length(out));
    // The upper bound is the length itself, so any index past the end appends, and one below 1
    // inserts in front.
    const int64_t p = std::clamp<int64_t>(ZeroBased(index), 0, length);
    out.insert(UTF8_ByteOffset(out, static_cast<size_t>(p)), sub);
    return out;
}

ScriptText String_SetByteAt(const char* text, double index, double byte, bool* beyond_end) {
    if (!text) return std::nullopt;
    std::string out(text);
    const int64_t p = ZeroBased(index);
    if (p < 0 || p >= static_cast<int64_t>(out.size())) {
        // The flag is only ever raised, never cleared, so the caller must set it to false first.
        if (beyond_end) *beyond_end = true;
        return out;
    }
    out[static_cast<size_t>(p)] = static_cast<char>(Real_ToInt32(byte) & 0xff);
    return out;
}

ScriptText String_ChangeCase(const char* text, bool to_upper) {
    if (!text) return std::nullopt;
    const locale_t user = UserCharacterLocale();
    const std::string_view view(text);
    std::string out;
    out.reserve(view.size());
    for (size_t pos = 0; pos < view.size();) {
        wint_t code = UTF8_DecodeChar(view, pos);
        if (user != static_cast<locale_t>(0)) {
            if (to_upper && iswlower_l(code, user)) code = towupper_l(code, user);
            if (!to_upper && iswupper_l(code, user)) code = towlower_l(code, user);
        }
        // The text is encoded anew from its codes, so its size in bytes can change; the reserve
        // above is only a first guess.
        UTF8_EncodeChar(out, static_cast<uint16_t>(code));
    }
    return out;
}

ScriptText String_Repeat(const char* text, double times, bool* tooLong) {
    *tooLong = false;
    const int32_t n = Real_RoundToInt32(times);
    if (!text || !*text || n <= 0) return std::nullopt;
    const std::string_view view(text);
    // Dividing the limit avoids an overflow in the product, and n is above 0 by now. For 10000000
    // copies the quotient is 1, so a text of 3 bytes is refused.
    if (view.size() > kRepeatedTextMax / static_cast<size_t>(n)) {
        *tooLong = true;
        return std::nullopt;
    }
    std::string out;
    out.reserve(view.size() * static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        out.append(view);
    return out;
}

ScriptText String_Filter(const char* text, bool letters, bool digits) {
    if (!text || !*text) return std::nullopt;
    std::string out;
    // Goes by bytes; those of multi-byte characters are outside both ranges and drop out. When
    // nothing passes, the result is empty, not null.
    for (const char* c = text; *c; ++c) {
        if ((letters && IsAsciiLetter(*c)) || (digits && *c >= '0' && *c <= '9')) {
            out.push_back(*c);
        }
    }
    return out;
}

ScriptText String_Replace(const char* text, const char* sub, const char* replacement, bool all) {
    if (!text) return std::nullopt;
    std::string_view rest(text);
    const std::string_view needle = View(sub);
    const size_t needle_chars = UTF8_Length(needle);
    std::string out;
    // An empty or null sub is never found, so the text comes back unchanged. Only what follows a
    // match is searched again, so replacing "a" by "aa" ends.
    for (int found = String_FindChars(needle, rest); found >= 0;
         found = String_FindChars(needle, rest)) {
        const size_t at = UTF8_ByteOffset(rest, static_cast<size_t>(found));
        out.append(rest.substr(0, at));
        out.append(View(replacement));
        rest = rest.substr(at);
        // Steps over the match by characters, because the search compares codes and not bytes.
        rest = rest.substr(UTF8_ByteOffset(rest, needle_chars));
        if (!all) break;
    }
    out.append(rest);
    return out;
}
