// The editor tests' start: the run's globals, then the editor room or the level room, the
// mouse calibrated to room pixels, keys and clicks one frame each, level files in the save
// area and the texts drawn.
#pragma once

#include <string>
#include <vector>

#include "tests/game/startup/run_state_room.h"

namespace game_test {

class EditorRoom : public RunStateRoom {
protected:
    // The stand-in keeps the window cursor the editor sets; the controller's game cursor
    // would replace it.
    EditorRoom() { controller = EController::kStandIn; }
    // Enters the room with the shortcut progress given; draw_text is recorded.
    void Enter(int room, double tunnel1 = 0, double tunnel2 = 0);
    CObjectInstance* Editor();
    CObjectInstance* Browser();
    // Moves the mouse to a point of the room seen through view 0 at (0, 0) and runs a frame.
    void PointAt(double x, double y);
    void Key(int key);
    void Type(const std::string& text);
    void Click(int button = 1);
    // One notch of the wheel as the window reports it: +1 up (away from the user), -1 down.
    void MouseWheel(int notches);
    // Tile codes as the level file holds them: 32 rows of 40, the row strings given first.
    static std::string Grid(const std::vector<std::string>& rows);
    static std::string LevelText(const std::vector<std::string>& rows,
                                 const std::vector<std::string>& info,
                                 const std::vector<std::string>& doors,
                                 const std::vector<std::string>& signs);
    std::string Cell(CObjectInstance* holder, int i, int j);
    // The recorded draw_text calls as "x y text", cleared after.
    std::vector<std::string> TakeTexts();

private:
    double originX_ = 0, originY_ = 0, scaleX_ = 1, scaleY_ = 1;
};

}  // namespace game_test
