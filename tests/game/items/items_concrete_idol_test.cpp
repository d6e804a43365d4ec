// The gold idol and the crystal skull: the sale on a shop's floor by area and what stops it,
// the trap sprung once the armed idol leaves its place, and the whip that cannot knock it off.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kSndCoin = 88;

class ConcreteIdol : public EffectsRoom {
protected:
    void SetUp() override {
        StubScript("playSound");
        StubScript("isLevel", [](const SStubCall&) { return 1.0; });
        StubScript("scrGoldIdolTrigger");
        EffectsRoom::SetUp();
        Cells(0, 160, {"##########"});
        Create(oBrickSmooth, 160, 160);  // the shop's floor
        for (const char* name :
             {"xmoney", "collectCounter", "idols", "thiefLevel", "murderer", "levelType"})
            gm::SetGlobal(name, 0);
        gm::SetGlobal("sndCoin", kSndCoin);
    }
    // A calm shopkeeper standing at x on the floor.
    CObjectInstance* Keeper(float x) { return Create(oShopkeeper, x, 144); }
    // A disarmed idol resting on the smooth brick.
    CObjectInstance* Idol(int object) {
        CObjectInstance* idol = Create(object, 168, 156);
        Set(idol, "trigger", 0);
        return idol;
    }
    // A swing of player 1's whip touching the item.
    void Whip(CObjectInstance* item) {
        CObjectInstance* whip = Create(oWhip, 36, 150);
        Set(whip, "owner", 1);
        gm::Call(item, whip, "event_perform", {4, oWhip});
        gm::Call(whip, whip, "instance_destroy");
    }
    int Sales() { return int(Sounds("playSound").size()); }
    int Trips() {
        int trips = 0;
        for (const SStubCall& call : StubCalls())
            if (call.script == "scrGoldIdolTrigger") ++trips;
        return trips;
    }
};

TEST_F(ConcreteIdol, ASaleOnTheShopFloorPaysByAreaWithTheCountCappedAndTheKeepersThanks) {
    struct Case {
        int object;
        double area, counter, paid, counted;
    };
    Keeper(100);
    for (const Case& c : {Case{oGoldIdol, 0, 0, 5000, 20},
                          {oCrystalSkull, 0, 90, 15000, 100},
                          {oGoldIdol, 3, 30, 20000, 50},
                          {oCrystalSkull, 3, 0, 60000, 20}}) {
        gm::SetGlobal("levelType", c.area);
        gm::SetGlobal("collectCounter", c.counter);
        gm::SetGlobal("xmoney", 0);
        const int32_t id = IdOf(Idol(c.object));
        Frames(1);
        EXPECT_EQ(Live(id), nullptr) << c.object << " area " << c.area;
        EXPECT_EQ(GetGlobalReal("xmoney"), c.paid) << c.object << " area " << c.area;
        EXPECT_EQ(GetGlobalReal("collectCounter"), c.counted) << c.object << " area " << c.area;
    }
    EXPECT_EQ(GetGlobalReal("idols"), 4);
    EXPECT_EQ(Sounds("playSound"), std::vector<double>(4, kSndCoin));
    EXPECT_EQ(InstanceCount(oBigCollect), 4);
    EXPECT_EQ(gm::Global("message").Str(), "PLEASURE DOING BUSINESS!");
    EXPECT_EQ(gm::Global("message2").Str(), "");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 100);
}

TEST_F(ConcreteIdol, NoSaleCarriedOffTheShopFloorAfterACrimeOrWithTheKeeperBusyOrFar) {
    enum Hindrance { kCarried, kOffTheFloor, kThief, kMurderer, kBusy, kFar, kNoKeeper };
    for (Hindrance h : {kCarried, kOffTheFloor, kThief, kMurderer, kBusy, kFar, kNoKeeper}) {
        CObjectInstance* keeper = h == kNoKeeper ? nullptr : Keeper(h == kFar ? 88 : 89);
        if (h == kBusy) Set(keeper, "status", 2);
        gm::SetGlobal("thiefLevel", h == kThief ? 1 : 0);
        gm::SetGlobal("murderer", h == kMurderer ? 1 : 0);
        CObjectInstance* idol = Idol(oGoldIdol);
        if (h == kOffTheFloor) gm::Set(idol, "x", 152);  // on a plain brick
        CObjectInstance* holder = h == kCarried ? Holder(164, 156) : nullptr;
        if (holder) Hold(holder, idol);
        Frames(1);
        EXPECT_NE(Live(IdOf(idol)), nullptr) << h;
        EXPECT_EQ(GetGlobalReal("xmoney"), 0) << h;
        gm::Call(idol, idol, "instance_destroy");
        if (holder) gm::Call(holder, holder, "instance_destroy");
        if (keeper) gm::Call(keeper, keeper, "instance_destroy");
        Frames(1);
    }
    EXPECT_EQ(Sales(), 0);
    // The same idol and keeper with nothing in the way sell: the keeper at 89 is near enough.
    Keeper(89);
    Idol(oGoldIdol);
    Frames(1);
    EXPECT_EQ(GetGlobalReal("xmoney"), 5000);
}

TEST_F(ConcreteIdol, TheArmedIdolSpringsTheTrapOnlyOffItsPlaceAndTheWhipCannotMoveIt) {
    CObjectInstance* idol = Create(oGoldIdol, 40, 156);  // armed, resting on the floor
    EXPECT_EQ(GetReal(idol, "trigger"), 1);
    Frames(2);
    EXPECT_EQ(Trips(), 0);
    Holder(20, 150);
    Whip(idol);
    EXPECT_EQ(GetReal(idol, "yVel"), 0);
    Set(idol, "y", 100);  // its floor gone
    Frames(1);
    EXPECT_EQ(Trips(), 1);
    // Disarmed, it is knocked like any item.
    Set(idol, "trigger", 0);
    Set(idol, "y", 156);
    Set(idol, "yVel", 0);
    Frames(1);
    Whip(idol);
    EXPECT_EQ(GetReal(idol, "yVel"), -2);
    EXPECT_EQ(GetReal(idol, "xVel"), 0.8);
}

TEST_F(ConcreteIdol, TheCrystalSkullIsAnIdolOfThriceTheWorth) {
    CObjectInstance* skull = Create(oCrystalSkull, 100, 60);
    EXPECT_EQ(gm::Get(skull, "type").Str(), "Gold Idol");
    EXPECT_EQ(GetReal(skull, "value"), 15000);
    EXPECT_EQ(GetReal(skull, "trigger"), 1);
    EXPECT_EQ(GetReal(skull, "heavy"), 1);
}

}  // namespace
}  // namespace game_test
