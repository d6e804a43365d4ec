// The controls page's editing view: the binding list of one scheme in pages, with each
// binding's live value, and the editor of one binding (expression field, device tabs, picture).
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/texty_controls.h"

namespace {

using namespace texty;
using np::R;

constexpr int kKeyShift = 16, kKeyControl = 17;

// A binding group: its expressions, its display names and its count.
struct SGroup {
    const char* bindings;
    const char* names;
    const char* count;
};
constexpr SGroup kGroups[] = {{"button", "button_name", "buttons"},
                              {"axis", "axis_name", "axes"},
                              {"pos", "pos_name", "posc"}};

// The live value of binding i's expression: held or not, the axis within -1 .. 1, or the
// position within its range.
Value Evaluate(const SControls& page, int group, int i, const Value& expression) {
    CObjectInstance *self = page.self, *other = page.other;
    switch (group) {
        case 0:
            return gm::Script(self, other, res::script::dp_input_button, {expression});
        case 1:
            return gm::Script(self, other, res::script::dp_input_axis, {expression});
        default:
            return gm::Script(
                self, other, res::script::dp_input_pos,
                {expression, 0, gm::Get(self, "pos_min", i), gm::Get(self, "pos_max", i)});
    }
}

Value Text(const SControls& page, const Value& v) {
    return gm::Call(page.self, page.other, "string", {v});
}

// "<", "Page p/n", ">" after [Back]; the arrows act at once, so the rows drawn below already
// show the new page. Answers the row number of the page's first binding, negated.
double Navigator(const SControls& page, double rows, double count) {
    CObjectInstance* self = page.self;
    const double pages = std::ceil(count / rows);
    const double top = R(self, "ui_top");
    if (Button(page, R(self, "ui_right") + R(self, "ui_hpad"), top, "<",
               Real_CompiledGt(R(self, "texty_scheme_page"), 0) ? 1 : 0))
        gm::Decrease(self, "texty_scheme_page", 1);
    const Value label =
        Concat(Concat(Concat("Page ", Text(page, R(self, "texty_scheme_page") + 1)), "/"),
               Text(page, pages));
    Label(page, R(self, "ui_right") + page.spaceWidth, top, label, 0.7);
    if (Button(page, R(self, "ui_right") + page.spaceWidth, top, ">",
               Real_CompiledLt(R(self, "texty_scheme_page"), pages - 1) ? 1 : 0))
        gm::Increase(self, "texty_scheme_page", 1);
    return -rows * R(self, "texty_scheme_page");
}

}  // namespace

namespace texty {

void Controls_BindingList(SControls& page) {
    CObjectInstance* self = page.self;
    const double rows = std::floor((R(self, "game_height") - page.rowY) / page.rowStep);
    const double count = R(self, "buttons") + R(self, "axes") + R(self, "posc");
    // With no row to fit there is no list to page through (the page count would divide by 0).
    const bool fits = Real_CompiledGt(rows, 0);
    double row = fits && Real_CompiledGe(count, rows) ? Navigator(page, rows, count) : 0;
    const Value name = gm::Get(self, "scheme_name", Real_ToInt32(R(self, "texty_scheme")));
    const Value title = Concat(Concat("Editing control scheme \"", name), "\"");
    Label(page, R(self, "ui_right") + R(self, "ui_hpad"), R(self, "ui_top"), title, 0.5);
    row -= 1;
    for (int g = 0; g < 3 && fits && Real_CompiledLt(row, rows); ++g) {
        const SGroup& group = kGroups[g];
        for (int i = 0; Real_CompiledLt(i, R(self, group.count)); ++i) {
            row += 1;
            if (Real_CompiledLt(row, 0)) continue;
            if (Real_CompiledGe(row, rows)) break;
            const Value expression =
                gm::Get(self, group.bindings, Cell(R(self, "texty_scheme"), i));
            const Value value = Evaluate(page, g, i, expression);
            Value text = Concat(Concat(gm::Get(self, group.names, i), ": "), expression);
            text = Concat(Concat(Concat(text, " ["), Text(page, value)), "]");
            if (Button(page, page.leftX, page.rowY + row * page.rowStep, text)) {
                gm::Set(self, "texty_scheme_group", g);
                gm::Set(self, "texty_scheme_item", i);
            }
        }
    }
    if (page.back) gm::Set(self, "texty_scheme", -1);
}

void Controls_BindingEditor(SControls& page) {
    CObjectInstance *self = page.self, *other = page.other;
    const double item = R(self, "texty_scheme_item");
    // A commit of the field hands its text on as if it had been picked from a picture.
    gm::Set(self, "texty_layout_result", "");
    if (page.unfocus) {
        if (Real_CompiledEq(R(self, "texty_focus"), 0))
            gm::Set(self, "texty_layout_result", gm::Get(self, "keyboard_string"));
        gm::Set(self, "texty_focus", -1);
    }
    const int g = Real_ToInt32(R(self, "texty_scheme_group"));
    if (g >= 0 && g <= 2) {
        const SGroup& group = kGroups[g];
        const int32_t cell = Cell(page.scheme, item);
        const int i = Real_ToInt32(item);
        Value expression = Real_CompiledEq(R(self, "texty_focus"), 0)
                               ? gm::Get(self, "keyboard_string")
                               : gm::Get(self, group.bindings, cell);
        const Value value = Evaluate(page, g, i, expression);
        Value format = Concat(gm::Get(self, group.names, i), ": $ [");
        format = IsEmpty(gm::Get(self, "input_error"))
                     ? Concat(Concat(format, Text(page, value)), "]")
                     : Concat(format, "Error]");
        Input(page, R(self, "ui_right") + R(self, "ui_hpad"), R(self, "ui_top"), format, expression,
              0);

        int chosen = -1;
        gm::Set(self, "ui_right", page.leftX - R(self, "ui_hpad"));
        for (int d = 0;
             gm::Script(self, other, res::script::dp_texty_layout_call, {d, 0, 0, -1}).Truth();
             ++d) {
            const bool shown = Real_CompiledEq(R(self, "texty_scheme_layout"), d);
            if (Button(page, R(self, "ui_right") + R(self, "ui_hpad"), page.rowY,
                       gm::Get(self, "texty_layout_name"), shown ? 1 : 0.25))
                chosen = d;
        }
        if (chosen >= 0) gm::Set(self, "texty_scheme_layout", chosen);
        gm::Script(
            self, other, res::script::dp_texty_layout_call,
            {gm::Get(self, "texty_scheme_layout"), page.leftX + R(self, "ui_hpad"),
             R(self, "ui_bottom") + R(self, "ui_vpad"), gm::Get(self, "texty_scheme_group")});

        const Value picked = gm::Get(self, "texty_layout_result");
        if (!IsEmpty(picked)) {
            if (KeyHeld(self, kKeyControl))
                expression = Concat(Concat(expression, " + "), picked);
            else if (KeyHeld(self, kKeyShift))
                expression = Concat(Concat(expression, " - "), picked);
            else
                expression = picked;
            gm::Set(self, group.bindings, expression, cell);
        }
    }
    if (page.back) {
        gm::Set(self, "texty_scheme_item", -1);
        gm::Set(self, "texty_focus", -1);
    }
}

}  // namespace texty
