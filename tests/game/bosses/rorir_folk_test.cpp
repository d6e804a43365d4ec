// The slam wave sparing only the head, and the stone chips landing on the temple floor.
#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Tests two by-products of the head's slams: the wave that breaks solids and the stone chips that
// fall. The wave is given its collisions one by one and then a frame to vanish in, while a chip is
// dropped just above a temple block and gets one frame to land.
class RorirFolk : public BossesRoom {};

TEST_F(RorirFolk, TheWaveBreaksMovingSolidsAndPushBlocksButSparesTheHead) {
    CObjectInstance* head = Head(304, 200, -2);
    CObjectInstance* mover = Create(oMovingSolid, 320, 300);
    Set(mover, "sprite_index", res::sprite::sBrick);
    CObjectInstance* pushed = Create(oPushBlock, 336, 300);
    CObjectInstance* slam = Create(oRorirSlam, 304, 296);
    for (CObjectInstance* solid : {head, mover, pushed})
        Touch(slam, solid, oSolid);
    EXPECT_EQ(InstanceCount(oRorir), 1);
    // The head counts as an oMovingSolid too, so the one that is left is the head and the
    // brick-like mover is gone.
    EXPECT_EQ(InstanceCount(oMovingSolid), 1);  // the head alone
    EXPECT_EQ(InstanceCount(oPushBlock), 0);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{405});
    // Two solids broke but one sound was played. Its y of 296 is the wave's own and not the 300 of
    // the solids.
    EXPECT_EQ(LastCall("playSoundAt")->arguments, (std::vector<double>{405, 336, 296}));
    Frames(1);
    EXPECT_EQ(InstanceCount(oRorirSlam), 0);
}

TEST_F(RorirFolk, AChipLandingAtOneOrLessTurnsToSmokeAndAFasterOneBouncesUp) {
    Create(oTemple, 96, 112);
    struct Case {
        double yVel, xVel;
        bool bounces;
        double yAfter, xAfter;
    };
    // A start of 0.9 is below one and still bounces, because the step adds gravity before the
    // landing is judged. Sideways speed is cut to three tenths, 0.2 to 0.06, and one as small as
    // 0.09 becomes 0 instead of 0.027.
    for (const Case& c : {Case{0.4, 0.09, false, 0, 0}, Case{0.9, 0.2, true, -0.6, 0.06},
                          Case{0.9, 0.09, true, -0.6, 0}}) {
        CObjectInstance* chip = Create(oRorirDebris, 104, 108);
        Set(chip, "xVel", c.xVel);
        Set(chip, "yVel", c.yVel);
        // Smoke from an earlier case may still be there, so the new puffs are counted as a
        // difference.
        const int puffs = InstanceCount(oSmokePuff);
        Frames(1);
        EXPECT_EQ(InstanceCount(oRorirDebris), c.bounces ? 1 : 0) << c.yVel << " " << c.xVel;
        EXPECT_EQ(InstanceCount(oSmokePuff) - puffs, c.bounces ? 0 : 1);
        if (c.bounces) {
            EXPECT_NEAR(GetReal(chip, "yVel"), c.yAfter, 1e-9);
            EXPECT_NEAR(GetReal(chip, "xVel"), c.xAfter, 1e-9);
            Remove({chip});
        }
    }
}

}  // namespace
}  // namespace game_test
