// The font builtins: queries, additions from files and sprites, replacement, deletion, and
// the font's texture value and coordinates.
#include "engine/font/font_functions.h"

#include <cmath>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/font/font.h"
#include "engine/font/font_sprites.h"
#include "engine/font/font_table.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/texture/texture_table.h"

namespace {

// Adapts script calls to the font table: the builtins convert their arguments, call the matching
// Font_ function and store a number, string, pointer or array in result. Those that replace,
// delete or add from a sprite first set result to 0 and test their targets, so an early return
// after an error still leaves an answer. The Register functions at the end bind script names and
// argument counts to them.
int Int(VMValue* args, int i) {
    return Code_GetArgRoundedInt(args, i);
}
// A number counts as true from 0.5 upwards, so 1 and 0.5 are true while 0.4 and -1 are false.
bool Flag(VMValue* args, int i) {
    return Code_GetArgReal(args, i) >= 0.5;
}
// A null string becomes an empty one, because std::string must not be built from a null pointer.
std::string Text(VMValue* args, int i) {
    const char* text = Code_GetArgString(args, i);
    return text ? text : "";
}
// The facts are fetched only for the yes or no; the answer is also no while no sprite access is
// installed.
bool SpriteExists(int sprite) {
    SFontSpriteFacts facts;
    return Font_SpriteFacts(sprite, &facts);
}

CODE_BUILTIN(F_FontExists) {
    VMValue_SetReal(result, Font_Exists(Int(args, 0)) ? 1 : 0);
}
// Needs no check of its own, since Font_GetName answers "<undefined>" for a bad index or an
// unnamed slot.
CODE_BUILTIN(F_FontGetName) {
    VMValue_SetString(result, Font_GetName(Int(args, 0)));
}
// Returns the name held by the font object, not the table's name for the slot. A missing font and
// a font without a name both give an empty string.
CODE_BUILTIN(F_FontGetFontname) {
    const CFontQV* font = Font_Data(Int(args, 0));
    VMValue_SetString(result, font && font->GetName() ? font->GetName() : "");
}

// Getters answer -1 for a missing font.
template <int (*Get)(const CFontQV&)>
CODE_BUILTIN(F_FontGet) {
    // The getter is a template argument, so each use, such as F_FontGet<Size>, is a separate plain
    // function that can be registered.
    const CFontQV* font = Font_Data(Int(args, 0));
    VMValue_SetReal(result, font ? Get(*font) : -1);
}
int Size(const CFontQV& f) {
    return f.GetSize();
}
int Bold(const CFontQV& f) {
    return f.GetBold() ? 1 : 0;
}
int Italic(const CFontQV& f) {
    return f.GetItalic() ? 1 : 0;
}
int First(const CFontQV& f) {
    return f.GetFirst();
}
int Last(const CFontQV& f) {
    return f.GetLast();
}

// Answers the index of the new slot, which is the table's size before the call: with three slots
// present the result is 3.
CODE_BUILTIN(F_FontAdd) {
    VMValue_SetReal(result, Font_Add(Text(args, 0), Int(args, 1), Flag(args, 2), Flag(args, 3),
                                     Int(args, 4), Int(args, 5)));
}
CODE_BUILTIN(F_FontAddSprite) {
    VMValue_SetReal(result, 0);  // the result of a refused call
    const int sprite = Int(args, 0);
    // Tested before the table is touched, so a refused call adds no slot.
    if (!SpriteExists(sprite)) {
        Code_Error_Report("Trying to create font from non-existing sprite.", false);
        return;
    }
    VMValue_SetReal(result, Font_AddSprite(sprite, Int(args, 1), Flag(args, 2), Int(args, 3)));
}
CODE_BUILTIN(F_FontAddSpriteExt) {
    VMValue_SetReal(result, 0);  // the result of a refused call
    const int sprite = Int(args, 0);
    if (!SpriteExists(sprite)) {
        Code_Error_Report("Trying to create font from non-existing sprite.", false);
        return;
    }
    // The map comes as text from the script here, where F_FontAddSprite has it built from a first
    // code and the frame count.
    VMValue_SetReal(result, Font_AddSpriteExt(sprite, Text(args, 1), Flag(args, 2), Int(args, 3)));
}

// The font exists (else the error); for the sprite forms the sprite too.
bool CheckReplace(int font, const int* sprite) {
    // The font is tested first, so when both are missing only the font error is reported. A null
    // sprite pointer skips the second test.
    if (!Font_Exists(font)) {
        Code_Error_Report("Trying to replace non-existing font.", false);
        return false;
    }
    if (sprite && !SpriteExists(*sprite)) {
        Code_Error_Report("Trying to replace font from non-existing sprite.", false);
        return false;
    }
    return true;
}

CODE_BUILTIN(F_FontReplace) {
    VMValue_SetReal(result, 0);  // the result of a refused call
    const int font = Int(args, 0);
    if (!CheckReplace(font, nullptr)) return;
    // The font index takes argument 0, so the file arguments sit one place later than in
    // F_FontAdd.
    VMValue_SetReal(result, Font_Replace(font, Text(args, 1), Int(args, 2), Flag(args, 3),
                                         Flag(args, 4), Int(args, 5), Int(args, 6))
                                ? 1
                                : 0);
}
CODE_BUILTIN(F_FontReplaceSprite) {
    VMValue_SetReal(result, 0);  // the result of a refused call
    const int font = Int(args, 0);
    const int sprite = Int(args, 1);
    if (!CheckReplace(font, &sprite)) return;
    VMValue_SetReal(
        result,
        Font_ReplaceSprite(font, sprite, Int(args, 2), Flag(args, 3), Int(args, 4)) ? 1 : 0);
}
CODE_BUILTIN(F_FontReplaceSpriteExt) {
    VMValue_SetReal(result, 0);  // the result of a refused call
    const int font = Int(args, 0);
    const int sprite = Int(args, 1);
    if (!CheckReplace(font, &sprite)) return;
    VMValue_SetReal(
        result,
        Font_ReplaceSpriteExt(font, sprite, Text(args, 2), Flag(args, 3), Int(args, 4)) ? 1 : 0);
}
CODE_BUILTIN(F_FontDelete) {
    VMValue_SetReal(result, 0);  // the result of a refused call
    const int font = Int(args, 0);
    if (!Font_Exists(font)) {
        Code_Error_Report("Trying to delete non-existing font.", false);
        return;
    }
    // Deletion empties the slot but keeps it in the table, so the indices of other fonts do not
    // shift.
    VMValue_SetReal(result, Font_Delete(font) ? 1 : 0);
}

// The font of a floored index, else the error.
CFontQV* TextureFont(VMValue* args) {
    // Through a 32-bit float, as the graphics group reads indices, then floored.
    CFontQV* font =
        Font_Data(Real_ToInt32(std::floor(static_cast<float>(VMValue_AsNumber(&args[0], 0)))));
    // By now an index of 2.7 has become 2, and -0.5 has become -1, which the table answers with
    // null. Both callers then leave result untouched.
    if (!font) Code_Error_Report("trying to get texture from non-existing font", false);
    return font;
}

CODE_BUILTIN(F_FontGetTexture) {
    if (const CFontQV* font = TextureFont(args)) {
        // The texture number itself travels as the pointer's value; it is not an address and must
        // not be dereferenced.
        VMValue_SetPointer(result,
                           reinterpret_cast<void*>(static_cast<intptr_t>(font->GetTexture())));
    }
}
CODE_BUILTIN(F_FontGetUVs) {
    if (const CFontQV* font = TextureFont(args)) {
        float uvs[4];
        Texture_GetUVs(font->GetTexture(), uvs);
        // The coordinates arrive as floats and are widened here, as the array is returned from
        // doubles.
        const double values[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
        Graphics_ReturnRealArray(result, 4, values);
    }
}

}  // namespace

// The cache of a TrueType font has a fixed size.
void F_FontSetCacheSize(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    // The arguments are ignored and no font changes.
    VMValue_SetReal(result, 0);
}

void Font_RegisterFunctions() {
    Code_Function_Register("font_exists", F_FontExists, 1);
    Code_Function_Register("font_get_name", F_FontGetName, 1);
    // A second script name for the same function as font_get_name.
    Code_Function_Register("font_name", F_FontGetName, 1);
    Code_Function_Register("font_get_fontname", F_FontGetFontname, 1);
    Code_Function_Register("font_get_size", F_FontGet<Size>, 1);
    Code_Function_Register("font_get_bold", F_FontGet<Bold>, 1);
    Code_Function_Register("font_get_italic", F_FontGet<Italic>, 1);
    Code_Function_Register("font_get_first", F_FontGet<First>, 1);
    Code_Function_Register("font_get_last", F_FontGet<Last>, 1);
    // The count must cover the highest argument the function reads: F_FontAdd reads 0 to 5, hence
    // 6.
    Code_Function_Register("font_add", F_FontAdd, 6);
    Code_Function_Register("font_add_sprite", F_FontAddSprite, 4);
    Code_Function_Register("font_add_sprite_ext", F_FontAddSpriteExt, 4);
    Code_Function_Register("font_replace", F_FontReplace, 7);
    Code_Function_Register("font_replace_sprite", F_FontReplaceSprite, 5);
    Code_Function_Register("font_replace_sprite_ext", F_FontReplaceSpriteExt, 5);
    Code_Function_Register("font_delete", F_FontDelete, 1);
}

void Font_RegisterUvFunction() {
    Code_Function_Register("font_get_uvs", F_FontGetUVs, 2);
}
void Font_RegisterTextureFunction() {
    Code_Function_Register("font_get_texture", F_FontGetTexture, 1);
}
void Font_RegisterTextureFunctions() {
    Font_RegisterUvFunction();
    Font_RegisterTextureFunction();
}
