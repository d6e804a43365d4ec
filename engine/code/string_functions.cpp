// The string builtins of the math group and the conversions real, string, string_format, chr,
// ansi_char and ord, over the algorithms of string_ops.
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/math_builtin_args.h"
#include "engine/code/math_functions.h"
#include "engine/code/string_ops.h"

namespace {

double A(int argc, const VMValue* args, int i) {
    return Math_ArgReal(argc, args, i);
}
// A null text stands for a missing or non-string argument, so the string_ops workers fed through T
// have to accept nullptr.
const char* T(int argc, const VMValue* args, int i) {
    return Math_ArgText(argc, args, i);
}

// The argument count as registered, a text first and plain reals after it.
bool Checked(int argc, const VMValue* args, int expected) {
    // Extra arguments fail as well as missing ones, and Math_ArgIsText refuses a null text, so
    // code behind a true result may use args[0].str and the reals directly.
    if (argc != expected || !Math_ArgIsText(argc, args, 0)) return false;
    for (int i = 1; i < expected; ++i) {
        if (!Math_ArgIsPlainReal(argc, args, i)) return false;
    }
    return true;
}

// ---- conversions

CODE_BUILTIN(F_Real) {
    if (argc < 1) {
        VMValue_SetReal(result, 0);
        return;
    }
    switch (args[0].Kind()) {
        case KIND_REAL:
            VMValue_SetReal(result, args[0].real);
            break;
        case KIND_STRING:
            VMValue_SetReal(result, String_Real(args[0].str));
            break;
        case KIND_INT32:
            VMValue_SetReal(result, args[0].v32);
            break;
        case KIND_INT64:
            // Above 2^53 a double cannot hold every integer, so large values may be rounded.
            VMValue_SetReal(result, static_cast<double>(args[0].v64));
            break;
        default:
            VMValue_SetReal(result, 0);
            break;
    }
}
CODE_BUILTIN(F_String) {
    if (argc < 1) {
        // An empty text, not the null text that several builtins below store when arguments are
        // missing.
        Math_SetText(result, std::string());
        return;
    }
    VMValue_TakeString(result, Math_ValueToString(&args[0]));
}
CODE_BUILTIN(F_StringFormat) {
    // A text is handed back unchanged before the count is checked, so the total and decimals do
    // not matter for it.
    if (argc >= 1 && args[0].kind == KIND_STRING) {
        VMValue_SetString(result, args[0].str);
        return;
    }
    // The three reads below index args directly; with fewer arguments result is left as it was
    // passed.
    if (argc < 3) return;
    const double value = Code_GetArgReal(args, 0);
    const int32_t total = Code_GetArgInt(args, 1);
    const int32_t decimals = Code_GetArgInt(args, 2);
    Math_SetText(result, String_Format(value, total, decimals));
}
CODE_BUILTIN(F_Chr) {
    Math_SetText(result, String_Chr(A(argc, args, 0)));
}
CODE_BUILTIN(F_AnsiChar) {
    Math_SetText(result, String_AnsiChar(A(argc, args, 0)));
}
CODE_BUILTIN(F_Ord) {
    VMValue_SetReal(result, Math_Ord(T(argc, args, 0)));
}

// ---- lengths and positions

CODE_BUILTIN(F_StringLength) {
    VMValue_SetReal(result, String_Length(T(argc, args, 0)));
}
CODE_BUILTIN(F_StringByteLength) {
    VMValue_SetReal(result, String_ByteLength(T(argc, args, 0)));
}
CODE_BUILTIN(F_StringPos) {
    VMValue_SetReal(result, String_Pos(T(argc, args, 0), T(argc, args, 1)));
}
CODE_BUILTIN(F_StringCount) {
    VMValue_SetReal(result, String_Count(T(argc, args, 0), T(argc, args, 1)));
}
CODE_BUILTIN(F_StringCharAt) {
    // The fallback when the check fails differs by builtin: the null text here, -1 from
    // string_ord_at and 0 from string_byte_at.
    Math_SetText(result,
                 Checked(argc, args, 2) ? String_CharAt(args[0].str, args[1].real) : std::nullopt);
}
CODE_BUILTIN(F_StringOrdAt) {
    VMValue_SetReal(result, Checked(argc, args, 2) ? String_OrdAt(args[0].str, args[1].real) : -1);
}
CODE_BUILTIN(F_StringByteAt) {
    VMValue_SetReal(result, Checked(argc, args, 2) ? String_ByteAt(args[0].str, args[1].real) : 0);
}
CODE_BUILTIN(F_StringCopy) {
    if (!Checked(argc, args, 3)) {
        Math_SetText(result, std::nullopt);
        return;
    }
    std::string error;
    // The result is stored first; the worker only describes a problem in error, and the report
    // follows from here.
    Math_SetText(result, String_Copy(args[0].str, args[1].real, args[2].real, &error));
    if (!error.empty()) Code_Error_Report(error, false);
}

// ---- edits

CODE_BUILTIN(F_StringDelete) {
    Math_SetText(result, String_Delete(T(argc, args, 0), A(argc, args, 1), A(argc, args, 2)));
}
CODE_BUILTIN(F_StringInsert) {
    Math_SetText(result, String_Insert(T(argc, args, 0), T(argc, args, 1), A(argc, args, 2)));
}
CODE_BUILTIN(F_StringSetByteAt) {
    const char* text = T(argc, args, 0);
    if (!Checked(argc, args, 3)) {
        // A failed check hands back the first argument as it came, or the null text if it is not a
        // string.
        VMValue_SetString(result, text);
        return;
    }
    bool beyond_end = false;
    Math_SetText(result, String_SetByteAt(text, args[1].real, args[2].real, &beyond_end));
    // The worker's result is already stored when the index past the end is reported.
    if (beyond_end) Code_Error_Report("string_set_byte_at : index beyond end of string", false);
}
template <bool Upper>
CODE_BUILTIN(F_StringCase) {
    // Only the first argument is looked at, so extra ones are ignored, unlike in the builtins that
    // go through Checked.
    const bool text = Math_ArgIsText(argc, args, 0);
    Math_SetText(result, text ? String_ChangeCase(args[0].str, Upper) : std::nullopt);
}
CODE_BUILTIN(F_StringRepeat) {
    bool tooLong = false;
    Math_SetText(result, String_Repeat(T(argc, args, 0), A(argc, args, 1), &tooLong));
    if (tooLong) Code_Error_Report("Out of memory: string too long for string_repeat.", true);
}
template <bool Letters, bool Digits>
CODE_BUILTIN(F_StringFilter) {
    const bool digits_only = Digits && !Letters;
    // Only string_digits insists on exactly one argument: with two it stores the null text, while
    // string_letters and string_lettersdigits still filter the first.
    const bool usable = Math_ArgIsText(argc, args, 0) && (!digits_only || argc == 1);
    Math_SetText(result, usable ? String_Filter(args[0].str, Letters, Digits) : std::nullopt);
}
template <bool All>
CODE_BUILTIN(F_StringReplace) {
    // The All flag is the only difference between string_replace and string_replace_all.
    Math_SetText(result, String_Replace(T(argc, args, 0), T(argc, args, 1), T(argc, args, 2), All));
}

}  // namespace

