// shader_*, texture_set_stage, the texel sizes and shaders_are_supported. Results are -1
// unless a builtin gives one; errors are runtime errors with the texts scripts expect.
#include "engine/shader/shader_functions.h"

#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/shader/shader.h"

namespace {

// A misused builtin is reported and the game goes on; only binding a shader that failed to
// compile ends it (Shader_Apply).
void Error(const std::string& message) {
    // The reports pass false, unlike the fatal report of a shader that failed to compile. The
    // function returns nothing, so a builtin can write "return Error(...)" and leave with the
    // result it set beforehand.
    Code_Error_Report(message, false);
}
bool IsReal(const VMValue& v) {
    return v.Kind() == KIND_REAL;
}
// True for an argument count of zero as well, so callers check the count themselves.
bool AllReal(int argc, const VMValue* args) {
    for (int i = 0; i < argc; ++i)
        if (!IsReal(args[i])) return false;
    return true;
}
// Rounded to the nearest, halves to even, as every integer argument of the graphics builtins.
int64_t Handle(const VMValue* args) {
    // Reads the real member without looking at the kind, so IsReal must have passed first. Halves
    // go to the even neighbour: 0.5 gives 0 and 1.5 gives 2.
    return Real_RoundToInt64(args[0].real);
}
// The shader of argument 0; null after the error (-1 is refused here too).
CShader* ShaderArg(const VMValue* args) {
    // Shader_Get gives null outside 0..count - 1, which is why shader_set has to deal with -1
    // before it calls this.
    CShader* s = Shader_Get(Handle(args));
    if (!s) Error("Illegal shader handle");
    return s;
}
// Brings the bound shader in line with the pending one, and costs only the test when they already
// agree.
void ApplyWhenDirty() {
    if (Shader_Dirty()) Shader_Apply();
}

// Changes the pending shader and applies it at once. The result stays -1 on success too, so
// scripts cannot tell success from failure by it.
CODE_BUILTIN(F_ShaderSet) {
    VMValue_SetReal(result, -1);
    if (argc != 1) return Error("shader_set: Illegal argument count");
    if (!IsReal(args[0])) return Error("Illegal argument type");
    // The test is made on the rounded handle, so -0.8 also clears the selection, while -0.5 rounds
    // to 0 and names the first shader.
    if (Handle(args) == -1) {
        Shader_SetPending(nullptr);
    } else {
        CShader* s = ShaderArg(args);
        // A bad handle leaves the earlier selection in place.
        if (!s) return;
        Shader_SetPending(s);
    }
    ApplyWhenDirty();
}
CODE_BUILTIN(F_ShaderReset) {
    VMValue_SetReal(result, -1);
    if (argc != 0) return Error("shader_set: Illegal argument count");
    // Vertices already batched belong to the shader still bound, so they are drawn before the
    // selection is cleared.
    GR_D3D_FlushBatch();
    Shader_SetPending(nullptr);
    ApplyWhenDirty();
}
CODE_BUILTIN(F_ShaderIsCompiled) {
    // The default here is 0, not -1: a script that tests the result as a truth value then reads a
    // bad handle as not compiled.
    VMValue_SetReal(result, 0);
    if (argc != 1) return Error("shader_set: Illegal argument count");
    if (!IsReal(args[0])) return Error("Illegal argument type");
    if (CShader* s = ShaderArg(args)) VMValue_SetReal(result, s->hasError ? 0 : 1);
}
// Shared body of the two name lookups; kSampler picks the finder at compile time. An error and a
// name that is not found both give -1, but only the error is reported. The string pointer is
// tested as well as the kind, because the finders take a plain C string.
template <bool kSampler>
void Lookup(VMValue* result, int argc, VMValue* args, const char* name) {
    VMValue_SetReal(result, -1);
    if (argc != 2) return Error(std::string(name) + ": Illegal argument count");
    if (!IsReal(args[0]) || args[1].Kind() != KIND_STRING || !args[1].str)
        return Error("Illegal argument type");
    CShader* s = ShaderArg(args);
    if (!s) return;
    VMValue_SetReal(result, kSampler ? GR_Shader_FindSampler(*s, args[1].str)
                                     : GR_Shader_FindUniform(*s, args[1].str));
}
CODE_BUILTIN(F_ShaderGetUniform) {
    Lookup<false>(result, argc, args, "shader_get_uniform");
}
CODE_BUILTIN(F_ShaderGetSamplerIndex) {
    Lookup<true>(result, argc, args, "shader_get_sampler_index");
}

// Uploads: checked, then the batch is drawn and the selection applied; with no program
// current there is nowhere to send the values.
void BeforeUpload() {
    // The order matters: the batched vertices were meant for the state bound until now, and
    // applying first would draw them with the newly chosen shader.
    GR_D3D_FlushBatch();
    ApplyWhenDirty();
}
// Common path of the int and float forms: a handle and one to four values, hence 2 to 5 arguments.
// The checks come before BeforeUpload, so a refused call neither draws the batch nor changes the
// bound shader.
void SetUniform(VMValue* result, int argc, VMValue* args, const char* name) {
    VMValue_SetReal(result, -1);
    if (argc < 2 || argc > 5) return Error(std::string(name) + ": Illegal argument count");
    if (!AllReal(argc, args)) return Error("Illegal argument type");
    BeforeUpload();
}
CODE_BUILTIN(F_ShaderSetUniformI) {
    SetUniform(result, argc, args, "shader_set_uniform_i");
}
CODE_BUILTIN(F_ShaderSetUniformF) {
    SetUniform(result, argc, args, "shader_set_uniform_f");
}
// Length of the first row only; further rows are not looked at. A null array or one without rows
// counts as 0, which both callers refuse. The arr member is read unchecked, so the kind must be
// KIND_ARRAY.
int RowLength(const VMValue& v) {
    const VMArray* a = v.arr;
    return a && a->rowCount > 0 && a->rows ? a->rows[0].length : 0;
}
CODE_BUILTIN(F_ShaderSetUniformArray) {
    VMValue_SetReal(result, -1);
    if (argc != 2 || !IsReal(args[0]) || args[1].Kind() != KIND_ARRAY)
        return Error("Illegal argument type");
    if (RowLength(args[1]) == 0) return Error("Illegal array count");
    BeforeUpload();
}
CODE_BUILTIN(F_ShaderSetUniformMatrix) {
    VMValue_SetReal(result, -1);
    if (argc != 1 || !IsReal(args[0])) return Error("Illegal argument type");
    BeforeUpload();
}
CODE_BUILTIN(F_ShaderSetUniformMatrixArray) {
    VMValue_SetReal(result, -1);
    if (argc != 2) return Error("shader_set_uniform_matrix: Illegal argument count");
    if (!IsReal(args[0]) || args[1].Kind() != KIND_ARRAY) return Error("Illegal argument type");
    // A 4 by 4 matrix needs 16 values; a longer row is accepted.
    if (RowLength(args[1]) < 16) return Error("Illegal array count");
    BeforeUpload();
}
CODE_BUILTIN(F_TextureSetStage) {
    VMValue_SetReal(result, -1);
    if (argc != 2) return Error("texture_set_stage: Illegal argument count");
    const uint32_t k = args[1].Kind();
    // The texture argument may be of several kinds because Code_GetArgPointer fetches it as a
    // pointer; the stage must be a real.
    if (!IsReal(args[0]) ||
        !(k == KIND_REAL || k == KIND_INT64 || k == KIND_INT32 || k == KIND_PTR))
        return Error("Illegal argument type");
    const int64_t stage = Real_RoundToInt64(args[0].real);
    // Out-of-range stages are ignored without an error. The test follows the rounding, so 8.4 is
    // stage 8 and 8.6 becomes 9 and is dropped.
    if (stage < 0 || stage > 8) return;
    // The batch is drawn first, so that vertices queued earlier keep the texture they were queued
    // with.
    GR_D3D_FlushBatch();
    GR_D3D_SetTexture(static_cast<int>(stage), Draw3D_DeviceTextureOf(Code_GetArgPointer(args, 1)));
}
template <bool kWidth>
CODE_BUILTIN(F_TextureGetTexel) {
    // There is no check of argc here; the function relies on being registered with one argument.
    SDeviceTexture* t = Draw3D_DeviceTextureOf(Code_GetArgPointer(args, 0));
    // One texel in texture coordinates: a width of 256 gives 0.00390625. Without a texture the
    // answer is 1.0, which also avoids dividing through a null pointer.
    VMValue_SetReal(result, t ? 1.0 / (kWidth ? t->Width() : t->Height()) : 1.0);
}
CODE_BUILTIN(F_ShadersAreSupported) {
    VMValue_SetReal(result, -1);
    if (argc != 0) return Error("shaders_are_supported: Illegal argument count");
    VMValue_SetReal(result, GR_D3D_ShadersSupported() ? 1 : 0);
}

}  // namespace

