// The scene rooms' shared checks: figures over air, and entering a room as its door does.
#include "tests/game/rooms/scene_rooms.h"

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

void SceneRoomsTest::EnterRoom(int room) {
    CallReal("room_goto", {double(room)});
    ASSERT_TRUE(UntilRoom(room, 5)) << Room();
}

}  // namespace game_test
