// The swing objects: hit objects in front of their walking owner, wind-ups behind, the cutting
// hits' puncture, and the lifetimes of wind-ups, slashes and mattock hits.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Lays swing objects at the player's position, ties them to the player by owner index, and steps
// the room with Press(0) to see where they go and when they vanish. Swing is the way in for all
// the tests: the sprite it sets decides which side of the owner the object takes. The tests share
// the fixture's player pointer p, and the one that destroys the player clears it before stepping
// on.
class ThrownSwing : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }

    CObjectInstance* Swing(int object, int sprite) {
        CObjectInstance* swing = Create(object, GetReal(p, "x"), GetReal(p, "y"));
        Set(swing, "owner", GetReal(p, "index"));
        Set(swing, "sprite_index", sprite);
        return swing;
    }
};

TEST_F(ThrownSwing, AWhipStaysInFrontOfItsWalkingOwnerAndAWindUpBehind) {
    CObjectInstance* right = Swing(oWhip, sWhipRight);
    CObjectInstance* left = Swing(oWhip, sWhipLeft);
    for (int k = 0; k < 3; ++k) {
        // The owner moves before the step, so a swing that lagged one step behind would be 2 px
        // off. With the owner at 162, the whips belong at 178 and 146.
        Set(p, "x", GetReal(p, "x") + 2);
        Press(0);
        EXPECT_EQ(GetReal(right, "x"), GetReal(p, "x") + 16);
        EXPECT_EQ(GetReal(left, "x"), GetReal(p, "x") - 16);
        EXPECT_EQ(GetReal(right, "y"), GetReal(p, "y"));
    }
    struct Case {
        int object, right, left;
    };
    for (const Case& c :
         {Case{oWhipPre, sWhipPreR, sWhipPreL}, Case{oMachetePre, sMachetePreR, sMachetePreL},
          Case{oMattockPre, sMattockPreR, sMattockPreL}}) {
        CObjectInstance* behind = Swing(c.object, c.right);
        // Named for a right-facing owner: the left sprite's wind-up sits at +16, which is behind a
        // leftward swing.
        CObjectInstance* ahead = Swing(c.object, c.left);
        Press(0);
        EXPECT_EQ(GetReal(behind, "x"), GetReal(p, "x") - 16) << c.object;
        EXPECT_EQ(GetReal(ahead, "x"), GetReal(p, "x") + 16) << c.object;
    }
}

TEST_F(ThrownSwing, CuttingHitsPunctureAndTheyLastTheirSteps) {
    struct Case {
        int object, sprite;
        const char* type;
        double damage, puncture;
        int steps;  // -1: lasts
    };
    const Case cases[] = {{oWhip, sWhipRight, "Whip", 1, 0, -1},
                          {oSlash, sSlashRight, "Machete", 2, 1, 3},
                          {oMattockHit, sMattockHitR, "Mattock", 2, 1, 6},
                          {oWhipPre, sWhipPreR, "Whip", 1, -1, 3},
                          {oMachetePre, sMachetePreR, "Machete", 2, -1, 3},
                          {oMattockPre, sMattockPreR, "Mattock", 2, -1, 3}};
    for (const Case& c : cases) {
        CObjectInstance* swing = Swing(c.object, c.sprite);
        const int32_t id = gm::Id(swing);
        EXPECT_EQ(Text(swing, "type"), c.type);
        EXPECT_EQ(GetReal(swing, "damage"), c.damage);
        EXPECT_EQ(GetReal(swing, "depth"), 1);
        // A negative puncture in the table means it is not checked for that object.
        if (c.puncture >= 0) {
            EXPECT_EQ(GetReal(swing, "puncture"), c.puncture) << c.type;
        }
        // The swing must outlive all steps but the last: a slash is there after two and gone after
        // the third. The whip gets three steps and must still be there.
        const int steps = c.steps < 0 ? 3 : c.steps;
        for (int k = 1; k < steps; ++k)
            Press(0);
        ASSERT_TRUE(Exists(id)) << c.object;
        Press(0);
        EXPECT_EQ(Exists(id), c.steps < 0) << c.object;
        if (Exists(id)) gm::Call(swing, swing, "instance_destroy");
    }
}

TEST_F(ThrownSwing, ASwingGoesWithItsOwner) {
    CObjectInstance* whip = Swing(oWhip, sWhipRight);
    const int32_t id = gm::Id(whip);
    gm::Call(p, p, "instance_destroy");
    p = nullptr;
    Press(0);
    EXPECT_FALSE(Exists(id));
}

}  // namespace
}  // namespace game_test
