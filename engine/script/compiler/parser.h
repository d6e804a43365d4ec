// The parser: recursive descent from resolved tokens to the code tree, nesting bounded.
#pragma once

#include "engine/script/compiler/code_node.h"
#include "engine/script/compiler/name_resolution.h"

// Nesting levels a program may use (blocks, parentheses, operator chains); deeper code
// fails with kNestingMessage instead of exhausting the machine stack.
inline constexpr int kParseNestingLimit = 400;
inline constexpr const char* kNestingMessage = "Code is nested too deeply.";

bool Code_Phase3_ParseProgram(const SCompileSite& site, const CCodeTokenList& tokens,
                              SCodeNode* root);
bool Code_Phase3_ParseExpression(const SCompileSite& site, const CCodeTokenList& tokens,
                                 SCodeNode* root);
