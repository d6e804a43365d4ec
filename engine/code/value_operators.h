// The two operator families on values: the compiled-code forms (compound-assignment rules,
// keyed on the left operand) and the runtime forms used by folding and the tree interpreter.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

// Compiled-code operators. Each writes into a result slot the caller passes empty (nothing
// is released there) and returns it; neither operand changes.
VMValue* VMValue_Add(VMValue* result, const VMValue* left, const VMValue* right);
VMValue* VMValue_AddInt(VMValue* result, const VMValue* left, int32_t n);
VMValue* VMValue_AddReal(VMValue* result, const VMValue* left, double x);
VMValue* VMValue_Sub(VMValue* result, const VMValue* left, const VMValue* right);
VMValue* VMValue_SubInt(VMValue* result, const VMValue* left, int32_t n);
VMValue* VMValue_SubReal(VMValue* result, const VMValue* left, double x);
VMValue* VMValue_Mul(VMValue* result, const VMValue* left, const VMValue* right);
VMValue* VMValue_MulReal(VMValue* result, const VMValue* left, double x);
VMValue* VMValue_Div(VMValue* result, const VMValue* left, const VMValue* right);
VMValue* VMValue_DivReal(VMValue* result, const VMValue* left, double x);
VMValue* VMValue_RealPlus(VMValue* result, double x, const VMValue* right);
VMValue* VMValue_IntPlus(VMValue* result, int32_t n, const VMValue* right);
VMValue* VMValue_RealMinus(VMValue* result, double x, const VMValue* right);
VMValue* VMValue_RealTimes(VMValue* result, double x, const VMValue* right);
VMValue* VMValue_RealOver(VMValue* result, double x, const VMValue* right);

// Operator codes of the runtime operators (the runtime compiler's token codes).
enum EOperatorCode : int {
    kOpEqualAssign = 101,  // '=' used as a comparison
    kOpAnd = 201,
    kOpOr = 202,
    kOpNot = 203,
    kOpLess = 204,
    kOpLessEqual = 205,
    kOpEqual = 206,
    kOpNotEqual = 207,
    kOpGreaterEqual = 208,
    kOpGreater = 209,
    kOpPlus = 210,
    kOpMinus = 211,
    kOpTimes = 212,
    kOpDivide = 213,
    kOpDiv = 214,
    kOpMod = 215,
    kOpXor = 216,
    kOpBitOr = 217,
    kOpBitAnd = 218,
    kOpBitXor = 219,
    kOpBitNot = 220,
    kOpShiftLeft = 221,
    kOpShiftRight = 222,
};

// Where a runtime operator's error is reported: the code object's source text and kind
// (1 statements, 2 expression, 3 constant) and the position in that text.
struct SCodeErrorSite {
    const char* sourceText;
    int codeKind;
    int position;
};

// On success the left operand is replaced by the result (its old text released) and true is
// returned; on failure the error goes to Code_Error_SetCompileError, left is unchanged and
// the result is false.
bool Code_BinaryOperator(const SCodeErrorSite& site, int op, VMValue* left, const VMValue* right);
bool Code_UnaryOperator(const SCodeErrorSite& site, int op, VMValue* value);
