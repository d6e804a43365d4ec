// What the challenge, transition and ending rooms' tests share, on the play driver: which placed
// figures stand over air, and the room change a door or a scene makes where the road to it
// cannot be played by input here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/game/play_driver.h"

namespace game_test {

class SceneRoomsTest : public PlayDriver {
protected:
    // The instances of these objects whose box has no ground one pixel under its middle, as
    // "object x y" texts; an object without a sprite counts as 16 x 16 from its origin. Ground
    // is a solid or the scrolling sand of the desert scenes. A figure beside the room or wholly
    // above it is on its way in or out and stands nowhere, so it is not counted.
    std::vector<std::string> OverAir(std::initializer_list<int> objects);
    // The figures these rooms place where they stand: doors, figures, damsels, traps, and the
    // desert's trees and shrubs.
    std::vector<std::string> StandingOverAir();
    // Down, and once ducked the action button, over an item: the player takes it up.
    void PickUp();
    // The room change a door or a scene makes, taken in the next world frame; for the roads
    // that cannot be played by input here, each test says which.
    void EnterRoom(int room);
    // A custom run of one level as a player plays it: the level file lies in the save area's
    // levels folder, as the editor saves it; the browser is entered as the game enters it
    // (nothing in the title or the menus leads there, so that one step is the room change
    // itself), the level's name is typed and loaded with the Load button, and the level walked
    // from its entrance to its exit and left through the door: the game is in the transition
    // room after it. Its next level, "NONE", has no file.
    void FinishACustomLevel();
    // The share of pixels of the colour 0xRRGGBB in the rectangle [x0, x1) x [y0, y1) of the
    // picture kept by Screenshot(`shot`); -1 when the picture cannot be read.
    double ColourShare(const std::string& shot, uint32_t colour, int x0, int y0, int x1, int y1);
    double BlackShare(const std::string& shot, int x0, int y0, int x1, int y1) {
        return ColourShare(shot, 0, x0, y0, x1, y1);
    }
};

}  // namespace game_test
