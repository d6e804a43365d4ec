// The editor tests' start, mouse, keys, level texts and recorded texts.
#include "tests/game/editor/editor_room.h"

#include <cmath>

#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"
#include "game/editor/level_file.h"
#include "game/resource_index.h"

namespace game_test {

// Drives the game for the editor tests by sending mouse and key input and running frames so that
// it is seen. Enter has to come first: it starts the run, goes to the room and measures how window
// pixels map to room pixels, which PointAt then reverses. Recording of draw_text starts only after
// that, so the measuring frames add no texts.
void EditorRoom::Enter(int room, double tunnel1, double tunnel2) {
    StartRun();
    SetPlayerGlobals();
    gm::SetGlobal("tunnel1", tunnel1);
    gm::SetGlobal("tunnel2", tunnel2);
    GoTo(room);
    // Window pixels to room pixels, as the editor reads the mouse.
    MouseMove(0, 0);
    Frames(1);
    CObjectInstance* any = First(res::object::oHardBlock);
    originX_ = GetReal(any, "mouse_x");
    originY_ = GetReal(any, "mouse_y");
    MouseMove(200, 200);
    Frames(1);
    // If mouse_x reads 0 at window 0 and 100 at window 200, the scale is 0.5 and PointAt sends
    // room x 40 to window x 80.
    scaleX_ = (GetReal(any, "mouse_x") - originX_) / 200;
    scaleY_ = (GetReal(any, "mouse_y") - originY_) / 200;
    ASSERT_GT(scaleX_, 0);
    Record({"draw_text"});
}

CObjectInstance* EditorRoom::Editor() {
    return First(res::object::oLevelEditor);
}
CObjectInstance* EditorRoom::Browser() {
    return First(res::object::oLoadLevel);
}

void EditorRoom::PointAt(double x, double y) {
    MouseMove(int(std::lround((x - originX_) / scaleX_)),
              int(std::lround((y - originY_) / scaleY_)));
    Frames(1);
}

// The frame after the release lets the same key count as a new press next time.
void EditorRoom::Key(int key) {
    KeyDown(key);
    Frames(1);
    KeyUp(key);
    Frames(1);
}

// A character's code is used as its key code, which holds for capitals and digits but not for
// small letters.
void EditorRoom::Type(const std::string& text) {
    for (char c : text)
        Key(c == '\n' ? 13 : int(c));
}

void EditorRoom::Click(int button) {
    MouseButton(button, true);
    Frames(1);
    MouseButton(button, false);
    Frames(1);
}

// Runs no frame itself, so the caller has to.
void EditorRoom::MouseWheel(int notches) {
    host::Event e;
    e.kind = host::EventKind::kMouseWheel;
    if (host::Window* window = Window_Get()) e.windowId = window->Id();
    e.wheel = notches;
    Window_HandleHostEvent(e);
}

std::string EditorRoom::Grid(const std::vector<std::string>& rows) {
    std::string text;
    for (int j = 0; j < kLevelRows; ++j) {
        std::string row = j < int(rows.size()) ? rows[size_t(j)] : "";
        // Short rows are filled with empty cells and long ones cut, so each line is 41 characters
        // with its newline and cell (1, 1) is at offset 42.
        row.resize(kLevelColumns, '0');
        text += row + "\n";
    }
    return text;
}

std::string EditorRoom::LevelText(const std::vector<std::string>& rows,
                                  const std::vector<std::string>& info,
                                  const std::vector<std::string>& doors,
                                  const std::vector<std::string>& signs) {
    std::string text = Grid(rows);
    for (const std::string& line : info)
        text += line + "\n";
    text += std::to_string(doors.size()) + "\n";
    for (const std::string& door : doors)
        text += door + "\n";
    text += std::to_string(signs.size());
    for (const std::string& sign : signs)
        text += "\n" + sign;
    return text;
}

// i is the column and j the row: room point (64, 96) is cell (3, 5).
std::string EditorRoom::Cell(CObjectInstance* holder, int i, int j) {
    return gm::Get(holder, "levelArray", LevelCell(i, j)).Str();
}

std::vector<std::string> EditorRoom::TakeTexts() {
    std::vector<std::string> texts = Texts();
    Recorded().clear();
    return texts;
}

}  // namespace game_test
