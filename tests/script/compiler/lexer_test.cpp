// Lexer: token codes of small texts, literals, comments, and unexpected symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/script/compiler/lexer.h"

namespace {

// Runs the lexer alone and compares the kinds, texts and positions of its tokens, with no parser
// involved. Codes reduces a text to its token kinds, closed by the end token -2, and ignores
// whether the lex succeeded. The other tests call the lexer directly where the result, a text or a
// position matters. The error state is shared, so it is reset around each test and between failing
// texts.
std::vector<int32_t> Codes(const char* text) {
    TLexTokenList tokens;
    Code_Phase1_Lex({text, 1}, &tokens);
    std::vector<int32_t> codes;
    for (const SLexToken& token : tokens)
        codes.push_back(token.kind);
    return codes;
}

class LexerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Code_Error_SetDisplay(false);
        Code_Error_Reset();
    }
    void TearDown() override { Code_Error_Reset(); }
};

TEST_F(LexerTest, TokenCodesOfSmallTexts) {
    struct SCase {
        const char* text;
        std::vector<int32_t> codes;
    };
    const SCase cases[] = {
        {"", {-2}},
        {"a<>b", {0, 207, 0, -2}},
        {"a:=1", {0, 101, 1, -2}},
        {"x = .5;", {0, 101, 1, 108, -2}},
        {"a.b", {0, 112, 0, -2}},
        {"/*/ x = 1;", {0, 101, 1, 108, -2}},
        {"begin x = 1 end", {11, 0, 101, 1, 12, -2}},
        {"{ x = 1 }", {11, 0, 101, 1, 12, -2}},
        {"If if", {0, 13, -2}},
        {"1e5", {1, 0, -2}},
        {"1.2.3", {1, 1, -2}},
        {"ab\xc3\xa9"
         "cd",
         {0, 0, -2}},
        {"a // note\nb", {0, 0, -2}},
        {"x and y or not z xor w div 2 mod 3",
         {0, 201, 0, 202, 203, 0, 216, 0, 214, 1, 215, 1, -2}},
        {"+= -= *= /= |= &= ^= && || ^^ <= == != >= << >> ~ %",
         {102, 103, 104, 105, 114, 115, 116, 201, 202, 216, 205, 206, 207, 208, 221, 222, 220, 215,
          -2}},
        {"/* never closed", {-2}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Codes(c.text), c.codes) << c.text;
}

TEST_F(LexerTest, EmptyTextEndsAfterThePadding) {
    TLexTokenList tokens;
    ASSERT_TRUE(Code_Phase1_Lex({"", 1}, &tokens));
    ASSERT_EQ(tokens.size(), 1u);
    // Positions count from 1 and two spaces of padding follow the text, so the end of an empty
    // text is at 3.
    EXPECT_EQ(tokens[0].position, 3);
}

TEST_F(LexerTest, StringsKeepTheOtherQuoteAndRunToTheEndWhenOpen) {
    TLexTokenList tokens;
    ASSERT_TRUE(Code_Phase1_Lex({"s = \"it's\" + 'say \"hi\"'", 1}, &tokens));
    EXPECT_EQ(tokens[2].text, "it's");
    // The position is that of the opening quote, the fifth character.
    EXPECT_EQ(tokens[2].position, 5);
    EXPECT_EQ(tokens[4].text, "say \"hi\"");
    // The list is reused: a lex replaces the tokens of the one before.
    ASSERT_TRUE(Code_Phase1_Lex({"s = \"abc", 1}, &tokens));
    EXPECT_EQ(tokens[2].kind, kTokString);
    // An open string also swallows the two padding spaces.
    EXPECT_EQ(tokens[2].text, "abc  ");
    EXPECT_EQ(tokens.back().kind, kTokEnd);
}

TEST_F(LexerTest, NumberValuesAreBuiltDigitByDigit) {
    EXPECT_EQ(Code_Phase1_NumberValue("$ff"), 255.0);
    // Hex digits are taken in either case: 1 * 16 + 10 = 26.
    EXPECT_EQ(Code_Phase1_NumberValue("$1A"), 26.0);
    EXPECT_EQ(Code_Phase1_NumberValue(".5"), 0.5);
    EXPECT_EQ(Code_Phase1_NumberValue("5."), 5.0);
    // Fractions such as 0.5 and 0.25 are exact in binary, so plain equality holds.
    EXPECT_EQ(Code_Phase1_NumberValue("12.25"), 12.25);
}

TEST_F(LexerTest, UnexpectedSymbolsStopTheCompile) {
    for (const char* text : {"a = #", "a = @", "a = ?", "a = \\"}) {
        Code_Error_Reset();
        TLexTokenList tokens;
        EXPECT_FALSE(Code_Phase1_Lex({text, 1}, &tokens)) << text;
        EXPECT_NE(CodeErrorState.errorText.find("Unexpected symbol."), std::string::npos) << text;
    }
    Code_Error_Reset();
    TLexTokenList tokens;
    // The # is the seventh character, which is the position the message below gives.
    EXPECT_FALSE(Code_Phase1_Lex({"a = 1 #", 1}, &tokens));
    EXPECT_EQ(CodeErrorState.errorText,
              "Error in code at line 1:\n   a = 1 #\n\nat position 7: Unexpected symbol.");
    EXPECT_TRUE(CodeErrorState.errorFlag);
}

}  // namespace
