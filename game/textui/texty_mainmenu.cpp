// The netplay main menu page (dp_texty_mainmenu): the menu placed by a
// three-letter code with its information line, or the game's own menu script,
// and the action of the entry chosen.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::R;

enum EEntry : int { kSingle = 1, kDual, kJoin, kHost, kLocal, kControls, kReplay };

bool Letter(CObjectInstance* dp, const Value& code, int at, const char* letter) {
    return gm::Call(dp, dp, "string_char_at", {code, at}).Is(letter);
}

// The code's placement: bottom, middle or top; right, centre or left; column or
// row.
Value PlacedMenu(CObjectInstance* self, CObjectInstance* other, const Value& source) {
    if (!Real_CompiledEq(gm::Call(self, other, "string_length", {source}).Real(), 3))
        return gm::Script(self, other, res::script::dp_texty_defmenu,
                          {gm::Get(self, "ui_x"), gm::Get(self, "ui_y"), 0, 0, 0});
    const Value code = gm::Call(self, other, "string_lower", {source});
    const double v = Letter(self, code, 1, "b") ? 2 : (Letter(self, code, 1, "m") ? 1 : 0);
    const double h = Letter(self, code, 2, "c") ? 1 : (Letter(self, code, 2, "r") ? 2 : 0);
    const bool column = Letter(self, code, 3, "v");
    const double marginX = R(self, "ui_x"), marginY = R(self, "ui_y");
    const double x = marginX + (R(self, "game_width") - 2 * marginX) * h * 0.5;
    const double y = marginY + (R(self, "game_height") - 2 * marginY) * v * 0.5;
    const Value chosen =
        gm::Script(self, other, res::script::dp_texty_defmenu, {x, y, h, v, column});
    const Value info = gm::Get(self, "texty_infotext");
    if (IsEmpty(info)) return chosen;
    // The line sits in the corner the menu leaves free: bottom left, or top left.
    const double infoY = v == 2 ? marginY : R(self, "game_height") - marginY - Height(self, info);
    gm::Script(self, other, res::script::dp_texty_label, {marginX, infoY, info, 0.5});
    return chosen;
}

void OpenTab(CObjectInstance* dp, int tab) {
    gm::Set(dp, "texty_tab", tab);
    gm::Set(dp, "texty_tabloaded", 0);
}

// Entries act by their id, wherever they stand in the list.
void Act(CObjectInstance* self, CObjectInstance* other, const Value& chosen) {
    if (!chosen.IsReal()) return;
    const double id = chosen.Real();
    const auto is = [id](EEntry entry) { return Real_CompiledEq(id, entry); };
    if (is(kSingle))
        gm::Script(self, other, res::script::dp_quickplay, {0});
    else if (is(kDual))
        gm::Script(self, other, res::script::dp_quickplay, {0, 1});
    else if (is(kJoin))
        OpenTab(self, 0);
    else if (is(kHost))
        OpenTab(self, 1);
    else if (is(kLocal))
        gm::Script(self, other, res::script::dp_hostlocal);
    else if (is(kControls))
        gm::Script(self, other, res::script::dp_texty_override, {-2});
    else if (is(kReplay))
        OpenTab(self, 2);
}

VMValue* TextyMainmenu(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                       VMValue**) {
    const Value source = gm::Get(self, "texty_mainmenu");
    Value chosen = -1;
    if (source.IsString()) {
        chosen = PlacedMenu(self, other, source);
    } else if (source.IsNumber() && !Real_CompiledLt(source.Real(), 0)) {
        if (const int script = NamedScript(self, source); script >= 0)
            chosen = gm::Script(self, other, script);
    }
    Act(self, other, chosen);
    return result;
}

}  // namespace

void Textui_RegisterMainmenu(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_mainmenu", TextyMainmenu);
}
