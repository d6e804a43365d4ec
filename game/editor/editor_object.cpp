// oLevelEditor's Create and Step and the grid cursor oCursObj: the editor's set-up (or its
// return from a test), the cursor following the mouse on the grid, scrolling, painting,
// erasing and the test start.
#include <cmath>

#include "game/editor/editor_state.h"
#include "game/editor/level_file.h"
#include "game/editor/tile_codes.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using namespace editor;

// Holds the level as a grid of codes in levelArray and keeps the drawn tiles in step with it.
// EditorCreate fills the defaults and, after a test, loads the copy back. CursorStep snaps
// oCursObj to the grid, and EditorStep turns that position into the cell that Paint or Erase
// changes. Those two must always change both the tile and the code, since one is what is seen and
// the other is the level's data.
constexpr const char* kModeNames[] = {"GET_FILE_NAME", "EDIT",      "INFO_NAME",  "INFO_AUTHOR",
                                      "INFO_MUSIC",    "INFO_LIFE", "INFO_BOMBS", "INFO_ROPE",
                                      "INFO_NEXT",     "EXIT",      "NEW",        "EDIT_DOOR",
                                      "EDIT_MSG"};
constexpr const char* kCategoryNames[] = {"BLOCKS", "ENEMIES", "TRAPS", "ITEMS"};
constexpr double kScroll = 4;

// Splits each category's string of codes into an array of one-character texts. The position in the
// string becomes the index that Paint looks up with dropVal, so reordering a string reorders the
// palette.
void FillPalette(CObjectInstance* self) {
    for (int category = 0; category < 4; ++category) {
        const char* codes = kPaletteCodes[category];
        for (int k = 0; codes[k]; ++k)
            gm::Set(self, kPaletteArrays[category], std::string(1, codes[k]), k);
    }
}

void EditorCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("cleanSolids", 1);
    gm::Call(self, other, "window_set_cursor", {-1});
    gm::Set(self, "dropVal", 0);
    // Each name gets its position as its value, so the list must stay in the order of EMode, whose
    // values are what status holds.
    for (int mode = 0; mode < 13; ++mode)
        gm::Set(self, kModeNames[mode], mode);
    gm::Set(self, "status", kGetFileName);
    gm::Set(self, "levelName", "");
    gm::Set(self, "author", "ANONYMOUS");
    gm::Set(self, "music", "CAVE");
    // Kept as text, like the other typed fields; the number is only made when the level is
    // started.
    for (const char* start : {"lifeStart", "bombStart", "ropeStart"})
        gm::Set(self, start, "4");
    gm::Set(self, "nextLevel", "NONE");
    gm::Set(self, "textEdit", "");
    for (int j = 0; j < kLevelRows; ++j)
        for (int i = 0; i < kLevelColumns; ++i)
            gm::Set(self, "levelArray", "0", LevelCell(i, j));
    gm::Set(self, "i", kLevelColumns);
    gm::Set(self, "j", kLevelRows);
    for (int category = 0; category < 4; ++category)
        gm::Set(self, kCategoryNames[category], category);
    gm::Set(self, "dropSelect", 0);
    gm::Set(self, "dropMax", DropMax(0));
    FillPalette(self);
    const Value testLevel = gm::Global("testLevel");
    // With no test to return from, the editor stays at the file name prompt set above.
    if (!testLevel.IsString() || testLevel.Is("")) return;
    // Back from a test: the test copy is edited on; a copy that does not open leaves the grid
    // empty.
    gm::Set(self, "status", kEdit);
    gm::Set(self, "levelName", testLevel);
    LoadLevel(self, other, kTestLevelPath);
    ReturnToPainting(self, other);
}

// Used to keep a click on a button from also painting the cell under it.
bool OverButton(CObjectInstance* self, CObjectInstance* other) {
    const Value mx = gm::Get(self, "mouse_x"), my = gm::Get(self, "mouse_y");
    for (int button : {res::object::oEditButton, res::object::oNewButton, res::object::oTestButton})
        if (gm::Call(self, other, "collision_point", {mx, my, button, 0, 0}).Truth()) return true;
    return false;
}

void Scroll(CObjectInstance* self, gm::Name view, gm::Name mouse, double span, double room) {
    const double at = gm::Get(self, view, 0).Real();
    const double m = gm::GetReal(self, mouse);
    // Scrolling starts within 16 pixels of the view's edge. With the view at 100 and a span of
    // 320, a mouse past 404 moves it to 104 and one before 116 moves it to 96. The second test of
    // each branch stops it at the room's edge.
    if (Real_CompiledGt(m, at + span - 16) && Real_CompiledLt(at, room - span)) {
        gm::Set(self, view, at + kScroll, 0);
    } else if (Real_CompiledLt(m, at + 16) && Real_CompiledGt(at, 0)) {
        gm::Set(self, view, at - kScroll, 0);
    }
}

