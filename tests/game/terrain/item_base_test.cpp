// oItem's Create, Step part 1 (culling, shop rules, held, embedded, flight, walls, floor,
// ceiling, lava), End Step, Destroy and the whip's knock, run by the game loop.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Puts items on a floor row at y 160, sets their fields directly, lets the game loop run a few
// frames and reads the fields back. The shop scripts are stubs: the anger script is just logged,
// while the two questions about place are answered from members that a test may change between
// frames. Most items are rocks given another type text, so the type and not the object selects the
// behaviour under test. Room and globals last for a whole test, hence the explicit destroying of
// items between cases.
class ItemBase : public BasesRoom {
protected:
    void SetUp() override {
        StubScript("scrShopkeeperAnger");
        // The lambdas read the members at call time, so a test that assigns inShop_ or realLevel_
        // after the room has started changes the answer from the next frame on.
        StubScript("isInShop", [this](const SStubCall&) { return inShop_; });
        StubScript("isRealLevel", [this](const SStubCall&) { return realLevel_; });
        // The blast and flames an item makes stay bare records: only the item is tested here.
        editGame = [](SPackGame& game) {
            for (SPackObject& object : game.objects)
                if (object.index == oExplosion || object.index == oFlame) object.events.clear();
        };
        StartRoom();
        gm::SetGlobal("freezeRegion", 1);
        gm::SetGlobal("hasSpectacles", 0);
        gm::SetGlobal("thiefLevel", 0);
        gm::SetGlobal("murderer", 0);
        gm::SetGlobal("itemsStolen", 0);
        Cells(0, 160, {"##########"});
    }
    // A rock resting on the floor at x (its 8 x 8 box sits on the row at y 160).
    CObjectInstance* Resting(float x, const char* type = "Rock") {
        return Thing(oRock, x, 156, type);
    }
    // The total since the test began, not since the last look; the log is filtered by name because
    // other scripts are stubbed too.
    int AngerCalls() {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == "scrShopkeeperAnger";
        return n;
    }
    double inShop_ = 1, realLevel_ = 0;
};

TEST_F(ItemBase, CreateGivesTheDefaultsAndTheDepthFollowsTheSpectacles) {
    CObjectInstance* rock = Resting(40);
    EXPECT_EQ(gm::Get(rock, "type").Text(), std::string("Rock"));
    EXPECT_EQ(GetReal(rock, "owner"), -4);
    EXPECT_EQ(GetReal(rock, "new"), 1);
    EXPECT_EQ(GetReal(rock, "canPickUp"), 1);
    EXPECT_EQ(GetReal(rock, "bounceFactor"), 0.5);
    EXPECT_EQ(GetReal(rock, "frictionFactor"), 0.3);
    EXPECT_EQ(GetReal(rock, "depth"), 101);
    gm::SetGlobal("hasSpectacles", 1);
    EXPECT_EQ(GetReal(Resting(60), "depth"), 51);
    // Step works the depth out again from the global and the layer: 51 + 3 = 54 with the
    // spectacles, 101 + 3 = 104 without. An item that already exists therefore follows a change
    // one frame later.
    Set(rock, "layer", 3);
    Frames(1);
    EXPECT_EQ(GetReal(rock, "depth"), 54);
    gm::SetGlobal("hasSpectacles", 0);
    Frames(1);
    EXPECT_EQ(GetReal(rock, "depth"), 104);
}

TEST_F(ItemBase, TheFloorCapsBouncesAndSlowsTheItem) {
    struct Case {
        double xVel, yVel, nextX, nextY;
    };
    // Capped at 8 before the floor halves it; exactly 1 stops; half a small bounce is
    // too little and the item rests; friction 0.3 on the floor, below 0.1 it stops.
    const Case cases[] = {{0, 12, 0, -4},  {0, 8, 0, -4},     {0, 1, 0, 0},   {0, 1.5, 0, 0},
                          {0, 3, 0, -1.5}, {0.2, 0, 0.06, 0}, {0.09, 0, 0, 0}};
    // Traced: 12 is capped to 8 and becomes -4, 3 becomes -1.5, and 1.5 would become -0.75 but
    // rests at 0. Sideways, 0.2 * 0.3 leaves 0.06, which is kept although it is below 0.1, so the
    // limit applies to the speed before friction. The bounce speed does not move the item in the
    // same frame, so y is still 156.
    for (const Case& c : cases) {
        CObjectInstance* rock = Resting(40);
        Set(rock, "xVel", c.xVel);
        Set(rock, "yVel", c.yVel);
        Frames(1);
        EXPECT_NEAR(GetReal(rock, "xVel"), c.nextX, 1e-9) << c.xVel;
        EXPECT_NEAR(GetReal(rock, "yVel"), c.nextY, 1e-9) << c.yVel;
        EXPECT_EQ(GetReal(rock, "y"), 156) << c.yVel;
        gm::Call(rock, rock, "instance_destroy");
    }
}

