// String builtin algorithms: index rules, edits, multi-byte characters, conversions.
#include "engine/code/string_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/code/utf8.h"
#include "engine/platform/memory_manager.h"

namespace {

const char* const kEuro = "\xe2\x82\xac";  // one three-byte character
// The closing "b" is a literal of its own because a hex escape takes in every hex digit that
// follows, and b is one. The text is four characters in 7 bytes, so character and byte positions
// differ after the first character.
const char* const kMixed =
    "a\xc3\xa9\xe2\x82\xac"
    "b";  // a é € b

// Quotes go only around a present text, which keeps null, the empty text and the word "null" apart
// when results are compared.
std::string Show(const ScriptText& text) {
    return text ? "\"" + *text + "\"" : "null";
}

TEST(Utf8, DecodeEncodeRoundTripAndCutSequences) {
    const std::string text = kMixed;
    std::string again;
    size_t pos = 0;
    int count = 0;
    while (pos < text.size()) {
        // UTF8_DecodeChar moves pos past the character it read; the loop relies on that to reach
        // the end.
        UTF8_EncodeChar(again, UTF8_DecodeChar(text, pos));
        ++count;
    }
    EXPECT_EQ(again, text);
    EXPECT_EQ(count, 4);
    // A three-byte lead at the end stops the walk there, missing bytes read as 0.
    const std::string cut = "a\xe2\x82";
    pos = 1;
    // The lead byte gives 2 << 12 = 0x2000, the second byte 2 << 6 = 0x80 and the missing third 0,
    // which makes 0x2080. The position stops at the size of the text instead of one past it.
    EXPECT_EQ(UTF8_DecodeChar(cut, pos), 0x2080);
    EXPECT_EQ(pos, cut.size());
    EXPECT_EQ(UTF8_Length(cut), 2u);
    // Four-byte sequences read as a three-byte character and a character of their own.
    EXPECT_EQ(UTF8_Length("\xf0\x9f\x98\x80"), 2u);
    EXPECT_EQ(UTF8_CompareN("abc", "abd", 2), 0);
    EXPECT_LT(UTF8_CompareN("ab", "abc", 3), 0);
}

struct EditCase {
    const char* name;
    ScriptText result;
    ScriptText expected;
};

// Positions count characters from 1, and the functions differ on what lies outside: copy and
// char_at treat 0 as 1, delete leaves the text alone, and insert clamps to the nearest end.
TEST(StringOps, EditTable) {
    std::string error;
    bool tooLong = false;
    // The calls run while the table is being built, so the error text is already final when the
    // loop starts. Null and empty are separate results: a filter that matches nothing gives "",
    // but filtering an empty text gives null. In the set_byte_at row only the low byte of 0x158 is
    // stored, 0x58, which is X. A count of 2.5 repeats twice, as ties round to even.
    const EditCase cases[] = {
        {"copy 2,3", String_Copy("hello", 2, 3, &error), "ell"},
        {"copy 0,2", String_Copy("hello", 0, 2, &error), "he"},
        {"copy 6,2", String_Copy("hello", 6, 2, &error), ""},
        {"copy -5,-1", String_Copy("hello", -5, -1, &error), ""},
        {"copy 2.5 rounds to 2", String_Copy("hello", 2.5, 1, &error), "e"},
        {"copy multi-byte", String_Copy(kMixed, 2, 2, &error), "\xc3\xa9\xe2\x82\xac"},
        {"delete 3,0", String_Delete("hello", 3, 0), "hello"},
        {"delete 2,10", String_Delete("hello", 2, 10), "h"},
        {"delete 0,2", String_Delete("hello", 0, 2), "hello"},
        {"delete 6,1", String_Delete("hello", 6, 1), "hello"},
        {"delete multi-byte", String_Delete(kMixed, 2, 2), "ab"},
        {"delete null", String_Delete(nullptr, 1, 1), std::nullopt},
        {"insert 1", String_Insert("X", "abc", 1), "Xabc"},
        {"insert 4", String_Insert("X", "abc", 4), "abcX"},
        {"insert 99", String_Insert("X", "abc", 99), "abcX"},
        {"insert -3", String_Insert("X", "abc", -3), "Xabc"},
        {"insert after é", String_Insert("X", kMixed, 3),
         "a\xc3\xa9X\xe2\x82\xac"
         "b"},
        {"insert empty", String_Insert("", "abc", 2), "abc"},
        {"insert null sub", String_Insert(nullptr, "abc", 2), std::nullopt},
        {"replace_all grows", String_Replace("aba", "a", "aa", true), "aabaa"},
        {"replace first", String_Replace("aba", "a", "x", false), "xba"},
        {"replace null new", String_Replace("aba", "b", nullptr, true), "aa"},
        {"replace empty sub", String_Replace("aba", "", "x", true), "aba"},
        {"replace multi-byte", String_Replace(kMixed, kEuro, "E", true),
         "a\xc3\xa9"
         "Eb"},
        {"replace null text", String_Replace(nullptr, "a", "b", true), std::nullopt},
        {"char_at 0", String_CharAt("hello", 0), "h"},
        {"char_at 1", String_CharAt("hello", 1), "h"},
        {"char_at 3 multi", String_CharAt(kMixed, 3), kEuro},
        {"char_at past end", String_CharAt("hello", 6), std::nullopt},
        {"repeat 2.5", String_Repeat("ab", 2.5, &tooLong), "abab"},
        {"repeat 0", String_Repeat("ab", 0, &tooLong), std::nullopt},
        {"repeat empty", String_Repeat("", 3, &tooLong), std::nullopt},
        {"letters", String_Filter("a1-B2\xc3\xa9", true, false), "aB"},
        {"digits", String_Filter("a1-B2", false, true), "12"},
        {"lettersdigits none", String_Filter("-+", true, true), ""},
        {"digits of empty", String_Filter("", false, true), std::nullopt},
        {"upper", String_ChangeCase("abC1", true), "ABC1"},
        {"lower", String_ChangeCase("AbC1", false), "abc1"},
        {"set_byte_at", String_SetByteAt("abc", 2, 0x158, nullptr), "aXc"},
        {"ascii only", Math_AsciiOnly(kMixed), "ab"},
        {"ascii only empty", Math_AsciiOnly(""), std::nullopt},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(Show(c.result), Show(c.expected)) << c.name;
    }
    EXPECT_EQ(error, "") << "no report for ranges that start inside or at the end";
    EXPECT_FALSE(tooLong);
}

TEST(StringOps, ARepetitionIsBuiltUpToTheLongestRepeatedTextAndNoFurther) {
    // Starting from true shows that a successful call clears the flag itself.
    bool tooLong = true;
    const ScriptText longest = String_Repeat("abcd", kRepeatedTextMax / 4, &tooLong);
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), kRepeatedTextMax);
    EXPECT_FALSE(tooLong);
    // 13333333333 repeats round to 448431445: 1.8 GB of text from a few bytes of script.
    for (double times : {kRepeatedTextMax / 4 + 1.0, 13333333333.0, 2147483647.0}) {
        // The last count needs 2147483647 * 4 = 8589934588 bytes, which wraps to -4 in a signed
        // 32-bit product and would slip under a plain upper limit.
        EXPECT_EQ(String_Repeat("abcd", times, &tooLong), std::nullopt) << times;
        EXPECT_TRUE(tooLong) << times;
    }
}

