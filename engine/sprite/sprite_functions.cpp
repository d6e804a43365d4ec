// The sprite builtins: queries and changes of sprites by index, run-time sprites, saving,
// and the sprite texture and drawing builtins of the graphics group.
#include "engine/sprite/sprite_functions.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/font/font_functions.h"
#include "engine/graphics/bitmap/bitmap32.h"
#include "engine/graphics/bitmap/png_write.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/graphics/surface_grab.h"
#include "engine/object/draw_instance.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"

namespace {

int Index(VMValue* args, int i) {
    return Code_GetArgRoundedInt(args, i);
}
// Flags are on above 0.5; the "at least" ones take 0.5 itself too.
bool Flag(VMValue* args, int i) {
    return Code_GetArgReal(args, i) > 0.5;
}
bool FlagAtLeast(VMValue* args, int i) {
    return Code_GetArgReal(args, i) >= 0.5;
}
// Returns nothing, so a void builtin can report and leave in one statement with "return
// Error(...)". The helpers that must answer a value append it with the comma operator.
void Error(const char* text) {
    Code_Error_Report(text, false);
}
void SetFlag(VMValue* result, bool on) {
    VMValue_SetReal(result, on ? 1 : 0);
}

// Drawing builtins read their arguments as reals without checking kinds.
double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float Float(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
// An index of the graphics group: through a 32-bit float, then rounded (halves to even).
int FloatIndex(VMValue* args, int i) {
    return Real_RoundToInt32(Float(args, i));
}
// Rounds straight from the double, without the float step of FloatIndex, so the low bits of a
// large value survive. The cast keeps the bit pattern: -1 becomes 0xFFFFFFFF.
uint32_t Colour(VMValue* args, int i) {
    return static_cast<uint32_t>(Real_RoundToInt32(Real(args, i)));
}

// Floors instead of truncating, which matters just below zero: -0.5 becomes -1 and so still counts
// as negative in FrameOf, while 2.9 becomes 2.
int FloorFrame(float subimage) {
    return Real_ToInt32(std::floor(static_cast<double>(subimage)));
}
// A negative subimage draws the calling instance's image index.
int FrameOf(CObjectInstance* self, float subimage) {
    // The test comes after flooring, so a subimage of -0.1 already selects the instance's image
    // index. That index is not tested again, nor is the frame held against frameCount here, so the
    // drawing method receives whatever number results. Without an instance the frame is 0.
    int frame = FloorFrame(subimage);
    if (frame < 0) frame = self ? FloorFrame(self->imageIndex) : 0;
    return frame;
}
// The sprite (by truncation) and frame of a drawing call; null, reported, when it is missing.
CSprite* Graphics_GetSpriteArgs(CObjectInstance* self, VMValue* args, int* frame) {
    // *frame is written on success only. Callers must test the returned pointer before they read
    // it.
    CSprite* sprite = Sprite_Data(Real_ToInt32(Real(args, 0)));
    if (!sprite) {
        Error("Trying to draw non-existing sprite.");
        return nullptr;
    }
    *frame = FrameOf(self, Float(args, 1));
    return sprite;
}

// The boxes of instances showing this sprite are recomputed before their next use.
void MarkInstances(int index) {
    // No current room means no instances to mark, so the change to the sprite itself still stands.
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    // Deactivated instances are walked too. Otherwise one that is activated later would come back
    // with a box computed from the old geometry. Each call walks both lists in full, whatever the
    // number of matches.
    for (SInstanceList* list : {&room->active, &room->deactivated})
        for (CObjectInstance* at = list->first; at; at = at->next)
            if (at->spriteIndex == index) at->bboxDirty = true;
}

// Queries answer -1 for a missing sprite.
template <double (*Get)(const CSprite&)>
CODE_BUILTIN(F_SpriteGet) {
    // Get is a template argument, so each property in the table below gets a function of its own
    // with the plain builtin signature, and no property name has to be looked up at run time.
    // Since -1 also stands for a missing sprite, an offset or box edge of -1 looks the same to the
    // script.
    const CSprite* s = Sprite_Data(Index(args, 0));
    VMValue_SetReal(result, s ? Get(*s) : -1.0);
}
CODE_BUILTIN(F_SpriteExists) {
    SetFlag(result, Sprite_Exists(Index(args, 0)));
}

CODE_BUILTIN(F_SpriteGetName) {
    VMValue_SetString(result, Sprite_GetName(Index(args, 0)));
}

// A change of an existing sprite's geometry, then its instances' boxes marked.
template <void (*Change)(CSprite&, VMValue*)>
CODE_BUILTIN(F_SpriteChange) {
    // The index is kept beside the pointer because MarkInstances finds instances by index. Marking
    // follows the change, and a missing sprite is skipped without a report and without touching
    // the result.
    const int index = Index(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) return;
    Change(*s, args);
    MarkInstances(index);
}

// Argument 0 is the sprite and was used by F_SpriteChange, so the Change functions start reading
// at 1.
void SetOffset(CSprite& s, VMValue* args) {
    s.xorigin = Index(args, 1);
    s.yorigin = Index(args, 2);
}

// The mode is handed over unsigned, so a negative argument arrives as a very large number: -1
// becomes 4294967295.
void SetBoxMode(CSprite& s, VMValue* args) {
    s.SetBoundingBoxMode(static_cast<uint32_t>(Index(args, 1)));
}

// The four edges go over in the order the script gives them, as one box, so no half-changed box
// exists between the single values.
void SetBox(CSprite& s, VMValue* args) {
    s.SetBoundingBox({Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4)});
}

// Kept apart from F_SpriteChange because it can refuse: that template marks the instances after
// every change, while a refusal here must leave both sprite and boxes alone.
CODE_BUILTIN(F_SpriteSetPrecise) {
    const int index = Index(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) return;
    const bool on = FlagAtLeast(args, 1);
    // Only switching on needs masks to test against. Switching off is accepted for every kind, and
    // a bitmap sprite is let through without asking for its masks here.
    if (on && s->kind != kSpriteBitmap && !s->MasksPresent()) {
        Error(
            "sprite_set_precise: can't set precise collision on vector sprite with no "
            "collision masks generated");
        return;
    }
    s->SetPrecise(on);
    MarkInstances(index);
}

CODE_BUILTIN(F_SpriteCollisionMask) {
    CSprite* s = Sprite_Data(Index(args, 0));
    if (!s) return Error("Trying to save non-existing sprite bitmap.");
    if (s->kind != kSpriteBitmap)
        return Error("sprite_collision_mask: not supported for vector sprites");
    // Switched on whatever arguments 1 to 8 hold, so this builtin leaves the sprite precise even
    // if sprite_set_precise had turned that off before.
    s->precise = true;
    s->SetCollisionMask(Flag(args, 1), Index(args, 2),
                        {Index(args, 3), Index(args, 4), Index(args, 5), Index(args, 6)},
                        Index(args, 7), static_cast<uint32_t>(Index(args, 8)));
}

CODE_BUILTIN(F_SpriteSetAlphaFromSprite) {
    CSprite* s = Sprite_Data(Index(args, 0));
    const CSprite* from = Sprite_Data(Index(args, 1));
    // A missing sprite on either side ends the call silently, while a wrong kind is reported. The
    // sprite to change is examined first, so with two vector sprites only its message appears.
    if (!s || !from) return;
    if (s->kind != kSpriteBitmap)
        return Error(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite "
            "to change is a vector sprite");
    if (from->kind != kSpriteBitmap)
        return Error(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite "
            "to derive transparency from is a vector sprite");
    s->SetAlphaFromSprite(*from);
}

CODE_BUILTIN(F_SpriteAdd) {
    const char* name = Code_GetArgString(args, 0);
    int index;
    // The form is chosen by the argument count alone. Both end in the same call, but the short one
    // has two flags fewer and its later arguments sit two places earlier. Its arguments 2 and 3
    // fill the places that 3 and 4 fill in the long form, and its last two numbers come from 4 and
    // 5 instead of 6 and 7.
    if (argc >= 8)
        index = Sprite_Add(name, Index(args, 1), FlagAtLeast(args, 2), FlagAtLeast(args, 3),
                           Flag(args, 4), Flag(args, 5), Index(args, 6), Index(args, 7));
    else
        index = Sprite_Add(name, Index(args, 1), false, FlagAtLeast(args, 2), Flag(args, 3), false,
                           Index(args, 4), Index(args, 5));
    VMValue_SetReal(result, index);
}

CODE_BUILTIN(F_SpriteReplace) {
    const int index = Index(args, 0);
    if (!Sprite_Exists(index)) return Error("Trying to replace non-existing sprite.");
    // Every argument is checked before anything is replaced: number 1 must be a string and all
    // others reals, by exact kind. This check is what allows args[1].str to be read directly
    // below.
    for (int i = 0; i < argc; ++i)
        if (args[i].kind != (i == 1 ? KIND_STRING : KIND_REAL))
            return Error("sprite_replace: illegal argument type");
    bool ok;
    // In the short form two flags are fixed to true, and arguments 3 and 4 supply the two between
    // them. Both are read by Flag, so 0.5 counts as off. In the long form argument 3 fills the
    // place fixed first, under the "at least" rule, and each later one moves along accordingly.
    if (argc >= 9)
        ok = Sprite_Replace(index, args[1].str, Index(args, 2), FlagAtLeast(args, 3),
                            FlagAtLeast(args, 4), Flag(args, 5), Flag(args, 6), Index(args, 7),
                            Index(args, 8));
    else
        ok = Sprite_Replace(index, args[1].str, Index(args, 2), true, Flag(args, 3), Flag(args, 4),
                            true, Index(args, 5), Index(args, 6));
    SetFlag(result, ok);
}

// Reads the region from positions 0 to 3 of whatever array it is given, so a caller whose region
// starts elsewhere must shift it first. A failed grab is passed on as null.
std::unique_ptr<TBitmap> GrabScreen(VMValue* args) {
    auto grab = Screen_GrabBitmap(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3));
    if (!grab) return nullptr;
    return TBitmap_FromPixels(grab->pixels.data(), grab->width, grab->height);
}

