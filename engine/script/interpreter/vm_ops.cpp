// Value instructions of the bytecode interpreter. Integer arithmetic wraps in two's
// complement instead of overflowing, and every double reaching an integer goes through the
// value rules, so no instruction stream can cause undefined behaviour.
#include "engine/script/interpreter/vm_ops.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/code/code_error.h"
#include "engine/code/err_stream_console.h"
#include "engine/code/value_rules.h"
#include "engine/platform/memory_manager.h"

namespace {

// An operand read from a cell: a number (double or integer) or a borrowed text.
struct SOperand {
    // Tells which of d, l and s holds the operand. ReadOperand folds a float into kVMDouble and a
    // bool into kVMInt, so arithmetic has fewer types to combine.
    int type;  // kVMDouble, kVMInt, kVMLong, kVMString, kVMBool (undefined, compare only)
    double d = 0.0;
    int64_t l = 0;
    // Points into the cell that was read, so that cell must not be freed until the last use of the
    // operand.
    const char* s = nullptr;
    bool fromVariable = false;
    bool repeatCount = false;  // a double or a 32-bit integer: what may repeat a string
};

// Prefix for the string operand errors of Arithmetic. The default stands for shr, and for an
// opcode Arithmetic would go on to refuse.
const char* Mnemonic(uint8_t op) {
    switch (op) {
        case kOpMul:
            return "DoMul";
        case kOpDiv:
            return "DoDiv";
        case kOpRem:
            return "DoRem";
        case kOpMod:
            return "DoMod";
        case kOpAdd:
            return "DoAdd";
        case kOpSub:
            return "DoSub";
        case kOpAnd:
            return "DoAnd";
        case kOpOr:
            return "DoOr";
        case kOpXor:
            return "DoXor";
        case kOpShl:
            return "DoShl";
        default:
            return "DoShr";
    }
}

// A .v operand becomes the type of its value; false with the message for kinds that have no
// arithmetic (compare reads undefined as a boolean 0 and a pointer as an integer).
bool ReadOperand(const VMCell& cell, SOperand* out, bool compare, std::string* error) {
    // Expects a default-built operand: the branches set what they need and do not clear the rest,
    // so a reused one could carry over an old repeatCount.
    switch (cell.type) {
        case kVMDouble:
            out->type = kVMDouble;
            out->d = cell.d;
            out->repeatCount = true;
            return true;
        // Widens to double but leaves repeatCount false, so a float times a string is an error
        // where a double times the same string repeats it.
        case kVMFloat:
            out->type = kVMDouble;
            out->d = cell.f;
            return true;
        // Both live in cell.i. Only the int may repeat a string; a bool times a string is refused.
        case kVMInt:
        case kVMBool:
            out->type = kVMInt;
            out->l = cell.i;
            out->repeatCount = cell.type == kVMInt;
            return true;
        case kVMLong:
            out->type = kVMLong;
            out->l = cell.l;
            return true;
        case kVMString:
            out->type = kVMString;
            out->s = cell.s;
            return true;
        case kVMVariable:
            out->fromVariable = true;
            switch (cell.v.Kind()) {
                case KIND_REAL:
                    out->type = kVMDouble;
                    out->d = cell.v.real;
                    out->repeatCount = true;
                    return true;
                case KIND_STRING:
                    out->type = kVMString;
                    out->s = cell.v.str;
                    return true;
                case KIND_INT64:
                    out->type = kVMLong;
                    out->l = cell.v.v64;
                    return true;
                case KIND_INT32:
                    out->type = kVMInt;
                    out->l = cell.v.v32;
                    out->repeatCount = true;
                    return true;
                case KIND_ARRAY:
                    *error = "illegal array use";
                    return false;
                // In a comparison undefined becomes int 0, so against a number it is compared as
                // 0.0 and against a string it is a type mismatch. In arithmetic it is an error.
                case KIND_UNDEFINED:
                    if (compare) {
                        out->type = kVMInt;
                        out->l = 0;
                        return true;
                    }
                    *error = "undefined value";
                    return false;
                case KIND_PTR:
                    if (compare) {
                        out->type = kVMLong;
                        out->l = static_cast<int64_t>(reinterpret_cast<intptr_t>(cell.v.ptr));
                        return true;
                    }
                    *error = "illegal pointer use";
                    return false;
                default:
                    *error = "Malformed variable";
                    return false;
            }
        default:
            *error = "Malformed variable";
            return false;
    }
}

// Gives 0.0 for a string, whose l is never filled, so callers deal with strings before they ask
// for numbers.
double AsDouble(const SOperand& op) {
    return op.type == kVMDouble ? op.d : static_cast<double>(op.l);
}
// A double goes through Real_ToInt64 because a plain cast of a NaN or an out-of-range value is
// undefined in C++.
int64_t AsInt64(const SOperand& op) {
    return op.type == kVMDouble ? Real_ToInt64(op.d) : op.l;
}

// Callers compute in uint64_t, where overflow wraps modulo 2^64, and read the bits back as signed:
// INT64_MAX + 1 comes out as INT64_MIN.
int64_t Wrap(uint64_t bits) {
    return static_cast<int64_t>(bits);
}

// Pushes an arithmetic result: a script value when an operand came from a variable.
void PushResult(SVMContext* context, int type, double d, int64_t l, char* s, bool asValue) {
    VMCell cell{};
    // Ownership of s moves into the pushed cell on either path, so the caller must not free it.
    // The type picks which of d, l and s is read; the others are ignored.
    if (asValue) {
        cell.type = kVMVariable;
        if (type == kVMDouble)
            VMValue_SetReal(&cell.v, d);
        else if (type == kVMLong)
            VMValue_SetInt64(&cell.v, l);
        else if (type == kVMInt)
            VMValue_SetInt32(&cell.v, static_cast<int32_t>(l));
        else
            VMValue_TakeString(&cell.v, s);
    } else {
        cell.type = type;
        if (type == kVMDouble)
            cell.d = d;
        else if (type == kVMLong)
            cell.l = l;
        else if (type == kVMInt)
            cell.i = static_cast<int32_t>(l);
        else
            cell.s = s;
    }
    VM_PushCell(context, cell);
}

// Returns a new text that the caller owns; a null input counts as empty. The length tests before
// the copies also keep a null pointer out of memcpy.
char* Concatenate(const char* a, const char* b) {
    const size_t la = a ? std::strlen(a) : 0;
    const size_t lb = b ? std::strlen(b) : 0;
    auto* text = static_cast<char*>(MemoryManager_Allocate(la + lb + 1, __FILE__, __LINE__, false));
    if (la) std::memcpy(text, a, la);
    if (lb) std::memcpy(text + la, b, lb);
    text[la + lb] = '\0';
    return text;
}

// Returns an owned text of the given number of copies, or null when it would pass 2^30 bytes. A
// zero or negative count gives an empty text.
char* Repeat(const char* text, int64_t times) {
    const size_t length = text ? std::strlen(text) : 0;
    const size_t count = times > 0 ? static_cast<size_t>(times) : 0;
    // Dividing the limit avoids overflow in length * count, and testing length first avoids a
    // division by zero. With 3 bytes the largest count is 357913941; one more returns null.
    if (length && count > (size_t{1} << 30) / length) return nullptr;
    auto* out =
        static_cast<char*>(MemoryManager_Allocate(length * count + 1, __FILE__, __LINE__, false));
    for (size_t i = 0; i < count; ++i)
        std::memcpy(out + i * length, text, length);
    out[length * count] = '\0';
    return out;
}

// The arithmetic of one instruction on resolved operands; false with an error text.
bool Arithmetic(uint8_t op, const SOperand& a, const SOperand& b, int* type, double* d, int64_t* l,
                char** s, std::string* error) {
    const char* name = Mnemonic(op);
    // Strings are settled here, before the numeric part, which would read them as 0. Two
    // combinations work: string + string, and count * string with the count on the left. So 3 *
    // "ab" gives "ababab", while "ab" * 3 is an error.
    const bool strings = a.type == kVMString || b.type == kVMString;
    if (strings) {
        if (op == kOpAdd && a.type == kVMString && b.type == kVMString) {
            *type = kVMString;
            *s = Concatenate(a.s, b.s);
            return true;
        }
        if (op == kOpMul && b.type == kVMString && a.repeatCount) {
            *type = kVMString;
            *s = Repeat(b.s, AsInt64(a));
            if (!*s) *error = "DoMul :: Execution Error";
            return *s != nullptr;
        }
        if (op == kOpAdd || op == kOpMul)
            *error = std::string(name) + " :: Execution Error";
        else
            *error = std::string(name) + " :: Execution Engine - Cannot operate on string type";
        return false;
    }
    // The result takes the widest operand type, double over long over int: int + long gives a
    // long, long + double gives a double.
    const bool real = a.type == kVMDouble || b.type == kVMDouble;
    const bool wide = a.type == kVMLong || b.type == kVMLong;
    *type = real ? kVMDouble : (wide ? kVMLong : kVMInt);
    // Both readings of each operand are prepared up front. The cases fill *d and *l alike, and
    // PushResult later keeps the one that *type names.
    const double x = AsDouble(a), y = AsDouble(b);
    const int64_t p = AsInt64(a), q = AsInt64(b);
    const uint64_t up = static_cast<uint64_t>(p), uq = static_cast<uint64_t>(q);
    switch (op) {
        // The integer product is formed in 64 bits and cut to 32 at the end for ints: 2147483647 *
        // 2 is 4294967294 here and is pushed as -2.
        case kOpMul:
            *d = x * y;
            *l = Wrap(up * uq);
            break;
        case kOpAdd:
            *d = x + y;
            *l = Wrap(up + uq);
            break;
        case kOpSub:
            *d = x - y;
            *l = Wrap(up - uq);
            break;
        case kOpDiv:
            if (real ? std::fabs(y) < 1e-10 : q == 0) {
                *error = "DoDiv :: Divide by zero";
                return false;
            }
            *d = x / y;
            *l = (p == INT64_MIN && q == -1) ? p : p / q;
            break;
        // Yields the whole quotient, not a remainder: 7 and 2 give 3, -7 and 2 give -3. Reals are
        // made integers before dividing, so the zero test is on the converted divisor. INT64_MIN
        // by -1 would overflow, so it returns INT64_MIN, the wrapped result.
        case kOpRem:
            if (q == 0) {
                *error = "DoRem :: Divide by zero";
                return false;
            }
            *l = (p == INT64_MIN && q == -1) ? p : p / q;
            *d = static_cast<double>(*l);
            break;
        case kOpMod:
            if (real ? std::fabs(y) < 1e-10 : q == 0) {
                *error = "DoMod :: Divide by zero";
                return false;
            }
            *d = std::fmod(x, y);
            *l = q == -1 ? 0 : p % q;
            break;
        // Works on the integer readings, and the answer goes back to double when an operand was
        // one: 6.0 and 3 give 2.0.
        case kOpAnd:
        case kOpOr:
        case kOpXor: {
            const int64_t r = op == kOpAnd ? (p & q) : op == kOpOr ? (p | q) : (p ^ q);
            *l = r;
            *d = static_cast<double>(r);
            break;
        }
        case kOpShl:
        case kOpShr: {
            // The width follows the result type, so a long or a double on either side makes it a
            // 64-bit shift. Masking the count with width - 1 keeps it in the range C++ defines: an
            // int shifted by 33 moves by 1, a long shifted by 64 stays put.
            const int bits = (*type == kVMInt) ? 32 : 64;
            const int count =
                static_cast<int>(static_cast<uint64_t>(q) & static_cast<uint64_t>(bits - 1));
            int64_t r;
            // The left shift is done unsigned so bits can move through the sign; the right shift
            // keeps the sign, so -8 >> 1 is -4.
            if (*type == kVMInt) {
                const int32_t v = static_cast<int32_t>(p);
                r = op == kOpShl ? static_cast<int32_t>(static_cast<uint32_t>(v) << count)
                                 : (v >> count);
            } else {
                r = op == kOpShl ? Wrap(up << count) : (p >> count);
            }
            *l = r;
            *d = static_cast<double>(r);
            break;
        }
        default:
            *error = "Instruction malformed";
            return false;
    }
    // Cuts an int result to its low 32 bits. The add, sub and mul cases rely on this to wrap as
    // 32-bit arithmetic: 2147483647 + 1 becomes -2147483648.
    if (*type == kVMInt)
        *l = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*l)));
    return true;
}

