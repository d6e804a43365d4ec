// Every text is outside input: random token soups and cut-off programs compile or fail
// with a recorded error, never reading past the text or crashing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/script/script_test_support.h"

namespace {

// Compiles random and truncated texts, most of which need not be valid, and requires that a failed
// Compile leaves errorFlag set. Each compile follows a Code_Error_Reset, because a flag left by an
// earlier failure would satisfy the check. Reads past the text are not checked directly; they show
// only if they crash or a memory checker runs.
class CompileRobustnessTest : public ScriptEngineTest {};

TEST_F(CompileRobustnessTest, RandomTokenSoupsCompileOrFailCleanly) {
    static const char* const kPieces[] = {
        "x",         "a[",     "]",        "(",      ")",      "{",        "}",         ";",
        ",",         ".",      ":",        "=",      "+=",     "+",        "-",         "*",
        "/",         "!",      "~",        "<",      "==",     "and",      "if",        "else",
        "while",     "do",     "until",    "for",    "repeat", "with",     "switch",    "case",
        "default",   "break",  "continue", "return", "exit",   "var",      "globalvar", "1",
        "2.5",       "$ff",    "\"s",      "'t'",    "/*",     "*/",       "//",        "\n",
        "test_sum(", "global", "other",    "self",   "#",      "\xc3\xa9", " "};
    constexpr size_t kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
    // A fixed seed gives the same soups on every run, so a failing text can be reproduced.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, the lowest one just alternating, so
        // they are dropped.
        return state >> 8;
    };
    int compiled = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Lengths run from 0 to 39 pieces, so empty text occurs too.
        const uint32_t length = next() % 40;
        for (uint32_t i = 0; i < length; ++i) {
            text += kPieces[next() % kPieceCount];
            text += ' ';
        }
        for (bool expression : {false, true}) {
            Code_Error_Reset();
            CCode code(text.c_str(), expression);
            if (code.Compile("soup"))
                ++compiled;
            else
                EXPECT_TRUE(CodeErrorState.errorFlag) << text;
        }
    }
    // Without this the test would also pass if every soup were rejected.
    EXPECT_GT(compiled, 0);
}

TEST_F(CompileRobustnessTest, EveryPrefixOfAProgramIsHandled) {
    const std::string program =
        "{ var i; i = 0; repeat (3) { i += 2 } switch (i) { case 6: x = \"six\"; break; default: x "
        "= 0 } "
        "with (all) y = x; for (j = 0; j < 2; j += 1) z[j, 1] = j; /* note */ }";
    // Cut 0 is the empty text and the last cut is the whole program, hence the <=.
    for (size_t cut = 0; cut <= program.size(); ++cut) {
        Code_Error_Reset();
        const std::string text = program.substr(0, cut);
        CCode code(text.c_str(), false);
        if (!code.Compile("prefix")) {
            EXPECT_TRUE(CodeErrorState.errorFlag) << text;
        }
    }
}

}  // namespace