void InitShaderFunctions() {
    Code_Function_Register("shader_set", F_ShaderSet, 1);
    Code_Function_Register("shader_reset", F_ShaderReset, 0);
    Code_Function_Register("shader_is_compiled", F_ShaderIsCompiled, 1);
    Code_Function_Register("shader_get_uniform", F_ShaderGetUniform, 2);
    Code_Function_Register("shader_get_sampler_index", F_ShaderGetSamplerIndex, 2);
    // The two scalar setters take a varying number of arguments and are registered with -1;
    // SetUniform does the counting.
    Code_Function_Register("shader_set_uniform_i", F_ShaderSetUniformI, -1);
    Code_Function_Register("shader_set_uniform_f", F_ShaderSetUniformF, -1);
    // The int and float array forms share one function, as their checks are the same.
    Code_Function_Register("shader_set_uniform_i_array", F_ShaderSetUniformArray, 2);
    Code_Function_Register("shader_set_uniform_f_array", F_ShaderSetUniformArray, 2);
    Code_Function_Register("shader_set_uniform_matrix", F_ShaderSetUniformMatrix, 1);
    Code_Function_Register("shader_set_uniform_matrix_array", F_ShaderSetUniformMatrixArray, 2);
    Code_Function_Register("texture_set_stage", F_TextureSetStage, 2);
    Code_Function_Register("texture_get_texel_width", F_TextureGetTexel<true>, 1);
    Code_Function_Register("texture_get_texel_height", F_TextureGetTexel<false>, 1);
    Code_Function_Register("shaders_are_supported", F_ShadersAreSupported, 0);
}