// A comparison instruction on the sign of a string comparison.
bool CompareOrder(uint8_t op, int order) {
    // Expects order below, at or above zero, as strcmp reports it. The default is sgt, and also
    // catches an opcode that is no comparison.
    switch (op) {
        case kOpSlt:
            return order < 0;
        case kOpSle:
            return order <= 0;
        case kOpSeq:
            return order == 0;
        case kOpSne:
            return order != 0;
        case kOpSge:
            return order >= 0;
        default:
            return order > 0;
    }
}

// Returns an owned copy, since the buffer ends with the call. With the "%g" that VM_DoConv passes,
// six significant digits survive: 1234567.0 becomes "1.23457e+06".
char* NumberText(const char* format, double d) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, d);
    return VM_DuplicateString(buffer);
}

}  // namespace

// Releases what the cell owns; number cells own nothing.
void VMCell_Free(VMCell* cell) {
    if (cell->type == kVMString)
        VM_Free(cell->s);
    else if (cell->type == kVMVariable)
        VMValue_Free(&cell->v);
    // Resetting to int 0 drops the stale pointer, so freeing the same cell again does nothing.
    cell->type = kVMInt;
    cell->l = 0;
}

// Moves the cell's content into the value and leaves the cell as int 0, so a string has one owner
// and a later VMCell_Free cannot release it twice. Ints, bools and longs turn into reals here; a
// long beyond 2^53 may be rounded.
void VMCell_ToValue(VMCell* cell, VMValue* out) {
    switch (cell->type) {
        case kVMDouble:
            VMValue_SetReal(out, cell->d);
            break;
        case kVMFloat:
            VMValue_SetReal(out, cell->f);
            break;
        case kVMInt:
        case kVMBool:
            VMValue_SetReal(out, cell->i);
            break;
        case kVMLong:
            VMValue_SetReal(out, static_cast<double>(cell->l));
            break;
        case kVMString:
            VMValue_TakeString(out, cell->s);
            break;
        // Keeps the kind it has: an int64 inside a variable stays int64, while a plain long cell
        // becomes a real.
        case kVMVariable:
            *out = cell->v;
            break;
        default:
            VMValue_SetReal(out, 0.0);
            break;
    }
    cell->type = kVMInt;
    cell->l = 0;
}