CODE_BUILTIN(F_SpriteCreateFromScreen) {
    const int index = Sprite_AddEmpty();
    // The result is set before the grab. If the grab fails, the script still holds the index of
    // the new, empty sprite, and that sprite is not bound.
    VMValue_SetReal(result, index);
    std::unique_ptr<TBitmap> bitmap = GrabScreen(args);
    if (!bitmap) return;
    CSprite* s = Sprite_Data(index);
    // Arguments 0 to 3 are the region in both forms. The short form fixes the first and fourth
    // flags to true, and its last parameter is the opposite of argument 4: a 1 there gives false,
    // a 0 gives true. Changing how argument 4 is read therefore changes two parameters at once.
    if (argc >= 10)
        s->CreateFromBitmap(*bitmap, Flag(args, 4), Flag(args, 5), Flag(args, 6), Flag(args, 7),
                            Index(args, 8), Index(args, 9), false);
    else
        s->CreateFromBitmap(*bitmap, true, Flag(args, 4), Flag(args, 5), true, Index(args, 6),
                            Index(args, 7), !Flag(args, 4));
    // Binding comes last because it needs the frames that CreateFromBitmap has just put into the
    // sprite.
    Sprite_Bind(index);
}

CODE_BUILTIN(F_SpriteAddFromScreen) {
    CSprite* s = Sprite_Data(Index(args, 0));
    if (!s) return Error("Trying to add to non-existing sprite.");
    if (s->kind != kSpriteBitmap)
        return Error("sprite_add_from_screen: not supported with vector sprites");
    // All refusals come before the grab, so a refused call reads nothing from the screen and
    // leaves the sprite as it was.
    if (s->HasDataEntries())
        return Error("sprite_add_from_screen() requires the sprite to have been duplicated");
    // Argument 0 is the sprite, so the region sits in 1 to 4. It is copied down to 0 to 3, where
    // GrabScreen expects it.
    VMValue shifted[4];
    for (int i = 0; i < 4; ++i)
        shifted[i] = args[i + 1];
    std::unique_ptr<TBitmap> bitmap = GrabScreen(shifted);
    // The count is tested before each flag, since reading args[5] or args[6] of a shorter call
    // would go past its arguments.
    const bool removeBackground = argc > 5 && Flag(args, 5), smooth = argc > 6 && Flag(args, 6);
    // A failed grab adds no frame and is not reported. The last parameter always opposes
    // removeBackground, as in the short forms that create a sprite.
    if (bitmap) s->AddFrameFromBitmap(*bitmap, removeBackground, smooth, !removeBackground);
}

