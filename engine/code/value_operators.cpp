// Arithmetic, logic and comparison on values, in the compiled and the runtime families.
#include "engine/code/value_operators.h"

#include <cmath>
#include <cstring>

#include "engine/code/code_error.h"
#include "engine/code/string_ops.h"
#include "engine/code/value_rules.h"
#include "engine/platform/memory_manager.h"

namespace {

// The right operand read as a number; not a number for strings, arrays, undefined, pointers.
double NumberOf(const VMValue* v) {
    // The NaN spreads through the arithmetic, so adding undefined to a real gives NaN and no
    // error.
    return VMValue_AsNumber(v, std::nan(""));
}

VMValue* PlainReal(VMValue* result, double x) {
    VMValue_SetReal(result, x);
    return result;
}

VMValue* CopyOfLeft(VMValue* result, const VMValue* left) {
    VMValue_Copy(result, left);
    return result;
}

// A new text: a followed by b; a null side counts as empty, two nulls give null.
char* Concat(const char* a, const char* b) {
    // Null comes back only when both sides are null; a null and an empty text give an allocated
    // empty text.
    if (!a && !b) return nullptr;
    const size_t la = a ? std::strlen(a) : 0;
    const size_t lb = b ? std::strlen(b) : 0;
    auto* text = static_cast<char*>(MEM_ALLOC(la + lb + 1));
    // The length tests also keep a null pointer away from memcpy, which does not allow one even
    // for 0 bytes.
    if (la) std::memcpy(text, a, la);
    if (lb) std::memcpy(text + la, b, lb);
    text[la + lb] = '\0';
    return text;
}

// Multiplication and division keep the left's whole kind word, marks included.
VMValue* ScaledLeft(VMValue* result, const VMValue* left, double value) {
    // Writes the fields directly and releases nothing, so result must not own a text that still
    // has to be freed. The value was computed before the call, so result may be left itself.
    result->kind = left->kind;
    result->real = value;
    return result;
}

}  // namespace

// The left operand picks the operation and its whole kind word must match, so a left that is
// neither a plain string nor a plain real, an integer kind included, is copied and the right is
// ignored.
VMValue* VMValue_Add(VMValue* result, const VMValue* left, const VMValue* right) {
    if (left->kind == KIND_STRING) {
        if (right->Kind() == KIND_STRING) {
            VMValue_TakeString(result, Concat(left->str, right->str));
        } else {
            // A string plus a non-string joins the right's text form.
            char* rightText = Math_ValueToString(right);
            VMValue_TakeString(result, Concat(left->str, rightText));
            // Concat has copied the right's text form by now, so the temporary is released here.
            VM_Free(rightText);
        }
        return result;
    }
    // A right operand that is not a number makes the sum NaN; subtraction instead keeps the left.
    if (left->kind == KIND_REAL) return PlainReal(result, left->real + NumberOf(right));
    return CopyOfLeft(result, left);
}

VMValue* VMValue_AddReal(VMValue* result, const VMValue* left, double x) {
    if (left->kind == KIND_STRING) {
        // Unlike VMValue_Add, which joins the number's text form, a string plus a bare number is
        // an error here. The copy after it still gives result a value if the report returns.
        VM_RuntimeError("unable to add a number to string");
        return CopyOfLeft(result, left);
    }
    if (left->kind == KIND_REAL) return PlainReal(result, left->real + x);
    return CopyOfLeft(result, left);
}

VMValue* VMValue_AddInt(VMValue* result, const VMValue* left, int32_t n) {
    return VMValue_AddReal(result, left, static_cast<double>(n));
}

VMValue* VMValue_Sub(VMValue* result, const VMValue* left, const VMValue* right) {
    // Both sides must be plain reals. Otherwise the left passes through with no error, so 5 minus
    // undefined is 5, where VMValue_Add would give NaN.
    if (left->kind == KIND_REAL && right->kind == KIND_REAL)
        return PlainReal(result, left->real - right->real);
    return CopyOfLeft(result, left);
}

VMValue* VMValue_SubReal(VMValue* result, const VMValue* left, double x) {
    if (left->kind == KIND_REAL) return PlainReal(result, left->real - x);
    return CopyOfLeft(result, left);
}

VMValue* VMValue_SubInt(VMValue* result, const VMValue* left, int32_t n) {
    return VMValue_SubReal(result, left, static_cast<double>(n));
}

VMValue* VMValue_MulReal(VMValue* result, const VMValue* left, double x) {
    // Tests Kind(), not the whole word, so a real with marks is multiplied too and ScaledLeft
    // carries its marks into the result.
    if (left->Kind() == KIND_REAL) return ScaledLeft(result, left, left->real * x);
    VM_RuntimeError("invalid type for *=");
    return CopyOfLeft(result, left);
}

