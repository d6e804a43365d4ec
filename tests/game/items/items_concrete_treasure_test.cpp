// The gold and gems: worth and collect delay, the ghost's diamonds; and the collect marks'
// rise, pixel snapping and lifetimes.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Creates treasure, ghosts and collect marks, runs an exact number of frames and reads the
// instances' variables afterwards. The frame counts carry the meaning: delays and lifetimes are
// checked one step before their end and again on it. Where an instance may vanish, its id is taken
// first and looked up through Live, so the test does not read through a pointer to something
// already destroyed.
class ConcreteTreasure : public EffectsRoom {
protected:
    double Collectable(CObjectInstance* piece) { return GetReal(piece, "canCollect"); }
};

TEST_F(ConcreteTreasure, GoldIsCollectableAtOnceAGemOnlyTwentyStepsLater) {
    struct Case {
        int object;
        double value;
        bool atOnce;
    };
    for (const Case& c : {Case{oGoldChunk, 100, true},
                          {oGoldNugget, 500, true},
                          {oGoldBar, 500, true},
                          {oGoldBars, 1000, true},
                          {oEmerald, 200, false},
                          {oSapphireBig, 1200, false},
                          {oRuby, 400, false},
                          {oDiamond, 5000, false}}) {
        CObjectInstance* piece = Create(c.object, 100, 60);
        EXPECT_EQ(GetReal(piece, "value"), c.value) << c.object;
        EXPECT_EQ(Collectable(piece), c.atOnce ? 1 : 0) << c.object;
        // Stops one step short of the delay. A gem must read 0 at creation and at 19 steps, then 1
        // at 20, while gold reads 1 at all three points.
        Frames(19);
        EXPECT_EQ(Collectable(piece), c.atOnce ? 1 : 0) << c.object << " at 19 steps";
        Frames(1);
        EXPECT_EQ(Collectable(piece), 1) << c.object << " at 20 steps";
        gm::Call(piece, piece, "instance_destroy");
    }
}

TEST_F(ConcreteTreasure, AFreedBigRubyTouchedByAGhostBecomesADiamondWhereItWas) {
    CObjectInstance* ruby = Create(oRubyBig, 100.5, 60.25);
    // The speed tells the two possible places apart: one step takes x from 100.5 to 102.5, so a
    // diamond at 102.5 proves that the position after the move is used.
    Set(ruby, "xVel", 2);
    EXPECT_EQ(gm::Get(ruby, "type").Str(), "Big Ruby");
    const int32_t id = IdOf(ruby);
    Create(oGhost, 94, 54);
    Frames(1);
    EXPECT_EQ(Live(id), nullptr);
    // An assertion, because the lines below read the diamond through the pointer First returns.
    ASSERT_EQ(InstanceCount(oDiamond), 1);
    CObjectInstance* diamond = First(oDiamond);
    // Where the ruby was when the ghost met it, after its own Step's move.
    EXPECT_DOUBLE_EQ(GetReal(diamond, "x"), 102.5);
    EXPECT_DOUBLE_EQ(GetReal(diamond, "y"), 60.25);
    EXPECT_EQ(GetReal(diamond, "value"), 5000);
    // The ruby's speed of 2 is not handed on, and the diamond starts with its own collect delay
    // still to run.
    EXPECT_EQ(GetReal(diamond, "xVel"), 0);
    EXPECT_EQ(Collectable(diamond), 0);
}

TEST_F(ConcreteTreasure, ABigGemInsideABlockAndASmallGemStayWithAGhost) {
    Cells(96, 96, {"#"});
    CObjectInstance* buried = Create(oEmeraldBig, 104, 104);
    CObjectInstance* small = Create(oRuby, 150, 60);
    const int32_t buriedId = IdOf(buried), smallId = IdOf(small);
    // Each gem gets a ghost 8 pixels up and left of it, so both are put to the test: the big gem
    // is kept by its block, the small one by its kind.
    Create(oGhost, 96, 96);
    Create(oGhost, 142, 52);
    Frames(3);
    EXPECT_NE(Live(buriedId), nullptr);
    EXPECT_NE(Live(smallId), nullptr);
    EXPECT_EQ(InstanceCount(oDiamond), 0);
}

TEST_F(ConcreteTreasure, TheHeartAndBigSparkleRiseThePixelSparkleSnapsTheBannerStays) {
    CObjectInstance* heart = Create(oHeart, 50, 100);
    CObjectInstance* big = Create(oBigCollect, 70.5, 100);
    // The fractions show which way the snapping goes: 10.4 becomes 11, not 10. For y, 100.4 snaps
    // up to 101 and the rise of one pixel gives 100.
    CObjectInstance* sparkle = Create(oSmallCollect, 10.4f, 100.4f);
    CObjectInstance* banner = Create(oItemsGet, 90, 100);
    CObjectInstance* halfBanner = Create(oItemsGet, 110, 100.5);
    Frames(1);
    EXPECT_DOUBLE_EQ(GetReal(heart, "y"), 99);
    EXPECT_DOUBLE_EQ(GetReal(big, "y"), 99);
    EXPECT_DOUBLE_EQ(GetReal(big, "x"), 70.5);
    EXPECT_DOUBLE_EQ(GetReal(sparkle, "x"), 11);
    EXPECT_DOUBLE_EQ(GetReal(sparkle, "y"), 100);
    EXPECT_DOUBLE_EQ(GetReal(banner, "y"), 100);
    EXPECT_DOUBLE_EQ(GetReal(halfBanner, "y"), 101);
    EXPECT_NEAR(GetReal(banner, "image_index"), 0.8, 1e-6);
    EXPECT_NEAR(GetReal(sparkle, "image_index"), 0.4, 1e-6);
    // Three frames have now run in all: the heart is at 100 - 3 = 97 and the sparkle at 101 - 3 =
    // 98.
    Frames(2);
    EXPECT_DOUBLE_EQ(GetReal(sparkle, "y"), 98);
    EXPECT_DOUBLE_EQ(GetReal(heart, "y"), 97);
    EXPECT_DOUBLE_EQ(GetReal(banner, "y"), 100);
}

TEST_F(ConcreteTreasure, TheMarksLiveThirtyStepsTheBannerForty) {
    for (const auto& [object, life] : {std::pair<int, int>{oSmallCollect, 30},
                                       {oBigCollect, 30},
                                       {oHeart, 30},
                                       {oItemsGet, 40}}) {
        CObjectInstance* mark = Create(object, 100, 100);
        // Replaces the banner's sprite after creation; it must still be there at step 39, so the
        // banner's own steps may not reset it.
        if (object == oItemsGet) Set(mark, "sprite_index", res::sprite::sBombsGet);
        const int32_t id = IdOf(mark);
        Frames(life - 1);
        ASSERT_NE(Live(id), nullptr) << object;
        if (object == oItemsGet) {
            EXPECT_EQ(GetReal(mark, "sprite_index"), res::sprite::sBombsGet);
        }
        Frames(1);
        EXPECT_EQ(Live(id), nullptr) << object;
    }
}

}  // namespace
}  // namespace game_test
