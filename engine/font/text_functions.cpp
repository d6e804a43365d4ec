// The text builtins: arguments read as reals without kind checks, the text argument as its
// text form, then one text operation.
#include "engine/font/text_functions.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/font/text.h"
#include "engine/platform/memory_manager.h"

namespace {

// Adapts script calls to the text operations: each builtin converts its arguments, makes one call
// and, when measuring, stores the number in result. Four converters set the numeric rules: Float
// for positions, scales, angles and alphas, RoundF for separations and wrap widths, FloorF for
// font and alignment, Colour for colours. TextOf turns the text argument into a view that lasts
// for the call. Text_RegisterFunctions ties the builtins to their script names, while the _Direct
// functions take whole numbers and skip the conversion.
float Float(VMValue* args, int i) {
    return static_cast<float>(VMValue_AsNumber(&args[i], 0));
}
// Narrowed to a float, then rounded halves to even.
int RoundF(VMValue* args, int i) {
    return Real_RoundToInt32(static_cast<double>(Float(args, i)));
}
int FloorF(VMValue* args, int i) {
    return Real_ToInt32(std::floor(static_cast<double>(Float(args, i))));
}
// Colours are whole numbers beyond a float's 24 bits: rounded from the real itself.
uint32_t Colour(VMValue* args, int i) {
    return static_cast<uint32_t>(Real_RoundToInt32(VMValue_AsNumber(&args[i], 0)));
}

// A value's text form as drawn, written into a kilobyte to start.
std::string Graphics_ValueToText(const VMValue* value) {
    int capacity = 1024;
    char* start = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(capacity)));
    start[0] = '\0';
    char* cursor = start;
    // All three are passed by address so the append can replace the buffer; the copy and the free
    // below must therefore use start as it stands after the call.
    VMValue_AppendText(&cursor, &start, &capacity, value);
    std::string text = start;
    VM_Free(start);
    return text;
}

// A string's text where it lies; any other value's text form, written for it.
class CTextOf {
public:
    explicit CTextOf(const VMValue* value) {
        if (value->Kind() == KIND_STRING) {
            // Borrowed without a copy, so the string must outlive this object; a null pointer
            // reads as empty text.
            text_ = value->str ? value->str : "";
            return;
        }
        own_ = Graphics_ValueToText(value);
        text_ = own_;
    }
    // A copied view would still point into the first object's own_, so copying is ruled out.
    CTextOf(const CTextOf&) = delete;
    CTextOf& operator=(const CTextOf&) = delete;
    operator std::string_view() const { return text_; }

private:
    std::string own_;
    std::string_view text_;
};

// The result is built in place as a temporary that lives until the calling statement ends, and so
// does the view passed on.
CTextOf TextOf(const VMValue* value) {
    return CTextOf(value);
}