VMValue* VMValue_Mul(VMValue* result, const VMValue* left, const VMValue* right) {
    if (left->Kind() == KIND_REAL) return ScaledLeft(result, left, left->real * NumberOf(right));
    VM_RuntimeError("invalid type for *=");
    return CopyOfLeft(result, left);
}

VMValue* VMValue_DivReal(VMValue* result, const VMValue* left, double x) {
    // A zero divisor is not tested: by floating-point rules 1 / 0 is infinity and 0 / 0 is NaN.
    // Arithmetic, further down, fails on a zero divisor instead.
    if (left->Kind() == KIND_REAL) return ScaledLeft(result, left, left->real / x);
    VM_RuntimeError("invalid type for /=");
    return CopyOfLeft(result, left);
}

VMValue* VMValue_Div(VMValue* result, const VMValue* left, const VMValue* right) {
    if (left->Kind() == KIND_REAL) return ScaledLeft(result, left, left->real / NumberOf(right));
    VM_RuntimeError("invalid type for /=");
    return CopyOfLeft(result, left);
}

VMValue* VMValue_RealPlus(VMValue* result, double x, const VMValue* right) {
    return PlainReal(result, x + NumberOf(right));
}

VMValue* VMValue_IntPlus(VMValue* result, int32_t n, const VMValue* right) {
    return PlainReal(result, static_cast<double>(n) + NumberOf(right));
}

VMValue* VMValue_RealMinus(VMValue* result, double x, const VMValue* right) {
    // Follows VMValue_Sub: a right that is not a plain real takes nothing away, so 10 minus
    // undefined is 10, while VMValue_RealPlus would give NaN.
    return PlainReal(result, right->kind == KIND_REAL ? x - right->real : x);
}

VMValue* VMValue_RealTimes(VMValue* result, double x, const VMValue* right) {
    return PlainReal(result, x * NumberOf(right));
}

VMValue* VMValue_RealOver(VMValue* result, double x, const VMValue* right) {
    return PlainReal(result, x / NumberOf(right));
}

