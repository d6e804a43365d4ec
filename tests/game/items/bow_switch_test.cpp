// The bow's release (scrFireBow), the item switch's cycle (scrPlayerSwitchItem) and the melee
// swing objects (scrUseWhip).
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Stock is set to 5 arrows after the room has started, and the tests count down from that number.
// Bombs are left as the room's start gives them unless a test sets them.
class BowRelease : public ItemUseRoom {
protected:
    void SetUp() override {
        StartItems();
        gm::SetGlobal("arrows", 5);
    }
    // A drawn bow at the strength given; the arrow it lets go, or null.
    CObjectInstance* Release(double strength) {
        // A bow is made only for empty hands, so repeated releases reuse the same one, and a test
        // can put something else in the hands first to see the script refuse it.
        if (!gm::Get(p, "holdItem").Truth()) InHands(oBow, "Bow");
        Set(p, "bowArmed", 1);
        Set(p, "bowStrength", strength);
        // Earlier arrows stay in the room, so a new one is recognised by the count going up; the
        // old count is then the index of the newest arrow.
        const int before = InstanceCount(oArrow);
        Run("scrFireBow", p);
        return InstanceCount(oArrow) > before ? Nth(oArrow, before) : nullptr;
    }
};

// The expected speed is strength + 1 in the facing direction plus the player's own xVel, held to
// at least 1 that way. Facing left at xVel -3 with strength 5 gives -(5 + 1) - 3 = -9; facing left
// at xVel 3 with strength 0 would give +2, so it is held at -1.
TEST_F(BowRelease, TheArrowSpeedGrowsWithTheDrawAndNeverFallsBelowOne) {
    struct Case {
        const char* facing;
        double xVel, strength, expected;
    };
    const Case cases[] = {{"RIGHT", 0, 0, 1},   {"LEFT", 0, 0, -1}, {"RIGHT", 0, 12, 13},
                          {"LEFT", 0, 12, -13}, {"LEFT", 3, 0, -1}, {"RIGHT", -3, 0, 1},
                          {"LEFT", -3, 5, -9}};
    // Seven releases from a stock of 5 take the global down to -2: scrFireBow spends an arrow
    // without looking at how many are left.
    double arrows = 5;
    for (const Case& c : cases) {
        Face(c.facing);
        Set(p, "xVel", c.xVel);
        // Each release leaves 10 here, so clearing it lets the check below prove that this release
        // set it again.
        Set(p, "firing", 0);
        CObjectInstance* arrow = Release(c.strength);
        ASSERT_NE(arrow, nullptr);
        const bool left = c.facing[0] == 'L';
        EXPECT_EQ(GetReal(arrow, "xVel"), c.expected) << c.facing << " " << c.xVel;
        EXPECT_EQ(GetReal(arrow, "yVel"), 0);
        // The arrow starts 14 px ahead of the player, who stands at x 160.
        EXPECT_EQ(GetReal(arrow, "x"), left ? 146 : 174);
        EXPECT_EQ(GetReal(arrow, "y"), 200);
        EXPECT_EQ(GetReal(arrow, "direction"), left ? 180 : 0);
        EXPECT_EQ(GetReal(arrow, "safe"), 1);
        EXPECT_EQ(GetReal(arrow, "alarm", 2), 10);
        EXPECT_EQ(GetReal(arrow, "owner"), gm::Id(p));
        EXPECT_EQ(GetReal(arrow, "sprite_index"), res::sprite::sArrowRight);
        EXPECT_EQ(GetReal(p, "firing"), 10);
        EXPECT_EQ(GetReal(p, "bowArmed"), 0);
        EXPECT_EQ(GetReal(p, "bowStrength"), 0);
        EXPECT_EQ(GetGlobalReal("arrows"), --arrows);
    }
    // One sound for each case, so the 7 must follow the length of the table.
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>(7, 207));
}

TEST_F(BowRelease, ABombArrowTakesABombWhileThereIsOne) {
    Set(p, "holdArrow", 2);
    // The counter is handed to the arrow's alarm 1 and then goes back to 80; without a bomb, as in
    // the second half, it keeps its value.
    Set(p, "bombArrowCounter", 33);
    CObjectInstance* arrow = Release(4);
    EXPECT_EQ(GetReal(arrow, "sprite_index"), res::sprite::sBombArrowRight);
    EXPECT_EQ(GetReal(arrow, "alarm", 1), 33);
    EXPECT_EQ(GetReal(p, "bombArrowCounter"), 80);
    EXPECT_EQ(CallScript("scrPlayerBombs", p, {1}), 3);
    EXPECT_EQ(GetReal(p, "holdArrow"), 0);

    // With a second argument the script sets the stock; with the slot alone it reads it.
    CallScript("scrPlayerBombs", p, {1, 0});
    Set(p, "holdArrow", 2);
    Set(p, "bombArrowCounter", 21);
    arrow = Release(4);
    EXPECT_EQ(GetReal(arrow, "sprite_index"), res::sprite::sArrowRight);
    EXPECT_EQ(GetReal(p, "bombArrowCounter"), 21);
    EXPECT_EQ(CallScript("scrPlayerBombs", p, {1}), 0);
}

