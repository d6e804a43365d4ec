// What the level editor's events share: its modes, the palette's reach by the game's progress,
// the on-screen buttons, the mouse tests and loading a level file into the editor room.
#pragma once

#include <initializer_list>

#include "game/shared/runtime.h"

namespace editor {

enum EMode {
    kGetFileName = 0,
    kEdit = 1,
    kInfoName = 2,
    kInfoAuthor = 3,
    kInfoMusic = 4,
    kInfoLife = 5,
    kInfoBombs = 6,
    kInfoRope = 7,
    kInfoNext = 8,
    kExit = 9,
    kNew = 10,
    kEditDoor = 11,
    kEditMsg = 12,
};

inline constexpr double kViewWidth = 320, kViewHeight = 240;

// The editor's mode compared with one of the modes.
bool InMode(CObjectInstance* self, EMode mode);

// The last index of the palette category that the shortcut progress lets the player reach.
double DropMax(int category);

// The Edit, New and Test buttons, made at the editor's position (they place themselves).
void MakeButtons(CObjectInstance* self, CObjectInstance* other);
// Every instance of the three objects, destroyed in the order given.
void DestroyButtons(CObjectInstance* self, CObjectInstance* other,
                    std::initializer_list<int> objects);
// Back to painting: the pointer and the cursor shown, the buttons made.
void ReturnToPainting(CObjectInstance* self, CObjectInstance* other);

// The mouse strictly inside view 0.
bool MouseInView(CObjectInstance* self);
// The mouse and the cursor over an editable cell (not the frame).
bool InPaintArea(CObjectInstance* self);

// Reads the level at `path` into the editor's variables and builds its tiles with their door
// targets and sign texts; false when the file does not open.
bool LoadLevel(CObjectInstance* self, CObjectInstance* other, const char* path);

}  // namespace editor
