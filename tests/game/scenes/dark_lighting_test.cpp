// The dark level's light map: the players' lights shrink and turn blue with the darkness, a
// red lamp near the followed player tints them, and nothing is lit once every player is dead.
#include <algorithm>

#include "tests/game/scenes/overlay_room.h"

namespace game_test {
namespace {

class DarkLighting : public OverlayRoom {
protected:
    void SetUp() override {
        EnterWithPlayer(res::room::rLevel, 100, 100);
        second_ = PlayerFigure(180, 60, 1);
        SetGlobal("darkLevel", 1);
        Record({"draw_circle", "draw_set_colour"});
    }
    struct SLights {
        double colour = -1;  // the colour set last before the first circle
        std::vector<std::vector<double>> circles;
    };
    SLights Redraw() {
        Recorded().clear();
        Run("scrRedraw", Screen());
        SLights lights;
        double colour = -1;
        for (const SBuiltinCall& call : Recorded()) {
            if (call.name == "draw_set_colour") colour = call.args[0];
            if (call.name != "draw_circle") continue;
            if (lights.circles.empty()) lights.colour = colour;
            lights.circles.push_back(call.args);
        }
        return lights;
    }
    void Darkness(double d) { Set(First(res::object::oLevel), "darkness", d); }
    // Where a player's light is centred on the view.
    std::vector<double> Around(CObjectInstance* p, double radius) {
        return {GetReal(p, "x") - GetReal(Screen(), "view_xview", 0),
                GetReal(p, "y") - GetReal(Screen(), "view_yview", 0), radius, 0};
    }
    CObjectInstance* second_ = nullptr;
};

TEST_F(DarkLighting, DarknessShrinksThePlayersLightsAndTurnsThemBlue) {
    struct SCase {
        double darkness, colour, radius;
    } cases[] = {{0, 0xffffff, 96}, {1, 0xff0f0f, 32}};
    for (const SCase& c : cases) {
        Darkness(c.darkness);
        const SLights lights = Redraw();
        EXPECT_EQ(lights.colour, c.colour);
        ASSERT_EQ(lights.circles.size(), 2u);
        for (CObjectInstance* p : {player_, second_}) {
            const std::vector<double> around = Around(p, c.radius);
            EXPECT_NE(std::find(lights.circles.begin(), lights.circles.end(), around),
                      lights.circles.end());
        }
    }
}

TEST_F(DarkLighting, ARedLampNearTheFollowedPlayerTintsTheLight) {
    Darkness(0);
    CObjectInstance* lamp = Create(res::object::oLampRed, 0, 100);
    // Moved until it stands 48 pixels off the followed player, by the same measure.
    const double followed = GetReal(Screen(), "view_object", 0);
    for (int k = 0; k < 3; ++k) {
        const gm::Value d = gm::Call(lamp, lamp, "distance_to_object", {followed});
        Set(lamp, "x", GetReal(lamp, "x") + (d.Real() - 48));
    }
    ASSERT_EQ(gm::Call(lamp, lamp, "distance_to_object", {followed}).Real(), 48);
    const double halfWay = gm::Call(lamp, lamp, "merge_color", {0xffffff, 6316287, 0.5}).Real();
    EXPECT_EQ(Redraw().colour, halfWay);

    Set(lamp, "x", GetReal(lamp, "x") - 48);  // 96 away: no tint
    EXPECT_EQ(Redraw().colour, 0xffffff);
}

TEST_F(DarkLighting, NoLightMapOnceEveryPlayerIsDead) {
    Set(player_, "dead", 1);
    Set(second_, "dead", 1);
    EXPECT_TRUE(Redraw().circles.empty());
    Set(second_, "dead", 0);
    EXPECT_EQ(Redraw().circles.size(), 2u);  // the dead one's light still shows
}

}  // namespace
}  // namespace game_test