TEST_F(ItemBase, OutOfSightAnItemHangsButARopeFalls) {
    // Both start far below the floor row with nothing under them. The rock's yVel must stay 0 as
    // well, or it would have gathered speed while hanging.
    CObjectInstance* rock = Thing(oRock, 100, 300, "Rock");
    CObjectInstance* rope = Thing(oRock, 140, 300, "Rope");
    Frames(2);
    EXPECT_EQ(GetReal(rock, "y"), 300);
    EXPECT_EQ(GetReal(rock, "yVel"), 0);
    EXPECT_GT(GetReal(rope, "y"), 300);
}

TEST_F(ItemBase, EmbeddedItemsArePushedOutAPixelAStep) {
    Cells(80, 96, {"#"});
    // The box spans 90 to 98 and the block ends at 96, so the right side is free and the push goes
    // right. After two frames the item is still partly inside; the test checks the pace, not the
    // final place.
    CObjectInstance* rock = Thing(oRock, 94, 104, "Rock");  // only its left side in the block
    Frames(1);
    EXPECT_EQ(GetReal(rock, "x"), 95);
    EXPECT_EQ(GetReal(rock, "y"), 104);
    Frames(1);
    EXPECT_EQ(GetReal(rock, "x"), 96);
    // Inside on both sides it stays and stops.
    CObjectInstance* deep = Thing(oRock, 88, 104, "Rock");
    Set(deep, "xVel", 3);
    Frames(1);
    EXPECT_EQ(GetReal(deep, "x"), 88);
    EXPECT_EQ(GetReal(deep, "xVel"), 0);
}

TEST_F(ItemBase, AFastArrowLodgesInTheWallASlowerOneIsPushedOut) {
    Cells(80, 96, {"#"});
    // Neither arrow travels its full speed from x 100: at -14 it ends 2 px deeper with stuck set,
    // at -10 it ends 1 px clear of its start on the open side.
    for (const auto& [xVel, x, stuck] :
         {std::tuple<double, double, double>{-14, 98, 1}, {-10, 101, 0}}) {
        CObjectInstance* arrow = Thing(oRock, 100, 104, "Arrow");  // box touches the wall
        Set(arrow, "xVel", xVel);
        Frames(1);
        EXPECT_EQ(GetReal(arrow, "x"), x) << xVel;
        EXPECT_EQ(GetReal(arrow, "stuck"), stuck) << xVel;
        gm::Call(arrow, arrow, "instance_destroy");
    }
}

TEST_F(ItemBase, ARopeStoppedCloseUnderItsThrowIsDisarmed) {
    Cells(80, 80, {"#"});
    // The rope is stopped at y 100, so the throw heights lie 20 and 40 px below it. The nearer one
    // disarms it and replaces throwY with the largest signed 32-bit value; the farther one leaves
    // both fields alone. In both cases gravity comes before the bounce: -3 + 0.6 = -2.4, times
    // -0.8 gives 1.92.
    for (const auto& [throwY, armed, after] :
         {std::tuple<double, double, double>{120, 0, 2147483647}, {140, 1, 140}}) {
        CObjectInstance* rope = Thing(oRock, 88, 100, "Rope");  // box top under the block
        Set(rope, "armed", 1);
        Set(rope, "throwY", throwY);
        Set(rope, "yVel", -3);
        Frames(1);
        EXPECT_EQ(GetReal(rope, "armed"), armed) << throwY;
        EXPECT_EQ(GetReal(rope, "throwY"), after) << throwY;
        EXPECT_NEAR(GetReal(rope, "yVel"), (-3 + 0.6) * -0.8, 1e-9);
        gm::Call(rope, rope, "instance_destroy");
    }
}

