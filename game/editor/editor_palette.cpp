// The editor's palette: the wheel and the keys S and A step the selection within the category,
// the keys 1 to 4 choose the category, and scrSetCursorTile shows the selected code on the
// cursor.
#include <cstring>

#include "game/editor/editor_state.h"
#include "game/editor/tile_codes.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using namespace editor;

// The palette commands compare the mode with 1, the value of EDIT.
bool Painting(CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(self, "status"), 1);
}

void Step(CObjectInstance* self, CObjectInstance* other, int by) {
    if (!Painting(self)) return;
    double value = gm::GetReal(self, "dropVal") + by;
    const double last = gm::GetReal(self, "dropMax");
    if (by > 0 && Real_CompiledGt(value, last)) value = 0;
    if (by < 0 && Real_CompiledLt(value, 0)) value = last;
    gm::Set(self, "dropVal", value);
    gm::Script(self, other, res::script::scrSetCursorTile);
}

void Forward(CObjectInstance* self, CObjectInstance* other) {
    Step(self, other, 1);
}
void Back(CObjectInstance* self, CObjectInstance* other) {
    Step(self, other, -1);
}

template <int kCategory>
void Category(CObjectInstance* self, CObjectInstance*) {
    static constexpr int kFirstSprite[] = {res::sprite::sEntrance, res::sprite::sBatLeft,
                                           res::sprite::sSpikes, res::sprite::sGoldBarTile};
    if (!Painting(self)) return;
    gm::Set(self, "dropSelect", kCategory);
    gm::Set(self, "dropMax", DropMax(kCategory));
    gm::Set(self, "dropVal", 0);
    gm::SetOn(res::object::oCursObj, "sprite_index", kFirstSprite[kCategory]);
}

VMValue* SetCursorTile(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const double select = gm::GetReal(self, "dropSelect");
    for (int category = 0; category < 4; ++category) {
        if (!Real_CompiledEq(select, category)) continue;
        const Value code = gm::Get(self, kPaletteArrays[category], gm::Get(self, "dropVal").Int());
        const STileCode* entry = TileCode_Find(code);
        // Only a code of the category's own list changes the picture.
        if (entry && std::strchr(kPaletteCodes[category], entry->code))
            gm::SetOn(res::object::oCursObj, "sprite_index", entry->cursorSprite);
        break;
    }
    return result;
}

}  // namespace

void Editor_RegisterPalette(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLevelEditor_Mouse_60", Forward);
    table.AddEvent("qvs_Object_oLevelEditor_Mouse_61", Back);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_83", Forward);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_65", Back);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_49", Category<0>);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_50", Category<1>);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_51", Category<2>);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_52", Category<3>);
    table.AddScript("qvs_Script_scrSetCursorTile", SetCursorTile);
}