CODE_BUILTIN(F_SpriteCreateFromSurface) {
    const int index = Sprite_AddEmpty();
    VMValue_SetReal(result, index);
    // Argument 0 names the surface and the region follows in 1 to 4, so every later argument sits
    // one place further on than in F_SpriteCreateFromScreen.
    std::unique_ptr<TBitmap> bitmap = Surface_GrabBitmap(
        Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4));
    if (!bitmap) return;
    CSprite* s = Sprite_Data(index);
    // The two create builtins look alike but fix different values. The long form passes true as
    // the last parameter where the screen version passes false, and the short form passes false as
    // the fourth flag where the screen version passes true. Merging them into one helper has to
    // keep those differences.
    if (argc >= 11)
        s->CreateFromBitmap(*bitmap, Flag(args, 5), Flag(args, 6), Flag(args, 7), Flag(args, 8),
                            Index(args, 9), Index(args, 10), true);
    else
        s->CreateFromBitmap(*bitmap, true, Flag(args, 5), Flag(args, 6), false, Index(args, 7),
                            Index(args, 8), !Flag(args, 5));
    Sprite_Bind(index);
}

CODE_BUILTIN(F_SpriteAddFromSurface) {
    CSprite* s = Sprite_Data(Index(args, 0));
    if (!s) return Error("Trying to add to non-existing sprite.");
    if (s->kind != kSpriteBitmap)
        return Error("sprite_add_from_surface: not supported with vector sprites");
    if (s->HasDataEntries())
        return Error("sprite_add_from_surface() requires the sprite to have been duplicated");
    // No shifting is needed here, because Surface_GrabBitmap takes plain numbers and not an
    // argument array: 1 is the surface, 2 to 5 the region.
    std::unique_ptr<TBitmap> bitmap = Surface_GrabBitmap(
        Index(args, 1), Index(args, 2), Index(args, 3), Index(args, 4), Index(args, 5));
    // A shorter call than registered reads both flags as off.
    const bool removeBackground = argc > 6 && Flag(args, 6), smooth = argc > 7 && Flag(args, 7);
    if (bitmap) s->AddFrameFromBitmap(*bitmap, removeBackground, smooth, !removeBackground);
}

