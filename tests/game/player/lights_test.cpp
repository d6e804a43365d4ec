// The player's light distance: nothing lit, a scarab counted farther, the explosion's frames,
// the nearest lamp by position, and the fading of a dead player's light.
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

using namespace res::object;

class PlayerLights : public PlayerRoom {
protected:
    double Lights(CObjectInstance* p) {
        Run("scrPlayerLights", p);
        return gm::GetReal(p, "distToNearestLightSource");
    }
    double Gap(CObjectInstance* p, CObjectInstance* light) {
        return gm::Call(p, p, "distance_to_object", {gm::Id(light)}).Real();
    }
    // Moves the light along x until its box lies `gap` pixels from the player's.
    void PlaceAt(CObjectInstance* p, CObjectInstance* light, double gap) {
        gm::Set(light, "x", gm::GetReal(light, "x") + gap - Gap(p, light));
        ASSERT_EQ(Gap(p, light), gap);
    }
};

TEST_F(PlayerLights, NothingLitIsAlotAndAScarabCountsFarther) {
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    EXPECT_EQ(Lights(p), 2147483647);
    CObjectInstance* scarab = Create(oScarab, 200, 96);
    PlaceAt(p, scarab, 100);
    EXPECT_EQ(Lights(p), 148);
    // A lamp whose box overlaps the player's.
    Create(oLamp, 96, 96);
    EXPECT_EQ(Lights(p), 0);
}

TEST_F(PlayerLights, AnExplosionShinesBrightestAtItsThirdFrame) {
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* blast = Create(oExplosion, 200, 100);
    PlaceAt(p, blast, 60);
    for (const auto& [frame, light] :
         {std::pair{0.0, 60.0}, {2.0, 28.0}, {3.0, 12.0}, {3.5, 68.0}, {5.0, 92.0}}) {
        gm::Set(blast, "image_index", frame);
        EXPECT_EQ(Lights(p), light) << frame;
    }
}

TEST_F(PlayerLights, TheLampNearestByPositionIsMeasured) {
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* near = Create(oLamp, 130, 92);
    CObjectInstance* wide = Create(oLamp, 40, 96);
    gm::Set(wide, "image_xscale", 6);  // its box reaches under the player
    EXPECT_EQ(Lights(p), Gap(p, near));
    EXPECT_EQ(Gap(p, wide), 0);
}

TEST_F(PlayerLights, ADeadPlayersLightFadesByFourAStep) {
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    Lights(p);
    gm::Set(p, "dead", 1);
    EXPECT_EQ(Lights(p), 2147483651.0);
    EXPECT_EQ(Lights(p), 2147483655.0);
    gm::Set(p, "dead", 0);
    gm::Set(p, "active", 0.9);
    EXPECT_EQ(Lights(p), 2147483659.0);
    gm::Set(p, "active", 1);
    EXPECT_EQ(Lights(p), 2147483647);
}

}  // namespace
}  // namespace game_test