namespace {

// Returns false so that an operator can record its message and leave in one statement. The
// operators below fail before they write to the left, so it keeps its value on an error.
bool Fail(const SCodeErrorSite& site, const char* message) {
    Code_Error_SetCompileError(site.sourceText, site.codeKind, site.position, message);
    return false;
}

// Replaces the left operand by a plain real, releasing what it held.
bool StoreReal(VMValue* left, double x) {
    // The number arrives already computed, so the old payload can go, even when both operands are
    // the same value.
    VMValue_Free(left);
    VMValue_SetReal(left, x);
    return true;
}

// Compares whole kind words, so integer kinds and marked reals do not pass.
bool BothPlainReals(const VMValue* a, const VMValue* b) {
    return a->kind == KIND_REAL && b->kind == KIND_REAL;
}

// Payloads of one kind as numbers for the comparison's difference (undefined holds 0).
double ComparableNumber(const VMValue* v) {
    return VMValue_AsNumber(v, v->real);
}

int CompareBytes(const char* a, const char* b) {
    // A null text counts as empty. The result is reduced to -1, 0 or 1, since strcmp promises only
    // a sign.
    const int c = std::strcmp(a ? a : "", b ? b : "");  // strcmp compares unsigned bytes
    return (c > 0) - (c < 0);
}

bool Compare(const SCodeErrorSite& site, int op, VMValue* left, const VMValue* right) {
    // The kind words must match exactly, so even a test for equality between a real and a string
    // is an error, not false.
    if (left->kind != right->kind) return Fail(site, "Cannot compare arguments.");
    // Strings and numbers both become one difference to hold against 0. No epsilon is applied,
    // unlike in the compiled comparisons: 0.1 + 0.2 against 0.3 leaves about 5.6e-17 and is not
    // equal.
    const double d = left->kind == KIND_STRING
                         ? static_cast<double>(CompareBytes(left->str, right->str))
                         : ComparableNumber(left) - ComparableNumber(right);
    bool holds = false;
    switch (op) {
        case kOpEqualAssign:
        case kOpEqual:
            holds = d == 0;
            break;
        case kOpNotEqual:
            // With a NaN operand the difference is NaN, so this test holds while the other
            // comparisons are false.
            holds = !(d == 0);
            break;
        case kOpLess:
            holds = d < 0;
            break;
        case kOpLessEqual:
            holds = d <= 0;
            break;
        case kOpGreaterEqual:
            holds = d >= 0;
            break;
        // Stands for kOpGreater, the one remaining code that Code_BinaryOperator sends here.
        default:
            holds = d > 0;
            break;
    }
    return StoreReal(left, holds ? 1.0 : 0.0);
}

bool Logical(const SCodeErrorSite& site, int op, VMValue* left, const VMValue* right) {
    if (!BothPlainReals(left, right)) {
        return Fail(site, op == kOpAnd  ? "Wrong type of arguments for &&."
                          : op == kOpOr ? "Wrong type of arguments for ||."
                                        : "Wrong type of arguments for ^^.");
    }
    // Both operands are already values, so nothing is skipped here when the left alone would
    // decide.
    const bool a = Value_TruthOperator(left->real);
    const bool b = Value_TruthOperator(right->real);
    // Exclusive or is plain inequality, which works because both sides were first reduced to bool.
    const bool holds = op == kOpAnd ? (a && b) : op == kOpOr ? (a || b) : (a != b);
    return StoreReal(left, holds ? 1.0 : 0.0);
}

bool Plus(const SCodeErrorSite& site, VMValue* left, const VMValue* right) {
    if (BothPlainReals(left, right)) return StoreReal(left, left->real + right->real);
    // Strings join only with strings; the text form that VMValue_Add makes of a number is not
    // offered here.
    if (left->kind != KIND_STRING || right->kind != KIND_STRING)
        return Fail(site, "Wrong type of arguments to +.");
    const size_t la = left->str ? std::strlen(left->str) : 0;
    const size_t lb = right->str ? std::strlen(right->str) : 0;
    // Two texts without characters give the null text, not an allocated empty one.
    if (la + lb == 0) {
        VM_Free(left->str);
        left->str = nullptr;
        return true;
    }
    // Built in the left's own block, grown to fit; the right may be the same value.
    char* rightText = right->str;
    const bool same = right == left;
    // The resize may move or free the block that right->str also points to, so the text is copied
    // first. For "ab" plus itself the block grows to 5 bytes and the copy supplies the second
    // half.
    if (same) rightText = VM_DuplicateString(right->str);
    MEM_RESIZE(left->str, la + lb + 1);
    std::memcpy(left->str + la, rightText, lb);
    left->str[la + lb] = '\0';
    if (same) VM_Free(rightText);
    return true;
}

bool Times(const SCodeErrorSite& site, VMValue* left, const VMValue* right) {
    if (BothPlainReals(left, right)) return StoreReal(left, left->real * right->real);
    // The number must be on the left: 3 * "ab" is "ababab", while "ab" * 3 is an error.
    if (left->kind != KIND_REAL || right->kind != KIND_STRING)
        return Fail(site, "Wrong type of arguments to *.");
    // A repetition too long to build is an error of the script, not the end of the process.
    bool tooLong = false;
    const ScriptText repeated = String_Repeat(right->str, left->real, &tooLong);
    if (tooLong) return Fail(site, "Out of memory: string too long for *.");
    // A count below 1 or an empty text gives no repetition, which is stored as an empty text here.
    VMValue_SetString(left, repeated ? repeated->c_str() : "");
    return true;
}

bool Arithmetic(const SCodeErrorSite& site, int op, VMValue* left, const VMValue* right) {
    static const char* const kWrongType[] = {
        "Wrong type of arguments to -.",   "Wrong type of arguments to /.",
        "Wrong type of arguments to div.", "Wrong type of arguments to mod.",
        "Wrong type of arguments for |.",  "Wrong type of arguments for &.",
        "Wrong type of arguments for ^.",  "Wrong type of arguments for <<.",
        "Wrong type of arguments for >>."};
    // The slot must match the order of the messages above. It also relies on the operator codes:
    // or, and, xor must be consecutive, the two shifts likewise, with the shifts above kOpBitXor.
    // kOpBitAnd, for one, gives 4 + 1, the message for &.
    const int slot = op == kOpMinus    ? 0
                     : op == kOpDivide ? 1
                     : op == kOpDiv    ? 2
                     : op == kOpMod    ? 3
                     : op <= kOpBitXor ? 4 + (op - kOpBitOr)
                                       : 7 + (op - kOpShiftLeft);
    if (!BothPlainReals(left, right)) return Fail(site, kWrongType[slot]);
    const double a = left->real;
    const double b = right->real;
    switch (op) {
        case kOpMinus:
            return StoreReal(left, a - b);
        case kOpDivide:
            // Tests the real itself, so 7 / 0.5 is allowed, though 7 div 0.5 is not.
            if (b == 0) return Fail(site, "Division by 0.");
            return StoreReal(left, a / b);
        case kOpDiv: {
            // 64-bit quotient of the 32-bit truncations: INT32_MIN div -1 does not overflow.
            const int64_t divisor = Real_ToInt32(b);
            // Tests the divisor after truncation: 0.5 becomes 0 and fails. The quotient is
            // truncated as well, so 7.9 div 2.9 is 7 / 2, stored as 3, and -7 div 2 is -3.
            if (divisor == 0) return Fail(site, "Division by 0.");
            return StoreReal(left, static_cast<double>(int64_t{Real_ToInt32(a)} / divisor));
        }
        case kOpMod: {
            if (b == 0) return Fail(site, "Modulo by 0.");
            // The remainder of the truncated quotient, as scripts written for this language
            // expect (1 mod 0.1 is 0); the sign follows the left. A quotient of 0 leaves the
            // left as it is (an infinite right would make b * 0 a NaN), and one past the
            // double range falls back to the exact remainder instead of an infinity.
            const double q = std::trunc(a / b);
            if (q == 0) return StoreReal(left, a);
            // For -7 mod 3 the quotient is -2, and -7 + 6 leaves -1. For 1e300 mod 1e-10 the
            // quotient would be 1e310, which is infinite, so fmod takes over.
            return StoreReal(left,
                             std::isfinite(q) || !std::isfinite(a) ? a - b * q : std::fmod(a, b));
        }
        case kOpBitOr:
            // The bit operators round their operands, whereas div truncates them. A 32-bit result
            // is exact as a real.
            return StoreReal(left, Real_RoundToInt32(a) | Real_RoundToInt32(b));
        case kOpBitAnd:
            return StoreReal(left, Real_RoundToInt32(a) & Real_RoundToInt32(b));
        case kOpBitXor:
            return StoreReal(left, Real_RoundToInt32(a) ^ Real_RoundToInt32(b));
        case kOpShiftLeft: {
            // Shifted as unsigned, so bits may move into or past the sign without signed overflow:
            // 1 << 31 gives -2147483648.
            const auto bits = static_cast<uint32_t>(Real_RoundToInt32(a));
            // Only the low 5 bits of the count are used, since a shift by 32 or more is undefined:
            // a count of 33 shifts by 1, and -1 by 31.
            return StoreReal(left, static_cast<int32_t>(bits << (Real_RoundToInt32(b) & 31)));
        }
        default:
            // The left stays signed here so that the sign is kept: -8 >> 1 is -4.
            return StoreReal(left, Real_RoundToInt32(a) >> (Real_RoundToInt32(b) & 31));
    }
}

}  // namespace

