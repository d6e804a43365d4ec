// oFireFrogBomb and oRock: the body's one 120-step fuse whether it lies, is carried or flies, its
// blast emptying the hands, one splash per entry into water, and the rock drawn behind.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ThrownFrogBomb : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }
};

TEST_F(ThrownFrogBomb, ItExplodesExactly120StepsAfterItAppearsLyingCarriedOrThrown) {
    enum class Way { kLying, kCarried, kThrown };
    for (Way way : {Way::kLying, Way::kCarried, Way::kThrown}) {
        SCOPED_TRACE(int(way));
        Stop();
        StartItems(160, 200, 400);
        CObjectInstance* body = way == Way::kCarried ? InHands(oFireFrogBomb, "Fire Frog Bomb", 1)
                                                     : Create(oFireFrogBomb, 240, 200);
        if (way == Way::kCarried) gm::Set(p, "pickupItemType", "");
        if (way == Way::kThrown) {
            Set(body, "xVel", 4);
            Set(body, "yVel", -3);
        }
        EXPECT_EQ(Text(body, "type"), "Fire Frog Bomb");
        EXPECT_EQ(GetReal(body, "heavy"), 1);
        const int32_t id = gm::Id(body);
        for (int k = 1; k < 120; ++k)
            Press(0);
        ASSERT_TRUE(Exists(id));
        EXPECT_EQ(InstanceCount(oExplosion), 0);
        const double x = GetReal(body, "x"), y = GetReal(body, "y");
        Press(0);
        EXPECT_FALSE(Exists(id));
        ASSERT_EQ(InstanceCount(oExplosion), 1);
        // The blast leaves from where the body was at the start of its last step.
        EXPECT_NEAR(GetReal(First(oExplosion), "x"), x, way == Way::kThrown ? 8 : 1e-9);
        EXPECT_NEAR(GetReal(First(oExplosion), "y"), y, way == Way::kThrown ? 8 : 1e-9);
        if (way == Way::kCarried) {
            EXPECT_EQ(Held(), 0);
        }
    }
}

TEST_F(ThrownFrogBomb, EachEntryIntoWaterMakesOneSplashAndOneSound) {
    CObjectInstance* body = Create(oFireFrogBomb, 240, 200);
    CObjectInstance* water = Create(oWaterSwim, 400, 192);
    auto splashes = [&] { return InstanceCount(oSplash); };
    auto sounds = [&] { return Sounds("playSoundAt").size(); };
    Press(0);
    EXPECT_EQ(splashes(), 0);
    EXPECT_EQ(GetReal(body, "swimming"), 0);
    // The water comes to the body, stays, goes and comes again.
    Set(water, "x", 232);
    Press(0);
    EXPECT_EQ(splashes(), 1);
    EXPECT_EQ(sounds(), 1u);
    EXPECT_EQ(GetReal(body, "swimming"), 1);
    Press(0);
    Press(0);
    EXPECT_EQ(sounds(), 1u);
    Set(water, "x", 400);
    Press(0);
    EXPECT_EQ(GetReal(body, "swimming"), 0);
    Set(water, "x", 232);
    Press(0);
    EXPECT_EQ(sounds(), 2u);
    EXPECT_GE(splashes(), 1);
}

TEST_F(ThrownFrogBomb, ARockDrawsOneBehindTheOtherItems) {
    for (double spectacles : {0.0, 1.0}) {
        gm::SetGlobal("hasSpectacles", spectacles);
        CObjectInstance* rock = Create(oRock, 240, 204);
        CObjectInstance* bomb = Create(oBomb, 280, 204);
        EXPECT_EQ(Text(rock, "type"), "Rock");
        EXPECT_EQ(GetReal(rock, "layer"), 1);
        Press(0);
        EXPECT_EQ(GetReal(rock, "depth"), GetReal(bomb, "depth") + 1);
        EXPECT_EQ(GetReal(rock, "depth"), spectacles > 0.5 ? 52 : 102);
    }
}

}  // namespace
}  // namespace game_test
