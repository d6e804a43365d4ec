// The Step's last section: the money counter, the arrow, treasure and supply pickups, the
// deliveries on the exit and the level's earnings.
#include "engine/object/event.h"
#include "game/resource_index.h"
#include "tests/game/player/actions_room.h"

namespace game_test {
namespace {

using namespace res::object;

VMValue* HandsStayFull(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

class PlayerStepMoney : public ActionsRoom {
protected:
    // The money section reads where the items lie and whether they move: the item base's
    // Step and End Step, which would carry a held one into the hands, let a free one fall and
    // free a ware nobody sells, stay out of these steps.
    void SetUp() override {
        ActionsRoom::SetUp();
        editGame = [](SPackGame& game) {
            std::erase_if(game.objects[size_t(oItem)].events,
                          [](const SPackEvent& e) { return e.type == kEventStep; });
        };
    }
    CObjectInstance* Treasure(int object, double value, const char* type) {
        CObjectInstance* t = Thing(object, 160, 200);
        Set(t, "value", value);
        Set(t, "canCollect", 1);
        gm::Set(t, "type", type);
        return t;
    }
    double Money() { return GetGlobalReal("money"); }
    double Collect() { return GetGlobalReal("collect"); }
    double Counter() { return GetGlobalReal("collectCounter"); }
};

TEST_F(PlayerStepMoney, ANuggetWaitsTwentyStepsThenCountsInAHundredAStep) {
    StartLevel();
    gm::SetGlobal("sndCoin", 31);
    gm::SetGlobal("sndGem", 32);
    const double nugget = GetReal(Treasure(oGoldNugget, 500, "Gold Nugget"), "id");
    Press(0);
    EXPECT_EQ(Collect(), 500);
    EXPECT_EQ(Counter(), 20);
    EXPECT_EQ(GetGlobalReal("nuggets"), 1);
    EXPECT_EQ(InstanceCount(oGoldNugget), 0);
    EXPECT_EQ(GetReal(p, "gem"), nugget);
    EXPECT_EQ(Played(), std::vector<double>{31});
    Steps(20, 0);  // the counter reaches 0 on the 20th step after the pickup
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(Money(), 0);
    for (int k = 1; k <= 5; ++k) {
        Press(0);
        EXPECT_EQ(Money(), 100 * k);
        EXPECT_EQ(GetGlobalReal("xmoney"), 100 * k);  // counted in: earned this level
    }
    EXPECT_EQ(Collect(), 0);
    Press(0);
    EXPECT_EQ(Money(), 500);
}

TEST_F(PlayerStepMoney, DeeperAreasRaiseTheWorthByAQuarterRoundedUp) {
    struct SCase {
        double value, area, collected;
    };
    for (const SCase& c : {SCase{500, 2, 750}, SCase{10, 3, 19}, SCase{500, 0, 500}}) {
        SCOPED_TRACE(c.area);
        StartLevel();
        gm::SetGlobal("levelType", c.area);
        Treasure(oRubyBig, c.value, "Big Ruby");
        Press(0);
        EXPECT_EQ(Collect(), c.collected);
        EXPECT_EQ(GetGlobalReal("bigrubies"), 1);
        Stop();
    }
}

TEST_F(PlayerStepMoney, TheWaitNeverPassesAHundredSteps) {
    StartLevel();
    gm::SetGlobal("collectCounter", 95);
    Treasure(oGoldNugget, 1, "Something Else");
    Press(0);
    EXPECT_EQ(Counter(), 100);
    EXPECT_EQ(Collect(), 1);  // an unknown kind still pays its value
}

TEST_F(PlayerStepMoney, ADeadOrStunnedPlayerCollectsNothing) {
    StartLevel();
    Set(p, "stunned", 1);
    Set(p, "stunTimer", 100);
    Treasure(oGoldNugget, 500, "Gold Nugget");
    Press(0);
    EXPECT_EQ(InstanceCount(oGoldNugget), 1);
    EXPECT_EQ(Collect(), 0);
}

TEST_F(PlayerStepMoney, SuppliesAreCollectedUnlessPricedHeldOrInABlock) {
    StartLevel();
    CObjectInstance* bag = Thing(oBombBag, 160, 200);
    Set(bag, "cost", 2500);
    Press(0);
    EXPECT_EQ(InstanceCount(oBombBag), 1);
    Set(bag, "cost", 0);
    Set(bag, "held", 1);
    Press(0);
    EXPECT_EQ(InstanceCount(oBombBag), 1);
    Set(bag, "held", 0);
    Press(0);
    EXPECT_EQ(InstanceCount(oBombBag), 0);
    EXPECT_EQ(gm::GlobalReal("bombs", 1), 7);
    EXPECT_EQ(gm::Global("message").Str(), "YOU GOT 3 MORE BOMBS!");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 119);  // less the frame's screen redraw
    ASSERT_EQ(InstanceCount(oItemsGet), 1);
    CObjectInstance* picture = First(oItemsGet);
    EXPECT_EQ(GetReal(picture, "y"), 186);
    EXPECT_EQ(GetReal(picture, "sprite_index"), res::sprite::sBombsGet);

    Thing(oRopePile, 160, 200);
    Thing(oBombBox, 160, 200);
    Press(0);  // both in one step, in the table's order: the rope message is the last
    EXPECT_EQ(gm::GlobalReal("bombs", 1), 19);
    EXPECT_EQ(gm::GlobalReal("rope", 1), 7);
    EXPECT_EQ(gm::Global("message").Str(), "YOU GOT 3 MORE ROPES!");
}

TEST_F(PlayerStepMoney, ALyingArrowIsPickedUpOnlyWithTheBow) {
    StartLevel();
    CObjectInstance* arrow = Thing(oArrow, 160, 200);
    Set(arrow, "stuck", 0);
    Press(0);
    EXPECT_EQ(InstanceCount(oArrow), 1);  // no bow in the hands
    CObjectInstance* bow = Thing(oBow, 160, 200);
    gm::Set(bow, "type", "Bow");
    Set(bow, "held", 1);
    Set(p, "holdItem", GetReal(bow, "id"));
    Set(arrow, "xVel", 1);  // still moving
    Press(0);
    EXPECT_EQ(InstanceCount(oArrow), 1);
    Set(arrow, "xVel", 0.5);
    Press(0);
    EXPECT_EQ(InstanceCount(oArrow), 0);
    EXPECT_EQ(GetGlobalReal("arrows"), 1);
}

TEST_F(PlayerStepMoney, AnIdolOrASkullCarriedOntoTheExitIsMoney) {
    // A stunned body lets go of its load, handing back what it picked up through
    // scrHoldItem; neutral here, the idol stays in the hands for the delivery.
    ReplaceScript("scrHoldItem", HandsStayFull);
    StartLevel();
    gm::SetGlobal("idolsConverted", 0);  // a lifetime total, kept outside the run's globals
    Create(oExit, 152, 192);
    for (int sprite : {res::sprite::sGoldIdol, res::sprite::sCrystalSkull}) {
        CObjectInstance* idol = Thing(oGoldIdol, 160, 190);
        gm::Set(idol, "type", "Gold Idol");
        Set(idol, "value", 5000);
        Set(idol, "sprite_index", sprite);
        Set(idol, "held", 1);
        Set(p, "holdItem", GetReal(idol, "id"));
        gm::SetGlobal("levelType", 1);
        Set(p, "stunned", 1);  // delivered all the same
        Press(0);
        EXPECT_EQ(GetReal(p, "holdItem"), 0);
        EXPECT_EQ(InstanceCount(oGoldIdol), 0);
    }
    EXPECT_EQ(Collect(), 20000);
    EXPECT_EQ(GetGlobalReal("idols"), 1);
    EXPECT_EQ(GetGlobalReal("skulls"), 1);
    EXPECT_EQ(GetGlobalReal("idolsConverted"), 2);
    EXPECT_EQ(InstanceCount(oBigCollect), 2);
}

TEST_F(PlayerStepMoney, ADamselCarriedOntoTheExitWalksOut) {
    StartLevel();
    gm::SetGlobal("damselsSavedTotal", 0);  // a lifetime total, kept outside the run's globals
    CObjectInstance* door = Create(oExit, 152, 192);
    CObjectInstance* damsel = Thing(oDamsel, 160, 190);
    gm::Set(damsel, "type", "Damsel");
    Set(damsel, "active", 1);
    Set(damsel, "hp", 1);
    Set(damsel, "sprExit", res::sprite::sDamselExit);
    Set(damsel, "held", 1);
    Set(p, "holdItem", GetReal(damsel, "id"));
    Press(0);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(GetReal(p, "door"), GetReal(door, "id"));
    EXPECT_EQ(GetReal(damsel, "x"), 160);
    EXPECT_EQ(GetReal(damsel, "y"), 200);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sDamselExit);
    EXPECT_EQ(GetReal(damsel, "status"), 4);
    EXPECT_EQ(GetReal(damsel, "depth"), 1000);
    EXPECT_EQ(GetReal(damsel, "active"), 0);
    EXPECT_EQ(GetReal(damsel, "canPickUp"), 0);
    EXPECT_EQ(GetGlobalReal("damsels"), 1);
    EXPECT_EQ(GetGlobalReal("xdamsels"), 1);
    EXPECT_EQ(GetGlobalReal("damselsSavedTotal"), 1);  // rLevel is a real level
}

}  // namespace
}  // namespace game_test
