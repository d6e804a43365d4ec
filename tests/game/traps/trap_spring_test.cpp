// The spring pad and spikes: who is launched and how far, what passes over it, one victim a
// firing, the rest counted only in view, and going with its block.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Stands victims on a single spring pad and checks who is thrown, how far, and when the pad is
// ready again. SetUp places the pad on a brick, which it needs in order to stay, and Standing adds
// players whose events have been removed, so their fields hold what the test writes. A firing
// shows in the victim's y and speed as well as in the pad's status, and a firing pad goes from
// kSpringIdle to kSprung and back once its animation ends. The counter then holds it back for a
// further ten steps in view.
constexpr double kSpringIdle = 0, kSprung = 1;

class SpringPad : public TrapRoom {
protected:
    void SetUp() override {
        // Players without their own events: a test sets what the pad reads of them.
        editFeatures = [](SPackGame& game) { game.objects[size_t(oPlayer1)].events.clear(); };
        // Must come after editFeatures is set, because StartRoom picks that edit up and runs it
        // along with its own.
        StartRoom();
        pad_ = Create(oSpringTrap, 96, 96);
        Create(oBrick, 96, 112);
    }
    // A player standing on the pad's cell floor, `off` px right of its centre column.
    CObjectInstance* Standing(double off) {
        CObjectInstance* player = Create(oPlayer1, float(104 + off), 104);
        // The value for standing has to be written by hand, as no player event is left to set it.
        Set(player, "state", 10);
        return player;
    }
    double Status() { return GetReal(pad_, "status"); }
    CObjectInstance* pad_ = nullptr;
};

TEST_F(SpringPad, AStandingPlayerOverItsMiddleIsLiftedAndLaunched) {
    CObjectInstance* player = Standing(5.9);
    Frames(1);
    EXPECT_EQ(GetReal(player, "y"), 88);
    EXPECT_EQ(GetReal(player, "yVel"), -16);
    EXPECT_EQ(Status(), kSprung);
    EXPECT_EQ(Sprite(pad_), sSpringTrapSprung);
    EXPECT_EQ(GetReal(pad_, "counter"), 10);
    const std::vector<SStubCall> sounds = CallsOf("playSoundAt");
    ASSERT_EQ(sounds.size(), 1u);
    // The sound comes from the pad, not the victim: 96 + 8 and 96 + 16, although the player stands
    // at x 109.9.
    EXPECT_EQ(sounds[0].arguments, (std::vector<double>{kSndBoing, 104, 112}));
}

TEST_F(SpringPad, PlayersOffItsMiddleInTheAirInvisibleOrLeavingPass) {
    struct SCase {
        double off;
        const char* name;
        double value;
    };
    // Each case breaks one condition and leaves the rest as Standing made them. The first changes
    // only the offset, its state 10 being the value already there, and shows that 6 px is out
    // where 5.9 was in.
    for (const SCase& c : {SCase{6, "state", 10}, SCase{0, "state", 14}, SCase{0, "visible", 0},
                           SCase{0, "sprExit", sStandLeft}}) {
        CObjectInstance* player = Standing(c.off);
        Set(player, c.name, c.value);
        Frames(2);
        EXPECT_EQ(GetReal(player, "y"), 104) << c.name;
        EXPECT_EQ(Status(), kSpringIdle) << c.name;
        Destroy(player);
    }
}

TEST_F(SpringPad, ALooseItemIsLifted24AndTheDamselPushedByHerFacing) {
    CObjectInstance* rock = Create(oRock, 104, 108);
    Set(rock, "active", 1);
    Frames(1);
    EXPECT_EQ(GetReal(rock, "y"), 84);
    EXPECT_EQ(GetReal(rock, "yVel"), -8);
    EXPECT_EQ(GetReal(rock, "xVel"), 0);
    Destroy(rock);
    // Long enough for the animation to end and the ten steps of rest to pass, so the damsel meets
    // a pad that is ready.
    Frames(20);
    ASSERT_EQ(Status(), kSpringIdle);
    CObjectInstance* damsel = Create(oDamsel, 104, 104);
    gm::Set(damsel, "type", "Damsel");
    Set(damsel, "active", 1);
    Set(damsel, "facing", 18);
    Frames(1);
    EXPECT_EQ(GetReal(damsel, "y"), 80);
    EXPECT_EQ(GetReal(damsel, "xVel"), -1);
}