// Returns false in all cases, so an instruction can fail with `return VM_Error(...)`. The stop
// flag is set before the message is reported.
bool VM_Error(SVMContext* context, const std::string& message) {
    context->stopped = true;
    VM_InterpreterError(message);
    return false;
}

// Fills the payload alone; the caller sets cell->type. The operand needs 8 readable bytes for
// double and long and 4 for the rest, and memcpy lets it sit at any alignment in the bytecode.
// Strings, variables and other types return false with the cell untouched.
bool VM_NumberOperand(int type, const uint8_t* operand, VMCell* cell) {
    switch (type) {
        case kVMDouble:
            std::memcpy(&cell->d, operand, 8);
            return true;
        case kVMLong:
            std::memcpy(&cell->l, operand, 8);
            return true;
        case kVMFloat:
            std::memcpy(&cell->f, operand, 4);
            return true;
        case kVMInt:
        case kVMBool:
            std::memcpy(&cell->i, operand, 4);
            return true;
        default:
            return false;
    }
}

// Hands the top cell over with whatever it owns: pop_back releases nothing, so the caller must
// free the cell or pass it on. On an empty stack the context is stopped and out is not written.
bool VM_PopCell(SVMContext* context, VMCell* out) {
    if (context->stack.empty()) return VM_Error(context, "VM :: Execution Error - stack underflow");
    *out = context->stack.back();
    context->stack.pop_back();
    return true;
}