TEST(StringOps, CopyPastEndReports) {
    // Position 10 is reported, whereas position 6, directly behind the five characters, gives an
    // empty text without a report in the edit table.
    std::string error;
    EXPECT_EQ(Show(String_Copy("hello", 10, 2, &error)), "\"\"");
    EXPECT_EQ(error, "string_copy(hello, 10, 2): Index is out of bounds");
}

TEST(StringOps, SetByteAtOutsideReports) {
    for (double index : {0.0, 4.0, -7.0}) {
        // The flag is declared inside the loop so that each index has to raise it on its own;
        // valid positions here are 1 to 3.
        bool beyond = false;
        EXPECT_EQ(Show(String_SetByteAt("abc", index, 65, &beyond)), "\"abc\"");
        EXPECT_TRUE(beyond) << index;
    }
}

TEST(StringOps, PositionsAndCounts) {
    EXPECT_EQ(String_Length(kEuro), 1);
    EXPECT_EQ(String_ByteLength(kEuro), 3);
    EXPECT_EQ(String_Length(nullptr), 0);
    EXPECT_EQ(String_Pos("lo", "hello"), 4);
    EXPECT_EQ(String_Pos("", "hello"), 0);
    EXPECT_EQ(String_Pos("lo", ""), 0);
    // The b is the fourth character although it is the seventh byte: positions are in characters,
    // and 0 means not found.
    EXPECT_EQ(String_Pos("b", kMixed), 4);
    EXPECT_EQ(String_Pos("hello!", "hello"), 0);
    // Matches may overlap: "aa" starts at positions 1, 2 and 3 of "aaaa".
    EXPECT_EQ(String_Count("aa", "aaaa"), 3);
    EXPECT_EQ(String_Count("", "aaaa"), 0);
    EXPECT_EQ(String_Count("a", nullptr), 0);
    EXPECT_EQ(String_OrdAt(kMixed, 3), 0x20ac);
    EXPECT_EQ(String_OrdAt("abc", 4), -1);
    // The byte is read as signed: 0xc3 is 195, and 195 - 256 = -61. Positions outside the text
    // clamp to its first or last byte, and an empty text gives 0.
    EXPECT_EQ(String_ByteAt("\xc3\xa9", 1), -61);
    EXPECT_EQ(String_ByteAt("abc", 99), 'c');
    EXPECT_EQ(String_ByteAt("abc", -99), 'a');
    EXPECT_EQ(String_ByteAt("", 1), 0);
    EXPECT_EQ(String_ByteAt("abc", -2147483648.0), 'a') << "no overflow at the int limit";
}

