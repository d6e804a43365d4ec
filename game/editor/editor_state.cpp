// The level editor's shared pieces: mode test, palette reach, buttons, mouse tests, loading.
#include "game/editor/editor_state.h"

#include "game/editor/level_file.h"
#include "game/resource_index.h"

namespace editor {

namespace {

double Mouse(CObjectInstance* self, gm::Name axis) {
    return gm::Get(self, axis).Real();
}

// Reads the cursor object's position, not the mouse's; the two can differ, so InPaintArea tests
// both.
double Cursor(gm::Name axis) {
    return gm::GetOn(res::object::oCursObj, axis).Real();
}

}  // namespace

bool InMode(CObjectInstance* self, EMode mode) {
    return Real_CompiledEq(gm::GetReal(self, "status"), mode);
}

// `category` picks the row and must be 0 to 3; it is not checked here. The result is an inclusive
// last index: category 0 with both tunnels at 0 takes column 2 and gives 23, so 24 entries can be
// chosen. Category 3 gives 30 whatever the progress.
double DropMax(int category) {
    // Rows: the first tunnel open only, the second only, neither, anything else.
    static constexpr double kReach[4][4] = {
        {18, 21, 23, 10}, {14, 19, 21, 6}, {4, 5, 6, 2}, {30, 30, 30, 30}};
    const double t1 = gm::GlobalReal("tunnel1"), t2 = gm::GlobalReal("tunnel2");
    int column = 3;
    if (Real_CompiledEq(t1, 0) && Real_CompiledGt(t2, 0)) {
        column = 0;
    } else if (Real_CompiledGt(t1, 0) && Real_CompiledEq(t2, 0)) {
        column = 1;
    } else if (Real_CompiledEq(t1, 0) && Real_CompiledEq(t2, 0)) {
        column = 2;
    }
    return kReach[category][column];
}

void MakeButtons(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Call(self, other, "instance_create", {x, y, res::object::oEditButton});
    gm::Call(self, other, "instance_create", {x + kViewWidth - 32, y, res::object::oNewButton});
    gm::Call(self, other, "instance_create", {x + kViewWidth - 32, y, res::object::oTestButton});
}

void DestroyButtons(CObjectInstance* self, CObjectInstance* other,
                    std::initializer_list<int> objects) {
    for (int object : objects)
        gm::With(object, self, other, [](CObjectInstance* s, CObjectInstance* o) {
            gm::Call(s, o, "instance_destroy");
        });
}

// Leaves `status` to the caller. The buttons are made without a look for existing ones, so the old
// set has to be destroyed before, as OpenTarget does on entering a text mode.
void ReturnToPainting(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "window_set_cursor", {0});
    gm::SetOn(res::object::oCursObj, "visible", 1);
    MakeButtons(self, other);
}

bool MouseInView(CObjectInstance* self) {
    const double mx = Mouse(self, "mouse_x"), my = Mouse(self, "mouse_y");
    const double vx = gm::Get(self, "view_xview", 0).Real();
    const double vy = gm::Get(self, "view_yview", 0).Real();
    return Real_CompiledGt(mx, vx) && Real_CompiledLt(mx, vx + kViewWidth) &&
           Real_CompiledGt(my, vy) && Real_CompiledLt(my, vy + kViewHeight);
}

bool InPaintArea(CObjectInstance* self) {
    const double w = gm::GetReal(self, "room_width"), h = gm::GetReal(self, "room_height");
    const double mx = Mouse(self, "mouse_x"), my = Mouse(self, "mouse_y");
    const double cx = Cursor("x"), cy = Cursor("y");
    // Cells start at 16, so a cursor at exactly 16 is on the first cell and passes, while the
    // mouse must be past 16. On the far side w - 16 and h - 16 already belong to the frame for
    // both.
    return Real_CompiledGt(mx, 16) && Real_CompiledLt(mx, w - 16) && Real_CompiledGt(my, 16) &&
           Real_CompiledLt(my, h - 16) && Real_CompiledGe(cx, 16) && Real_CompiledLt(cx, w - 16) &&
           Real_CompiledGe(cy, 16) && Real_CompiledLt(cy, h - 16);
}

bool LoadLevel(CObjectInstance* self, CObjectInstance* other, const char* path) {
    const double file = LevelFile_Open(self, other, path);
    // An empty path comes back as -1 and also ends here, before the level variables change.
    if (!Real_CompiledGt(file, 0.5)) return false;
    LevelFile_Read(self, other, file);
    // The hand-out continues from these indices, and a save leaves them at the number of names it
    // collected, so they must restart at 0.
    gm::Set(self, "exitNamesID", 0);
    gm::Set(self, "signNamesID", 0);
    // Same order as in LevelFile_Write, row by row from the left: the names carry no position and
    // match their cells by order alone.
    for (int j = 0; j < kLevelRows; ++j) {
        for (int i = 0; i < kLevelColumns; ++i) {
            const gm::Value code = gm::Get(self, "levelArray", LevelCell(i, j));
            // The frame takes the first 16 pixels: cell (3, 2) lies at (64, 48).
            const double x = 16 * i + 16, y = 16 * j + 16;
            // The tile comes first, because the hand-out finds the door or sign by looking for an
            // instance at this position.
            gm::Script(self, other, res::script::scrCreateTile, {code, x, y});
            LevelFile_HandOut(self, other, code, x, y, false);
        }
    }
    return true;
}

}  // namespace editor