// The type should be one whose payload is cell.i, as kVMInt and kVMBool are; VM_DoCompare uses it
// for its bool result.
void VM_PushInt(SVMContext* context, int32_t n, int type) {
    VMCell cell{};
    cell.type = type;
    cell.i = n;
    VM_PushCell(context, cell);
}

// Reads without taking ownership. A long keeps its low 32 bits, so 4294967297 gives 1. Float and
// string cells reach the default, which returns false and leaves n unwritten.
bool VM_CellInt(const VMCell& cell, int32_t* n) {
    switch (cell.type) {
        case kVMInt:
        case kVMBool:
            *n = cell.i;
            return true;
        case kVMDouble:
            *n = Real_ToInt32(cell.d);
            return true;
        case kVMLong:
            *n = static_cast<int32_t>(cell.l);
            return true;
        case kVMVariable:
            *n = Real_ToInt32(VMValue_AsNumber(&cell.v, 0.0));
            return true;
        default:
            return false;
    }
}

bool VM_PopInt(SVMContext* context, int32_t* n) {
    VMCell cell;
    if (!VM_PopCell(context, &cell)) return false;
    const bool ok = VM_CellInt(cell, n);
    // The popped cell belongs to this function, so it is freed whether or not it converted, before
    // the error is raised.
    VMCell_Free(&cell);
    return ok || VM_Error(context, "VM :: Execution Error - integer expected");
}