TEST(StringOps, Conversions) {
    // The padded width is the sum of both numbers: 4 + 2 gives six characters, and -8 + 2 = -6
    // gives six with the blanks on the right.
    EXPECT_EQ(String_Format(3.14159, 4, 2), "  3.14");
    EXPECT_EQ(String_Format(-1.5, 0, 0), "-2");
    EXPECT_EQ(String_Format(2, -8, 2), "2.00  ") << "negative width pads on the right";
    // 1e300 has 301 digits before the point, so 557 characters leave the point and 255 decimals,
    // fewer than the 300 asked for.
    EXPECT_EQ(String_Format(1e300, 300, 300).size(), 557u) << "no fixed buffer to overflow";
    // Digits come from 17 significant ones, rounded half up, zeros past them.
    EXPECT_EQ(String_Format(100.01, 0, 16), "100.0100000000000100");
    EXPECT_EQ(String_Format(1234.5678, 0, 16), "1234.5678000000000000");
    EXPECT_EQ(String_Format(1.0 / 3, 0, 16), "0.3333333333333333");
    EXPECT_EQ(String_Format(-1e-20, 0, 16), "-0.0000000000000000");
    EXPECT_EQ(String_Format(0.125, 0, 2), "0.13");  // an exact tie goes up
    EXPECT_EQ(String_Format(0.0, 0, 0), "0");
    // Leading blanks are skipped, the exponent counts (12.5e1 is 125), and reading stops at the
    // first character that cannot continue the number. An exponent mark without digits, as in
    // "-.5e", is ignored.
    EXPECT_EQ(String_Real(" 12.5e1xyz"), 125);
    EXPECT_EQ(String_Real("12ab"), 12);
    EXPECT_EQ(String_Real("ab"), 0);
    EXPECT_EQ(String_Real("\xc3\xa9\xe2\x82\xac"), 0);
    EXPECT_EQ(String_Real("-.5e"), -0.5);
    EXPECT_EQ(String_Real("inf"), 0) << "decimal forms only";
    EXPECT_EQ(String_Real(nullptr), 0);
    EXPECT_EQ(String_Chr(65), "A");
    EXPECT_EQ(String_Chr(233), "\xc3\xa9");
    EXPECT_EQ(String_Chr(0), "");
    // The result is the low seven bits of -1, a single byte.
    EXPECT_EQ(String_Chr(-1), "\x7f");
    EXPECT_EQ(String_Chr(0x20ac), kEuro);
    EXPECT_EQ(String_Chr(65536), "\xe0\x80\x80") << "three bytes from the low 16 bits";
    EXPECT_EQ(Math_Ord("\xc3\xa9"), 233);
    EXPECT_EQ(Math_Ord(""), 0);
    EXPECT_EQ(Math_Ord(nullptr), 0);
    // The code is rounded, not truncated: 65.6 becomes 66.
    EXPECT_EQ(String_AnsiChar(65.6), "B");
    EXPECT_EQ(String_AnsiChar(256), "");
}

TEST(StringOps, TextHelpers) {
    std::string message = "a#b\\#c";
    // The text is edited in place and its new length returned. A plain # becomes a carriage
    // return, while an escaped one loses its backslash and stays, so six characters become five.
    EXPECT_EQ(Common_HashToNewline(message), 5u);
    EXPECT_EQ(message, "a\rb#c");
    EXPECT_EQ(VCL_Trim(" \t\xc3x y\x01\xa9"), "x y");
    // Bytes from 0x80 up are trimmed like blanks and control bytes, so a lone é disappears
    // entirely.
    EXPECT_EQ(VCL_Trim("\xc3\xa9 "), "");
    // Each wide character keeps only its low byte: 0x20ac becomes 0xac.
    EXPECT_EQ(Common_WideToNarrow(u"A\u00e9\u20ac"), "A\xe9\xac");
    EXPECT_EQ(Common_TextWithNumber("Creating instance for non-existing object: ", 12),
              "Creating instance for non-existing object: 12");
    EXPECT_FALSE(Common_IsBigEndian());
}

TEST(StringOps, ConcatIntoGrowingBlock) {
    // Null and empty texts add nothing. Growing may move the block, so the returned pointer has to
    // replace the old one.
    char* block = Common_ConcatStrings(nullptr, {"ab", nullptr, "", "c"});
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abc");
    // The target itself among the texts is read before the block moves.
    block = Common_ConcatStrings(block, {block, "-", block, "0123456789012345678901234567890"});
    EXPECT_STREQ(block, "abc-abc0123456789012345678901234567890");
    // With nothing to join the call returns null and leaves the block allocated, so assigning this
    // result to block would lose the only pointer to it.
    EXPECT_EQ(Common_ConcatStrings(block, {"", nullptr}), nullptr);
    EXPECT_STREQ(block, "abc-abc0123456789012345678901234567890") << "left as it was";
    MemoryManager_Release(block);
}

}  // namespace
