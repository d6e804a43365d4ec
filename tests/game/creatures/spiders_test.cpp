// oSpider, oGiantSpider and the hanging spiders: hopping range, drowning, the giant's whip
// cooldown, stomps, range and web squirt, and the drop from the ceiling.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Creatures made in mid-air, at rest, in the state they are to show.
class Spiders : public CreaturesRoom {};

TEST_F(Spiders, ASpiderHopsOnForANearestPlayerUnderNinetyAway) {
    // The limit is strict: at 89 it stays in status 1 and at 90 it falls back to 0.
    for (const auto& [gap, status] : {std::pair<double, double>{89, 1}, {90, 0}}) {
        CObjectInstance* spider = CreateIn(oSpider, 100, 100, 1);  // BOUNCE
        CObjectInstance* p = StandIn(300, 108);
        // Checks that the player really ended up at the wanted gap, since one pixel decides the
        // outcome.
        ASSERT_EQ(Apart(spider, p, gap), gap);
        Frames(1);
        EXPECT_EQ(GetReal(spider, "dist"), gap);
        EXPECT_EQ(GetReal(spider, "status"), status) << gap;
        Remove({spider, p});
    }
}

TEST_F(Spiders, ASpiderInWaterDrownsEvenOutOfSightAndIsGoneThirtyStepsLater) {
    // Regions out of sight are frozen here, so the drowning has to work apart from the spider's
    // ordinary movement.
    gm::SetGlobal("freezeRegion", 1);
    Cells(496, 400, {"W"});
    CObjectInstance* spider = Create(oSpider, 496, 400);
    Frames(1);
    EXPECT_EQ(GetReal(spider, "status"), 4);  // DROWNED
    EXPECT_EQ(GetReal(spider, "sprite_index"), res::sprite::sSpiderDrowning);
    EXPECT_EQ(GetReal(spider, "y"), 400);  // out of sight it does not sink
    EXPECT_EQ(InstanceCount(oSplash), 1);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{309});
    // Together with the first step this makes 30, and the spider is still there; it goes in the
    // thirty-first, thirty steps after it began to drown.
    Frames(29);
    ASSERT_EQ(InstanceCount(oSpider), 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSpider), 0);
    EXPECT_EQ(Tally("spiders"), 0);  // a drowned spider is no kill
}

TEST_F(Spiders, WhipHitsOnAGiantSpiderCountOnlyOnceTenActiveStepsHavePassed) {
    Cells(64, 132, {"######"});
    CObjectInstance* spider = Create(oGiantSpider, 96, 100);
    CObjectInstance* whip = Create(oFrill, 100, 100);
    for (int step = 1; step <= 10; ++step) {
        // The step runs before the touch, so the touch in pass n comes after n active steps. Nine
        // touches do nothing and the tenth takes 10 hit points to 9.
        Frames(1);
        Touch(spider, whip, oWhip);
        EXPECT_EQ(GetReal(spider, "hp"), step < 10 ? 10 : 9) << step;
    }
    EXPECT_EQ(GetReal(spider, "whipped"), 10);
    // One spatter for ten touches: the ignored ones draw no blood either.
    EXPECT_EQ(InstanceCount(oBlood), 1);
}

TEST_F(Spiders, AStompCostsAGiantSpiderMoreTheLongerThePlayerFell) {
    struct Case {
        double fallTimer, shoes, damage;
    };
    // The damage is floor(fallTimer / 16) + 1, tripled by spike shoes: 15 gives 1, 16 gives 2, 31
    // still 2, and with shoes 15 gives 3 and 16 gives 6.
    for (const Case& c : {Case{0, 0, 1}, Case{15, 0, 1}, Case{16, 0, 2}, Case{31, 0, 2},
                          Case{15, 1, 3}, Case{16, 1, 6}}) {
        gm::SetGlobal("hasSpikeShoes", c.shoes, 1);
        CObjectInstance* spider = Create(oGiantSpider, 96, 100);
        CObjectInstance* p = StandIn(112, 110);
        Set(p, "state", 16);  // falling
        Set(p, "fallTimer", c.fallTimer);
        Set(p, "yVel", 5);
        Touch(spider, p, oCharacter);
        EXPECT_EQ(GetReal(spider, "hp"), 10 - c.damage) << c.fallTimer << " " << c.shoes;
        EXPECT_EQ(GetReal(p, "yVel"), -7);
        // The stomp uses up the fall, so its length is not carried into the bounce.
        EXPECT_EQ(GetReal(p, "fallTimer"), 0);
        Remove({spider, p});
    }
}

