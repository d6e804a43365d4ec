// Name resolution of the lexer's tokens: function names, constants, variables and literals.
#include "engine/script/compiler/name_resolution.h"

#include <string>

#include "engine/code/code_function.h"
#include "engine/script/compiler/compile_constants.h"
#include "engine/script/compiler/lexer.h"
#include "engine/variable/code_variable.h"

bool Code_Phase2_Convert(const SCompileSite& site, const TLexTokenList& in, CCodeTokenList* out) {
    CodeErrorState.errorFlag = false;
    out->Clear();
    out->tokens.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const SLexToken& lex = in[i];
        SCodeToken& token = out->tokens[i];
        token.position = lex.position;
        token.kind = lex.kind;
        VMValue_SetUndefined(&token.value);
        switch (lex.kind) {
            case kTokIdentifier: {
                const bool call = i + 1 < in.size() && in[i + 1].kind == kTokOpenParen;
                if (call) {
                    int id = kFunctionIdNone;
                    if (Code_Function_Lookup(lex.text.c_str(), &id)) {
                        token.kind = kTokFunction;
                        token.id = id;
                    } else {
                        token.kind = -1;
                        // Later tokens stay unconverted; the list must still end the code.
                        for (size_t j = i + 1; j < in.size(); ++j) {
                            out->tokens[j].kind = kTokEnd;
                            out->tokens[j].position = in[j].position;
                            VMValue_SetUndefined(&out->tokens[j].value);
                        }
                        site.Error(lex.position,
                                   ("Unknown function or script: " + lex.text).c_str());
                        return false;
                    }
                } else if (Compiler_ResolveConstant(lex.text.c_str(), &token.value)) {
                    token.kind = kTokConstant;
                } else {
                    token.kind = kTokVariable;
                    token.id = Code_Variable_Lookup(lex.text.c_str());
                }
                break;
            }
            case kTokNumber:
                token.kind = kTokConstant;
                VMValue_SetReal(&token.value, Code_Phase1_NumberValue(lex.text));
                break;
            case kTokString:
                token.kind = kTokConstant;
                VMValue_SetString(&token.value, lex.text.c_str());
                break;
            default:
                break;
        }
    }
    return true;
}
