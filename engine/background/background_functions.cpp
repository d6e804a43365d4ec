// The background builtins: queries and deletion, the drawing forms, and the texture value of
// a background with where it lies on its page.
#include "engine/background/background_functions.h"

#include <cmath>
#include <cstdint>

#include "engine/background/background.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/debug/console.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/texture/texture_table.h"

namespace {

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

CODE_BUILTIN(F_BackgroundGetTexture) {
    const CBackground* background = TextureSource(args);
    if (!background) return;
    VMValue_SetPointer(result,
                       reinterpret_cast<void*>(static_cast<intptr_t>(TextureValue(*background))));
}

CODE_BUILTIN(F_BackgroundGetUvs) {
    const CBackground* background = TextureSource(args);
    if (!background) return;
    float uvs[4];
    Texture_GetUVs(TextureValue(*background), uvs);
    const double values[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    Graphics_ReturnRealArray(result, 4, values);
}

double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float Float(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
int32_t Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
uint32_t Colour(VMValue* args, int i) {
    return static_cast<uint32_t>(Rounded(args, i));
}

// The background named by argument 0 (rounded), else null.
const CBackground* Named(VMValue* args) {
    return Background_Data(Rounded(args, 0));
}

CODE_BUILTIN(F_BackgroundExists) {
    VMValue_SetReal(result, Background_Exists(Rounded(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_BackgroundGetName) {
    VMValue_SetString(result, Background_GetName(Rounded(args, 0)).c_str());
}

// The query rows: a fact of the background, -1 when it does not exist.
template <int32_t (*Fact)(const CBackground&)>
CODE_BUILTIN(F_BackgroundFact) {
    const CBackground* background = Named(args);
    VMValue_SetReal(result, background ? Fact(*background) : -1);
}
int32_t Width(const CBackground& b) {
    return b.GetWidth();
}
int32_t Height(const CBackground& b) {
    return b.GetHeight();
}
int32_t Transparent(const CBackground& b) {
    return b.GetTransparent();
}
int32_t Smooth(const CBackground& b) {
    return b.GetSmooth();
}
int32_t Preload(const CBackground& b) {
    return b.GetPreload();
}

CODE_BUILTIN(F_BackgroundUnsupported) {
    RunnerConsole().Output("unsupported function\n");
    VMValue_SetReal(result, -1);
}

CODE_BUILTIN(F_BackgroundDelete) {
    const int32_t index = Rounded(args, 0);
    if (!Background_Exists(index)) {
        Code_Error_Report("Trying to delete non-existing background.", false);
        VMValue_SetReal(result, 0);
        return;
    }
    VMValue_SetReal(result, Background_Delete(index) ? 1 : 0);
}

// The drawing rows: the background of argument 0, else the error and nothing drawn.
const CBackground* ToDraw(VMValue* args) {
    const CBackground* background = Named(args);
    if (!background) Code_Error_Report("Trying to draw non-existing background.", false);
    return background;
}

void RoomSize(int* width, int* height) {
    const CRoomData* room = Room_Current();
    *width = room ? room->width : 0;
    *height = room ? room->height : 0;
}

CODE_BUILTIN(F_DrawBackground) {
    if (const CBackground* b = ToDraw(args)) b->Draw(Float(args, 1), Float(args, 2));
}
CODE_BUILTIN(F_DrawBackgroundExt) {
    if (const CBackground* b = ToDraw(args))
        b->DrawExt(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                   Colour(args, 6), Float(args, 7));
}
CODE_BUILTIN(F_DrawBackgroundStretched) {
    if (const CBackground* b = ToDraw(args))
        b->DrawStretched(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), 0xffffff,
                         Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawBackgroundStretchedExt) {
    if (const CBackground* b = ToDraw(args))
        b->DrawStretched(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                         Colour(args, 5), Float(args, 6));
}
CODE_BUILTIN(F_DrawBackgroundPart) {
    if (const CBackground* b = ToDraw(args))
        b->DrawPart(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                    Float(args, 6), 1, 1, 0xffffff, Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawBackgroundPartExt) {
    if (const CBackground* b = ToDraw(args))
        b->DrawPart(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                    Float(args, 6), Float(args, 7), Float(args, 8), Colour(args, 9),
                    Float(args, 10));
}
CODE_BUILTIN(F_DrawBackgroundGeneral) {
    if (const CBackground* b = ToDraw(args))
        b->DrawGeneral(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                       Float(args, 5), Float(args, 6), Float(args, 7), Float(args, 8),
                       Float(args, 9), Colour(args, 10), Colour(args, 11), Colour(args, 12),
                       Colour(args, 13), Float(args, 14));
}
CODE_BUILTIN(F_DrawBackgroundTiled) {
    const CBackground* b = ToDraw(args);
    if (!b) return;
    int width, height;
    RoomSize(&width, &height);
    b->DrawTiled(Float(args, 1), Float(args, 2), 1, 1, true, true, 0, 0, width, height, 0xffffff,
                 Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawBackgroundTiledExt) {
    const CBackground* b = ToDraw(args);
    if (!b) return;
    int width, height;
    RoomSize(&width, &height);
    b->DrawTiled(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), true, true, 0, 0,
                 width, height, Colour(args, 5), Float(args, 6));
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

constexpr SEntry kResourceGroup[] = {
    {"background_exists", F_BackgroundExists, 1},
    {"background_get_name", F_BackgroundGetName, 1},
    {"background_name", F_BackgroundGetName, 1},
    {"background_get_width", F_BackgroundFact<Width>, 1},
    {"background_get_height", F_BackgroundFact<Height>, 1},
    {"background_get_transparent", F_BackgroundFact<Transparent>, 1},
    {"background_get_smooth", F_BackgroundFact<Smooth>, 1},
    {"background_get_preload", F_BackgroundFact<Preload>, 1},
    {"background_add_background", F_BackgroundUnsupported, 1},
    {"background_replace_background", F_BackgroundUnsupported, 2},
    {"background_delete", F_BackgroundDelete, 1},
};

constexpr SEntry kGraphicsGroup[] = {
    {"background_get_texture", F_BackgroundGetTexture, 1},
    {"background_get_uvs", F_BackgroundGetUvs, 2},
    {"draw_background", F_DrawBackground, 3},
    {"draw_background_ext", F_DrawBackgroundExt, 8},
    {"draw_background_stretched", F_DrawBackgroundStretched, 5},
    {"draw_background_stretched_ext", F_DrawBackgroundStretchedExt, 7},
    {"draw_background_part", F_DrawBackgroundPart, 7},
    {"draw_background_part_ext", F_DrawBackgroundPartExt, 11},
    {"draw_background_general", F_DrawBackgroundGeneral, 15},
    {"draw_background_tiled", F_DrawBackgroundTiled, 3},
    {"draw_background_tiled_ext", F_DrawBackgroundTiledExt, 7},
};

}  // namespace

void Background_RegisterFunctions() {
    for (const SEntry& e : kResourceGroup)
        Code_Function_Register(e.name, e.function, e.argc);
}

// With the texture rows, the drawing rows: both belong to the graphics group.
void Background_RegisterTextureFunctions() {
    for (const SEntry& e : kGraphicsGroup)
        Code_Function_Register(e.name, e.function, e.argc);
}
