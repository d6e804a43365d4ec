// The text interface's tests: the real controller in its menu room, a page of the test's own
// drawn as the forced page, drawing builtins watched as they run (with the alpha and colour in
// force at each call), and the pointer placed in interface coordinates.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {

// One watched builtin call: its arguments as reals and texts, and the draw state it met.
struct SDrawCall {
    std::string name;
    std::vector<double> args;
    std::vector<std::string> texts;
    double alpha;
    double colour;
};

class TextyTest : public NetplayTest {
protected:
    void TearDown() override;

    // Boots into rm_dp with `page` run on the controller as the controls page each frame it
    // shows (texty_override -2); `before` may replace scripts ahead of the start.
    void StartWithPage(std::function<void(CObjectInstance*)> page,
                       const std::function<void()>& before = {});
    // Boots into rm_dp with the real controls page; `before` may replace scripts ahead of the
    // start.
    void StartControlsPage(const std::function<void()>& before = {});
    // Opens the test's page in the menu room.
    void OpenPage();
    // The builtins' calls are recorded, and still run, until the test ends.
    void Watch(std::initializer_list<const char*> builtins);
    std::vector<SDrawCall>& Watched();
    // The watched draw_text calls of that text.
    std::vector<SDrawCall> TextCalls(const std::string& text);
    // The pointer at interface coordinates (the window-to-interface mapping measured once).
    void PointAt(double x, double y);
    // One frame with the left button going down, then one with it going up.
    void Press();
    void Release();

private:
    void Calibrate();
    double originX_ = 0, originY_ = 0, scaleX_ = 0, scaleY_ = 0;
};

}  // namespace game_test