void Paint(CObjectInstance* self, CObjectInstance* other, double cx, double cy, int32_t cell) {
    const int category = gm::Get(self, "dropSelect").Int();
    // The category is the index into the palette arrays, so a value outside 0 to 3 paints nothing.
    if (category < 0 || category > 3) return;
    const Value code = gm::Get(self, kPaletteArrays[category], gm::Get(self, "dropVal").Int());
    gm::Script(self, other, res::script::scrCreateTile, {code, cx, cy});
    gm::Set(self, "levelArray", code, cell);
}

void Erase(CObjectInstance* self, CObjectInstance* other, double cx, double cy, int32_t cell) {
    // The rectangle ends at 15 past the corner, so it covers this cell's 16 pixels and not the
    // neighbour's. If nothing is found there, the cell's code is still set back to "0".
    const Value found = gm::Call(self, other, "collision_rectangle",
                                 {cx, cy, cx + 15, cy + 15, res::object::oDrawnSprite, 0, 0});
    gm::Set(self, "obj", found);
    if (found.Truth()) TileCode_DestroyTile(self, other, found.Int(), cx, cy);
    gm::Set(self, "levelArray", "0", cell);
}

void EditorStep(CObjectInstance* self, CObjectInstance* other) {
    const bool editing = InMode(self, kEdit);
    // This and the pointer change run before the early return, so that leaving the painting mode
    // also hides both the grid cursor and the mouse pointer.
    gm::SetOn(res::object::oCursObj, "visible", editing ? 1 : 0);
    gm::Call(self, other, "window_set_cursor", {editing ? 0 : -1});
    if (!editing || !MouseInView(self)) return;
    Scroll(self, "view_xview", "mouse_x", kViewWidth, gm::GetReal(self, "room_width"));
    Scroll(self, "view_yview", "mouse_y", kViewHeight, gm::GetReal(self, "room_height"));
    // No With is needed here, as self is already the editor. The step ends even when the test copy
    // is refused, so the same press cannot go on to paint.
    if (gm::Script(self, other, res::script::checkAttackPressed, {0}).Truth() ||
        gm::Script(self, other, res::script::checkAttackPressed, {1}).Truth()) {
        if (gm::Script(self, other, res::script::scrTestLevel).Truth())
            gm::Call(self, other, "room_goto", {res::room::rLoadLevel});
        return;
    }
    if (!InPaintArea(self)) return;
    const double cx = gm::GetOn(res::object::oCursObj, "x").Real();
    const double cy = gm::GetOn(res::object::oCursObj, "y").Real();
    // A cursor at 64, 48 gives column 3, row 2. The room's border at 0 would give -1, which is why
    // the paint area is tested first.
    const int32_t cell = LevelCell(int(std::floor(cx / 16)) - 1, int(std::floor(cy / 16)) - 1);
    // Button 1 is the left one and 2 the right one. With both held, painting wins, unless the
    // mouse is over one of the editor's buttons.
    if (gm::Call(self, other, "mouse_check_button", {1}).Truth() && !OverButton(self, other)) {
        Paint(self, other, cx, cy, cell);
    } else if (gm::Call(self, other, "mouse_check_button", {2}).Truth()) {
        Erase(self, other, cx, cy, cell);
    }
}

void CursorCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0);
}

void CursorStep(CObjectInstance* self, CObjectInstance* other) {
    if (!MouseInView(self)) return;
    // Taking off half a tile makes the snap choose the cell under the mouse: 70 becomes 62 and
    // snaps to 64, the start of the cell from 64 to 79.
    gm::Set(self, "x", gm::GetReal(self, "mouse_x") - 8);
    gm::Set(self, "y", gm::GetReal(self, "mouse_y") - 8);
    gm::Call(self, other, "move_snap", {16, 16});
    const double w = gm::GetReal(self, "room_width"), h = gm::GetReal(self, "room_height");
    // Read again after the snap, which may have moved the cursor past the room's edge; the tests
    // below bring it back to the last full tile.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Real_CompiledLt(x, 0)) gm::Set(self, "x", 0);
    if (Real_CompiledGt(x, w - 16)) gm::Set(self, "x", w - 16);
    if (Real_CompiledLt(y, 0)) gm::Set(self, "y", 0);
    if (Real_CompiledGt(y, h - 16)) gm::Set(self, "y", h - 16);
}

}  // namespace

void Editor_RegisterEditorObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLevelEditor_Create_0", EditorCreate);
    table.AddEvent("qvs_Object_oLevelEditor_Step_0", EditorStep);
    table.AddEvent("qvs_Object_oCursObj_Create_0", CursorCreate);
    table.AddEvent("qvs_Object_oCursObj_Step_0", CursorStep);
}