TEST_F(SpringPad, HeldOrInactiveItemsAndFlyingCreaturesAreNotLaunched) {
    // Three candidates lie on the pad and each fails one condition. When the spider stops flying
    // the pad fires for it alone, and the two rocks stay at 108.
    CObjectInstance* held = Create(oRock, 104, 108);
    Set(held, "active", 1);
    Set(held, "held", 1);
    CObjectInstance* inactive = Create(oRock, 104, 108);
    CObjectInstance* flying = Create(oSpider, 104, 100);
    Set(flying, "flying", 1);
    Frames(2);
    EXPECT_EQ(Status(), kSpringIdle);
    Set(flying, "flying", 0);
    Frames(1);
    EXPECT_EQ(Status(), kSprung);
    // A creature is lifted 16 px, from 100 to 84, where a loose item is lifted 24.
    EXPECT_EQ(GetReal(flying, "y"), 84);
    EXPECT_EQ(GetReal(flying, "yVel"), -8);
    EXPECT_EQ(GetReal(flying, "xVel"), -1);  // facing 0
    EXPECT_EQ(GetReal(held, "y"), 108);
    EXPECT_EQ(GetReal(inactive, "y"), 108);
}

TEST_F(SpringPad, ASolidAboveItKeepsItFromFiring) {
    Create(oBrick, 96, 80);
    CObjectInstance* player = Standing(0);
    Frames(2);
    EXPECT_EQ(GetReal(player, "y"), 104);
}

TEST_F(SpringPad, OneVictimAFiring) {
    CObjectInstance* first = Standing(-2);
    CObjectInstance* second = Standing(2);
    Frames(1);
    // The sum accepts either player as the victim, as long as one stays at 104 and the other is
    // lifted to 88.
    EXPECT_EQ(GetReal(first, "y") + GetReal(second, "y"), 104 + 88);
}

// Sprung, then out of view: its animation ends but its rest waits for 10 steps in view.
TEST_F(SpringPad, ItFiresAgainOnlyAfterItsAnimationAndTenStepsInView) {
    CObjectInstance* player = Standing(0);
    Frames(1);
    ASSERT_EQ(Status(), kSprung);
    ViewAt(96 + 17, 0);  // its x 17 px left of the view
    // Put back by hand so that a victim is waiting throughout. Its y staying at 104 then shows
    // that the pad held its fire.
    Set(player, "y", 104);
    Frames(20);
    EXPECT_EQ(Status(), kSpringIdle);
    EXPECT_EQ(Sprite(pad_), sSpringTrap);
    // Twenty frames out of view have not touched the rest, so all ten steps are still to come.
    EXPECT_EQ(GetReal(pad_, "counter"), 10);
    EXPECT_EQ(GetReal(player, "y"), 104);
    ViewAt(0, 0);
    Frames(9);
    EXPECT_EQ(GetReal(player, "y"), 104);
    // Nine steps in view leave one, and the tenth both ends the rest and fires.
    Frames(1);
    EXPECT_EQ(GetReal(player, "y"), 88);
}

TEST_F(SpringPad, WithoutItsBlockItGoesTheNextTimeItIsSeen) {
    const int32_t id = gm::Id(pad_);
    Destroy(First(oBrick));
    ViewAt(96 + 17, 0);
    Frames(3);
    EXPECT_TRUE(Exists(id));
    ViewAt(0, 0);
    Frames(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(SpringPad, SpikesStandUntilSomethingElseRemovesThem) {
    // No brick lies under this cell, so unlike the pad the spikes do not depend on a block.
    CObjectInstance* spikes = Create(oSpikes, 160, 96);
    EXPECT_EQ(GetReal(spikes, "invincible"), 0);
    Frames(5);
    EXPECT_TRUE(Exists(gm::Id(spikes)));
}

}  // namespace
}  // namespace game_test
