// The screen capture builtins: the current target saved as a PNG file, whole or in part, and
// one pixel of it read in room coordinates.
#include "engine/graphics/screen_capture_functions.h"

#include <algorithm>
#include <cstdint>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/bitmap/png_write.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/graphics_hooks.h"

namespace {

int Int(VMValue* args, int i) {
    return Real_RoundToInt32(VMValue_AsNumber(&args[i], 0));
}

// The file name of argument 0, or a reported error and null.
const char* SaveName(VMValue* args) {
    const char* name = args[0].Kind() == KIND_STRING ? args[0].str : nullptr;
    if (name && *name) return name;
    Code_Error_Report("Trying to save screen to empty image file name.", false);
    return nullptr;
}

// Reads (x, y, w, h) of the current target within the window's client size and writes it as
// a PNG, opaque or with the alpha the target holds; nothing when nothing of it could be read.
void SaveScreenRect(const char* name, int x, int y, int w, int h, bool opaque = true) {
    const SWindowState& window = Window_State();
    std::unique_ptr<uint32_t[]> pixels =
        Graphics_ReadScreenRegion(window.clientWidth, window.clientHeight, x, y, w, h);
    if (!pixels) return;
    Pixels_SwapRedBlue(pixels.get(), w, h);
    if (opaque) Pixels_SetOpaque(pixels.get(), w, h);
    write_png_file(Graphics_SavePath(name), reinterpret_cast<const uint8_t*>(pixels.get()), w, h);
}

CODE_BUILTIN(F_ScreenSave) {
    const char* name = SaveName(args);
    if (!name) return;
    const SWindowState& window = Window_State();
    SaveScreenRect(name, 0, 0, window.clientWidth, window.clientHeight);
}

}  // namespace

void Command_ScreenSave(const char* name) {
    if (!name || !*name) {
        Code_Error_Report("Trying to save screen to empty image file name.", false);
        return;
    }
    const SWindowState& window = Window_State();
    SaveScreenRect(name, 0, 0, window.clientWidth, window.clientHeight, false);
}

namespace {

CODE_BUILTIN(F_ScreenSavePart) {
    const char* name = SaveName(args);
    if (!name) return;
    // 64 bits: a corner and side at the int ends must not wrap while they are clipped.
    int64_t x = Int(args, 1), y = Int(args, 2), w = Int(args, 3), h = Int(args, 4);
    // A negative corner shortens the rectangle by as much.
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    const SWindowState& window = Window_State();
    w = std::min<int64_t>(w, window.clientWidth - x);
    h = std::min<int64_t>(h, window.clientHeight - y);
    if (w < 1 || h < 1) return;
    SaveScreenRect(name, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                   static_cast<int>(h));
}

// 0xAABBGGRR of the pixel under room (x, y) through view_current's mapping.
uint32_t PixelAt(VMValue* args) {
    int wx = 0, wy = 0;
    const SGraphicsHooks& hooks = Graphics_Hooks();
    if (hooks.roomToWindow)
        hooks.roomToWindow(VMValue_AsNumber(&args[0], 0), VMValue_AsNumber(&args[1], 0), &wx, &wy);
    // A negative coordinate reads column or row 0.
    return Screen_GetPixel(wx < 0 ? 0 : wx, wy < 0 ? 0 : wy);
}

CODE_BUILTIN(F_DrawGetPixel) {
    VMValue_SetReal(result, PixelAt(args) & 0xFFFFFFu);
}
CODE_BUILTIN(F_DrawGetPixelExt) {
    VMValue_SetReal(result, PixelAt(args));
}

}  // namespace

void ScreenCapture_RegisterFunctions() {
    Code_Function_Register("screen_save", F_ScreenSave, 1);
    Code_Function_Register("screen_save_part", F_ScreenSavePart, 5);
    Code_Function_Register("draw_getpixel", F_DrawGetPixel, 2);
    Code_Function_Register("draw_getpixel_ext", F_DrawGetPixelExt, 2);
}