bool VM_DoArithmetic(SVMContext* context, uint32_t word) {
    VMCell right, left;
    // The right operand was pushed last and comes off first: pushing 7 then 2 and running sub
    // gives 5.
    if (!VM_PopCell(context, &right)) return false;
    if (!VM_PopCell(context, &left)) {
        // The right cell is already off the stack, so nobody else would free its string.
        VMCell_Free(&right);
        return false;
    }
    SOperand a, b;
    std::string error;
    int type = kVMInt;
    double d = 0.0;
    int64_t l = 0;
    char* s = nullptr;
    // The chain stops at the first failure, so a bad left operand is the one reported. A failed
    // Arithmetic leaves s null, so there is no text to release on the error path.
    const bool ok = ReadOperand(left, &a, false, &error) && ReadOperand(right, &b, false, &error) &&
                    Arithmetic(VM_Opcode(word), a, b, &type, &d, &l, &s, &error);
    // Must be read before the frees below, which reset both types to kVMInt. One variable operand
    // is enough to make the result a variable.
    const bool asValue = left.type == kVMVariable || right.type == kVMVariable;
    // Freed after Arithmetic, since a and b borrow the cells' texts; the result text is a separate
    // allocation.
    VMCell_Free(&left);
    VMCell_Free(&right);
    if (!ok) return VM_Error(context, error);
    PushResult(context, type, d, l, s, asValue);
    return true;
}

bool VM_DoCompare(SVMContext* context, uint32_t word) {
    VMCell right, left;
    if (!VM_PopCell(context, &right)) return false;
    if (!VM_PopCell(context, &left)) {
        VMCell_Free(&right);
        return false;
    }
    SOperand a, b;
    std::string error;
    // Compare mode lets undefined and pointers through as integers; arrays still fail.
    bool ok = ReadOperand(left, &a, true, &error) && ReadOperand(right, &b, true, &error);
    bool result = false;
    if (ok) {
        const bool sa = a.type == kVMString, sb = b.type == kVMString;
        // Texts compare by bytes with null as empty, and two numbers of whatever types meet as
        // doubles. A string against a number is an error for seq and sne too, not merely unequal.
        if (sa && sb) {
            const int order = std::strcmp(a.s ? a.s : "", b.s ? b.s : "");
            result = CompareOrder(VM_Opcode(word), order < 0 ? -1 : (order > 0 ? 1 : 0));
        } else if (sa || sb) {
            ok = false;
            error = "DoSet :: Invalid comparison type";
        } else {
            result = VM_CompareReals(VM_Opcode(word), AsDouble(a), AsDouble(b));
        }
    }
    VMCell_Free(&left);
    VMCell_Free(&right);
    if (!ok) return VM_Error(context, error);
    // The result is a plain bool cell even when an operand was a variable, unlike an arithmetic
    // result.
    VM_PushInt(context, result ? 1 : 0, kVMBool);
    return true;
}