TEST_F(BowRelease, WallsDucksAndOddFacingsMoveOrWithholdTheArrow) {
    Duck();
    EXPECT_EQ(GetReal(Release(0), "y"), 204);
    // Ducking is read from the sprite, so the standing sprite ends it before the wall is tried.
    Set(p, "sprite_index", GetReal(p, "sprStand"));
    Create(oBrick, 170, 190);  // 14 px ahead
    // The point ahead, x 174, lies in the brick, so the arrow starts at the player's own x
    // instead.
    EXPECT_EQ(GetReal(Release(0), "x"), 160);

    // Facing neither way: no arrow, no arrow spent, but the bow is undrawn.
    Set(p, "facing", 0);
    EXPECT_EQ(Release(6), nullptr);
    EXPECT_EQ(GetReal(p, "bowArmed"), 0);
    EXPECT_EQ(GetReal(p, "bowStrength"), 0);
    // The two arrows shot above took the stock from 5 to 3.
    EXPECT_EQ(GetGlobalReal("arrows"), 3);

    // Anything but a bow: nothing at all.
    InHands(oRock, "Rock");
    // The facing is still 0, which alone would withhold the arrow; turning right leaves the rock
    // as the only reason.
    Face("RIGHT");
    EXPECT_EQ(Release(6), nullptr);
    EXPECT_EQ(GetReal(p, "bowArmed"), 1);
}

class ItemSwitch : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(); }
    void Stock(double bombs, double ropes) {
        CallScript("scrPlayerBombs", p, {1, bombs});
        CallScript("scrPlayerRopes", p, {1, ropes});
    }
    double Bombs() { return CallScript("scrPlayerBombs", p, {1}); }
    double Ropes() { return CallScript("scrPlayerRopes", p, {1}); }
    void Switch() { Run("scrPlayerSwitchItem", p); }
    // Meant for hands that hold something; tests of empty hands compare Held() with 0.
    CObjectInstance* InHand() { return gm::Instance(int32_t(Held())); }
};

TEST_F(ItemSwitch, TheCycleGoesItemBombRopeItemWithExactStock) {
    Stock(0, 3);
    Set(p, "whoaTimer", 2);
    Switch();
    CObjectInstance* rope = InHand();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(GetReal(rope, "object_index"), oRopeThrow);
    EXPECT_EQ(GetReal(rope, "held"), 1);
    EXPECT_EQ(GetReal(rope, "x"), 164);  // its Step placed it in the hands already
    // A thing in the hands is out of the stock: taking the rope leaves 2 of 3, and switching away
    // puts it back.
    EXPECT_EQ(Ropes(), 2);
    EXPECT_EQ(GetReal(p, "whoaTimer"), 30);

    // Rope to the carried item, never to a bomb.
    Stock(2, 2);
    gm::Set(p, "pickupItemType", "Machete");
    Switch();
    // The held rope returns to the 2 just stocked, while the bombs are passed over.
    EXPECT_EQ(Ropes(), 3);
    EXPECT_EQ(InstanceCount(oRopeThrow), 0);
    EXPECT_EQ(GetReal(InHand(), "object_index"), oMachete);

    // Item to bomb (sticky for the paste's owner), bomb to rope.
    gm::SetGlobal("hasStickyBombs", 1, 1);
    Switch();
    CObjectInstance* bomb = InHand();
    EXPECT_EQ(GetReal(bomb, "object_index"), oBomb);
    EXPECT_EQ(GetReal(bomb, "sticky"), 1);
    EXPECT_EQ(GetReal(bomb, "x"), 160);  // no Step from a switch away from an item
    EXPECT_EQ(Bombs(), 1);
    EXPECT_EQ(InstanceCount(oMachete), 0);
    // The machete's instance is gone, and only its name is kept for making it again later in the
    // cycle.
    EXPECT_EQ(Carried(), "Machete");
    Switch();
    EXPECT_EQ(Bombs(), 2);
    EXPECT_EQ(GetReal(InHand(), "object_index"), oRopeThrow);
    EXPECT_EQ(Ropes(), 2);
}

TEST_F(ItemSwitch, ABombGoesBackForTheCarriedItemWithoutRopes) {
    Stock(0, 0);
    Switch();
    EXPECT_EQ(Held(), 0);  // nothing in stock, nothing carried

    // This bomb is placed directly, not taken from the stock, so putting it back raises the count
    // from 0 to 1.
    InHands(oBomb, "Bomb");
    gm::Set(p, "pickupItemType", "Machete");
    Switch();
    EXPECT_EQ(Bombs(), 1);
    EXPECT_EQ(InstanceCount(oBomb), 0);
    EXPECT_EQ(GetReal(InHand(), "object_index"), oMachete);

    InHands(oBomb, "Bomb");
    gm::Set(p, "pickupItemType", "");
    Switch();
    EXPECT_EQ(Held(), 0);
    // The bomb goes back even though nothing replaces it, and it is not drawn again in the same
    // switch.
    EXPECT_EQ(Bombs(), 2);
}