TEST_F(ItemBase, LavaEndsABombInFireButNotTheSceptre) {
    Cells(80, 96, {"L", "L"});
    CObjectInstance* bomb = Thing(oRock, 88, 110, "Bomb");
    CObjectInstance* sceptre = Thing(oRock, 88, 116, "Sceptre");
    Set(sceptre, "yVel", 2);
    Frames(1);
    // The one oRock left is the sceptre. The explosion and flames can be counted after the frame
    // because their events were emptied in SetUp.
    EXPECT_EQ(InstanceCount(oRock), 1);
    EXPECT_EQ(InstanceCount(oExplosion), 1);
    EXPECT_EQ(InstanceCount(oFlame), 3);
    EXPECT_EQ(Sounds("playSoundAt").size(), 1u);
    // It falls its 2 px before the lava stops it, then sinks.
    EXPECT_NEAR(GetReal(sceptre, "y"), 118.05, 1e-4);
    EXPECT_EQ(GetReal(sceptre, "yVel"), 0);
    EXPECT_EQ(GetReal(sceptre, "myGrav"), 0);
    Frames(1);
    EXPECT_NEAR(GetReal(sceptre, "y"), 118.1, 1e-4);
    (void)bomb;
}

TEST_F(ItemBase, AWareCarriedOutOfItsShopIsTheftOnce) {
    // The keeper has to exist, since without one the price would simply be dropped and no theft
    // could be seen. The ware itself stays put: leaving the shop is played by the stub's answer.
    CObjectInstance* keeper = Create(oShopkeeper, 300, 100);
    CObjectInstance* ware = Resting(40);
    Set(ware, "cost", 500);
    Set(ware, "forSale", 1);
    Frames(3);
    EXPECT_EQ(AngerCalls(), 0);
    EXPECT_EQ(GetReal(ware, "cimg"), 3);
    inShop_ = 0;
    realLevel_ = 1;
    Frames(3);
    // Three frames outside still give one call and one stolen item. The price is cleared but
    // forSale stays 1, unlike the case with no shopkeeper.
    EXPECT_EQ(AngerCalls(), 1);
    EXPECT_EQ(GetReal(ware, "cost"), 0);
    EXPECT_EQ(GetReal(ware, "forSale"), 1);
    EXPECT_EQ(gm::GlobalReal("itemsStolen"), 1);
    EXPECT_EQ(GetReal(ware, "cimg"), 3);  // the sparkle stops with the price
    (void)keeper;
}

TEST_F(ItemBase, WithNoShopkeeperOrAHostileOneEveryPriceDrops) {
    // Two wares show that the drop reaches more than the first one found. The stolen count rises
    // by 2 in a real level and by 0 elsewhere.
    for (double real : {0.0, 1.0}) {
        realLevel_ = real;
        gm::SetGlobal("itemsStolen", 0);
        CObjectInstance* a = Resting(40);
        CObjectInstance* b = Resting(80);
        for (CObjectInstance* ware : {a, b}) {
            Set(ware, "cost", 100);
            Set(ware, "forSale", 1);
        }
        Frames(1);
        for (CObjectInstance* ware : {a, b}) {
            EXPECT_EQ(GetReal(ware, "cost"), 0);
            EXPECT_EQ(GetReal(ware, "forSale"), 0);
        }
        EXPECT_EQ(gm::GlobalReal("itemsStolen"), 2 * real);
        gm::Call(a, a, "instance_destroy");
        gm::Call(b, b, "instance_destroy");
    }
    Create(oShopkeeper, 300, 100);
    // A shopkeeper is present now, so it is the thiefLevel of 2 that drops the price, and without
    // a call to the anger script.
    gm::SetGlobal("thiefLevel", 2);
    CObjectInstance* ware = Resting(40);
    Set(ware, "cost", 100);
    Frames(1);
    EXPECT_EQ(GetReal(ware, "cost"), 0);
    EXPECT_EQ(AngerCalls(), 0);
}

TEST_F(ItemBase, ThePriceSparkleRunsTenFramesAndWraps) {
    Create(oShopkeeper, 300, 100);
    CObjectInstance* ware = Resting(40);
    Set(ware, "cost", 100);
    Frames(9);
    EXPECT_EQ(GetReal(ware, "cimg"), 9);
    Frames(1);
    EXPECT_EQ(GetReal(ware, "cimg"), 0);
    Frames(1);
    EXPECT_EQ(GetReal(ware, "cimg"), 1);
}

