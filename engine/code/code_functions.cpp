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

void F_ArrayGet(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, 2)) return;
    Code_ReadIndexed(result, &args[0], Code_GetArgInt(args, 1));
}

void F_ArraySet(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, 3)) return;
    Code_WriteElement(&args[0], &args[2], Code_GetArgInt(args, 1));
}

void F_ArraySetPre(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, 3)) return;
    Code_WriteElement(&args[0], &args[2], Code_GetArgInt(args, 1));
    VMValue_Free(result);
    VMValue_Copy(result, &args[2]);
}

void F_ArraySetPost(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc != 3) return;
    const int32_t index = Code_GetArgInt(args, 1);
    Code_ReadIndexed(result, &args[0], index);
    if (args[0].kind == KIND_ARRAY && args[0].arr) Code_WriteElement(&args[0], &args[2], index);
}

void F_ArrayGet2D(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, 3)) return;
    Code_ReadIndexed(result, &args[0], Index2D(args, 1));
}

void F_ArraySet2D(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, 4)) return;
    Code_WriteElement(&args[0], &args[3], Index2D(args, 1));
}

void F_ArraySet2DPre(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!Checked(argc, args, 4)) return;
    Code_WriteElement(&args[0], &args[3], Index2D(args, 1));
    VMValue_Free(result);
    VMValue_Copy(result, &args[3]);
}

void F_ArraySet2DPost(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    if (!Checked(argc, args, 4)) return;
    const int32_t index = Index2D(args, 1);
    Code_ReadIndexed(result, &args[0], index);
    Code_WriteElement(&args[0], &args[3], index);
}

}  // namespace

void Code_RegisterKindFunctions() {
    Code_Function_Register("is_real", F_IsKind<KIND_REAL>, 1);
    Code_Function_Register("is_string", F_IsKind<KIND_STRING>, 1);
    Code_Function_Register("is_array", F_IsKind<KIND_ARRAY>, 1);
    Code_Function_Register("is_int64", F_IsKind<KIND_INT64>, 1);
    Code_Function_Register("is_int32", F_IsKind<KIND_INT32>, 1);
    Code_Function_Register("is_undefined", F_IsKind<KIND_UNDEFINED>, 1);
    Code_Function_Register("is_ptr", F_IsKind<KIND_PTR>, 1);
    Code_Function_Register("is_vec3", F_IsNever, 1);
    Code_Function_Register("is_vec4", F_IsNever, 1);
    Code_Function_Register("is_matrix", F_IsNever, 1);
}

void Code_RegisterArrayFunctions() {
    Code_Function_Register("array_length_1d", F_ArrayLength1D, 1);
    Code_Function_Register("array_length_2d", F_ArrayLength2D, 2);
    Code_Function_Register("array_height_2d", F_ArrayHeight2D, 1);
    Code_Function_Register("array_get", F_ArrayGet, 2);
    Code_Function_Register("array_set", F_ArraySet, 3);
    Code_Function_Register("array_set_pre", F_ArraySetPre, 3);
    Code_Function_Register("array_set_post", F_ArraySetPost, 3);
    Code_Function_Register("array_get_2D", F_ArrayGet2D, 3);
    Code_Function_Register("array_set_2D", F_ArraySet2D, 4);
    Code_Function_Register("array_set_2D_pre", F_ArraySet2DPre, 4);
    Code_Function_Register("array_set_2D_post", F_ArraySet2DPost, 4);
}