bool VM_DoConv(SVMContext* context, uint32_t word) {
    VMCell cell;
    if (!VM_PopCell(context, &cell)) return false;
    // The target comes from the second type nibble; the source type is taken from the cell itself,
    // not from the word.
    const int target = VM_SecondType(word);
    // A variable converts as the real or the string it holds.
    SOperand source;
    std::string error;
    // Remembers the cell's own type because ReadOperand reports a bool as kVMInt, and the string
    // conversion must tell "true" from "1".
    int sourceType = cell.type;
    bool variableReal = false;
    if (cell.type == kVMVariable) {
        // Arrays, undefined and pointers are refused here, with the conversion's own message in
        // place of the one from ReadOperand.
        if (!ReadOperand(cell, &source, false, &error)) {
            VMCell_Free(&cell);
            return VM_Error(context, "DoConv :: Execution Error");
        }
        sourceType = source.type;
        variableReal = source.type != kVMString;
    } else if (cell.type == kVMFloat) {
        source.type = kVMDouble;
        source.d = cell.f;
        sourceType = kVMFloat;
    } else if (!ReadOperand(cell, &source, false, &error)) {
        VMCell_Free(&cell);
        return VM_Error(context, "DoConv :: Execution Error");
    }
    if (cell.type == kVMBool) sourceType = kVMBool;

    VMCell out{};
    out.type = target;
    bool ok = true;
    const bool isString = source.type == kVMString;
    switch (target) {
        case kVMDouble:
        case kVMFloat:
        case kVMInt:
        case kVMLong: {
            double d;
            int64_t l;
            // Parses the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0.
            if (isString) {
                const char* text = source.s ? source.s : "";
                d = std::atof(text);
                l = std::strtoll(text, nullptr, 10);
                if (target == kVMInt) l = static_cast<int32_t>(std::strtol(text, nullptr, 10));
            } else {
                d = AsDouble(source);
                l = AsInt64(source);
            }
            // An int made from a double goes through Real_ToInt32, while one made from a long
            // keeps its low 32 bits: 4294967297 becomes 1.
            if (target == kVMDouble)
                out.d = d;
            else if (target == kVMFloat)
                out.f = static_cast<float>(d);
            else if (target == kVMLong)
                out.l = l;
            else
                out.i = (source.type == kVMDouble) ? Real_ToInt32(d) : static_cast<int32_t>(l);
            break;
        }
        // Truth depends on where the number came from. In a variable it is the magnitude above
        // 0.5, so -1 is true; a plain double must itself exceed 0.5 and a plain integer must
        // exceed 0, so -1 is false. A string is true just for the exact text "true".
        case kVMBool: {
            bool truth;
            if (isString)
                truth = source.s && std::strcmp(source.s, "true") == 0;
            else if (variableReal)
                truth = std::fabs(AsDouble(source)) > 0.5;
            else if (source.type == kVMDouble)
                truth = source.d > 0.5;
            else
                truth = source.l > 0;
            out.i = truth ? 1 : 0;
            break;
        }
        case kVMString: {
            char buffer[64];
            if (isString) {
                out.s = VM_DuplicateString(source.s);
                break;
            }
            // Comes before the number formats, since source.type says kVMInt for a bool and would
            // print 1 or 0.
            if (sourceType == kVMBool) {
                out.s = VM_DuplicateString(source.l ? "true" : "false");
                break;
            }
            if (source.type == kVMDouble) {
                out.s = NumberText("%g", source.d);
                break;
            }
            if (source.type == kVMLong)
                std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(source.l));
            else
                std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(source.l));
            out.s = VM_DuplicateString(buffer);
            break;
        }
        // Numbers end up as reals whatever their width, so an int64 held in a variable loses that
        // kind when converted to a variable.
        case kVMVariable:
            if (isString)
                VMValue_SetString(&out.v, source.s);
            else
                VMValue_SetReal(&out.v, AsDouble(source));
            break;
        default:
            ok = false;
            break;
    }
    // Freed once out is complete, because source.s may still point into this cell.
    VMCell_Free(&cell);
    if (!ok) return VM_Error(context, "DoConv :: Execution Error");
    VM_PushCell(context, out);
    return true;
}

