// The scene rooms' shared checks: figures over air, entering a room as its door does, and a
// custom level played.
#include "tests/game/rooms/scene_rooms.h"

#include "engine/graphics/device/png_io.h"
#include "game/editor/level_file.h"

namespace game_test {

std::vector<std::string> SceneRoomsTest::OverAir(std::initializer_list<int> objects) {
    using namespace res::object;
    std::vector<std::string> found;
    CObjectInstance* self = First(res::object::dp);
    const double width = Read(self, "room_width");
    for (int object : objects) {
        gm::With(object, self, self, [&](CObjectInstance* each, CObjectInstance*) {
            const double x = Read(each, "x"), y = Read(each, "y");
            double middle = x + 8, under = y + 16;
            if (Read(each, "sprite_index") >= 0) {
                middle = (Read(each, "bbox_left") + Read(each, "bbox_right")) / 2;
                under = Read(each, "bbox_bottom") + 1;
            }
            if (middle < 0 || middle >= width || under < 0) return;
            bool ground = false;
            for (int kind : {oSolid, oDesertScroll, oDesertScroll2})
                ground =
                    ground || CallReal("collision_point", {middle, under, double(kind), 0, 0}) >= 0;
            if (!ground)
                found.push_back(CallText("object_get_name", {Read(each, "object_index")}) + " " +
                                std::to_string(int(x)) + " " + std::to_string(int(y)));
        });
    }
    return found;
}

std::vector<std::string> SceneRoomsTest::StandingOverAir() {
    using namespace res::object;
    return OverAir({oEntrance, oExit, oXScores, oPDummy, oPDummy6, oDamsel, oDamselKiss, oTunnelMan,
                    oWalDamsel, oBigChest, oArrowRepeaterL, oArrowRepeaterR, oSpearTrapTop,
                    oSpearTrapBottom, oSpringTrap, oPalmTreeScroll, oShrubScroll});
}

void SceneRoomsTest::PickUp() {
    Hold(kDown);
    Wait(4);
    Tap(kAction);
    Release(kDown);
    Step();
}

void SceneRoomsTest::EnterRoom(int room) {
    CallReal("room_goto", {double(room)});
    ASSERT_TRUE(UntilRoom(room, 5)) << Room();
}

void SceneRoomsTest::FinishACustomLevel() {
    // 40 x 32 cells: an entrance and an exit nine cells apart on a floor of bricks.
    std::string grid;
    for (int row = 0; row < kLevelRows; ++row) {
        std::string cells(kLevelColumns, '0');
        if (row == 28) cells.replace(1, 10, "@00000000X");
        if (row == 29) cells.replace(0, 12, std::string(12, '1'));
        grid += cells + "\n";
    }
    WriteSaved("levels/walk.lvl", grid + "ME\nCAVE\n4\n4\n4\nNONE\n0\n0");
    ASSERT_NO_FATAL_FAILURE(EnterRoom(res::room::rLoadLevel));
    ASSERT_NE(First(res::object::oLoadButton), nullptr) << "the browser is shown";
    // The name typed, and the Load button clicked (Return would open the chat as well).
    for (int key : {'W', 'A', 'L', 'K'})
        Tap(key);
    EXPECT_TRUE(Screenshot("rLoadLevel"));
    EXPECT_GT(BlackShare("rLoadLevel", 48, 96, 256, 112), 0.6) << "the list's box is drawn";
    ClickMenu(256 + 16, 64 + 8);
    ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 10)) << "the level is built";
    EXPECT_EQ(GlobalText("customLevelName"), "WALK");
    EXPECT_EQ(PlayerX(), 16 + 16 * 1 + 8);
    ASSERT_TRUE(WalkTo(16 + 16 * 10 + 8)) << PlayerX();
    Tap(kEnter);
    ASSERT_TRUE(UntilRoom(res::room::rTransition1, 300)) << Room();
}

double SceneRoomsTest::ColourShare(const std::string& shot, uint32_t colour, int x0, int y0, int x1,
                                   int y1) {
    const std::string bytes = ReadSaved(shot + ".png");
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!gfx::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pixels, width,
                        height) ||
        x1 > width || y1 > height || x0 >= x1 || y0 >= y1)
        return -1;
    int found = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            found += (pixels[size_t(y) * size_t(width) + size_t(x)] & 0xffffffu) == colour;
    return double(found) / ((x1 - x0) * (y1 - y0));
}

}  // namespace game_test
