// Colour scripts: colours by "#" code or by the game's colour names, and the channel product
// of two colours.
#include <cstdint>
#include <string>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// The named colours in their order of comparison: a fixed value, or a code resolved through
// color_find itself (so those follow the `hex` digit string too).
struct SColourName {
    const char* name;
    double value;      // used when code is null
    const char* code;  // "#..." resolved by color_find
};
constexpr SColourName kColourNames[] = {
    {"white", 16579836, nullptr}, {"black", 0, "#334"},      {"gray", 0, "#999"},
    {"grey", 0, "#999"},          {"red", 6714618, nullptr}, {"green", 0, "#7e4"},
    {"blue", 16431718, nullptr},  {"aqua", 0, "#44e7f0"},    {"yellow", 5623039, nullptr},
    {"pink", 0, "#f7e"},          {"orange", 0, "#fa5"},     {"lime", 0, "#df4"},
    {"purple", 0, "#a6f"},        {"night", 0, "#458"},      {"fab", 0, "#f0c"},
};

// A digit's value is its place in the global `hex` string minus one: -1 for a character
// that is not there.
double DigitValue(CObjectInstance* self, const gm::Value& text, int position) {
    const gm::Value digit = gm::Call(self, self, "string_char_at", {text, position});
    return gm::Call(self, self, "string_pos", {digit, gm::Global("hex")}).Real() - 1;
}

double ColourFind(CObjectInstance* self, const gm::Value& name) {
    gm::Value s = gm::Call(self, self, "string_lower", {name});
    if (std::string(gm::Call(self, self, "string_char_at", {s, 1}).Text()) == "#") {
        const double length = gm::Call(self, self, "string_length", {s}).Real();
        s = gm::Call(self, self, "string_copy", {s, 2, length - 1});
        const double n = gm::Call(self, self, "string_length", {s}).Real();
        if (Real_CompiledEq(n, 3)) {
            const double r = DigitValue(self, s, 1);
            const double g = DigitValue(self, s, 2);
            const double b = DigitValue(self, s, 3);
            if (Real_CompiledLt(r, 0) || Real_CompiledLt(g, 0) || Real_CompiledLt(b, 0)) return -1;
            return r * 17 + g * 17 * 256 + b * 17 * 65536;
        }
        if (Real_CompiledEq(n, 6)) {
            const double highR = DigitValue(self, s, 1);
            const double highG = DigitValue(self, s, 3);
            const double highB = DigitValue(self, s, 5);
            if (Real_CompiledLt(highR, 0) || Real_CompiledLt(highG, 0) || Real_CompiledLt(highB, 0))
                return -1;
            const double lowR = DigitValue(self, s, 2);
            const double lowG = DigitValue(self, s, 4);
            const double lowB = DigitValue(self, s, 6);
            if (Real_CompiledLt(lowR, 0) || Real_CompiledLt(lowG, 0) || Real_CompiledLt(lowB, 0))
                return -1;
            return (16 * highR + lowR) + (16 * highG + lowG) * 256 + (16 * highB + lowB) * 65536;
        }
    }
    const std::string text = s.Text();
    for (const SColourName& c : kColourNames) {
        if (text != c.name) continue;
        return c.code ? ColourFind(self, gm::Value(c.code)) : c.value;
    }
    return -1;
}

VMValue* ColorFind(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                   VMValue** args) {
    return gm::Return(result, ColourFind(self, gm::Arg(argc, args, 0)));
}

// Per channel: the product truncated, then divided by 255 toward zero.
VMValue* ColorMultiply(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    const gm::Value a = gm::Arg(argc, args, 0), b = gm::Arg(argc, args, 1);
    auto channel = [&](const char* getter) {
        const double product =
            gm::Call(self, other, getter, {a}).Real() * gm::Call(self, other, getter, {b}).Real();
        return double(Real_ToInt64(product) / 255);
    };
    const double blue = channel("color_get_blue");
    const double green = channel("color_get_green");
    const double red = channel("color_get_red");
    return gm::Return(result, gm::Call(self, other, "make_color_rgb", {red, green, blue}));
}

}  // namespace

void Shared_RegisterColourScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_color_find", ColorFind);
    table.AddScript("qvs_Script_color_multiply", ColorMultiply);
}