class GiantSpiderHarm : public Spiders {
protected:
    void SetUp() override {
        // The stub goes in before the room is set up and returns 1. It takes the place of the real
        // harm script, so the test can read how the spider called it.
        StubScript("scrPlayerHarm", [](const SStubCall&) { return 1.0; });
        Spiders::SetUp();
    }
};

TEST_F(GiantSpiderHarm, ATouchThatIsNoStompHarmsThePlayerByTwoAndThrowsItOff) {
    CObjectInstance* spider = Create(oGiantSpider, 96, 100);
    // Height alone does not make a stomp: unlike the player in the stomp test he is not put into
    // the falling state, so he is the one who gets hurt.
    CObjectInstance* p = StandIn(100, 90);  // above its top, standing
    Touch(spider, p, oCharacter);
    const SStubCall* harm = LastCall("scrPlayerHarm");
    ASSERT_NE(harm, nullptr);
    EXPECT_EQ(harm->arguments[0], gm::Id(p));
    EXPECT_EQ(harm->arguments[1], 2);
    // The third argument is a string, so it is read from texts and not from the numeric arguments.
    EXPECT_EQ(harm->texts[2], "Giant Spider");
    EXPECT_EQ(GetReal(p, "yVel"), -6);
    EXPECT_EQ(GetReal(p, "xVel"), 6);  // right of the cell's left edge
}

TEST_F(Spiders, AGiantSpiderBouncesOnForATargetUnderOneHundredTwentyAway) {
    for (const auto& [gap, status] : {std::pair<float, double>{119, 1}, {120, 0}}) {
        CObjectInstance* spider = CreateIn(oGiantSpider, 100, 100, 1);  // BOUNCE
        // Both origins are at y 100, so dist is simply the difference in x: 219 - 100 = 119 keeps
        // it bouncing, and 220 gives 120, which ends it.
        CObjectInstance* p = StandIn(100 + gap, 100);
        Frames(1);
        EXPECT_EQ(GetReal(spider, "dist"), gap);
        EXPECT_EQ(GetReal(spider, "status"), status) << gap;
        Remove({spider, p});
    }
}

TEST_F(Spiders, EachSquirtMakesOneWebBall) {
    Cells(64, 132, {"######"});
    CObjectInstance* spider = Create(oGiantSpider, 96, 100);
    Set(spider, "status", 5);  // SQUIRT
    Set(spider, "squirtTimer", 0);
    Set(spider, "sprite_index", res::sprite::sGiantSpiderSquirt);
    Set(spider, "image_index", 5);
    // With the animation stopped, image 5 stays up for all three steps; only one ball may come of
    // it, however long that image lasts.
    Set(spider, "image_speed", 0);
    Frames(3);
    EXPECT_EQ(InstanceCount(oWebBall), 1);
    // The timer started at 0, so a value this high shows that the squirt set it anew.
    EXPECT_GE(GetReal(spider, "squirtTimer"), 97);
}

TEST_F(Spiders, InAOneBlockPassageAGiantSpiderCrawlsTowardsTheFirstCharacter) {
    // Three rows make a ceiling at y 80, an open row at 96 and a floor at 112, so the passage is
    // 16 pixels high.
    Cells(48, 80, {"#######", ".......", "#######"});
    CObjectInstance* spider = Create(oGiantSpider, 80, 80);  // its body fills the gap
    // Far off to the right, which is why the crawl is expected to have a positive speed.
    StandIn(300, 104);
    Frames(1);
    EXPECT_EQ(GetReal(spider, "status"), 3);  // CRAWL
    EXPECT_EQ(GetReal(spider, "xVel"), 1);
    EXPECT_EQ(GetReal(spider, "sprite_index"), res::sprite::sGiantSpiderCrawl);
}

