// Where compile and tree-run errors are reported: the code object's text and kind.
#pragma once

#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/value_operators.h"

struct SCompileSite {
    const char* text;
    int kind;  // 1 statements, 2 expression

    static SCompileSite Of(const CCode* code) {
        const char* text = code ? code->GetText() : "";
        return {text ? text : "", code ? static_cast<int>(code->kind) : 1};
    }
    void Error(int position, const char* message) const {
        Code_Error_SetCompileError(text, kind, position, message);
    }
    SCodeErrorSite At(int position) const { return {text, kind, position}; }
};