void String_RegisterFunctions() {
    Code_Function_Register("real", F_Real, 1);
    Code_Function_Register("string", F_String, 1);
    Code_Function_Register("string_format", F_StringFormat, 3);
    Code_Function_Register("chr", F_Chr, 1);
    Code_Function_Register("ansi_char", F_AnsiChar, 1);
    Code_Function_Register("ord", F_Ord, 1);
    Code_Function_Register("string_length", F_StringLength, 1);
    Code_Function_Register("string_byte_length", F_StringByteLength, 1);
    Code_Function_Register("string_pos", F_StringPos, 2);
    // The counts must agree with the numbers passed to Checked (2 for string_char_at,
    // string_ord_at and string_byte_at, 3 for string_copy and string_set_byte_at); otherwise a
    // call with the registered count would take the fallback.
    Code_Function_Register("string_copy", F_StringCopy, 3);
    Code_Function_Register("string_char_at", F_StringCharAt, 2);
    Code_Function_Register("string_ord_at", F_StringOrdAt, 2);
    Code_Function_Register("string_byte_at", F_StringByteAt, 2);
    Code_Function_Register("string_set_byte_at", F_StringSetByteAt, 3);
    Code_Function_Register("string_delete", F_StringDelete, 3);
    Code_Function_Register("string_insert", F_StringInsert, 3);
    Code_Function_Register("string_lower", F_StringCase<false>, 1);
    Code_Function_Register("string_upper", F_StringCase<true>, 1);
    Code_Function_Register("string_repeat", F_StringRepeat, 2);
    // The flags are Letters, then Digits, passed on to String_Filter in that order.
    Code_Function_Register("string_letters", F_StringFilter<true, false>, 1);
    Code_Function_Register("string_digits", F_StringFilter<false, true>, 1);
    Code_Function_Register("string_lettersdigits", F_StringFilter<true, true>, 1);
    Code_Function_Register("string_replace", F_StringReplace<false>, 3);
    Code_Function_Register("string_replace_all", F_StringReplace<true>, 3);
    Code_Function_Register("string_count", F_StringCount, 2);
}
