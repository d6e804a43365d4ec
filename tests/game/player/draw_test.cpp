// oPlayer1's Room End and Draw: the player leaves oGlobals' table, and with two players each
// is marked by a pixel in its colour above it.
#include "game/resource_index.h"
#include "tests/game/player/exit_room.h"

namespace game_test {
namespace {

class PlayerDraw : public ExitRoom {
protected:
    void SetUp() override {
        StartExits();
        gm::SetGlobal("dp_color", 0x3366cc, 0);
        gm::SetGlobal("dp_color", 0x22aa44, 1);
        target_ = gm::Call(self_, self_, "surface_create", {320, 240});
    }
    // The player's Draw into a cleared surface; how many pixels of the 5 x 5 square around
    // (x, y) then hold the colour (the device may place a point one pixel off).
    int DrawnAround(CObjectInstance* p, int x, int y, double colour) {
        gm::Call(self_, self_, "surface_set_target", {target_});
        gm::Call(self_, self_, "draw_clear_alpha", {0, 0});
        gm::Call(p, p, "event_perform", {8, 0});
        gm::Call(self_, self_, "surface_reset_target");
        int found = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                found +=
                    gm::Call(self_, self_, "surface_getpixel", {target_, x + dx, y + dy}).Real() ==
                    colour;
        return found;
    }
    gm::Value target_;
};

TEST_F(PlayerDraw, RoomEndTakesThePlayerOutOfTheTable) {
    CObjectInstance* p = Player(100, 100);
    EXPECT_EQ(gm::GetOn(res::object::oGlobals, "player", 1).Real(), gm::Id(p));
    gm::Call(p, p, "event_perform", {7, 5});
    EXPECT_EQ(gm::GetOn(res::object::oGlobals, "player", 1).Real(), 0);
}

TEST_F(PlayerDraw, TwoPlayersAreMarkedInTheirColoursOnePlayerIsNot) {
    CObjectInstance* alone = Player(100, 100);
    EXPECT_EQ(DrawnAround(alone, 100, 88, 0x3366cc), 0);
    gm::Call(alone, alone, "instance_destroy");
    Frames(1);

    SetPlayers(2);
    CObjectInstance* first = Player(100, 100);
    CObjectInstance* second = SecondPlayer();
    ASSERT_NE(second, nullptr);
    gm::Set(second, "x", 150);
    gm::Set(second, "y", 60);
    EXPECT_EQ(DrawnAround(first, 100, 88, 0x3366cc), 1);
    EXPECT_EQ(DrawnAround(second, 150, 48, 0x22aa44), 1);
    EXPECT_EQ(DrawnAround(second, 150, 48, 0x3366cc), 0);
}

}  // namespace
}  // namespace game_test