namespace {
// A value cell of neg or not: its kind must be a number. The message for any other kind is
// the one the value resolution gives (a string's is the instruction's own).
bool UnaryValueKindError(SVMContext* context, const VMCell& cell, const char* stringMessage) {
    // Called after the numeric kinds have been handled. ReadOperand runs for its message alone,
    // such as "illegal array use"; a string would read without error, so it takes the caller's
    // text.
    SOperand ignored;
    std::string error;
    if (cell.v.Kind() == KIND_STRING || ReadOperand(cell, &ignored, false, &error))
        error = stringMessage;
    return VM_Error(context, error);
}
}  // namespace

bool VM_DoNeg(SVMContext* context, uint32_t) {
    static constexpr const char* kString =
        "DoNeg :: Execution Engine - Cannot operate on string type";
    if (context->stack.empty()) return VM_Error(context, "VM :: Execution Error - stack underflow");
    // Changed in place, so the cell keeps its type and nothing is popped or pushed. On an error it
    // stays on the stack with what it owns.
    VMCell& cell = context->stack.back();
    switch (cell.type) {
        case kVMDouble:
            cell.d = -cell.d;
            return true;
        case kVMFloat:
            cell.f = -cell.f;
            return true;
        // Subtracting from unsigned zero avoids signed overflow: -2147483648 stays itself. A bool
        // remains a bool cell, with true becoming -1.
        case kVMInt:
        case kVMBool:
            cell.i = static_cast<int32_t>(0u - static_cast<uint32_t>(cell.i));
            return true;
        case kVMLong:
            cell.l = Wrap(0u - static_cast<uint64_t>(cell.l));
            return true;
        case kVMVariable:
            switch (cell.v.Kind()) {
                case KIND_REAL:
                    cell.v.real = -cell.v.real;
                    return true;
                case KIND_INT32:
                    // Writes the whole 64-bit payload, sign-extended, rather than just the low
                    // half that v32 reads.
                    cell.v.v64 = static_cast<int32_t>(0u - static_cast<uint32_t>(cell.v.v32));
                    return true;
                case KIND_INT64:
                    cell.v.v64 = Wrap(0u - static_cast<uint64_t>(cell.v.v64));
                    return true;
                default:
                    return UnaryValueKindError(context, cell, kString);
            }
        default:
            return VM_Error(context, kString);
    }
}

bool VM_DoNot(SVMContext* context, uint32_t) {
    static constexpr const char* kString =
        "DoNot :: Execution Engine - Cannot operate on string type";
    if (context->stack.empty()) return VM_Error(context, "VM :: Execution Error - stack underflow");
    VMCell& cell = context->stack.back();
    switch (cell.type) {
        // A bool is flipped logically, while the other number types invert bits: true becomes
        // false, but int 1 becomes -2.
        case kVMBool:
            cell.i = cell.i ? 0 : 1;
            return true;
        case kVMInt:
            cell.i = ~cell.i;
            return true;
        case kVMLong:
            cell.l = ~cell.l;
            return true;
        // Reals have no bits to invert as such, so they pass through a 64-bit integer and back:
        // 1.0 becomes -2.0.
        case kVMDouble:
            cell.d = static_cast<double>(~Real_ToInt64(cell.d));
            return true;
        case kVMFloat:
            cell.f = static_cast<float>(~Real_ToInt64(cell.f));
            return true;
        case kVMVariable:
            // A value is not'ed as the type it holds and stays a value of that kind.
            switch (cell.v.Kind()) {
                case KIND_REAL:
                    cell.v.real = static_cast<double>(~Real_ToInt64(cell.v.real));
                    return true;
                case KIND_INT32:
                    // The inverted 32-bit value is sign-extended over the full payload, as in
                    // VM_DoNeg.
                    cell.v.v64 = ~cell.v.v32;
                    return true;
                case KIND_INT64:
                    cell.v.v64 = ~cell.v.v64;
                    return true;
                default:
                    return UnaryValueKindError(context, cell, kString);
            }
        default:
            return VM_Error(context, kString);
    }
}
