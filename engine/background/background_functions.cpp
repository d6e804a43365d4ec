// The background builtins: queries, backgrounds made, copied, saved and deleted at run time,
// the drawing forms, and the texture value of a background with where it lies on its page.
#include "engine/background/background_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/background/background.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/bitmap/png_write.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/image_limits.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/graphics/surface_grab.h"
#include "engine/platform/console_log.h"
#include "engine/texture/texture_table.h"

namespace {

// Connects script function names to the background table and the CBackground methods. A builtin
// converts its VMValue arguments with the small helpers, finds the background by index, calls the
// table or the object and writes any answer to result. The two texture queries floor their index,
// while the other builtins round it. What a missing background does depends on the builtin: an
// error report, a console line further on, a plain -1, or nothing at all. The tables near the end
// pair names with builtins, and the registration functions hand them over in groups.
constexpr const char* kNoBackgroundTexture = "Trying to get texture from non-existing background.";

// The background named by argument 0, floored; null after the error when there is none.
const CBackground* TextureSource(VMValue* args) {
    // Through a 32-bit float, as the graphics group reads indices, then floored.
    const int index = Real_ToInt32(std::floor(static_cast<float>(VMValue_AsNumber(&args[0], 0))));
    const CBackground* background = Background_Data(index);
    // The report can return, so callers still have to test for null.
    if (!background) Code_Error_Report(kNoBackgroundTexture, false);
    return background;
}

CODE_BUILTIN(F_BackgroundGetTexture) {
    const CBackground* background = TextureSource(args);
    // Leaves result as it was; the error has already been reported.
    if (!background) return;
    // A page handle and a plain texture id both go out as a pointer value, so a background with no
    // texture gives -1 in that form.
    VMValue_SetPointer(result,
                       reinterpret_cast<void*>(static_cast<intptr_t>(background->GetTexture())));
}

CODE_BUILTIN(F_BackgroundGetUvs) {
    const CBackground* background = TextureSource(args);
    if (!background) return;
    float uvs[4];
    Texture_GetUVs(background->GetTexture(), uvs);
    // Widened because the array return takes doubles; the order is the one Texture_GetUVs wrote.
    const double values[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    Graphics_ReturnRealArray(result, 4, values);
}

double Real(VMValue* args, int i) {
    // Reads args[i] without knowing argc, so optional arguments have to be tested first, as Above
    // does.
    return VMValue_AsNumber(&args[i], 0);
}
float Float(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
int32_t Rounded(VMValue* args, int i) {
    // Indices, sizes and kinds come through here, so a script value of 2.7 means 3.
    return Real_RoundToInt32(Real(args, i));
}
uint32_t Colour(VMValue* args, int i) {
    // Passes through a signed integer, so -1 becomes 0xffffffff, while ordinary 24-bit colours are
    // unchanged.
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
    // A missing background is no error here: the script receives "<undefined>".
    VMValue_SetString(result, Background_GetName(Rounded(args, 0)).c_str());
}

// The query rows: a fact of the background, -1 when it does not exist.
template <int32_t (*Fact)(const CBackground&)>
CODE_BUILTIN(F_BackgroundFact) {
    // The fact is a template argument, so each query becomes a separate function with the plain
    // builtin signature that the table needs.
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
    // The flag becomes 1 or 0, which keeps it apart from the -1 of a missing background.
    return b.GetTransparent();
}
int32_t Smooth(const CBackground& b) {
    return b.GetSmooth();
}
int32_t Preload(const CBackground& b) {
    return b.GetPreload();
}

CODE_BUILTIN(F_BackgroundUnsupported) {
    // Serves background_add_background and background_replace_background: the names stay callable,
    // but a call only logs and answers -1.
    RunnerConsole().Output("unsupported function\n");
    VMValue_SetReal(result, -1);
}

CODE_BUILTIN(F_BackgroundDelete) {
    const int32_t index = Rounded(args, 0);
    // Tested here so that the error can be reported; Background_Delete alone would just return
    // false.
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
    // Null tells the drawing builtin to stop. None of them writes to result, so a script sees a
    // failure only through this error.
    if (!background) Code_Error_Report("Trying to draw non-existing background.", false);
    return background;
}

CODE_BUILTIN(F_DrawBackground) {
    if (const CBackground* b = ToDraw(args)) b->Draw(Float(args, 1), Float(args, 2));
}
CODE_BUILTIN(F_DrawBackgroundExt) {
    // Argument 5 is the angle in degrees, which DrawExt turns into radians; colour and alpha
    // follow it.
    if (const CBackground* b = ToDraw(args))
        b->DrawExt(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                   Colour(args, 6), Float(args, 7));
}
CODE_BUILTIN(F_DrawBackgroundStretched) {
    // The short form fixes the colour to white and takes the current drawing alpha; the ext form
    // reads both from the script.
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
    // Arguments 1 to 4 choose the part and 5 and 6 place it, at scale 1 with the current drawing
    // alpha.
    if (const CBackground* b = ToDraw(args))
        b->DrawPart(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                    Float(args, 6), 1, 1, 0xffffff, Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawBackgroundPartExt) {
    // Same order as the short form, then the two scales, the colour and the alpha.
    if (const CBackground* b = ToDraw(args))
        b->DrawPart(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                    Float(args, 6), Float(args, 7), Float(args, 8), Colour(args, 9),
                    Float(args, 10));
}
CODE_BUILTIN(F_DrawBackgroundGeneral) {
    // Part, position and scales fill arguments 1 to 8, then come the angle, four separate colours
    // and one alpha for the whole.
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
    // The tiled region is the whole room from 0, 0. Neither variable has a start value, so this
    // call must set both.
    Graphics_RoomSize(&width, &height);
    b->DrawTiled(Float(args, 1), Float(args, 2), 1, 1, true, true, 0, 0, width, height, 0xffffff,
                 Draw_GetAlpha());
}
CODE_BUILTIN(F_DrawBackgroundTiledExt) {
    const CBackground* b = ToDraw(args);
    if (!b) return;
    int width, height;
    Graphics_RoomSize(&width, &height);
    // Scales from arguments 3 and 4 change the tile size, while the region remains the room.
    b->DrawTiled(Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4), true, true, 0, 0,
                 width, height, Colour(args, 5), Float(args, 6));
}

// Run-time backgrounds. Flags here are on above 0.5 unless the name says otherwise.
bool Above(VMValue* args, int argc, int i, bool otherwise) {
    // The count is tested first so that a missing trailing argument is never read: with argc 3,
    // argument 3 gives the default. Exactly 0.5 is off.
    return i < argc ? Real(args, i) > 0.5 : otherwise;
}
bool AtLeast(VMValue* args, int i) {
    // Exactly 0.5 is on here, unlike in Above. The flags of background_add and background_replace
    // that are not optional use this rule.
    return Real(args, i) >= 0.5;
}
const char* Text(VMValue* args, int i) {
    // A number in place of a name gives null, which Background_Add, Background_Replace and
    // F_BackgroundSave each turn down.
    return args[i].Kind() == KIND_STRING ? args[i].str : nullptr;
}
// Script sizes within the bitmap limits; a refused size is reported.
bool SizeAllowed(VMValue* args) {
    // Callers ask this before making a slot, so a refused size adds no background.
    if (Image_ScriptSizeAllowed(Real(args, 0), Real(args, 1))) return true;
    Code_Error_Report("Illegal background size.", false);
    return false;
}

// A grab appended as a new background; a failed grab leaves it empty.
void FromGrab(VMValue* result, std::unique_ptr<TBitmap> grab, bool removeBack, bool smooth,
              bool preload, bool asIs) {
    const int index = Background_CreateEmpty();
    // Set before the grab is looked at, so the script gets a valid index even when the grab
    // failed.
    VMValue_SetReal(result, index);
    if (grab) Background_Data(index)->CreateFromBitmap(*grab, removeBack, smooth, preload, asIs);
}

std::unique_ptr<TBitmap> ScreenGrab(VMValue* args) {
    auto grab =
        Screen_GrabBitmap(Rounded(args, 0), Rounded(args, 1), Rounded(args, 2), Rounded(args, 3));
    // Null is passed on for FromGrab to handle.
    return grab ? TBitmap_FromPixels(grab->pixels.data(), grab->width, grab->height) : nullptr;
}

CODE_BUILTIN(F_BackgroundSetAlphaFromBackground) {
    CBackground* target = Background_Data(Rounded(args, 0));
    const CBackground* source = Background_Data(Rounded(args, 1));
    // With either background missing this does nothing and reports nothing.
    if (target && source) target->SetAlphaFrom(*source);
}
CODE_BUILTIN(F_BackgroundCreateFromScreen) {
    const bool removeBack = Above(args, argc, 4, false), smooth = Above(args, argc, 5, false);
    // The argument count selects the behaviour. With seven, argument 6 is the preload flag and the
    // pixels are made opaque. With fewer, preload is off and the pixels keep their alpha unless
    // removeBack is set.
    if (argc >= 7)
        FromGrab(result, ScreenGrab(args), removeBack, smooth, Above(args, argc, 6, false), false);
    else
        FromGrab(result, ScreenGrab(args), removeBack, smooth, false, !removeBack);
}
CODE_BUILTIN(F_BackgroundCreateFromSurface) {
    const bool removeBack = Above(args, argc, 5, false), smooth = Above(args, argc, 6, false);
    std::unique_ptr<TBitmap> grab = Surface_GrabBitmap(
        Rounded(args, 0), Rounded(args, 1), Rounded(args, 2), Rounded(args, 3), Rounded(args, 4));
    // Ownership of the grab moves to FromGrab. Preload is on when argument 7 is left out, whereas
    // the screen form defaults to off.
    FromGrab(result, std::move(grab), removeBack, smooth, Above(args, argc, 7, true), !removeBack);
}
CODE_BUILTIN(F_BackgroundCreateColour) {
    if (!SizeAllowed(args)) return VMValue_SetReal(result, -1);
    const int w = Rounded(args, 0), h = Rounded(args, 1);
    const int index = Background_CreateEmpty();
    // The lookup cannot be null, as the slot was filled on the line before.
    Background_Data(index)->CreateColour(w, h, Colour(args, 2), Above(args, argc, 3, true));
    VMValue_SetReal(result, index);
}
CODE_BUILTIN(F_BackgroundCreateGradient) {
    if (!SizeAllowed(args)) return VMValue_SetReal(result, -1);
    const int w = Rounded(args, 0), h = Rounded(args, 1);
    const int index = Background_CreateEmpty();
    // Arguments 2 and 3 are the two colours and 4 the gradient kind; preload is on unless argument
    // 5 turns it off.
    Background_Data(index)->CreateGradient(w, h, Colour(args, 2), Colour(args, 3), Rounded(args, 4),
                                           Above(args, argc, 5, true));
    VMValue_SetReal(result, index);
}
CODE_BUILTIN(F_BackgroundAdd) {
    // The answer is -1 for a name that is not a string or a file that is not found. For a web
    // address it is the index of a background still to be filled.
    VMValue_SetReal(result, Background_Add(Text(args, 0), AtLeast(args, 1), AtLeast(args, 2),
                                           Above(args, argc, 3, true)));
}
CODE_BUILTIN(F_BackgroundReplace) {
    const int index = Rounded(args, 0);
    // Stricter than Background_Replace, which would also fill an emptied slot.
    if (!Background_Exists(index)) {
        Code_Error_Report("Trying to replace non-existing background.", false);
        return VMValue_SetReal(result, 0);
    }
    const bool ok = Background_Replace(index, Text(args, 1), AtLeast(args, 2), AtLeast(args, 3),
                                       Above(args, argc, 4, true));
    // A web address answers 0 even when its download has started, since the new image comes later.
    VMValue_SetReal(result, ok ? 1 : 0);
}
CODE_BUILTIN(F_BackgroundDuplicate) {
    const int index = Rounded(args, 0);
    // The early test makes the answer 0 after an error, where Background_Duplicate itself would
    // return -1.
    if (!Background_Exists(index)) {
        Code_Error_Report("Trying to duplicate non-existing background.", false);
        return VMValue_SetReal(result, 0);
    }
    VMValue_SetReal(result, Background_Duplicate(index));
}
CODE_BUILTIN(F_BackgroundAssign) {
    // Fails when the source is missing or the target is outside the table; an emptied target is
    // accepted. Result is not written either way.
    if (!Background_Assign(Rounded(args, 0), Rounded(args, 1)))
        Code_Error_Report("Error assigning a background.", false);
}
CODE_BUILTIN(F_BackgroundSave) {
    const CBackground* background = Named(args);
    if (!background)
        return Code_Error_Report("Trying to save non-existing background bitmap.", false);
    const char* name = Text(args, 1);
    if (!name || !*name)
        return Code_Error_Report("Trying to save background bitmap to empty image file name.",
                                 false);
    const CBitmap32* bitmap = background->Bitmap();
    // Game-data backgrounds draw from a page and have no bitmap, so they end here; a copy from
    // background_duplicate can be saved once it has its own pixels.
    if (!bitmap || !bitmap->IsValid()) {
        RunnerConsole().Output("background_save() failed - no bitmap data available\n");
        return;
    }
    // 0xAARRGGBB words are blue, green, red, alpha bytes: swapped into RGBA byte order.
    std::vector<uint32_t> pixels(bitmap->Pixels(),
                                 bitmap->Pixels() + static_cast<size_t>(bitmap->GetWidth()) *
                                                        static_cast<size_t>(bitmap->GetHeight()));
    // The swap works in place, so it runs on the copy and the background's pixels stay untouched.
    // 0xFF112233 becomes 0xFF332211, stored on a little-endian machine as 11 22 33 FF: red, green,
    // blue, alpha.
    Pixels_SwapRedBlue(pixels.data(), bitmap->GetWidth(), bitmap->GetHeight());
    // The data is PNG whatever extension the script put in the name.
    write_png_file(Graphics_SavePath(name), reinterpret_cast<const uint8_t*>(pixels.data()),
                   bitmap->GetWidth(), bitmap->GetHeight());
}

// One table row: the script name, the builtin behind it and the argument count given at
// registration.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// Some builtins appear under two names, such as the colour and color spellings. Counts leave out
// optional trailing arguments: background_add is listed with 3, and its builtin reads a fourth
// when argc allows.
constexpr SEntry kResourceGroup[] = {
    {"background_exists", F_BackgroundExists, 1},
    {"background_get_name", F_BackgroundGetName, 1},
    {"background_name", F_BackgroundGetName, 1},
    {"background_get_width", F_BackgroundFact<Width>, 1},
    {"background_get_height", F_BackgroundFact<Height>, 1},
    {"background_get_transparent", F_BackgroundFact<Transparent>, 1},
    {"background_get_smooth", F_BackgroundFact<Smooth>, 1},
    {"background_get_preload", F_BackgroundFact<Preload>, 1},
    {"background_set_alpha_from_background", F_BackgroundSetAlphaFromBackground, 2},
    {"background_create_from_screen", F_BackgroundCreateFromScreen, 6},
    {"background_create_from_surface", F_BackgroundCreateFromSurface, 7},
    {"background_create_colour", F_BackgroundCreateColour, 3},
    {"background_create_color", F_BackgroundCreateColour, 3},
    {"background_create_gradient", F_BackgroundCreateGradient, 5},
    {"background_add", F_BackgroundAdd, 3},
    {"background_add_background", F_BackgroundUnsupported, 1},
    {"background_replace", F_BackgroundReplace, 4},
    {"background_replace_background", F_BackgroundUnsupported, 2},
    {"background_delete", F_BackgroundDelete, 1},
    {"background_duplicate", F_BackgroundDuplicate, 1},
    {"background_assign", F_BackgroundAssign, 2},
    {"background_save", F_BackgroundSave, 2},
};

// Row order matters: the registration functions below take row 0, row 1 and the rest by position,
// so a row inserted near the top would move entries into another group.
constexpr SEntry kGraphicsGroup[] = {
    {"background_get_uvs", F_BackgroundGetUvs, 2},
    {"background_get_texture", F_BackgroundGetTexture, 1},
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

void RegisterEntries(const SEntry* first, const SEntry* end) {
    // The end pointer is one past the last row, so neighbouring ranges can share a boundary
    // without registering a row twice.
    for (const SEntry* e = first; e != end; ++e)
        Code_Function_Register(e->name, e->function, e->argc);
}

}  // namespace

void Background_RegisterFunctions() {
    for (const SEntry& e : kResourceGroup)
        Code_Function_Register(e.name, e.function, e.argc);
}

// With the texture rows, the drawing rows: both belong to the graphics group.
void Background_RegisterUvFunction() {
    RegisterEntries(kGraphicsGroup, kGraphicsGroup + 1);
}
void Background_RegisterTextureFunction() {
    RegisterEntries(kGraphicsGroup + 1, kGraphicsGroup + 2);
}
void Background_RegisterDrawFunctions() {
    RegisterEntries(kGraphicsGroup + 2, std::end(kGraphicsGroup));
}
void Background_RegisterTextureFunctions() {
    // Covers the same rows as the three partial registrations above taken together.
    RegisterEntries(std::begin(kGraphicsGroup), std::end(kGraphicsGroup));
}
