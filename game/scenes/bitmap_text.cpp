// Text in the fixed-pitch bitmap font of bgFont: the character-to-cell table and the drawing,
// with "#" as the line break and "\#" as a literal "#".
#include <string_view>

#include "engine/code/utf8.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr int kLimit = 1112;
constexpr int kCellWidth = 8, kCellHeight = 16, kColumns = 16;
constexpr int kLineStep = 8;  // lines overlap: a cell reaches 4 pixels above and below its band
constexpr int kHashCode = 35, kBackslashCode = 92, kSpaceCode = 32;

// Code, first cell, count: ASCII, then the Cyrillic and accented letters, whose capital and
// small forms share one cell.
constexpr struct {
    int code, cell, count;
} kRanges[] = {{32, 0, 96},    {1040, 96, 32}, {1072, 96, 32}, {1025, 128, 1}, {1105, 128, 1},
               {1030, 129, 2}, {1110, 129, 2}, {1028, 131, 1}, {1108, 131, 1}, {196, 134, 2},
               {228, 134, 2},  {200, 132, 2},  {232, 132, 2},  {214, 136, 1},  {246, 136, 1},
               {220, 137, 1},  {252, 137, 1}};

VMValue* Include(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int code = Real_ToInt32(gm::ArgReal(argc, args, 0));
    const double cell = gm::ArgReal(argc, args, 1);
    const double count = gm::ArgReal(argc, args, 2);
    for (int k = 0; Real_CompiledLt(k, count); ++k)
        gm::SetGlobal("ftx_char", cell + k, code + k);
    return result;
}

VMValue* Init(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    gm::SetGlobal("ftx_limit", kLimit);
    for (int i = 0; i < kLimit; ++i)
        gm::SetGlobal("ftx_char", -1, i);
    for (const auto& range : kRanges)
        gm::Script(self, other, res::script::ftx_include, {range.code, range.cell, range.count});
    return result;
}

struct SPen {
    double x, y, xscale, yscale;
    Value colour, alpha;
};

void DrawGlyph(CObjectInstance* self, CObjectInstance* other, const SPen& pen, double glyph) {
    const int g = Real_ToInt32(glyph);
    gm::Call(
        self, other, "draw_background_part_ext",
        {res::background::bgFont, (g % kColumns) * kCellWidth, (g / kColumns) * kCellHeight,
         kCellWidth, kCellHeight, pen.x, pen.y, pen.xscale, pen.yscale, pen.colour, pen.alpha});
}

double Cell(int code) {
    return gm::GlobalReal("ftx_char", code);
}

// The fourth and fifth arguments are accepted and unused.
VMValue* Draw(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
              VMValue** args) {
    SPen pen{gm::ArgReal(argc, args, 0),
             gm::ArgReal(argc, args, 1) - 4,
             argc > 5 ? gm::ArgReal(argc, args, 5) : 1,
             argc > 6 ? gm::ArgReal(argc, args, 6) : 1,
             gm::Call(self, other, "draw_get_color"),
             gm::Call(self, other, "draw_get_alpha")};
    const double lineStart = pen.x;
    const Value text = gm::Arg(argc, args, 2);
    const Value limit = gm::Global("ftx_limit");
    // One walk over the UTF-8: reading the text by character index would walk it again for
    // every character. Anything but a string draws nothing.
    const std::string_view s = text.Text();
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        const uint16_t c = UTF8_DecodeChar(s, pos);
        const bool ascii = pos - start == 1;
        if (ascii && c == kHashCode) {
            pen.x = lineStart;
            pen.y += kLineStep * pen.yscale;
        } else if (ascii && c == kBackslashCode) {
            int code = kBackslashCode;
            if (pos < s.size() && s[pos] == '#') {
                code = kHashCode;
                ++pos;
            }
            DrawGlyph(self, other, pen, Cell(code));
            pen.x += kCellWidth * pen.xscale;
        } else {
            int code = c;
            if (limit.IsNumber() && Real_CompiledGe(code, limit.Real())) code = kSpaceCode;
            const double glyph = Cell(code);
            if (Value_TruthCompiled(glyph)) DrawGlyph(self, other, pen, glyph);
            if (Real_CompiledGe(glyph, 0)) pen.x += kCellWidth * pen.xscale;
        }
    }
    return result;
}

}  // namespace

void Scenes_RegisterBitmapText(CGameCodeTable& table) {
    table.AddScript("qvs_Script_ftx_init", Init);
    table.AddScript("qvs_Script_ftx_include", Include);
    table.AddScript("qvs_Script_ftx_draw", Draw);
}
