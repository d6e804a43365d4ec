// The script lexer: cuts source text into tokens; never reads beyond the text.
#pragma once

#include "engine/script/compiler/compile_site.h"
#include "engine/script/compiler/compile_tokens.h"

// Lexes the text into the list, which always ends with one end-of-code token on success.
// False after recording "Unexpected symbol." at the first character that starts no token.
bool Code_Phase1_Lex(const SCompileSite& site, TLexTokenList* tokens);
// Frees every token's text and the list itself.
void Code_Phase1_Free(TLexTokenList* tokens);
// The value of a number token's text, built digit by digit ($ hexadecimal, one '.').
double Code_Phase1_NumberValue(const std::string& text);
