// The menu list and the forced page: dp_texty_menu_add appends an entry, dp_texty_defmenu
// draws the entries as a column or a row about an anchor and reports the one clicked, and
// dp_texty_override forces a page over the others.
#include <algorithm>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::At;
using np::R;

constexpr int kScriptEntry = 1;

VMValue* TextyMenuAdd(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    const double i = R(self, "texty_menu_items");
    gm::Set(self, "texty_menu_items", i + 1);
    const int k = Real_ToInt32(i);
    np::Put(self, "texty_menu_text", gm::Arg(argc, args, 0), k);
    np::Put(self, "texty_menu_type", gm::Arg(argc, args, 1), k);
    np::Put(self, "texty_menu_id", gm::Arg(argc, args, 2), k);
    return result;
}

// Calls visit(i, label, w, h) for every entry with a label, in list order.
template <typename Visit>
void Entries(CObjectInstance* dp, Visit&& visit) {
    for (int i = 0; Lt(Value(i), gm::Get(dp, "texty_menu_items")); ++i) {
        const Value label = At(dp, "texty_menu_text", i);
        if (IsEmpty(label)) continue;
        visit(i, label, Width(dp, label), Height(dp, label));
    }
}

VMValue* TextyDefmenu(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    const double x = gm::ArgReal(argc, args, 0), y = gm::ArgReal(argc, args, 1);
    const double hf = gm::ArgReal(argc, args, 2) * 0.5, vf = gm::ArgReal(argc, args, 3) * 0.5;
    const bool column = Value_TruthCompiled(gm::ArgReal(argc, args, 4));
    const double hpad = R(self, "ui_hpad"), vpad = R(self, "ui_vpad");
    double blockW = 0, blockH = 0;
    int counted = 0;
    Entries(self, [&](int, const Value&, double w, double h) {
        if (column) {
            blockW = std::max(blockW, w);
            blockH += h + (counted > 0 ? vpad : 0);
        } else {
            blockW += w + (counted > 0 ? hpad : 0);
            blockH = std::max(blockH, h);
        }
        ++counted;
    });
    double penX = x - Real_RoundHalfEven(blockW * hf), penY = y - Real_RoundHalfEven(blockH * vf);
    int chosen = -1;
    Entries(self, [&](int i, const Value& label, double w, double h) {
        const double entryX = column ? penX + hf * (blockW - w) : penX;
        const double entryY = column ? penY : penY + vf * (blockH - h);
        if (gm::Script(self, other, res::script::dp_texty_button, {entryX, entryY, label}).Truth())
            chosen = i;
        if (column)
            penY += R(self, "ui_height") + vpad;
        else
            penX += R(self, "ui_width") + hpad;
    });
    if (chosen < 0) return gm::Return(result, 0);
    const Value id = At(self, "texty_menu_id", chosen);
    if (Real_ToInt32(np::AtR(self, "texty_menu_type", chosen)) != kScriptEntry)
        return gm::Return(result, id);
    if (const int script = NamedScript(self, id); script >= 0) gm::Script(self, other, script);
    return gm::Return(result, 0);
}

// During a game a forced page takes the input, and closing it hands the input back.
VMValue* TextyOverride(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                       VMValue** args) {
    const Value page = gm::Arg(argc, args, 0);
    gm::Set(self, "texty_override", page);
    if (np::F(self, "ingame")) gm::Set(self, "ui_active", Real_CompiledEq(page.Real(), -1) ? 0 : 1);
    return result;
}

}  // namespace

void Textui_RegisterMenu(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_menu_add", TextyMenuAdd);
    table.AddScript("qvs_Script_dp_texty_defmenu", TextyDefmenu);
    table.AddScript("qvs_Script_dp_texty_override", TextyOverride);
}
