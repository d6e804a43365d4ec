// The texture builtins: texture handles' existence, sizes, preloading and priority, and the
// texture sampling switches, read as the graphics group reads its arguments.
#include "engine/texture/texture_functions.h"

#include <cmath>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/texture/texture_table.h"

namespace {

// Wraps the texture table and the device's sampling switches as builtins that scripts call. Each
// wrapper reads its handle through Code_GetArgPointer or its numbers through Real and Flag, then
// hands the work on; no state is kept here. Texture_RegisterFunctions enters them by name from one
// table.
double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
// On when the argument, as a 32-bit float, is at least 0.5.
bool Flag(VMValue* args, int i) {
    // Narrowing to float comes first, so 0.49999999 rounds to 0.5 and counts as on.
    return static_cast<float>(Real(args, i)) >= 0.5f;
}

CODE_BUILTIN(F_TextureExists) {
    VMValue_SetReal(result, Texture_Exists(Code_GetArgPointer(args, 0)) ? 1 : 0);
}
// The result is a share of the device texture, as Texture_GetWidth computes it, not a pixel count.
CODE_BUILTIN(F_TextureGetWidth) {
    VMValue_SetReal(result, Texture_GetWidth(Code_GetArgPointer(args, 0)));
}
CODE_BUILTIN(F_TextureGetHeight) {
    VMValue_SetReal(result, Texture_GetHeight(Code_GetArgPointer(args, 0)));
}
CODE_BUILTIN(F_TexturePreload) {
    Texture_Preload(Code_GetArgPointer(args, 0));
}
CODE_BUILTIN(F_TextureSetPriority) {
    Texture_SetPriority(Code_GetArgPointer(args, 0), Real_ToInt32(std::floor(Real(args, 1))));
}
CODE_BUILTIN(F_TextureSetInterpolation) {
    Draw_SetInterpolation(Flag(args, 0));
}
CODE_BUILTIN(F_TextureSetInterpolationExt) {
    // Rounds down before the range test: 7.9 selects stage 7, while -0.5 becomes -1 and is
    // ignored.
    int stage = Real_ToInt32(std::floor(Real(args, 0)));
    if (stage >= 0 && stage < 8) Draw_SetInterpolationStage(stage, Flag(args, 1));
}
CODE_BUILTIN(F_TextureSetBlending) {
    // Quads already gathered go out first, so they are drawn with the blending they were submitted
    // under.
    GR_D3D_FlushBatch();
    Draw_SetTextureBlending(Flag(args, 0));
}
CODE_BUILTIN(F_TextureSetRepeat) {
    Draw_SetRepeat(Flag(args, 0));
}
CODE_BUILTIN(F_TextureSetRepeatExt) {
    int stage = Real_ToInt32(std::floor(Real(args, 0)));
    if (stage >= 0 && stage < 8) Draw_SetRepeatStage(stage, Flag(args, 1));
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// Each count must cover the highest argument its function reads: the _ext forms read args 0 and 1,
// hence 2.
constexpr SEntry kTextureFunctions[] = {
    {"texture_exists", F_TextureExists, 1},
    {"texture_set_interpolation", F_TextureSetInterpolation, 1},
    {"texture_set_interpolation_ext", F_TextureSetInterpolationExt, 2},
    {"texture_set_blending", F_TextureSetBlending, 1},
    {"texture_set_repeat", F_TextureSetRepeat, 1},
    {"texture_set_repeat_ext", F_TextureSetRepeatExt, 2},
    {"texture_get_width", F_TextureGetWidth, 1},
    {"texture_get_height", F_TextureGetHeight, 1},
    {"texture_preload", F_TexturePreload, 1},
    {"texture_set_priority", F_TextureSetPriority, 2},
};

}  // namespace

void Texture_RegisterFunctions() {
    for (const SEntry& e : kTextureFunctions)
        Code_Function_Register(e.name, e.function, e.argc);
}
