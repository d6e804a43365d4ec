// Name resolution of the lexer's tokens: function names, constants, variables and literals.
#include "engine/script/compiler/name_resolution.h"

#include <string>

#include "engine/code/code_function.h"
#include "engine/script/compiler/compile_constants.h"
#include "engine/script/compiler/lexer.h"
#include "engine/variable/code_variable.h"

namespace {

// An identifier followed by "(": the id of the script, extension function or builtin; false
// after recording the unknown name.
bool Code_Phase2_Function(const SCompileSite& site, const SLexToken& lex, SCodeToken* token) {
    int id = kFunctionIdNone;
    if (!Code_Function_Lookup(lex.text.c_str(), &id)) {
        token->kind = -1;
        site.Error(lex.position, ("Unknown function or script: " + lex.text).c_str());
        return false;
    }
    token->kind = kTokFunction;
    token->id = id;
    return true;
}

// Any other identifier: an asset name or a constant, else a variable (registered when new).
void Code_Phase2_Identifier(const SLexToken& lex, SCodeToken* token) {
    if (Compiler_ResolveConstant(lex.text.c_str(), &token->value)) {
        token->kind = kTokConstant;
        return;
    }
    token->kind = kTokVariable;
    token->id = Code_Variable_Lookup(lex.text.c_str());
}

void Code_Phase2_Number(const SLexToken& lex, SCodeToken* token) {
    token->kind = kTokConstant;
    VMValue_SetReal(&token->value, Code_Phase1_NumberValue(lex.text));
}

void Code_Phase2_String(const SLexToken& lex, SCodeToken* token) {
    token->kind = kTokConstant;
    VMValue_SetString(&token->value, lex.text.c_str());
}

}  // namespace

bool Code_Phase2_Convert(const SCompileSite& site, const TLexTokenList& in, CCodeTokenList* out) {
    CodeErrorState.errorFlag = false;
    Code_Phase2_Free(out);
    out->tokens.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const SLexToken& lex = in[i];
        SCodeToken& token = out->tokens[i];
        token.position = lex.position;
        token.kind = lex.kind;
        VMValue_SetUndefined(&token.value);
        switch (lex.kind) {
            case kTokIdentifier:
                if (i + 1 < in.size() && in[i + 1].kind == kTokOpenParen) {
                    if (!Code_Phase2_Function(site, lex, &token)) {
                        // Later tokens stay unconverted; the list must still end the code.
                        for (size_t j = i + 1; j < in.size(); ++j) {
                            out->tokens[j].kind = kTokEnd;
                            out->tokens[j].position = in[j].position;
                            VMValue_SetUndefined(&out->tokens[j].value);
                        }
                        return false;
                    }
                } else {
                    Code_Phase2_Identifier(lex, &token);
                }
                break;
            case kTokNumber:
                Code_Phase2_Number(lex, &token);
                break;
            case kTokString:
                Code_Phase2_String(lex, &token);
                break;
            default:
                break;
        }
    }
    return true;
}

void Code_Phase2_Free(CCodeTokenList* tokens) {
    tokens->Clear();
}
