// oYellHelp's rise, life and edge bar; oDamselKiss's reward of lives at the room's end.
#include <cmath>

#include "game/characters/yell_help.h"
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Checks the yell bubble by stepping frames and the kiss reward by performing the room-end event
// directly, so the room never has to be left. Life reads a player's lives through scrPlayerLife,
// which sets them when given a second argument.
class KissAndBubble : public PlayerRoom {
protected:
    void SetUp() override {
        StartRoom();
        gm::SetGlobal("damselStyle", "damsel");
    }
    double Life(int player) { return Run("scrPlayerLife", self_, {player}).Real(); }
};

TEST_F(KissAndBubble, TheBubbleRisesFor40StepsAndGoes) {
    CObjectInstance* bubble = Create(oYellHelp, 100, 100);
    // Ten steps of 0.1 lift it from 100 to 99; with the 29 and the 1 below that makes 40.
    Frames(10);
    EXPECT_NEAR(GetReal(bubble, "y"), 99, 1e-3);  // positions are single precision
    Frames(29);
    EXPECT_EQ(InstanceCount(oYellHelp), 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oYellHelp), 0);
}

TEST_F(KissAndBubble, TheEdgeBarGrowsTo16ThenShrinksAndIsAbsentInTheLast10Steps) {
    struct Case {
        double alarm, halfHeight;
    };
    // The alarm counts down, so 40 is a new bubble. The height is rounded: a factor of 0.1 gives
    // 1.6, which counts as 2.
    for (const Case& c : {Case{40, 0}, Case{39, 2}, Case{30, 16}, Case{9, 0}, Case{1, 0}})
        EXPECT_EQ(std::round(16 * yell_help::BarFactor(c.alarm)), c.halfHeight) << c.alarm;
}

TEST_F(KissAndBubble, AtRoomEndEachLivingPlayerGainsALifeAndADeadOneRevives) {
    SetPlayers(2);
    SetGlobal("empathy", 0);
    SetGlobal("reviveLives", 3);
    Run("scrPlayerLife", self_, {1, 4});
    Run("scrPlayerLife", self_, {2, 2});
    CObjectInstance* damsel = Create(oDamselKiss, 184, 184);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sDamselLeft);
    gm::Call(damsel, damsel, "event_perform", {7, 5});
    EXPECT_EQ(Life(1), 5);
    EXPECT_EQ(Life(2), 3);
    // A plain extra life would give 0 + 1 = 1, so the 3 below shows the revival.
    Run("scrPlayerLife", self_, {2, 0});
    gm::Call(damsel, damsel, "event_perform", {7, 5});
    EXPECT_EQ(Life(1), 6);
    EXPECT_EQ(Life(2), 3);  // back with reviveLives
}

}  // namespace
}  // namespace game_test