TEST_F(ItemSwitch, ArmedHeavyAndPricedThingsStayAndAJarVanishesWhole) {
    Stock(3, 3);
    CObjectInstance* armed = InHands(oBomb, "Bomb");
    Set(armed, "sprite_index", res::sprite::sBombArmed);
    Switch();
    EXPECT_EQ(Held(), gm::Id(armed));
    CObjectInstance* heavy = InHands(oRock, "Rock", 1);
    Switch();
    EXPECT_EQ(Held(), gm::Id(heavy));
    CObjectInstance* priced = InHands(oRock, "Rock");
    Set(priced, "cost", 500);
    Switch();
    EXPECT_EQ(Held(), gm::Id(priced));
    // None of the three refused switches touched the stock.
    EXPECT_EQ(Bombs(), 3);

    CObjectInstance* jar = InHands(oJar, "Jar");
    // The id is kept because the switch destroys the jar, after which its pointer must not be
    // used.
    const int32_t jarId = gm::Id(jar);
    Switch();
    EXPECT_FALSE(Exists(jarId));
    EXPECT_EQ(Carried(), "Jar");
    EXPECT_EQ(GetReal(InHand(), "object_index"), oBomb);
    EXPECT_EQ(Bombs(), 2);
}

TEST_F(ItemSwitch, ADrawnBowShootsAndALastBombArrowLeavesTheHandsEmpty) {
    gm::SetGlobal("arrows", 5);
    Stock(1, 0);
    InHands(oBow, "Bow");
    Set(p, "bowArmed", 1);
    Set(p, "holdArrow", 2);
    Switch();
    EXPECT_EQ(InstanceCount(oArrow), 1);
    EXPECT_EQ(GetReal(First(oArrow), "sprite_index"), res::sprite::sBombArrowRight);
    // The arrow took the only bomb before the switch looked for one to hold, and there are no
    // ropes to fall back on.
    EXPECT_EQ(Bombs(), 0);
    EXPECT_EQ(InstanceCount(oBow), 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "Bow");

    // With two bombs the second comes into the hands.
    Stock(2, 0);
    InHands(oBow, "Bow");
    Set(p, "bowArmed", 1);
    Set(p, "holdArrow", 2);
    Switch();
    EXPECT_EQ(GetReal(InHand(), "object_index"), oBomb);
    // One bomb went with the arrow and the other into the hands, 2 - 1 - 1 = 0.
    EXPECT_EQ(Bombs(), 0);
}

struct SProbeSeen {
    int runs = 0;
    double x = 0, sprite = 0, owner = 0;
};
// The event function receives only instances, so what it sees reaches the test through this
// global.
SProbeSeen g_probe;

void BowProbeStep(CObjectInstance* self, CObjectInstance*) {
    ++g_probe.runs;
    g_probe.x = gm::GetReal(self, "x");
    g_probe.sprite = gm::GetReal(self, "sprite_index");
    g_probe.owner = gm::GetReal(self, "owner");
}

class MeleeSwing : public ItemUseRoom {
protected:
    void SetUp() override {
        // The event must be added before StartItems, since it joins the code table of the next
        // start.
        const int step = AddEvent("test_oSlash_Step", BowProbeStep);
        editGame = [step](SPackGame& game) {
            game.objects[size_t(oSlash)].events.push_back({3, 0, step});
        };
        StartItems();
        // Cleared after the start, so neither an earlier test nor the start itself adds to the
        // count.
        g_probe = {};
    }
};

TEST_F(MeleeSwing, TheSwingStandsBesideThePlayerAndHasSteppedOnce) {
    const double made = Run("scrUseWhip", p, {1, oSlash, res::sprite::sSlashLeft, 0}).Real();
    CObjectInstance* slash = gm::Instance(int32_t(made));
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(GetReal(slash, "x"), 176);
    EXPECT_EQ(GetReal(slash, "y"), 200);
    // No frame is stepped here: the one run comes from scrUseWhip itself, and the values seen in
    // it show that place, sprite and owner were set before that step.
    EXPECT_EQ(g_probe.runs, 1);
    EXPECT_EQ(g_probe.x, 176);
    EXPECT_EQ(g_probe.sprite, res::sprite::sSlashLeft);
    EXPECT_EQ(g_probe.owner, 1);
    EXPECT_TRUE(Sounds("playSoundAt").empty());

    slash = gm::Instance(
        int32_t(Run("scrUseWhip", p, {-1, oSlash, res::sprite::sSlashRight, 1}).Real()));
    // The first argument picks the side, 16 px from the player's 160: 1 gives 176 and -1 gives
    // 144. The last one decides whether the swing sounds.
    EXPECT_EQ(GetReal(slash, "x"), 144);
    EXPECT_EQ(g_probe.runs, 2);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{208});
}

}  // namespace
}  // namespace game_test
