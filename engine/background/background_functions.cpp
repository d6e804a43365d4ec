// The background builtins: the texture value of a background and where it lies on its page.
#include "engine/background/background_functions.h"

#include <cmath>
#include <cstdint>

#include "engine/background/background.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/texture/texture_table.h"

namespace {

#define BACKGROUND_BUILTIN(name)                                                        \
    void name([[maybe_unused]] VMValue* result, [[maybe_unused]] CObjectInstance* self, \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc,       \
              [[maybe_unused]] VMValue* args)

constexpr const char* kNoBackgroundTexture = "Trying to get texture from non-existing background.";

// The background named by argument 0, floored; null after the error when there is none.
const CBackground* TextureSource(VMValue* args) {
    const int index = Real_ToInt32(std::floor(VMValue_AsNumber(&args[0], 0)));
    const CBackground* background = Background_Data(index);
    if (!background) Code_Error_Report(kNoBackgroundTexture, false);
    return background;
}

// A page entry's script handle, else the texture id.
int64_t TextureValue(const CBackground& background) {
    if (TexturePageEntry* entry = background.PageEntry()) return TexturePage_Handle(entry);
    return background.TextureId();
}

BACKGROUND_BUILTIN(F_BackgroundGetTexture) {
    const CBackground* background = TextureSource(args);
    if (!background) return;
    VMValue_SetPointer(result,
                       reinterpret_cast<void*>(static_cast<intptr_t>(TextureValue(*background))));
}

BACKGROUND_BUILTIN(F_BackgroundGetUvs) {
    const CBackground* background = TextureSource(args);
    if (!background) return;
    float uvs[4];
    Texture_GetUVs(TextureValue(*background), uvs);
    const double values[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    Graphics_ReturnRealArray(result, 4, values);
}

}  // namespace

void Background_RegisterFunctions() {}

void Background_RegisterTextureFunctions() {
    Code_Function_Register("background_get_texture", F_BackgroundGetTexture, 1);
    Code_Function_Register("background_get_uvs", F_BackgroundGetUvs, 2);
}
