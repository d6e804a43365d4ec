// The dark level's light map: the players' lights shrink and turn blue with the darkness, a
// red lamp near the followed player tints them, nothing is lit once every player is dead, and
// a light off the view is passed over only where its circle cannot reach the light surface.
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

// A lamp placed by hand about the view (a unit test of the redraw script): a light whose circle
// reaches a few pixels into the light surface from off it is still drawn, past each edge; one
// further out than its radius and the margin is passed over.
TEST_F(DarkLighting, ALightFromOffTheViewIsDrawnWhereItReachesIn) {
    Darkness(0);
    const double vx = GetReal(Screen(), "view_xview", 0), vy = GetReal(Screen(), "view_yview", 0);
    constexpr double kIn = 96 - 3, kLampCentre = 8;
    struct SCase {
        const char* edge;
        double cx, cy;  // the circle's centre on the surface, reaching 3 pixels in
        double dx, dy;  // outwards
    } cases[] = {
        {"left", -kIn, 200, -1, 0},
        {"right", 319 + kIn, 200, 1, 0},
        {"top", 300, -kIn, 0, -1},
        {"bottom", 160, 239 + kIn, 0, 1},
    };
    CObjectInstance* lamp = Create(res::object::oLamp, 0, 0);
    for (const SCase& c : cases) {
        for (double out : {0.0, 12.0}) {
            const std::vector<double> circle = {c.cx + c.dx * out, c.cy + c.dy * out, 96, 0};
            Set(lamp, "x", circle[0] + vx - kLampCentre);
            Set(lamp, "y", circle[1] + vy - kLampCentre);
            const SLights lights = Redraw();
            const bool drawn = std::find(lights.circles.begin(), lights.circles.end(), circle) !=
                               lights.circles.end();
            EXPECT_EQ(drawn, out == 0) << c.edge << " moved out by " << out;
        }
    }
}

}  // namespace
}  // namespace game_test