CODE_BUILTIN(F_DrawSetFont) {
    Text_SetFont(FloorF(args, 0));
}
CODE_BUILTIN(F_DrawSetHalign) {
    Text_SetHAlign(FloorF(args, 0));
}
CODE_BUILTIN(F_DrawSetValign) {
    Text_SetVAlign(FloorF(args, 0));
}
CODE_BUILTIN(F_StringWidth) {
    VMValue_SetReal(result, Text_Width(TextOf(&args[0]), -1, -1));
}
CODE_BUILTIN(F_StringHeight) {
    VMValue_SetReal(result, Text_Height(TextOf(&args[0]), -1, -1));
}
// Argument 1 is the separation, which Text_Width ignores; argument 2 is the wrap width.
CODE_BUILTIN(F_StringWidthExt) {
    VMValue_SetReal(result, Text_Width(TextOf(&args[0]), RoundF(args, 1), RoundF(args, 2)));
}
// Separation counts between lines only: three lines with line height 16 and separation 20 measure
// 16 + 2 * 20 = 56.
CODE_BUILTIN(F_StringHeightExt) {
    VMValue_SetReal(result, Text_Height(TextOf(&args[0]), RoundF(args, 1), RoundF(args, 2)));
}
CODE_BUILTIN(F_DrawText) {
    Text_Draw(Float(args, 0), Float(args, 1), TextOf(&args[2]), -1, -1);
}
CODE_BUILTIN(F_DrawTextExt) {
    Text_Draw(Float(args, 0), Float(args, 1), TextOf(&args[2]), RoundF(args, 3), RoundF(args, 4));
}
// Arguments 3 to 5 are x scale, y scale and angle; the Ext form moves them to 5 to 7, behind
// separation and wrap width.
CODE_BUILTIN(F_DrawTextTransformed) {
    Text_DrawTransformed(Float(args, 0), Float(args, 1), TextOf(&args[2]), -1, -1, Float(args, 3),
                         Float(args, 4), Float(args, 5));
}
CODE_BUILTIN(F_DrawTextExtTransformed) {
    Text_DrawTransformed(Float(args, 0), Float(args, 1), TextOf(&args[2]), RoundF(args, 3),
                         RoundF(args, 4), Float(args, 5), Float(args, 6), Float(args, 7));
}
CODE_BUILTIN(F_DrawTextColour) {
    Text_DrawColour(Float(args, 0), Float(args, 1), TextOf(&args[2]), -1, -1, Colour(args, 3),
                    Colour(args, 4), Colour(args, 5), Colour(args, 6), Float(args, 7));
}
CODE_BUILTIN(F_DrawTextTransformedColour) {
    Text_DrawTransformedColour(Float(args, 0), Float(args, 1), TextOf(&args[2]), -1, -1,
                               Float(args, 3), Float(args, 4), Float(args, 5), Colour(args, 6),
                               Colour(args, 7), Colour(args, 8), Colour(args, 9), Float(args, 10));
}
CODE_BUILTIN(F_DrawTextExtColour) {
    Text_DrawColour(Float(args, 0), Float(args, 1), TextOf(&args[2]), RoundF(args, 3),
                    RoundF(args, 4), Colour(args, 5), Colour(args, 6), Colour(args, 7),
                    Colour(args, 8), Float(args, 9));
}
// The longest form: separation and wrap width at 3 and 4, scales and angle at 5 to 7, four colours
// at 8 to 11, alpha at 12.
CODE_BUILTIN(F_DrawTextExtTransformedColour) {
    Text_DrawTransformedColour(Float(args, 0), Float(args, 1), TextOf(&args[2]), RoundF(args, 3),
                               RoundF(args, 4), Float(args, 5), Float(args, 6), Float(args, 7),
                               Colour(args, 8), Colour(args, 9), Colour(args, 10), Colour(args, 11),
                               Float(args, 12));
}

}  // namespace

void F_DrawSetFont_Direct(int font) {
    Text_SetFont(font);
}
void F_DrawSetHalign_Direct(int align) {
    Text_SetHAlign(align);
}
void F_DrawSetValign_Direct(int align) {
    Text_SetVAlign(align);
}

// The last number is one more than the highest argument index the function reads, 13 for args[12];
// the builtins check no count themselves, so change both together. The color and colour names
// share one function.
void Text_RegisterFunctions() {
    Code_Function_Register("draw_set_font", F_DrawSetFont, 1);
    Code_Function_Register("draw_set_halign", F_DrawSetHalign, 1);
    Code_Function_Register("draw_set_valign", F_DrawSetValign, 1);
    Code_Function_Register("string_width", F_StringWidth, 1);
    Code_Function_Register("string_height", F_StringHeight, 1);
    Code_Function_Register("string_width_ext", F_StringWidthExt, 3);
    Code_Function_Register("string_height_ext", F_StringHeightExt, 3);
    Code_Function_Register("draw_text", F_DrawText, 3);
    Code_Function_Register("draw_text_ext", F_DrawTextExt, 5);
    Code_Function_Register("draw_text_transformed", F_DrawTextTransformed, 6);
    Code_Function_Register("draw_text_ext_transformed", F_DrawTextExtTransformed, 8);
    Code_Function_Register("draw_text_color", F_DrawTextColour, 8);
    Code_Function_Register("draw_text_colour", F_DrawTextColour, 8);
    Code_Function_Register("draw_text_transformed_color", F_DrawTextTransformedColour, 11);
    Code_Function_Register("draw_text_transformed_colour", F_DrawTextTransformedColour, 11);
    Code_Function_Register("draw_text_ext_color", F_DrawTextExtColour, 10);
    Code_Function_Register("draw_text_ext_colour", F_DrawTextExtColour, 10);
    Code_Function_Register("draw_text_ext_transformed_color", F_DrawTextExtTransformedColour, 13);
    Code_Function_Register("draw_text_ext_transformed_colour", F_DrawTextExtTransformedColour, 13);
}
