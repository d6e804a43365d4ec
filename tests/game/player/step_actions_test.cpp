// The Step's action section: the sampled buttons, the rope and bomb throws, the order of the
// action chain, shop theft, the whip and pick-up, and drawing the bow.
#include "game/resource_index.h"
#include "tests/game/player/actions_room.h"

namespace game_test {
namespace {

using namespace res::object;

class PlayerStepActions : public ActionsRoom {
protected:
    double Bombs() { return gm::GlobalReal("bombs", 1); }
    double Ropes() { return gm::GlobalReal("rope", 1); }
};

TEST_F(PlayerStepActions, ABombThrownTakesThePlayersSpeedAndCostsOneBomb) {
    struct SCase {
        uint32_t buttons;
        double xVel, yVel;
    };
    // Facing left at xVel -2: thrown, thrown high with up, set down with down (down wins).
    for (const SCase& c : {SCase{0, -10, -3}, SCase{kUpButton, -10, -9}, SCase{kDownButton, -1, 3},
                           SCase{kDownButton | kUpButton, -1, 3}}) {
        SCOPED_TRACE(c.buttons);
        StartLevel();
        Set(p, "facing", GetReal(p, "LEFT"));
        Set(p, "xVel", -2);
        Press(c.buttons);
        Set(p, "xVel", -2);
        Press(c.buttons | kBombButton);
        ASSERT_EQ(InstanceCount(oBomb), 1);
        CObjectInstance* bomb = First(oBomb);
        EXPECT_NEAR(GetReal(bomb, "xVel"), c.xVel, 1e-9);
        EXPECT_EQ(GetReal(bomb, "yVel"), c.yVel);
        EXPECT_EQ(GetReal(bomb, "owner"), GetReal(p, "id"));
        EXPECT_EQ(GetReal(bomb, "armed"), 1);
        EXPECT_EQ(GetReal(bomb, "safe"), 1);
        EXPECT_EQ(GetReal(bomb, "sprite_index"), res::sprite::sBombArmed);
        EXPECT_EQ(GetReal(p, "obj"), GetReal(bomb, "id"));
        EXPECT_EQ(Bombs(), 3);
        // Held down, the button throws no second bomb.
        Press(c.buttons | kBombButton);
        EXPECT_EQ(InstanceCount(oBomb), 1);
        Stop();
    }
}

TEST_F(PlayerStepActions, StickyBombsAndTheBombArrow) {
    StartLevel();
    for (int stash = 0; stash < 3; ++stash)
        gm::SetGlobal("hasStickyBombs", 1, stash);
    Press(kBombButton);
    ASSERT_EQ(InstanceCount(oBomb), 1);
    EXPECT_EQ(GetReal(First(oBomb), "sticky"), 1);
    // With the bow armed the bomb goes onto the arrow: nothing thrown, nothing spent.
    Set(p, "bowArmed", 1);
    Set(p, "holdItem", 0);
    Press(0);
    Press(kBombButton);
    EXPECT_EQ(InstanceCount(oBomb), 1);
    EXPECT_EQ(Bombs(), 3);
    EXPECT_EQ(GetReal(p, "holdArrow"), 2);
    EXPECT_EQ(GetReal(p, "alarm", 11), 1);
}

TEST_F(PlayerStepActions, ARopeThrownUpCostsOneRopeButNotUnderACeiling) {
    StartLevel();
    Press(kRopeButton);
    ASSERT_EQ(InstanceCount(oRopeThrow), 1);
    CObjectInstance* rope = First(oRopeThrow);
    EXPECT_EQ(GetReal(rope, "yVel"), -12);
    EXPECT_EQ(GetReal(rope, "xVel"), 0);
    EXPECT_EQ(GetReal(rope, "armed"), 1);
    EXPECT_EQ(GetReal(rope, "throwY"), 200);
    EXPECT_EQ(GetReal(rope, "px"), 160);
    EXPECT_EQ(GetReal(rope, "py"), 200);
    EXPECT_EQ(Ropes(), 3);

    Set(p, "colTop", 1);
    Press(0);
    Press(kRopeButton);
    EXPECT_EQ(InstanceCount(oRopeThrow), 1);
    EXPECT_EQ(Ropes(), 3);
}

TEST_F(PlayerStepActions, TheItemSwitchTakesTheStepBeforeRopeAndBomb) {
    StartLevel();
    Press(kItemButton | kRopeButton | kBombButton);
    EXPECT_EQ(CallsOf("scrPlayerSwitchItem"), 1);
    EXPECT_EQ(InstanceCount(oRopeThrow), 0);
    EXPECT_EQ(InstanceCount(oBomb), 0);
    EXPECT_EQ(Ropes(), 4);
    // Rope and bomb together: only the rope.
    Press(0);
    Press(kRopeButton | kBombButton);
    EXPECT_EQ(InstanceCount(oRopeThrow), 1);
    EXPECT_EQ(InstanceCount(oBomb), 0);
    // Without ropes the bomb goes.
    gm::SetGlobal("rope", 0, 1);
    Press(0);
    Press(kRopeButton | kBombButton);
    EXPECT_EQ(InstanceCount(oBomb), 1);
}

TEST_F(PlayerStepActions, ADeadOrStunnedPlayerThrowsNothing) {
    StartLevel();
    Set(p, "stunned", 1);
    Set(p, "stunTimer", 100);
    Press(kBombButton | kRopeButton | kItemButton);
    EXPECT_EQ(InstanceCount(oBomb) + InstanceCount(oRopeThrow), 0);
    EXPECT_EQ(CallsOf("scrPlayerSwitchItem"), 0);
    Set(p, "stunned", 0);
    Set(p, "dead", 1);
    Press(0);
    Press(kBombButton | kRopeButton | kPayButton);
    EXPECT_EQ(GetReal(p, "kBombPressed"), 0);
    EXPECT_EQ(GetReal(p, "kRopePressed"), 0);
    EXPECT_EQ(GetReal(p, "kPay"), 1);
    EXPECT_EQ(GetReal(p, "kPayPressed"), 1);
    EXPECT_EQ(InstanceCount(oBomb) + InstanceCount(oRopeThrow), 0);
}

TEST_F(PlayerStepActions, ARopeDroppedHangsFromTheLedgeOrNotAtAll) {
    // The player at the right end of a ledge, facing right: the rope hangs at the ledge's
    // edge, half a cell back from the column in front.
    StartLevel(152, 200, 160);
    Press(kDownButton);
    Press(kDownButton | kRopeButton);
    ASSERT_EQ(InstanceCount(oRopeThrow), 1);
    CObjectInstance* rope = First(oRopeThrow);
    EXPECT_EQ(GetReal(rope, "x"), 168);  // the middle of the open column beside the ledge
    EXPECT_EQ(GetReal(rope, "falling"), 1);
    EXPECT_EQ(GetReal(rope, "armed"), 0);
    EXPECT_EQ(GetReal(rope, "yVel"), 0);
    EXPECT_EQ(InstanceCount(oRopeTop), 1);
    EXPECT_EQ(Ropes(), 3);
    Stop();

    // A wall right in front: no rope, none spent.
    StartLevel(152, 200, 160);
    Create(oBrick, 160, 192);
    Press(kDownButton);
    Press(kDownButton | kRopeButton);
    EXPECT_EQ(InstanceCount(oRopeThrow), 0);
    EXPECT_EQ(InstanceCount(oRopeTop), 0);
    EXPECT_EQ(Ropes(), 4);
}

TEST_F(PlayerStepActions, APricedItemCarriedOutOfTheShopIsStolen) {
    StartLevel();
    CObjectInstance* shopkeeper = Create(oShopkeeper, 400, 200);
    CObjectInstance* item = Thing(oBombBag, 160, 200);
    Set(item, "cost", 2500);
    Set(p, "holdItem", GetReal(item, "id"));
    Set(item, "held", 1);
    // The player stands in cell (0, 1); inside the shop cells nothing happens.
    gm::SetGlobal("roomPath", 4, 0 * ARRAY_ROW_STRIDE + 1);
    Press(0);
    EXPECT_EQ(CallsOf("scrStealItem"), 0);
    gm::SetGlobal("roomPath", 0, 0 * ARRAY_ROW_STRIDE + 1);
    Press(0);
    EXPECT_EQ(CallsOf("scrStealItem"), 1);
    EXPECT_EQ(CallsOf("scrShopkeeperAnger"), 1);
    // With no shopkeeper left the ware turns free in its own Step, before the player's step looks
    // at it: nothing more is stolen and nobody is angered.
    gm::Call(shopkeeper, shopkeeper, "instance_destroy");
    Set(item, "cost", 2500);
    Press(0);
    EXPECT_EQ(GetReal(item, "cost"), 0);
    EXPECT_EQ(CallsOf("scrStealItem"), 1);
    EXPECT_EQ(CallsOf("scrShopkeeperAnger"), 1);
    // A held item that is gone is forgotten (taken away unheld, so its Destroy does not
    // empty the hands itself).
    Set(item, "held", 0);
    gm::Call(item, item, "instance_destroy");
    Frames(1);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
}

TEST_F(PlayerStepActions, AttackWhipsOrPicksUpAtTheFeet) {
    StartLevel();
    Press(kAttackButton);
    EXPECT_EQ(GetReal(p, "whipping"), 1);
    EXPECT_EQ(GetReal(p, "sprite_index"), GetReal(p, "sprAttack"));
    EXPECT_NEAR(GetReal(p, "image_speed"), 0.6, 1e-6);
    Stop();

    // Ducking with down held picks up the item at the feet; a new bow brings 6 arrows once.
    StartLevel();
    CObjectInstance* bow = Thing(oBow, 160, 204);
    Set(bow, "canPickUp", 1);
    Set(bow, "new", 1);
    gm::Set(bow, "type", "Bow");
    Set(p, "state", GetReal(p, "DUCKING"));
    Press(kDownButton);
    Press(kDownButton | kAttackButton);
    EXPECT_EQ(GetReal(p, "holdItem"), GetReal(bow, "id"));
    EXPECT_EQ(GetReal(bow, "held"), 1);
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "Bow");
    EXPECT_EQ(GetReal(p, "whipping"), 0);
    EXPECT_EQ(GetGlobalReal("arrows"), 6);
    EXPECT_EQ(GetReal(bow, "new"), 0);
    EXPECT_EQ(CallsOf("scrStealItem"), 1);  // an unpriced item gives its effect at once
    // Let go and picked up again: no more arrows.
    Set(bow, "held", 0);
    Set(p, "holdItem", 0);
    Press(kDownButton);
    Press(kDownButton | kAttackButton);
    EXPECT_EQ(GetReal(p, "holdItem"), GetReal(bow, "id"));
    EXPECT_EQ(GetGlobalReal("arrows"), 6);
}

TEST_F(PlayerStepActions, TakingATriggeredIdolSpringsItsTrapAndPricedGoodsAreOnlyCarried) {
    StartLevel();
    CObjectInstance* idol = Thing(oGoldIdol, 160, 204);
    Set(idol, "canPickUp", 1);
    Set(idol, "trigger", 1);
    gm::Set(idol, "type", "Gold Idol");
    Set(p, "state", GetReal(p, "DUCKING"));
    Press(kDownButton);
    Press(kDownButton | kAttackButton);
    EXPECT_EQ(GetReal(p, "holdItem"), GetReal(idol, "id"));
    EXPECT_EQ(IdolTriggers(), 1);
    EXPECT_EQ(CallsOf("scrStealItem"), 0);
    Stop();

    // Inside a shop cell a priced article is carried, not given.
    StartLevel();
    gm::SetGlobal("roomPath", 4, 0 * ARRAY_ROW_STRIDE + 1);
    Create(oShopkeeper, 400, 200);  // with nobody to sell it, its own Step would free it
    CObjectInstance* bag = Thing(oBombBag, 160, 204);
    Set(bag, "canPickUp", 1);
    Set(bag, "cost", 2500);
    gm::Set(bag, "type", "Bomb Bag");
    Set(p, "state", GetReal(p, "DUCKING"));
    Press(kDownButton);
    Press(kDownButton | kAttackButton);
    EXPECT_EQ(GetReal(p, "holdItem"), GetReal(bag, "id"));
    EXPECT_EQ(CallsOf("scrStealItem"), 0);
    // Attack while holding it uses it: no whip, no pick-up.
    Press(0);
    Press(kAttackButton);
    EXPECT_EQ(CallsOf("scrUseItem"), 1);
    EXPECT_EQ(GetReal(p, "whipping"), 0);
}

TEST_F(PlayerStepActions, ADamselWalkingOutCannotBeCarried) {
    StartLevel();
    CObjectInstance* damsel = Thing(oDamsel, 160, 204);
    Set(damsel, "canPickUp", 1);
    gm::Set(damsel, "type", "Damsel");
    Set(damsel, "status", 4);
    Set(p, "state", GetReal(p, "DUCKING"));
    Press(kDownButton);
    Press(kDownButton | kAttackButton);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(GetReal(damsel, "held"), 0);
}

TEST_F(PlayerStepActions, SixtyStepsOfDrawingTakeTheBowToTwelve) {
    StartLevel();
    CObjectInstance* bow = Thing(oBow, 160, 200);
    Set(p, "holdItem", GetReal(bow, "id"));
    Set(bow, "held", 1);
    Press(kAttackButton);  // the press itself uses the held bow (scrUseItem arms it)
    EXPECT_EQ(CallsOf("scrUseItem"), 1);
    Set(p, "bowArmed", 1);
    Set(p, "bowStrength", 0);
    Set(p, "holdArrow", 2);
    Steps(59, kAttackButton);
    EXPECT_NEAR(GetReal(p, "bowStrength"), 11.8, 1e-9);
    EXPECT_EQ(GetReal(p, "holdArrow"), 1);  // still drawing: an ordinary arrow
    Press(kAttackButton);
    EXPECT_NEAR(GetReal(p, "bowStrength"), 12, 1e-10);
    Set(p, "holdArrow", 2);
    Steps(3, kAttackButton);
    EXPECT_NEAR(GetReal(p, "bowStrength"), 12, 1e-10);
    EXPECT_EQ(GetReal(p, "holdArrow"), 2);  // fully drawn: a bomb arrow stays one
    EXPECT_EQ(CallsOf("scrFireBow"), 0);
    Press(0);
    EXPECT_EQ(CallsOf("scrFireBow"), 1);
}

TEST_F(PlayerStepActions, ADroppedBowUndrawsIt) {
    StartLevel();
    Set(p, "bowArmed", 1);
    Set(p, "bowStrength", 5);
    Press(kAttackButton);
    EXPECT_EQ(GetReal(p, "bowArmed"), 0);
    EXPECT_EQ(GetReal(p, "bowStrength"), 0);
}

}  // namespace
}  // namespace game_test
