// The script lexer: white space and comments, words and keywords, numbers, strings and the
// operator tables.
#include "engine/script/compiler/lexer.h"

#include <cstring>

namespace {

// Turns script text into a flat token list and number spellings into doubles. CLexer holds the
// padded text and one read position; each call skips blanks and comments, picks a reader by the
// next character and leaves the position just past the token. Code_Phase1_Lex repeats that until
// the end token or the first unexpected character. Numbers stay text in the list, and
// Code_Phase1_NumberValue evaluates such text separately.
struct SKeyword {
    const char* word;
    int32_t code;
};
// Matched against whole words and in exact case: "If" and "iffy" stay identifiers. Words and
// symbols may share a code, so "and" and "&&" give the same token.
constexpr SKeyword kKeywords[] = {
    {"var", kTokVar},         {"if", kTokIf},
    {"end", kTokEndBlock},    {"else", kTokElse},
    {"while", kTokWhile},     {"do", kTokDo},
    {"for", kTokFor},         {"begin", kTokBegin},
    {"then", kTokThen},       {"with", kTokWith},
    {"until", kTokUntil},     {"repeat", kTokRepeat},
    {"exit", kTokExit},       {"return", kTokReturn},
    {"break", kTokBreak},     {"continue", kTokContinue},
    {"switch", kTokSwitch},   {"case", kTokCase},
    {"default", kTokDefault}, {"and", kTokLogicalAnd},
    {"or", kTokLogicalOr},    {"not", kTokNot},
    {"div", kTokIntDivide},   {"mod", kTokModulo},
    {"xor", kTokLogicalXor},  {"globalvar", kTokGlobalVar},
};

struct SOperator {
    const char* spelling;
    int32_t code;
};
constexpr SOperator kOperators2[] = {
    {":=", kTokAssign},       {"+=", kTokAddAssign},  {"-=", kTokSubAssign},
    {"*=", kTokMulAssign},    {"/=", kTokDivAssign},  {"|=", kTokOrAssign},
    {"&=", kTokAndAssign},    {"^=", kTokXorAssign},  {"&&", kTokLogicalAnd},
    {"||", kTokLogicalOr},    {"^^", kTokLogicalXor}, {"<=", kTokLessEqual},
    {"==", kTokEqual},        {"!=", kTokNotEqual},   {"<>", kTokNotEqual},
    {">=", kTokGreaterEqual}, {"<<", kTokShiftLeft},  {">>", kTokShiftRight},
};
// A single "=" gives the same code as ":=", so the lexer does not tell assignment from comparison.
// "{" and "}" are likewise the same tokens as "begin" and "end".
constexpr SOperator kOperators1[] = {
    {"=", kTokAssign}, {"(", kTokOpenParen},   {")", kTokCloseParen},   {";", kTokSemicolon},
    {",", kTokComma},  {"[", kTokOpenBracket}, {"]", kTokCloseBracket}, {".", kTokDot},
    {":", kTokColon},  {"{", kTokBegin},       {"}", kTokEndBlock},     {"!", kTokNot},
    {"<", kTokLess},   {">", kTokGreater},     {"+", kTokPlus},         {"-", kTokMinus},
    {"*", kTokTimes},  {"/", kTokDivide},      {"%", kTokModulo},       {"|", kTokBitOr},
    {"&", kTokBitAnd}, {"^", kTokBitXor},      {"~", kTokBitNot},
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The text with three trailing spaces, and the read position in it.
class CLexer {
public:
    // A null text is read as empty. The padding counts in length_, so for the text "x" the end
    // token has position 4, not 1.
    explicit CLexer(const char* text) : buffer_(text ? text : "") {
        buffer_ += "   ";
        length_ = static_cast<int32_t>(buffer_.size());
    }

    SLexToken Code_Phase1_NextToken() {
        SkipSpaceAndComments();
        if (pos_ >= length_) return Code_Phase1_SetToken(kTokEnd, 0);
        const char c = buffer_[pos_];
        if (IsLetter(c)) return Code_Phase1_ReadWord();
        // A dot starts a number only when a digit follows: ".5" is one number, while the dot in
        // "a.b" goes on to the operator table as kTokDot.
        if (IsDigit(c) || (c == '.' && pos_ + 1 < length_ && IsDigit(buffer_[pos_ + 1])))
            return Code_Phase1_ReadNumber();
        if (c == '$') return Code_Phase1_ReadHex();
        if (c == '\'' || c == '"') return Code_Phase1_ReadString();
        SLexToken token;
        // Pairs are tried before single characters; otherwise "<=" would split into "<" and "=".
        // By the same rule "===" reads as "==" and then "=".
        if (pos_ + 2 <= length_ && Code_Phase1_ReadOperator2(&token)) return token;
        if (Code_Phase1_ReadOperator1(&token)) return token;
        return Code_Phase1_SetToken(kTokUnexpected, 1);
    }

private:
    // Bytes up to 32 read as signed skip, so bytes of UTF-8 characters outside strings do too.
    static bool IsSkipped(char c) { return static_cast<signed char>(c) <= 32; }

    void SkipSpaceAndComments() {
        for (;;) {
            while (pos_ < length_ && IsSkipped(buffer_[pos_]))
                ++pos_;
            if (pos_ + 1 < length_ && buffer_[pos_] == '/' && buffer_[pos_ + 1] == '/') {
                while (pos_ < length_ && buffer_[pos_] != '\r' && buffer_[pos_] != '\n')
                    ++pos_;
                // Steps over one line-end byte; the "\n" of a "\r\n" pair is then skipped as white
                // space.
                if (pos_ < length_) ++pos_;
                continue;
            }
            if (pos_ + 1 < length_ && buffer_[pos_] == '/' && buffer_[pos_ + 1] == '*') {
                // The search starts at the opening '/', so "/*/" is a whole comment; an
                // unterminated comment ends at the end of the text.
                const size_t close = buffer_.find("*/", static_cast<size_t>(pos_));
                pos_ = close == std::string::npos ? length_ : static_cast<int32_t>(close) + 2;
                continue;
            }
            return;
        }
    }

    // A token of the code at the read position holding the next `width` characters, which
    // it moves past.
    SLexToken Code_Phase1_SetToken(int32_t code, int32_t width) {
        // The text and position are taken before pos_ moves. At the end of the buffer a width of 0
        // gives an empty text, which substr allows when the start equals the size.
        SLexToken token{code, buffer_.substr(static_cast<size_t>(pos_), static_cast<size_t>(width)),
                        pos_};
        pos_ += width;
        return token;
    }

    bool Code_Phase1_ReadOperator2(SLexToken* token) {
        for (const SOperator& op : kOperators2) {
            if (buffer_.compare(static_cast<size_t>(pos_), 2, op.spelling) == 0) {
                *token = Code_Phase1_SetToken(op.code, 2);
                return true;
            }
        }
        return false;
    }

    bool Code_Phase1_ReadOperator1(SLexToken* token) {
        for (const SOperator& op : kOperators1) {
            if (buffer_[static_cast<size_t>(pos_)] == op.spelling[0]) {
                *token = Code_Phase1_SetToken(op.code, 1);
                return true;
            }
        }
        return false;
    }

    SLexToken Code_Phase1_ReadWord() {
        const int32_t start = pos_;
        // Digits may follow but not start a word: "x2" is one identifier, while "2x" gives the
        // number "2" and then the word "x".
        while (pos_ < length_ && (IsLetter(buffer_[pos_]) || IsDigit(buffer_[pos_])))
            ++pos_;
        std::string word =
            buffer_.substr(static_cast<size_t>(start), static_cast<size_t>(pos_ - start));
        int32_t code = kTokIdentifier;
        for (const SKeyword& keyword : kKeywords)
            if (word == keyword.word) code = keyword.code;
        return {code, std::move(word), start};
    }

    SLexToken Code_Phase1_ReadNumber() {
        const int32_t start = pos_;
        bool dot = false;
        // A second dot ends the number, so "1.2.3" gives "1.2" and ".3". Signs and exponents are
        // not part of it either: "1e3" gives "1" and the word "e3".
        while (pos_ < length_ && (IsDigit(buffer_[pos_]) || (buffer_[pos_] == '.' && !dot))) {
            if (buffer_[pos_] == '.') dot = true;
            ++pos_;
        }
        return {kTokNumber,
                buffer_.substr(static_cast<size_t>(start), static_cast<size_t>(pos_ - start)),
                start};
    }

    SLexToken Code_Phase1_ReadHex() {
        // The '$' stays in the token's text because Code_Phase1_NumberValue needs it to choose
        // base 16. A '$' with no hex digit after it is still a number token, with value 0.
        const int32_t start = pos_++;
        while (pos_ < length_ && IsHexDigit(buffer_[pos_]))
            ++pos_;
        return {kTokNumber,
                buffer_.substr(static_cast<size_t>(start), static_cast<size_t>(pos_ - start)),
                start};
    }

    SLexToken Code_Phase1_ReadString() {
        // Only the same quote character closes the string, so the other kind may stand inside it.
        // A backslash has no special meaning, and line breaks are kept. The token's position is
        // that of the first character after the quote.
        const char quote = buffer_[pos_++];
        const int32_t start = pos_;
        const size_t close = buffer_.find(quote, static_cast<size_t>(start));
        if (close == std::string::npos) {
            // Runs to the end: the text keeps the padding but its last byte.
            pos_ = length_;
            // For an opening quote followed by ab, length_ is 6 and start is 1, so four bytes are
            // kept: "ab" and two spaces.
            return {kTokString,
                    buffer_.substr(static_cast<size_t>(start),
                                   static_cast<size_t>(length_ - 1 - start)),
                    start};
        }
        pos_ = static_cast<int32_t>(close) + 1;
        return {kTokString,
                buffer_.substr(static_cast<size_t>(start), close - static_cast<size_t>(start)),
                start};
    }

    std::string buffer_;
    int32_t length_ = 0;
    int32_t pos_ = 0;
};

}  // namespace

bool Code_Phase1_Lex(const SCompileSite& site, TLexTokenList* tokens) {
    // Clears the error flag left by an earlier compile before this one can report its own.
    CodeErrorState.errorFlag = false;
    Code_Phase1_Free(tokens);
    CLexer lexer(site.text);
    // Ends because each token other than the end token moves the position on by at least one byte.
    // On success the list's last entry is kTokEnd; on failure it is the unexpected symbol.
    for (;;) {
        tokens->push_back(lexer.Code_Phase1_NextToken());
        const SLexToken& token = tokens->back();
        if (token.kind == kTokUnexpected) {
            site.Error(token.position, "Unexpected symbol.");
            return false;
        }
        if (token.kind == kTokEnd) return true;
    }
}

void Code_Phase1_Free(TLexTokenList* tokens) {
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    TLexTokenList().swap(*tokens);
}

// Expects text as the number readers cut it: digits with at most one dot, or '$' and hex digits.
// Other characters are not checked for, and an empty text gives 0.
double Code_Phase1_NumberValue(const std::string& text) {
    double value = 0.0;
    double scale = 1.0;
    bool hex = false;
    bool fraction = false;
    for (char c : text) {
        if (c == '$') {
            hex = true;
        } else if (hex) {
            int digit = 0;
            if (IsDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            // "$1F" goes 0, 1, then 1 * 16 + 15 = 31. Working in double means long literals lose
            // precision instead of wrapping round.
            value = value * 16.0 + digit;
        } else if (c == '.') {
            fraction = true;
        } else if (fraction) {
            // Each fraction digit weighs a tenth of the one before: "2.25" goes 2, then 2 + 2 *
            // 0.1, then adds 5 * 0.01. The repeated division rounds, so the last bits can differ
            // from those of strtod.
            scale /= 10.0;
            value += (c - '0') * scale;
        } else {
            value = value * 10.0 + (c - '0');
        }
    }
    return value;
}
