// The graphics builtin group in its registration order: each family is registered by the
// module that owns it, and only here, above all of them, do the families meet.
#include "engine/run/graphics_group.h"

#include "engine/animation/animation_functions.h"
#include "engine/background/background_functions.h"
#include "engine/font/font_functions.h"
#include "engine/font/text_functions.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/screen_capture_functions.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/window_functions.h"
#include "engine/path/path_functions.h"
#include "engine/sprite/sprite_functions.h"
#include "engine/texture/texture_functions.h"

void InitGraphicsFunctions(void (*tileFunctions)()) {
    void (*const kFamilies[])() = {
        Window_RegisterFunctions,             // display, window and view mouse
        ScreenCapture_RegisterFunctions,      // screen saves and pixel reads
        Graphics_RegisterColourFunctions,     // draw colour, blending, clears
        Graphics_RegisterShapeFunctions,      // draw_point to draw_healthbar
        Path_RegisterDrawFunctions,           // draw_path
        Graphics_RegisterPrimitiveFunctions,  // coloured shapes, primitive lists
        // The uvs of sprites, backgrounds and fonts, then their textures.
        Sprite_RegisterUvFunction,
        Background_RegisterUvFunction,
        Font_RegisterUvFunction,
        Sprite_RegisterTextureFunction,
        Background_RegisterTextureFunction,
        Font_RegisterTextureFunction,
        Texture_RegisterFunctions,  // texture handles and sampling
        Text_RegisterFunctions,     // fonts, alignment, measuring, text drawing
        Sprite_RegisterDrawFunctions,
        Background_RegisterDrawFunctions,
        Graphics_RegisterCornerIdFunction,
        tileFunctions,
        Surface_RegisterFunctions,
        Animation_RegisterSkeletonFunctions,  // skeletal sprites
        Window_RegisterVectorSwitches,
    };
    for (void (*registerFamily)() : kFamilies)
        if (registerFamily) registerFamily();
}