// Stands behind names that scripts may still call. They get a console line and -1, not an error
// report.
CODE_BUILTIN(F_SpriteUnsupported) {
    RunnerConsole().Output("unsupported function\n");
    VMValue_SetReal(result, -1);
}

// Accepts the call, ignores every argument and answers 0, so scripts that use these names keep
// running.
CODE_BUILTIN(F_SpriteNothing) {
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_SpriteDelete) {
    const int index = Index(args, 0);
    // Checked first so that a bad index is reported. The result is written only when a deletion
    // was really tried.
    if (!Sprite_Exists(index)) return Error("Trying to delete non-existing sprite.");
    SetFlag(result, Sprite_Delete(index));
}

CODE_BUILTIN(F_SpriteDuplicate) {
    const int index = Index(args, 0);
    const CSprite* s = Sprite_Data(index);
    if (!s) return Error("Trying to duplicate non-existing sprite.");
    // Vector and skeleton sprites are refused one by one to give each its own message. After a
    // refusal the result is left unwritten, so only the success path hands out an index.
    if (s->kind == kSpriteVector)
        return Error("sprite_duplicate: not supported for vector sprites");
    if (s->kind == kSpriteSkeleton)
        return Error("sprite_duplicate: not supported for skeleton based sprites");
    VMValue_SetReal(result, Sprite_Duplicate(index));
}

// The checks of sprite_assign and sprite_merge, in their order; false after a report.
bool CheckPair(const CSprite* to, const CSprite* from, const char* const messages[6]) {
    // Both null tests must stay ahead of the kind tests, which dereference the pointers. The first
    // failure wins: a vector destination with a missing source gives messages[1], not messages[2].
    // The comma runs the report and then yields false.
    if (!to) return Error(messages[0]), false;
    if (!from) return Error(messages[1]), false;
    if (to->kind == kSpriteVector) return Error(messages[2]), false;
    if (from->kind == kSpriteVector) return Error(messages[3]), false;
    if (to->kind == kSpriteSkeleton) return Error(messages[4]), false;
    if (from->kind == kSpriteSkeleton) return Error(messages[5]), false;
    return true;
}

CODE_BUILTIN(F_SpriteAssign) {
    // The position of each text is its meaning: CheckPair picks by number, with destination and
    // source alternating. Reordering the texts would report the wrong cause.
    static const char* const kMessages[6] = {
        "Cannot assign to non-existing sprite",
        "Cannot assign from non-existing sprite",
        "sprite_assign: not supported for vector sprites - destination sprite is a vector sprite",
        "sprite_assign: not supported for vector sprites - source sprite is a vector sprite",
        "sprite_assign: not supported for skeleton based sprites - destination sprite is a "
        "skeleton sprite",
        "sprite_assign: not supported for skeleton based sprites - source sprite is a skeleton "
        "sprite"};
    // Written once and not changed afterwards, so success and failure both answer 0. A failure
    // shows only through the report.
    VMValue_SetReal(result, 0);
    const int to = Index(args, 0), from = Index(args, 1);
    if (!CheckPair(Sprite_Data(to), Sprite_Data(from), kMessages)) return;
    if (!Sprite_Assign(to, from)) Error("Error assigning a sprite.");
}

CODE_BUILTIN(F_SpriteMerge) {
    static const char* const kMessages[6] = {
        "Trying to merge to non-existing sprite.",
        "Trying to merge from non-existing sprite.",
        "sprite_merge: not supported for vector sprites - destination sprite is a vector sprite",
        "sprite_merge: not supported for vector sprites - source sprite is a vector sprite",
        "sprite_merge: not supported for skeleton based sprites - destination sprite is a "
        "skeleton sprite",
        "sprite_merge: not supported for skeleton based sprites - source sprite is a skeleton "
        "sprite"};
    CSprite* to = Sprite_Data(Index(args, 0));
    const CSprite* from = Sprite_Data(Index(args, 1));
    // The pointers may be null up to here. Past this check both exist and are neither vector nor
    // skeleton sprites.
    if (!CheckPair(to, from, kMessages)) return;
    to->Merge(*from);
}

