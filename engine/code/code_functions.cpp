// The is_* kind tests and the array_* builtins.
#include "engine/code/code_functions.h"

#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"

namespace {

// The is_* tests compare the whole kind word: a marked real is no real.
template <uint32_t Kind>
void F_IsKind(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, argc >= 1 && args[0].kind == Kind ? 1.0 : 0.0);
}

void F_IsNever(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, 0.0);
}

// The first argument is an array value holding an array and the count matches.
bool Checked(int argc, VMValue* args, int count) {
    return argc == count && args[0].kind == KIND_ARRAY && args[0].arr;
}

// row * 32000 + column in 32 bits; beyond that the index is not addressable anyway.
int32_t Index2D(VMValue* args, int rowArg) {
    const int64_t index =
        int64_t{Code_GetArgInt(args, rowArg)} * ARRAY_ROW_STRIDE + Code_GetArgInt(args, rowArg + 1);
    return static_cast<int32_t>(static_cast<uint32_t>(index));
}

void F_ArrayLength1D(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    double length = 0;
    if (argc >= 1 && args[0].kind == KIND_ARRAY && args[0].arr && args[0].arr->rowCount > 0)
        length = args[0].arr->rows[0].length;
    VMValue_SetReal(result, length);
}

void F_ArrayLength2D(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    double length = 0;
    if (argc == 2 && args[0].kind == KIND_ARRAY && args[0].arr && args[1].kind == KIND_REAL) {
        const int32_t row = Code_GetArgInt(args, 1);
        if (row >= 0 && row < args[0].arr->rowCount) length = args[0].arr->rows[row].length;
    }
    VMValue_SetReal(result, length);
}

void F_ArrayHeight2D(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    double height = 0;
    if (argc == 1 && args[0].kind == KIND_ARRAY && args[0].arr) height = args[0].arr->rowCount;
    VMValue_SetReal(result, height);
}

// array_get and array_get_2D.
template <bool TwoD>
void F_ArrayGetAny(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, TwoD ? 3 : 2)) return;
    Code_ReadIndexed(result, &args[0], TwoD ? Index2D(args, 1) : Code_GetArgInt(args, 1));
}

enum class SetForm { kPlain, kPre, kPost };

// array_set, array_set_2D and their _pre (result: the value stored) and _post (result: the
// element's old value) forms. The writes go into the array the argument refers to, shared
// or not.
template <bool TwoD, SetForm Form>
void F_ArraySetAny(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    constexpr int kCount = TwoD ? 4 : 3;
    const bool checked = Checked(argc, args, kCount);
    // array_set_post reads first, so a first argument that is no array still raises its error.
    const bool readsAnyway = Form == SetForm::kPost && !TwoD && argc == kCount;
    if (!checked && !readsAnyway) return;
    const int32_t index = TwoD ? Index2D(args, 1) : Code_GetArgInt(args, 1);
    VMValue* value = &args[kCount - 1];
    if (Form == SetForm::kPost) Code_ReadIndexed(result, &args[0], index);
    if (!checked) return;
    Code_WriteElement(&args[0], value, index);
    if (Form == SetForm::kPre) {
        VMValue_Free(result);
        VMValue_Copy(result, value);
    }
}

}  // namespace

void Code_RegisterKindFunctions() {
    Code_Function_Register("is_real", F_IsKind<KIND_REAL>, 1);
    Code_Function_Register("is_string", F_IsKind<KIND_STRING>, 1);
    Code_Function_Register("is_array", F_IsKind<KIND_ARRAY>, 1);
    Code_Function_Register("is_undefined", F_IsKind<KIND_UNDEFINED>, 1);
    Code_Function_Register("is_int32", F_IsKind<KIND_INT32>, 1);
    Code_Function_Register("is_int64", F_IsKind<KIND_INT64>, 1);
    Code_Function_Register("is_ptr", F_IsKind<KIND_PTR>, 1);
    Code_Function_Register("is_vec3", F_IsNever, 1);
    Code_Function_Register("is_vec4", F_IsNever, 1);
    Code_Function_Register("is_matrix", F_IsNever, 1);
}

void Code_RegisterArrayFunctions() {
    Code_Function_Register("array_length_1d", F_ArrayLength1D, 1);
    Code_Function_Register("array_length_2d", F_ArrayLength2D, 2);
    Code_Function_Register("array_height_2d", F_ArrayHeight2D, 1);
    Code_Function_Register("array_get", F_ArrayGetAny<false>, 2);
    Code_Function_Register("array_set", F_ArraySetAny<false, SetForm::kPlain>, 3);
    Code_Function_Register("array_set_pre", F_ArraySetAny<false, SetForm::kPre>, 3);
    Code_Function_Register("array_set_post", F_ArraySetAny<false, SetForm::kPost>, 3);
    Code_Function_Register("array_get_2D", F_ArrayGetAny<true>, 3);
    Code_Function_Register("array_set_2D", F_ArraySetAny<true, SetForm::kPlain>, 4);
    Code_Function_Register("array_set_2D_pre", F_ArraySetAny<true, SetForm::kPre>, 4);
    Code_Function_Register("array_set_2D_post", F_ArraySetAny<true, SetForm::kPost>, 4);
}