// Counted out: 3 frames apart, 4 together that leave freedom at 3, a fourth apart that still keeps
// the owner, and the fifth that sets it to -4.
TEST_F(ItemBase, TheOwnerIsForgottenAfterFiveStepsApartInAll) {
    CObjectInstance* thrower = Resting(100);
    CObjectInstance* rock = Resting(40);
    Set(rock, "owner", gm::Id(thrower));
    Frames(3);  // apart
    Set(thrower, "x", 40);
    Frames(4);  // together: nothing counts, nothing resets
    EXPECT_EQ(GetReal(rock, "freedom"), 3);
    Set(thrower, "x", 100);
    Frames(1);
    EXPECT_EQ(GetReal(rock, "owner"), gm::Id(thrower));
    Frames(1);
    EXPECT_EQ(GetReal(rock, "owner"), -4);

    // An owner that is gone is forgotten at once.
    CObjectInstance* other = Resting(120);
    Set(rock, "owner", gm::Id(other));
    gm::Call(other, other, "instance_destroy");
    Frames(1);
    EXPECT_EQ(GetReal(rock, "owner"), -4);
}

TEST_F(ItemBase, AHeldItemFollowsItsHolderAndRecordsItAsOwner) {
    CObjectInstance* holder = Holder(60, 100);
    CObjectInstance* rock = Resting(40);
    Hold(holder, rock);
    Set(rock, "freedom", 3);
    Frames(1);
    // The holder stands at (60, 100), so the item is carried 4 px to the side and 2 px down. Being
    // held also resets freedom from 3 to 0.
    EXPECT_EQ(GetReal(rock, "x"), 64);
    EXPECT_EQ(GetReal(rock, "y"), 102);
    EXPECT_EQ(GetReal(rock, "owner"), gm::Id(holder));
    EXPECT_EQ(GetReal(rock, "freedom"), 0);

    // Destroyed in the hands, it frees them.
    gm::Set(holder, "pickupItemType", "Rock");
    gm::Call(rock, rock, "instance_destroy");
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    EXPECT_EQ(gm::Get(holder, "pickupItemType").Text(), std::string());
}

TEST_F(ItemBase, AWhipKnocksAFreeRestingItemAwayFromItsSwinger) {
    CObjectInstance* holder = Holder(20, 150);
    CObjectInstance* rock = Resting(40);
    CObjectInstance* whip = Create(oWhip, 40, 156);
    Set(whip, "owner", 1);
    Frames(1);
    // The swinger at x 20 is left of the rock at x 40, so the knock goes right and is positive.
    EXPECT_EQ(GetReal(rock, "xVel"), 0.8);
    EXPECT_EQ(GetReal(rock, "yVel"), -2);
    gm::Call(whip, whip, "instance_destroy");

    // Held, sliding, inside a block, or swung by nobody: no knock.
    struct Case {
        bool held;
        double xVel, owner;
        bool embedded;
    };
    for (const Case& c : {Case{true, 0, 1, false}, Case{false, 0.5, 1, false},
                          Case{false, 0, 2, false}, Case{false, 0, 1, true}}) {
        // At y 164 the box spans 160 to 168, wholly within the floor row; at 156 it rests on top.
        CObjectInstance* item = Thing(oRock, 100, c.embedded ? 164 : 156, "Rock");
        if (c.held) {
            Set(holder, "x", 100);
            Hold(holder, item);
        }
        Set(item, "xVel", c.xVel);
        CObjectInstance* swing = Create(oWhip, 100, 156);
        // The id is taken before the frame because the whip may be gone afterwards, when its
        // pointer must not be used.
        const double swingId = gm::Id(swing);
        Set(swing, "owner", c.owner);
        Frames(1);
        EXPECT_EQ(GetReal(item, "yVel"), 0) << c.held << c.xVel << c.owner << c.embedded;
        // Not compared with 0, as the sliding item may keep some of its own speed; what matters is
        // that it did not get the knock's 0.8.
        EXPECT_NE(GetReal(item, "xVel"), 0.8);
        gm::Call(item, item, "instance_destroy");
        // A whip whose owner is missing has gone by itself.
        if (CallReal("instance_exists", {swingId}) > 0.5)
            gm::Call(swing, swing, "instance_destroy");
        Set(holder, "holdItem", 0);
    }
}

}  // namespace
}  // namespace game_test
