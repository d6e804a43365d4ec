// The open parachute: following its owner, unfolding once, and which items knock it away.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The open parachute is tested in two ways: by handing its collision event an item with chosen
// speeds, and by letting it follow an owner for a frame. Canopy makes one without an owner, so it
// keeps its place while it is struck. Alive asks the engine whether the instance still exists,
// which tells a knocked canopy from one the item passed through.
class ConcreteParachute : public EffectsRoom {
protected:
    CObjectInstance* Canopy(float x, float y) {
        CObjectInstance* canopy = Create(oParachute, x, y);
        Set(canopy, "owner", -4);  // nobody: it hangs where it is
        return canopy;
    }
    bool Alive(CObjectInstance* canopy) {
        return CallReal("instance_exists", {double(IdOf(canopy))}) > 0.5;
    }
};

TEST_F(ConcreteParachute, AFallingItemLeavesTheSpentParachuteALeftwardOnePassesThrough) {
    struct Case {
        double xVel, yVel;
        bool knocked;
    };
    // Rightward or downward movement knocks the canopy away; leftward, upward or no movement
    // leaves it, so the sign matters and not just the speed.
    for (const Case& c :
         {Case{-3, 0, false}, {0, -2, false}, {0, 0, false}, {0, 2, true}, {3, 0, true}}) {
        // The fractions show that the spent parachute takes the exact place without rounding.
        // Halves and quarters are also exact in single precision, so the strict comparisons below
        // can hold.
        CObjectInstance* canopy = Canopy(100.5, 60.25);
        CObjectInstance* rock = Thing(oItem, 104, 64, "Rock");
        Set(rock, "xVel", c.xVel);
        Set(rock, "yVel", c.yVel);
        const int spent = InstanceCount(oParaUsed);
        gm::Call(canopy, rock, "event_perform", {4, oItem});
        EXPECT_EQ(!Alive(canopy), c.knocked) << c.xVel << " " << c.yVel;
        EXPECT_EQ(InstanceCount(oParaUsed), spent + (c.knocked ? 1 : 0));
        if (c.knocked) {
            CObjectInstance* used = First(oParaUsed);
            EXPECT_DOUBLE_EQ(GetReal(used, "x"), 100.5);
            EXPECT_DOUBLE_EQ(GetReal(used, "y"), 60.25);
            gm::Call(used, used, "instance_destroy");
        }
        gm::Call(canopy, canopy, "instance_destroy");
        gm::Call(rock, rock, "instance_destroy");
        Frames(1);
    }
}

TEST_F(ConcreteParachute, ItFollowsItsOwnerAndUnfoldsOnce) {
    CObjectInstance* owner = Holder(200, 100);
    CObjectInstance* canopy = Create(oParachute, 0, 0);
    Set(canopy, "owner", IdOf(owner));
    Frames(1);
    // The canopy started at (0, 0), so this place comes from the owner at (200, 100): 8 to the
    // left and 16 up.
    EXPECT_EQ(GetReal(canopy, "x"), 192);
    EXPECT_EQ(GetReal(canopy, "y"), 84);
    // Event 7, 7 is the end of the animation, run by hand instead of waiting for the frames to
    // play out.
    gm::Call(canopy, canopy, "event_perform", {7, 7});
    EXPECT_EQ(GetReal(canopy, "sprite_index"), res::sprite::sParachute);
    Set(canopy, "sprite_index", res::sprite::sParaOpen);
    // With nobody to follow, the canopy must keep the 192 it took from its last owner.
    Set(canopy, "owner", -4);
    Frames(1);
    EXPECT_EQ(GetReal(canopy, "x"), 192);
}

}  // namespace
}  // namespace game_test
