// The configuration screens' shared drawing, row lookup and value file.
#include "game/bindings/legacy/config_screen.h"

namespace legacy {

namespace {
// Draws the parts the configuration screens have in common and saves the values they collect. A
// screen passes its rows, and its `status` variable selects the one being asked. Intermediate
// results stay in the screen's own variables, and font and colour carry over from one call to the
// next, so DrawHeading comes before DrawAskedRow.
constexpr double kScreenWidth = 160;
// Colours are written blue, green, red from the high byte down, so 0x00FFFF is full green and red:
// yellow.
constexpr double kYellow = 0x00FFFF;
constexpr double kWhite = 0xFFFFFF;
}  // namespace

// The width is counted, not measured, so `charWidth` must suit the font already set. "JUMP" at 16
// pixels takes 64, leaving 96, and is drawn at x 48.
void DrawCentred(CObjectInstance* self, CObjectInstance* other, const char* text, double y,
                 double charWidth) {
    gm::Set(self, "strLen", gm::Call(self, other, "string_length", {text}).Real() * charWidth);
    gm::Set(self, "n", kScreenWidth - gm::GetReal(self, "strLen"));
    gm::Set(self, "n", gm::Call(self, other, "ceil", {gm::GetReal(self, "n") * 0.5}));
    gm::Call(self, other, "draw_text", {gm::Get(self, "n"), y, text});
}

void DrawHeading(CObjectInstance* self, CObjectInstance* other, const char* heading) {
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_color", {kYellow});
    DrawCentred(self, other, heading, 32, 8);
    gm::Call(self, other, "draw_text", {8, 96, "ESC TO KEEP SAME."});
    gm::Call(self, other, "draw_text", {8, 104, "CURRENT: "});
}

void DrawAskedRow(CObjectInstance* self, CObjectInstance* other, std::span<const SConfigRow> rows,
                  std::string (*valueLabel)(const gm::Value&)) {
    if (const SConfigRow* row = RowOfStatus(rows, gm::GetReal(self, "status"))) {
        gm::Call(self, other, "draw_set_font", {gm::Global("myFont")});
        gm::Call(self, other, "draw_set_color", {kWhite});
        DrawCentred(self, other, row->label, 40, 16);
        gm::Set(self, "currVal", gm::Global(row->global));
    }
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    // The nine characters of "CURRENT: " start at x 8 and take 8 pixels each, so the value follows
    // at 80.
    gm::Call(self, other, "draw_text", {80, 104, valueLabel(gm::Get(self, "currVal"))});
}

// The result points into the caller's rows. A status past the end gives null, as 9 does with nine
// rows, and that is how a screen knows there is nothing left to ask.
const SConfigRow* RowOfStatus(std::span<const SConfigRow> rows, double status) {
    for (size_t k = 0; k < rows.size(); ++k)
        if (Real_CompiledEq(status, double(k))) return &rows[k];
    return nullptr;
}

void WriteRowValues(CObjectInstance* self, CObjectInstance* other, const char* fileName,
                    std::span<const SConfigRow> rows) {
    gm::Set(self, "file", gm::Call(self, other, "file_text_open_write", {fileName}));
    const gm::Value file = gm::Get(self, "file");
    // A file that cannot be written is skipped: each write to the failed handle would raise an
    // error of its own.
    if (!Real_CompiledGt(file.Real(), 0.5)) return;
    // No label is written, so a value is known only by its line: reordering the rows changes what
    // an existing file means.
    for (size_t k = 0; k < rows.size(); ++k) {
        gm::Call(self, other, "file_text_write_string",
                 {file, gm::Call(self, other, "string", {gm::Global(rows[k].global)})});
        if (k + 1 < rows.size()) gm::Call(self, other, "file_text_writeln", {file});
    }
    gm::Call(self, other, "file_text_close", {file});
}

}  // namespace legacy
