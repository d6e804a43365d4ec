// Name resolution: identifiers become functions, constants or variables; literals values.
#pragma once

#include <vector>

#include "engine/script/compiler/compile_site.h"
#include "engine/script/compiler/compile_tokens.h"

// The resolved tokens, one per lexer token; owns the constant values.
class CCodeTokenList {
public:
    CCodeTokenList() = default;
    ~CCodeTokenList() { Clear(); }
    CCodeTokenList(const CCodeTokenList&) = delete;
    CCodeTokenList& operator=(const CCodeTokenList&) = delete;

    void Clear() {
        for (SCodeToken& token : tokens)
            VMValue_Free(&token.value);
        tokens.clear();
    }
    // Past the end reads the last token (the end of code), so a rule never runs off.
    const SCodeToken& At(int index) const {
        if (index < 0) index = 0;
        if (index >= static_cast<int>(tokens.size())) index = static_cast<int>(tokens.size()) - 1;
        return tokens[static_cast<size_t>(index)];
    }

    std::vector<SCodeToken> tokens;
};

// Converts every token in order; false after recording "Unknown function or script: ".
bool Code_Phase2_Convert(const SCompileSite& site, const TLexTokenList& in, CCodeTokenList* out);
// Frees the constants' values (a string's text) and the list.
void Code_Phase2_Free(CCodeTokenList* tokens);
