// The surface builtins: creating, sizing, targeting, drawing, reading and copying surfaces.
#include <algorithm>
#include <cstdint>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/bitmap/png_write.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"

namespace {

// These builtins turn script arguments into calls on the surface table, the drawing code and the
// texture region reader and copier. The small converters read arguments by index, and the handlers
// pass the converted values on, writing an answer into result where there is one. Drawing, saving
// and pixel reads go through ExistingSurface and copies through CopyPair, so a missing surface is
// reported before its texture is looked up. The file keeps no state of its own: surfaces, targets
// and the current alpha live behind the functions it calls. Surface_RegisterFunctions ties the
// script names to the handlers.
constexpr const char* kMissingSurface = "Trying to use non-existing surface.";
constexpr const char* kInvalidDimensions = "Invalid surface dimensions";
// Passed as the colour by the draws that take none from the script. It has no alpha bits, because
// alpha travels as a separate parameter.
constexpr uint32_t kWhite = 0xFFFFFF;

double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float Float(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
// Ids, coordinates and sizes are rounded, not cut, so 2.7 names surface 3.
int Int(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
// Goes through a signed integer and back, which keeps the 32 bits: -1 becomes 0xFFFFFFFF.
uint32_t Colour(VMValue* args, int i) {
    return static_cast<uint32_t>(Int(args, i));
}

// The surface of argument i, or a reported error and -1.
int ExistingSurface(VMValue* args, int i) {
    // Callers must test for a negative id before going on; the error is reported here already, so
    // they just return without another.
    const int id = Int(args, i);
    if (Surface_Exists(id)) return id;
    Code_Error_Report(kMissingSurface, false);
    return -1;
}

// A side past the 32-bit integers keeps its sign rather than wrapping to some small size: the
// device refuses it as it refuses any side it cannot make.
int Side(VMValue* args, int i) {
    // For example 3000000000 becomes 2147483647, still positive, and -3000000000 becomes
    // -2147483648, still caught by the callers' w <= 0 tests.
    constexpr double kLowest = INT32_MIN, kHighest = INT32_MAX;
    return Real_RoundToInt32(std::clamp(Real(args, i), kLowest, kHighest));
}

CODE_BUILTIN(F_SurfaceCreate) {
    const int w = Side(args, 0), h = Side(args, 1);
    // Tested after rounding, so a side of 0.4 counts as 0 and is refused. No upper limit is
    // applied here, unlike in F_SurfaceResize.
    if (w <= 0 || h <= 0) {
        Code_Error_Report(kInvalidDimensions, false);
        return;
    }
    // The -1 passed in asks for a new id; the same number coming back means no texture could be
    // made.
    VMValue_SetReal(result, Surface_Create(w, h, -1));
}
CODE_BUILTIN(F_SurfaceCreateExt) {
    Code_Error_Report("surface_create_ext() not supported", false);
    VMValue_SetReal(result, -1);
}
CODE_BUILTIN(F_SurfaceResize) {
    // Extra arguments are reported but the first three are still used; with fewer than three the
    // call ends, since args[2] would be read past the end.
    if (argc != 3) Code_Error_Report("Invalid argument count", false);
    if (argc < 3) return;
    // Kinds are checked before any conversion, so a value of another kind is refused and not read
    // as a number.
    for (int i = 0; i < 3; ++i)
        if (args[i].Kind() != KIND_REAL) {
            Code_Error_Report("Invalid arguments", false);
            return;
        }
    const int id = Int(args, 0), w = Side(args, 1), h = Side(args, 2);
    // The sides are compared with the limit after clamping, so 8192 passes while 8193 or an
    // enormous value is reported.
    if (w <= 0 || h <= 0 || w > kSurfaceLargestSide || h > kSurfaceLargestSide) {
        Code_Error_Report(kInvalidDimensions, false);
        return;
    }
    const SGraphicsHooks& hooks = Graphics_Hooks();
    // Must come before the table lookup: the application surface is resized through a hook, not by
    // Surface_Resize, and needs no table entry at this moment. A null applicationSurfaceId means
    // there is none to compare with.
    if (hooks.applicationSurfaceId && static_cast<uint32_t>(id) == *hooks.applicationSurfaceId) {
        // The room drawing remakes it at the start of its next frame.
        if (hooks.resizeApplicationSurface)
            hooks.resizeApplicationSurface(Real_ToInt32(Real(args, 1)),
                                           Real_ToInt32(Real(args, 2)));
        VMValue_SetReal(result, 1);
        return;
    }
    if (!Surface_Exists(id)) {
        Code_Error_Report("Surface does not exist", false);
        return;
    }
    // result is written only when the resize succeeds.
    if (Surface_Resize(id, w, h)) VMValue_SetReal(result, 1);
}
CODE_BUILTIN(F_SurfaceFree) {
    // With force false a script cannot free the application surface through this call.
    Surface_Free(Int(args, 0), false);
}
CODE_BUILTIN(F_SurfaceExists) {
    VMValue_SetReal(result, Surface_Exists(Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_SurfaceGetWidth) {
    VMValue_SetReal(result, Surface_GetWidth(Int(args, 0)));
}
CODE_BUILTIN(F_SurfaceGetHeight) {
    VMValue_SetReal(result, Surface_GetHeight(Int(args, 0)));
}
CODE_BUILTIN(F_SurfaceGetTexture) {
    const int texture = Surface_GetTexture(Int(args, 0));
    // Failure is given as the real -1, while a found texture is given as a pointer value, so the
    // two answers differ in kind.
    if (texture < 0) {
        VMValue_SetReal(result, -1);
        return;
    }
    // The pointer carries the texture-table id itself, not an address: id 5 becomes the pointer
    // value 5. It must never be dereferenced.
    VMValue_SetPointer(result, reinterpret_cast<void*>(static_cast<intptr_t>(texture)));
}
CODE_BUILTIN(F_SurfaceSetTarget) {
    VMValue_SetReal(result, Surface_SetMainTarget(Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_SurfaceSetTargetExt) {
    // Argument 0 is the target index and argument 1 the surface, whereas surface_set_target takes
    // only the surface.
    VMValue_SetReal(result, Surface_SetTarget(Int(args, 0), Int(args, 1)) ? 1 : 0);
}
CODE_BUILTIN(F_SurfaceResetTarget) {
    VMValue_SetReal(result, Surface_ResetTarget() ? 1 : 0);
}

CODE_BUILTIN(F_DrawSurface) {
    const int id = ExistingSurface(args, 0);
    if (id >= 0) Surface_Draw(id, Float(args, 1), Float(args, 2));
}
CODE_BUILTIN(F_DrawSurfaceExt) {
    const int id = ExistingSurface(args, 0);
    if (id >= 0)
        Surface_DrawExt(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                        Float(args, 5), Colour(args, 6), Float(args, 7));
}
CODE_BUILTIN(F_DrawSurfaceStretched) {
    const int id = ExistingSurface(args, 0);
    // Without colour and alpha arguments the draw uses white and the alpha currently set for
    // drawing; the Ext form takes both from the script.
    if (id >= 0)
        Surface_DrawStretched(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                              kWhite, Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawSurfaceStretchedExt) {
    const int id = ExistingSurface(args, 0);
    if (id >= 0)
        Surface_DrawStretched(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                              Colour(args, 5), Float(args, 6));
}
CODE_BUILTIN(F_DrawSurfacePart) {
    const int id = ExistingSurface(args, 0);
    // Arguments 1 to 4 are the rectangle within the surface, 5 and 6 the place to draw it; the two
    // 1s keep its size.
    if (id >= 0)
        Surface_DrawPart(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                         Float(args, 5), Float(args, 6), 1, 1, kWhite, Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawSurfacePartExt) {
    const int id = ExistingSurface(args, 0);
    if (id >= 0)
        Surface_DrawPart(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                         Float(args, 5), Float(args, 6), Float(args, 7), Float(args, 8),
                         Colour(args, 9), Float(args, 10));
}
CODE_BUILTIN(F_DrawSurfaceGeneral) {
    const int id = ExistingSurface(args, 0);
    // Arguments 1 to 4 give the source rectangle, 5 and 6 the position, 7 and 8 the scales, 9 the
    // rotation, 10 to 13 the four colours and 14 the alpha.
    if (id >= 0)
        Surface_DrawGeneral(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                            Float(args, 5), Float(args, 6), Float(args, 7), Float(args, 8),
                            Float(args, 9), Colour(args, 10), Colour(args, 11), Colour(args, 12),
                            Colour(args, 13), Float(args, 14));
}
CODE_BUILTIN(F_DrawSurfaceTiled) {
    const int id = ExistingSurface(args, 0);
    if (id >= 0)
        Surface_DrawTiled(id, Float(args, 1), Float(args, 2), 1, 1, kWhite, Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawSurfaceTiledExt) {
    const int id = ExistingSurface(args, 0);
    if (id >= 0)
        Surface_DrawTiled(id, Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                          Colour(args, 5), Float(args, 6));
}

// Green and alpha stay in place while the outer two colour bytes trade places: 0xFF112233 becomes
// 0xFF332211. Applying it twice gives the first value back.
uint32_t SwapRedBlue(uint32_t p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// Writes (x, y, w, h) of the surface in argument 0 to the file named by argument 1; the part
// beyond the surface's edges is left clear.
void SaveSurface(VMValue* args, int x, int y, int w, int h) {
    const int id = ExistingSurface(args, 0);
    if (id < 0) return;
    // A value that is not a string is treated like an empty name, so str is read only when the
    // kind says it is valid.
    const char* name = args[1].Kind() == KIND_STRING ? args[1].str : nullptr;
    if (!name || !*name) {
        Code_Error_Report("Trying to save surface to empty image file name.", false);
        return;
    }
    // The image keeps the requested size, clear beyond the surface's edges; the reader bounds
    // a side no surface could have to the part it read.
    std::vector<uint32_t> pixels =
        Graphics_ReadTextureRegion(Texture_GetDeviceTexture(Surface_GetTexture(id)), x, y, w, h);
    if (pixels.empty()) return;  // w and h are now the size read
    // 0xAARRGGBB words are blue, green, red, alpha bytes: swapped into RGBA byte order.
    for (uint32_t& p : pixels)
        p = SwapRedBlue(p);
    // w and h were passed by reference to the reader, so they match the pixels held even if a side
    // was cut; the sizes first asked for could run past the vector.
    write_png_file(Graphics_SavePath(name), reinterpret_cast<const uint8_t*>(pixels.data()), w, h);
}
CODE_BUILTIN(F_SurfaceSave) {
    // The sizes are fetched before the surface is known to exist; SaveSurface checks that first
    // and returns without using them.
    const int id = Int(args, 0);
    SaveSurface(args, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}
CODE_BUILTIN(F_SurfaceSavePart) {
    SaveSurface(args, Int(args, 2), Int(args, 3), Int(args, 4), Int(args, 5));
}

// 0xAABBGGRR of one pixel, 0 when it cannot be read.
double SurfacePixel(VMValue* args) {
    const int id = ExistingSurface(args, 0);
    if (id < 0) return 0;
    // The reader takes the size by reference, hence variables for a single pixel.
    int w = 1, h = 1;
    const std::vector<uint32_t> pixel = Graphics_ReadTextureRegion(
        Texture_GetDeviceTexture(Surface_GetTexture(id)), Int(args, 1), Int(args, 2), w, h);
    if (pixel.empty()) return 0;
    // A double holds every 32-bit value exactly, so alpha survives in the top byte.
    return static_cast<double>(SwapRedBlue(pixel[0]));
}
CODE_BUILTIN(F_SurfaceGetPixel) {
    // Masks off the alpha byte: 0xFF332211 becomes 0x332211, or 3351057. surface_getpixel_ext
    // returns the whole value.
    VMValue_SetReal(result,
                    static_cast<double>(static_cast<uint32_t>(SurfacePixel(args)) & 0xFFFFFFu));
}
CODE_BUILTIN(F_SurfaceGetPixelExt) {
    VMValue_SetReal(result, SurfacePixel(args));
}

// Both surfaces must exist; the error is reported once either is missing.
bool CopyPair(VMValue* args, int destination, int source) {
    if (Surface_Exists(Int(args, destination)) && Surface_Exists(Int(args, source))) return true;
    Code_Error_Report(kMissingSurface, false);
    return false;
}
// Makes no check of its own, so CopyPair has to succeed on the same arguments first.
SDeviceTexture* SurfaceTexture(VMValue* args, int i) {
    return Texture_GetDeviceTexture(Surface_GetTexture(Int(args, i)));
}
CODE_BUILTIN(F_SurfaceCopy) {
    if (!CopyPair(args, 0, 3)) return;
    const int source = Int(args, 3);
    // The whole source is copied, from its corner (0, 0) at its full width and height; arguments 1
    // and 2 place it in the destination.
    Graphics_CopyTextureRegion(SurfaceTexture(args, 0), Int(args, 1), Int(args, 2),
                               SurfaceTexture(args, 3), 0, 0, Surface_GetWidth(source),
                               Surface_GetHeight(source));
}
CODE_BUILTIN(F_SurfaceCopyPart) {
    if (!CopyPair(args, 0, 3)) return;
    Graphics_CopyTextureRegion(SurfaceTexture(args, 0), Int(args, 1), Int(args, 2),
                               SurfaceTexture(args, 3), Int(args, 4), Int(args, 5), Int(args, 6),
                               Int(args, 7));
}

}  // namespace

// Apart from surface_resize, the handlers read arguments by index without looking at argc, so each
// count here must cover the highest index read: draw_surface_general reads up to args[14] and is
// registered with 15. Change both together.
void Surface_RegisterFunctions() {
    Code_Function_Register("surface_create", F_SurfaceCreate, 2);
    Code_Function_Register("surface_create_ext", F_SurfaceCreateExt, 3);
    Code_Function_Register("surface_resize", F_SurfaceResize, 3);
    Code_Function_Register("surface_free", F_SurfaceFree, 1);
    Code_Function_Register("surface_exists", F_SurfaceExists, 1);
    Code_Function_Register("surface_get_width", F_SurfaceGetWidth, 1);
    Code_Function_Register("surface_get_height", F_SurfaceGetHeight, 1);
    Code_Function_Register("surface_get_texture", F_SurfaceGetTexture, 1);
    Code_Function_Register("surface_set_target", F_SurfaceSetTarget, 1);
    Code_Function_Register("surface_set_target_ext", F_SurfaceSetTargetExt, 2);
    Code_Function_Register("surface_reset_target", F_SurfaceResetTarget, 0);
    Code_Function_Register("draw_surface", F_DrawSurface, 3);
    Code_Function_Register("draw_surface_ext", F_DrawSurfaceExt, 8);
    Code_Function_Register("draw_surface_stretched", F_DrawSurfaceStretched, 5);
    Code_Function_Register("draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 7);
    Code_Function_Register("draw_surface_part", F_DrawSurfacePart, 7);
    Code_Function_Register("draw_surface_part_ext", F_DrawSurfacePartExt, 11);
    Code_Function_Register("draw_surface_general", F_DrawSurfaceGeneral, 15);
    Code_Function_Register("draw_surface_tiled", F_DrawSurfaceTiled, 3);
    Code_Function_Register("draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 7);
    Code_Function_Register("surface_save", F_SurfaceSave, 2);
    Code_Function_Register("surface_save_part", F_SurfaceSavePart, 6);
    Code_Function_Register("surface_getpixel", F_SurfaceGetPixel, 3);
    Code_Function_Register("surface_getpixel_ext", F_SurfaceGetPixelExt, 3);
    Code_Function_Register("surface_copy", F_SurfaceCopy, 4);
    Code_Function_Register("surface_copy_part", F_SurfaceCopyPart, 8);
}