// The checks both save builtins share; the sprite, or null after a report.
CSprite* SaveTarget(VMValue* args, int nameArg, const char* vectorMessage) {
    CSprite* s = Sprite_Data(Index(args, 0));
    if (!s) return Error("Trying to save non-existing sprite bitmap."), nullptr;
    const VMValue& name = args[nameArg];
    // The order of the three tests matters: str is meaningful only for a string value, and its
    // first character may be read only when the pointer is not null. Both save builtins rely on
    // this when they pass the name on without checking it again. nameArg differs because
    // sprite_save has a subimage before the name.
    if (name.Kind() != KIND_STRING || !name.str || !*name.str)
        return Error("Trying to save sprite bitmap to empty image file name."), nullptr;
    if (s->kind != kSpriteBitmap) return Error(vectorMessage), nullptr;
    return s;
}

CODE_BUILTIN(F_SpriteSave) {
    CSprite* s = SaveTarget(args, 2, "sprite_save: not supported for vector sprites");
    if (!s) return;
    // The frame arrives in an owning pointer, so it is released on every way out, including the
    // early return.
    std::unique_ptr<TBitmap> frame = s->GetFrameBitmap(Index(args, 1));
    if (!frame) {
        RunnerConsole().Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    write_png_file(Graphics_SavePath(args[2].str), frame->Pixels(), frame->GetWidth(),
                   frame->GetHeight());
}

CODE_BUILTIN(F_SpriteSaveStrip) {
    CSprite* s = SaveTarget(args, 1, "sprite_save_strip: not supported for vector sprites");
    // A sprite without frames writes no file and gives no message. The early return also keeps a
    // zero-width strip from being built.
    if (!s || s->frameCount <= 0) return;
    // The frames stand side by side in one row: three frames of 32 by 16 make a strip of 96 by 16.
    CBitmap32 strip(s->frameCount * s->width, s->height, 0);
    // A strip beyond the largest image allowed has no pixels to copy into.
    if (!strip.IsValid()) {
        RunnerConsole().Output("sprite_save_strip() failed - the strip is too large\n");
        return;
    }
    for (int i = 0; i < s->frameCount; ++i) {
        // The bitmap count is compared separately because frameCount can promise more frames than
        // there are bitmaps. One missing frame ends the whole save, and since the file is written
        // only after the loop, no partial strip reaches the disk.
        const CBitmap32* frame = i < s->BitmapCount() ? s->Bitmap(i) : nullptr;
        if (!frame || !frame->IsValid()) {
            RunnerConsole().Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // The target is row start, plus frame start, plus column. With three frames 32 wide, pixel
        // (5, 1) of frame 2 goes to 1 * 96 + 2 * 32 + 5 = 165. The smaller of both sizes limits
        // the copy: a wider frame would run into its neighbour's columns, and a narrower one would
        // be read past its edge.
        for (int y = 0; y < std::min(s->height, frame->GetHeight()); ++y)
            for (int x = 0; x < std::min(s->width, frame->GetWidth()); ++x)
                strip.Pixels()[static_cast<size_t>(y) * strip.GetWidth() + i * s->width + x] =
                    frame->At(x, y);
    }
    std::unique_ptr<TBitmap> bitmap = strip.ToTBitmap();
    write_png_file(Graphics_SavePath(args[1].str), bitmap->Pixels(), bitmap->GetWidth(),
                   bitmap->GetHeight());
}

// The graphics group.

// A texture value: a page handle or texture id as a pointer-kind payload.
void SetTexture(VMValue* result, int64_t value) {
    // The value only travels inside the pointer and is not dereferenced here. Going through
    // intptr_t gives it the width of a pointer before the cast.
    VMValue_SetPointer(result, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

CODE_BUILTIN(F_SpriteGetTexture) {
    const CSprite* s = Sprite_Data(FloatIndex(args, 0));
    if (!s) return Error("Trying to get texture from non-existing sprite.");
    if (s->kind != kSpriteBitmap) {
        // Set ahead of the report so the script receives -1 for an unsupported kind. For a missing
        // sprite the result stays unwritten.
        VMValue_SetReal(result, -1);
        return Error(s->kind == kSpriteVector
                         ? "sprite_get_texture: not supported for vector sprites"
                         : "sprite_get_texture: not supported for skeleton based sprites");
    }
    // The subimage is rounded here, while F_SpriteGetUVs floors it: 1.7 means frame 2 here and
    // frame 1 there. For the same reason -0.4 becomes 0 and does not reach the fallback, whereas
    // FrameOf would use the image index.
    int frame = FloatIndex(args, 1);
    if (frame < 0) frame = self ? FloorFrame(self->imageIndex) : 0;
    SetTexture(result, s->GetTexture(frame));
}

CODE_BUILTIN(F_SpriteGetUVs) {
    const CSprite* s = Sprite_Data(FloatIndex(args, 0));
    if (!s) return Error("Trying to get texture from non-existing sprite.");
    // One text serves both other kinds, so a skeleton sprite is reported as a vector sprite too.
    if (s->kind != kSpriteBitmap) return Error("sprite_get_uvs: not supported for vector sprites");
    float uvs[4];
    Texture_GetUVs(s->GetTexture(FrameOf(self, Float(args, 1))), uvs);
    // Texture_GetUVs fills floats but the script array is built from doubles, so the four are
    // widened first, in unchanged order.
    const double values[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    Graphics_ReturnRealArray(result, 4, values);
}

// Without an instance there is no sprite to draw: reported like a missing one.
CODE_BUILTIN(F_DrawSelf) {
    F_DrawSelf_Direct(self);
}

CODE_BUILTIN(F_DrawSprite) {
    // May stay unset: it is filled before a non-null sprite comes back, and the drawing runs only
    // in that case. The other drawing builtins use the same pattern.
    int frame;
    if (CSprite* s = Graphics_GetSpriteArgs(self, args, &frame))
        s->DrawSimple(frame, Float(args, 2), Float(args, 3));
}

CODE_BUILTIN(F_DrawSpriteExt) {
    // The order after the subimage is position, scales, angle, colour, alpha, the same as in
    // F_DrawSelf_Direct. Only the colour avoids the float reading.
    int frame;
    if (CSprite* s = Graphics_GetSpriteArgs(self, args, &frame))
        s->Draw(frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                Float(args, 6), Colour(args, 7), Float(args, 8));
}

CODE_BUILTIN(F_DrawSpriteStretched) {
    // The fixed white and the current draw alpha stand in for what the ext form takes as arguments
    // 6 and 7.
    int frame;
    if (CSprite* s = Graphics_GetSpriteArgs(self, args, &frame))
        s->DrawStretched(frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                         0xFFFFFF, Draw_GetAlpha());
}

CODE_BUILTIN(F_DrawSpriteStretchedExt) {
    int frame;
    if (CSprite* s = Graphics_GetSpriteArgs(self, args, &frame))
        s->DrawStretched(frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                         Colour(args, 6), Float(args, 7));
}

// The part forms refuse vector and skeletal sprites with their own words.
bool PartSupported(const CSprite& s, const char* vectorText, const char* skeletonText) {
    // Reports by itself, so a caller only has to return on false. It takes a reference, which is
    // why callers test the pointer first in the same condition.
    if (s.kind == kSpriteVector) return Error(vectorText), false;
    if (s.kind == kSpriteSkeleton) return Error(skeletonText), false;
    return true;
}

CODE_BUILTIN(F_DrawSpritePart) {
    int frame;
    CSprite* s = Graphics_GetSpriteArgs(self, args, &frame);
    if (!s || !PartSupported(*s, "draw_sprite_part: not supported for vector sprites",
                             "draw_sprite_part: not supported for skeleton based sprites"))
        return;
    // Same call as the ext form, with both scales at 1, white as the colour and the current draw
    // alpha.
    s->DrawPart(frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                Float(args, 6), Float(args, 7), 1, 1, 0xFFFFFF, Draw_GetAlpha());
}

CODE_BUILTIN(F_DrawSpritePartExt) {
    int frame;
    CSprite* s = Graphics_GetSpriteArgs(self, args, &frame);
    if (!s || !PartSupported(*s, "draw_sprite_part_ext: not supported for vector sprites",
                             "draw_sprite_part_ext: not supported for skeleton based sprites"))
        return;
    s->DrawPart(frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                Float(args, 6), Float(args, 7), Float(args, 8), Float(args, 9), Colour(args, 10),
                Float(args, 11));
}

CODE_BUILTIN(F_DrawSpriteGeneral) {
    int frame;
    CSprite* s = Graphics_GetSpriteArgs(self, args, &frame);
    if (!s || !PartSupported(*s, "draw_sprite_general: not supported for vector sprites",
                             "draw_sprite_general: not supported for skeleton based sprites"))
        return;
    // Arguments 11 to 14 are four separate colours and go through Colour; everything around them
    // is read as float, up to the alpha in 15.
    s->DrawGeneral(frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                   Float(args, 6), Float(args, 7), Float(args, 8), Float(args, 9), Float(args, 10),
                   Colour(args, 11), Colour(args, 12), Colour(args, 13), Colour(args, 14),
                   Float(args, 15));
}

// Tiling covers the running room in both directions.
void DrawTiledOverRoom(CSprite& s, int frame, float x, float y, float xscale, float yscale,
                       uint32_t colour, float alpha) {
    int width, height;
    // The size is asked for on every call, so tiling follows a change of room without any stored
    // state. The covered area starts at 0, 0 whatever x and y are.
    Graphics_RoomSize(&width, &height);
    s.DrawTiled(frame, x, y, xscale, yscale, true, true, 0, 0, width, height, colour, alpha);
}

CODE_BUILTIN(F_DrawSpriteTiled) {
    int frame;
    if (CSprite* s = Graphics_GetSpriteArgs(self, args, &frame))
        DrawTiledOverRoom(*s, frame, Float(args, 2), Float(args, 3), 1, 1, 0xFFFFFF,
                          Draw_GetAlpha());
}

CODE_BUILTIN(F_DrawSpriteTiledExt) {
    int frame;
    if (CSprite* s = Graphics_GetSpriteArgs(self, args, &frame))
        DrawTiledOverRoom(*s, frame, Float(args, 2), Float(args, 3), Float(args, 4), Float(args, 5),
                          Colour(args, 6), Float(args, 7));
}

CODE_BUILTIN(F_DrawSpritePos) {
    // Does not use Graphics_GetSpriteArgs, because the subimage follows another rule here: it is
    // truncated and a negative one is passed on as it is, without the calling instance's image
    // index taking its place. So -1 reaches DrawPos as -1.
    CSprite* s = Sprite_Data(Real_ToInt32(Real(args, 0)));
    if (!s) return Error("Trying to draw non-existing sprite.");
    if (!PartSupported(*s, "draw_sprite_pos: not supported for vector sprites",
                       "draw_sprite_pos: not supported for skeleton based sprites"))
        return;
    s->DrawPos(Real_ToInt32(Real(args, 1)), Float(args, 2), Float(args, 3), Float(args, 4),
               Float(args, 5), Float(args, 6), Float(args, 7), Float(args, 8), Float(args, 9),
               0xFFFFFFFFu, Float(args, 10));
}

// argc is the count handed to registration. Several builtins also look at the count of the actual
// call: sprite_add is listed with 6 but switches to its long form from 8.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// The plus before each lambda turns it into a function pointer, the form F_SpriteGet takes as its
// template argument. The declared double return type converts counts and flags alike, so a flag
// answers 1 or 0.
const SEntry kResourceGroup[] = {
    {"sprite_exists", F_SpriteExists, 1},
    {"sprite_get_name", F_SpriteGetName, 1},
    {"sprite_name", F_SpriteGetName, 1},
    {"sprite_get_number", F_SpriteGet<+[](const CSprite& s) -> double { return s.frameCount; }>, 1},
    {"sprite_get_width", F_SpriteGet<+[](const CSprite& s) -> double { return s.width; }>, 1},
    {"sprite_get_height", F_SpriteGet<+[](const CSprite& s) -> double { return s.height; }>, 1},
    {"sprite_get_transparent",
     F_SpriteGet<+[](const CSprite& s) -> double { return s.transparent; }>, 1},
    {"sprite_get_smooth", F_SpriteGet<+[](const CSprite& s) -> double { return s.smooth; }>, 1},
    {"sprite_get_preload", F_SpriteGet<+[](const CSprite& s) -> double { return s.preload; }>, 1},
    {"sprite_get_precise", F_SpriteGet<+[](const CSprite& s) -> double { return s.precise; }>, 1},
    {"sprite_get_xoffset", F_SpriteGet<+[](const CSprite& s) -> double { return s.xorigin; }>, 1},
    {"sprite_get_yoffset", F_SpriteGet<+[](const CSprite& s) -> double { return s.yorigin; }>, 1},
    {"sprite_get_bbox_mode", F_SpriteGet<+[](const CSprite& s) -> double { return s.bboxMode; }>,
     1},
    {"sprite_get_bbox_left", F_SpriteGet<+[](const CSprite& s) -> double { return s.bbox.left; }>,
     1},
    {"sprite_get_bbox_right", F_SpriteGet<+[](const CSprite& s) -> double { return s.bbox.right; }>,
     1},
    {"sprite_get_bbox_top", F_SpriteGet<+[](const CSprite& s) -> double { return s.bbox.top; }>, 1},
    {"sprite_get_bbox_bottom",
     F_SpriteGet<+[](const CSprite& s) -> double { return s.bbox.bottom; }>, 1},
    {"sprite_set_offset", F_SpriteChange<SetOffset>, 3},
    {"sprite_set_bbox_mode", F_SpriteChange<SetBoxMode>, 2},
    {"sprite_set_bbox", F_SpriteChange<SetBox>, 5},
    {"sprite_set_precise", F_SpriteSetPrecise, 2},
    {"sprite_collision_mask", F_SpriteCollisionMask, 9},
    {"sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2},
    {"sprite_add", F_SpriteAdd, 6},
    {"sprite_replace", F_SpriteReplace, 7},
    {"sprite_create_from_screen", F_SpriteCreateFromScreen, 8},
    {"sprite_create_from_surface", F_SpriteCreateFromSurface, 9},
    {"sprite_add_from_screen", F_SpriteAddFromScreen, 7},
    {"sprite_add_from_surface", F_SpriteAddFromSurface, 8},
    {"sprite_add_sprite", F_SpriteUnsupported, 1},
    {"sprite_replace_sprite", F_SpriteUnsupported, 2},
    {"sprite_delete", F_SpriteDelete, 1},
    {"sprite_duplicate", F_SpriteDuplicate, 1},
    {"sprite_assign", F_SpriteAssign, 2},
    {"sprite_merge", F_SpriteMerge, 2},
    {"sprite_save", F_SpriteSave, 3},
    {"sprite_save_strip", F_SpriteSaveStrip, 2},
    {"sprite_set_cache_size", F_SpriteNothing, 2},
    {"sprite_set_cache_size_ext", F_SpriteNothing, 3},
    {"font_set_cache_size", F_FontSetCacheSize, 2},
    {"sprite_get_tpe", F_SpriteNothing, 2},
};

// The order is relied on below: the first entry is the UV query, the second the texture query, and
// everything from the third on draws. The register functions cut the table at those places, so new
// drawing entries belong at the end.
const SEntry kGraphicsGroup[] = {
    {"sprite_get_uvs", F_SpriteGetUVs, 2},
    {"sprite_get_texture", F_SpriteGetTexture, 2},
    {"draw_self", F_DrawSelf, 0},
    {"draw_sprite", F_DrawSprite, 4},
    {"draw_sprite_ext", F_DrawSpriteExt, 9},
    {"draw_sprite_pos", F_DrawSpritePos, 11},
    {"draw_sprite_stretched", F_DrawSpriteStretched, 6},
    {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8},
    {"draw_sprite_part", F_DrawSpritePart, 8},
    {"draw_sprite_part_ext", F_DrawSpritePartExt, 12},
    {"draw_sprite_general", F_DrawSpriteGeneral, 16},
    {"draw_sprite_tiled", F_DrawSpriteTiled, 4},
    {"draw_sprite_tiled_ext", F_DrawSpriteTiledExt, 8},
};

// Takes a half-open range: end itself is not registered, so neighbouring ranges can share a border
// without overlap.
void RegisterEntries(const SEntry* first, const SEntry* end) {
    for (const SEntry* e = first; e != end; ++e)
        Code_Function_Register(e->name, e->function, e->argc);
}

}  // namespace

void F_DrawSelf_Direct(CObjectInstance* instance) {
    CSprite* s = instance ? Sprite_Data(instance->spriteIndex) : nullptr;
    // Leaves before the draw instance is touched, so on this path the one set earlier stays in
    // force.
    if (!s) return Error("Trying to draw non-existing sprite.");
    // A skeletal sprite poses this instance's own skeleton; afterwards no instance is being
    // drawn, whichever one was before.
    Instance_SetDrawInstance(instance);
    // The image index is floored without the negative fallback of FrameOf, which would only lead
    // back to this same value.
    s->Draw(FloorFrame(instance->imageIndex), instance->x, instance->y, instance->imageXScale,
            instance->imageYScale, instance->imageAngle,
            static_cast<uint32_t>(instance->imageBlend), instance->imageAlpha);
    Instance_SetDrawInstance(nullptr);
}

// Compiled code hands the subimage and colour over as integers: a negative subimage takes the
// instance's image index truncated, and a missing sprite draws nothing without a report.
void F_DrawSpriteExt_Direct(CObjectInstance* self, double sprite, double subimage, double x,
                            double y, double xscale, double yscale, double angle, double colour,
                            double alpha) {
    CSprite* s = Sprite_Data(Real_ToInt32(sprite));
    if (!s) return;
    // Truncation differs from FrameOf just below zero: -0.5 becomes 0 and draws frame 0, where
    // draw_sprite_ext would floor it to -1 and take the image index.
    int frame = Real_ToInt32(subimage);
    if (frame < 0) frame = self ? Real_ToInt32(static_cast<double>(self->imageIndex)) : 0;
    // The doubles are narrowed to float only here, and the colour is truncated, not rounded as
    // Colour does.
    s->Draw(frame, static_cast<float>(x), static_cast<float>(y), static_cast<float>(xscale),
            static_cast<float>(yscale), static_cast<float>(angle),
            static_cast<uint32_t>(Real_ToInt32(colour)), static_cast<float>(alpha));
}

void Sprite_RegisterFunctions() {
    for (const SEntry& e : kResourceGroup)
        Code_Function_Register(e.name, e.function, e.argc);
}

void Sprite_RegisterUvFunction() {
    // Covers exactly entry 0.
    RegisterEntries(kGraphicsGroup, kGraphicsGroup + 1);
}
void Sprite_RegisterTextureFunction() {
    // Covers exactly entry 1.
    RegisterEntries(kGraphicsGroup + 1, kGraphicsGroup + 2);
}
void Sprite_RegisterDrawFunctions() {
    // Runs to the end of the table, so a drawing entry appended there is registered without a
    // change here.
    RegisterEntries(kGraphicsGroup + 2, std::end(kGraphicsGroup));
}
void Sprite_RegisterTextureFunctions() {
    // Covers in one call what the three functions above cover in parts. Calling it as well as them
    // would register the same names twice.
    RegisterEntries(std::begin(kGraphicsGroup), std::end(kGraphicsGroup));
}
