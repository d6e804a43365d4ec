// The controls page (dp_texty_controls): the button bar, the frame's shared layout values, the
// choice of view, and the save and dismiss actions that close the page.
#include "game/textui/texty_controls.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace texty {

bool Button(const SControls& page, double x, double y, const Value& text, double enabled) {
    return gm::Script(page.self, page.other, res::script::dp_texty_button, {x, y, text, enabled})
        .Truth();
}

void Label(const SControls& page, double x, double y, const Value& text, double alpha) {
    gm::Script(page.self, page.other, res::script::dp_texty_label, {x, y, text, alpha});
}

void Input(const SControls& page, double x, double y, const Value& format, const Value& text,
           int id) {
    gm::Script(page.self, page.other, res::script::dp_texty_input, {x, y, format, text, id});
}

}  // namespace texty

namespace {

using namespace texty;
using np::R;

constexpr const char* kLongSet = "[Save & Close][Dismiss changes][Restore defaults]";
constexpr const char* kMiddleSet = "[Save & Close][Dismiss changes][Reset]";
constexpr double kCursorArrow = -2;

// The three labels shorten in two steps when they do not fit across the game area; a width
// equal to the room fits.
void ListBar(SControls& page) {
    CObjectInstance* self = page.self;
    const double room = R(self, "game_width") - (2 * R(self, "ui_hpad") + R(self, "ui_x"));
    int level = 0;
    if (Real_CompiledGt(Width(self, kLongSet), room))
        level = Real_CompiledGt(Width(self, kMiddleSet), room) ? 2 : 1;
    const double y = R(self, "ui_y");
    page.save = Button(page, R(self, "ui_x"), y, "[Save & Close]");
    page.dismiss = Button(page, R(self, "ui_right") + R(self, "ui_hpad"), y,
                          level > 1 ? "[Dismiss]" : "[Dismiss changes]");
    // Restore acts at once, so everything drawn below already shows the defaults. Neither it
    // nor a reload moves a player off a scheme past the new count: the scheme's bindings stay
    // stored where they were, and the player keeps playing with them.
    if (Button(page, R(self, "ui_right") + R(self, "ui_hpad"), y,
               level != 0 ? "[Reset]" : "[Restore defaults]"))
        gm::Script(self, page.other, res::script::dp_defcon);
}

// Runs after the list's row action, so a name still being typed is stored before the save,
// and before the dismiss reads the file back over it.
void SaveOrDismiss(const SControls& page) {
    CObjectInstance* self = page.self;
    if (!page.save && !page.dismiss) return;
    const Value file = gm::Get(self, "input_ini");
    if (page.dismiss) {
        if (gm::Call(self, page.other, "file_exists", {file}).Truth())
            gm::Script(self, page.other, res::script::dp_input_ini_load, {file});
        else
            gm::Script(self, page.other, res::script::dp_defcon);
    } else {
        gm::Script(self, page.other, res::script::dp_input_ini_save, {file});
    }
    gm::Set(self, "texty_override", -1);
    gm::Set(self, "ui_cursor", kCursorArrow);
    gm::Set(self, "texty_focus", -1);
}

VMValue* TextyControls(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                       VMValue**) {
    SControls page{self, other, R(self, "texty_scheme"), false, false, false, 0, 0, 0, 0, false};
    const bool editing = Real_CompiledGe(page.scheme, 0);
    if (editing)
        page.back = Button(page, R(self, "ui_x"), R(self, "ui_y"), "[Back]");
    else
        ListBar(page);
    page.leftX = R(self, "ui_x") + R(self, "ui_hpad");
    page.rowY = R(self, "ui_bottom") + R(self, "ui_vpad");
    page.rowStep = R(self, "ui_height") + R(self, "ui_vpad");
    page.spaceWidth = Width(self, " ");
    page.unfocus = np::F(self, "ui_unfocus");
    if (!editing) {
        Controls_SchemeList(page);
        SaveOrDismiss(page);
    } else if (Real_CompiledLt(R(self, "texty_scheme_item"), 0)) {
        Controls_BindingList(page);
    } else {
        Controls_BindingEditor(page);
    }
    return result;
}

}  // namespace

void Textui_RegisterControls(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_controls", TextyControls);
}