// The result replaces the left operand; false means that an error was recorded. Compare and
// Arithmetic treat any code they do not name as > and >>, so an operator added to a group here
// needs its own case there.
bool Code_BinaryOperator(const SCodeErrorSite& site, int op, VMValue* left, const VMValue* right) {
    switch (op) {
        case kOpEqualAssign:
        case kOpLess:
        case kOpLessEqual:
        case kOpEqual:
        case kOpNotEqual:
        case kOpGreaterEqual:
        case kOpGreater:
            return Compare(site, op, left, right);
        case kOpAnd:
        case kOpOr:
        case kOpXor:
            return Logical(site, op, left, right);
        case kOpPlus:
            return Plus(site, left, right);
        case kOpTimes:
            return Times(site, left, right);
        case kOpMinus:
        case kOpDivide:
        case kOpDiv:
        case kOpMod:
        case kOpBitOr:
        case kOpBitAnd:
        case kOpBitXor:
        case kOpShiftLeft:
        case kOpShiftRight:
            return Arithmetic(site, op, left, right);
        default:
            return Fail(site, "Internal error: unknown binary operator.");
    }
}

bool Code_UnaryOperator(const SCodeErrorSite& site, int op, VMValue* value) {
    // Only a plain real passes, so the cases below can write the payload in place with nothing to
    // release.
    if (value->kind != KIND_REAL) return Fail(site, "Wrong type of arguments to unary operator.");
    switch (op) {
        case kOpNot:
            // Values below 0.5, negatives included, become 1; a NaN fails the test and becomes 0.
            value->real = value->real < 0.5 ? 1.0 : 0.0;
            return true;
        case kOpPlus:
            return true;
        case kOpMinus:
            value->real = -value->real;
            return true;
        case kOpBitNot:
            // Rounds first, then flips 32 bits: 5 becomes -6.
            value->real = ~Real_RoundToInt32(value->real);
            return true;
        default:
            return Fail(site, "Internal error: unknown unary operator.");
    }
}