TEST_F(Spiders, AGiantSpiderInABlockLeavesGemsPasteAndAKill) {
    Cells(96, 112, {"##"});
    Create(oGiantSpider, 96, 100);  // its foot point (112, 124) is in a block
    Frames(1);
    EXPECT_EQ(InstanceCount(oGiantSpider), 0);
    // The kind of each gem may vary, so the three kinds are added up and only the total of 1 to 3
    // is checked.
    const int gems =
        InstanceCount(oRubyBig) + InstanceCount(oSapphireBig) + InstanceCount(oEmeraldBig);
    EXPECT_GE(gems, 1);
    EXPECT_LE(gems, 3);
    ASSERT_EQ(InstanceCount(oPaste), 1);
    EXPECT_EQ(GetReal(First(oPaste), "forSale"), 0);
    EXPECT_EQ(Tally("giantspiders"), 1);
    EXPECT_EQ(Kills(3), 0);
}

TEST_F(Spiders, AHangingSpiderDropsForAPlayerBelowUnderNinetyAway) {
    Cells(96, 80, {"#"});
    struct Case {
        float y;
        double gap;
        bool drops;
    };
    // The hanging spider's box spans y 96-111; a player's box reaches 8 above its origin.
    for (const Case& c : {Case{208, 89, true}, Case{209, 90, false}}) {
        CObjectInstance* hang = Create(oSpiderHang, 96, 96);
        Set(hang, "hp", 1);
        CObjectInstance* p = StandIn(104, c.y);
        ASSERT_EQ(gm::Call(hang, hang, "distance_to_object", {gm::Id(p)}).Real(), c.gap);
        Frames(1);
        EXPECT_EQ(InstanceCount(oSpiderHang), c.drops ? 0 : 1) << c.gap;
        EXPECT_EQ(InstanceCount(oSpider), c.drops ? 1 : 0);
        // Clears the spider in whichever form the case left it, hanging or dropped, so the next
        // case counts from zero.
        RemoveAll(oEnemy);
        Remove({p});
    }
    // Level with it never, however near.
    CObjectInstance* hang = Create(oSpiderHang, 96, 96);
    CObjectInstance* p = StandIn(140, 96);
    // He is now in the same column as the spider but at its own height, so only the lack of a drop
    // below it keeps it hanging.
    Set(p, "x", 104);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSpiderHang), 1);
    // With nobody left to fall on, the drop that follows can only come from the missing block.
    Remove({p});
    // Its block gone, it drops with its hit points.
    RemoveAll(oBrick);
    // Set apart from the 1 used above, so that finding 3 on the new oSpider shows the value was
    // handed over.
    Set(hang, "hp", 3);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSpiderHang), 0);
    ASSERT_EQ(InstanceCount(oSpider), 1);
    EXPECT_EQ(GetReal(First(oSpider), "hp"), 3);
}

TEST_F(Spiders, AHurtHangingGiantDropsWithItsHitPointsAndAKilledSmallOneCountsRegardless) {
    // The giant is two cells wide, so it hangs from two blocks.
    Cells(96, 80, {"##"});
    CObjectInstance* giant = Create(oGiantSpiderHang, 96, 96);
    EXPECT_EQ(InstanceCount(oWeb), 2);
    // One point below the 10 of an unhurt giant is enough: it lets go with both blocks still in
    // place and nobody below.
    Set(giant, "hp", 9);
    Frames(1);
    ASSERT_EQ(InstanceCount(oGiantSpider), 1);
    EXPECT_EQ(GetReal(First(oGiantSpider), "hp"), 9);

    RealLevel() = true;
    CObjectInstance* small = Create(oSpiderHang, 200, 96);
    Set(small, "hp", 0);
    // This flag kept a dead snake out of the tallies in the snake tests; a hanging spider is
    // counted in spite of it.
    Set(small, "countsAsKill", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSpiderHang), 0);
    EXPECT_EQ(Kills(2), 1);
    EXPECT_EQ(Tally("spiders"), 1);
    EXPECT_EQ(Tally("kills"), 1);
}

}  // namespace
}  // namespace game_test
