// scrStealItem: what a bought or carried-out shop item becomes: flags, packs, the cape and
// jetpack exchange, kept weapons and damsels, with their messages and sounds.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Puts a priced item into the player's hands with Goods, runs scrStealItem on the player and reads
// what became of it: the hands, the ownership flags, the message lines and the pickup sounds. Some
// kinds are consumed and leave a flag or added stock, others stay in the hands with their price
// cleared. Sound calls add up over a whole test, so an expected list covers every item taken so
// far in it.
class ItemSteal : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(); }
    // Both cost and forSale are set so that their clearing can be seen. A cost of 0 with forSale
    // still 1 is a case of its own, used for the pistol.
    CObjectInstance* Goods(int object, const char* type, double cost) {
        CObjectInstance* item = InHands(object, type);
        Set(item, "cost", cost);
        Set(item, "forSale", 1);
        return item;
    }
    void Steal() { Run("scrStealItem", p); }
    std::string Message() { return gm::Global("message").Str(); }
    std::string Message2() { return gm::Global("message2").Str(); }
    std::vector<std::vector<double>> Pickups() {
        std::vector<std::vector<double>> calls;
        for (const SStubCall& call : StubCalls())
            if (call.script == "playSoundStash") calls.push_back(call.arguments);
        return calls;
    }
};

TEST_F(ItemSteal, PacksAddToTheStockAndShowTheirCollectEffect) {
    CObjectInstance* box = Goods(oBombBox, "Bomb Box", 10000);
    // The id is taken before the script runs, because the box is destroyed by it and its pointer
    // must not be used afterwards.
    const int32_t boxId = gm::Id(box);
    Set(box, "y", 196);
    Steal();
    // The 12 bombs of the message come on top of 4 already there, which makes 16.
    EXPECT_EQ(CallScript("scrPlayerBombs", p, {1}), 16);
    EXPECT_EQ(Message(), "You got 12 more bombs!");
    EXPECT_EQ(Message2(), "");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 120);
    EXPECT_FALSE(Exists(boxId));
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "");
    ASSERT_EQ(InstanceCount(oItemsGet), 1);
    CObjectInstance* shine = First(oItemsGet);
    EXPECT_EQ(GetReal(shine, "sprite_index"), res::sprite::sBombsGet);
    EXPECT_EQ(GetReal(shine, "x"), 160);
    // The box was moved to y 196, and the effect appears 14 px above that, at 182.
    EXPECT_EQ(GetReal(shine, "y"), 182);

    Goods(oRopePile, "Rope Pile", 2500);
    Steal();
    EXPECT_EQ(CallScript("scrPlayerRopes", p, {1}), 7);
    // The bomb box's effect is still in the room, so the rope pile's is the second one.
    EXPECT_EQ(GetReal(Nth(oItemsGet, 1), "sprite_index"), res::sprite::sRopeGet);
    EXPECT_EQ(Pickups(), (std::vector<std::vector<double>>{{209, 1}, {209, 1}}));
}

TEST_F(ItemSteal, ATreasureIsHeardByEveryoneAndEquipmentOnlyOnce) {
    Goods(oRock, "Udjat Eye", 1000);
    // The eye is already owned, yet it is taken with its full messages, unlike the parachute
    // below. Its flag is one global value, while the parachute's and the mitt's are kept per
    // player under an index.
    gm::SetGlobal("hasUdjatEye", 1);
    Steal();
    EXPECT_EQ(GetGlobalReal("hasUdjatEye"), 1);
    EXPECT_EQ(Message(), "You got the Udjat Eye!");
    EXPECT_EQ(Message2(), "You feel awakened.");
    EXPECT_EQ(GetReal(First(oItemsGet), "sprite_index"), res::sprite::sItemGet);
    EXPECT_EQ(Held(), 0);

    // A parachute already owned: nothing but the price gone.
    gm::SetGlobal("message", "");
    gm::SetGlobal("hasParachute", 1, 1);
    CObjectInstance* chute = Goods(oParaPickup, "Parachute", 2000);
    Steal();
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Held(), gm::Id(chute));
    // Although the parachute is refused as a duplicate and stays in the hands, it stops being shop
    // goods.
    EXPECT_EQ(GetReal(chute, "cost"), 0);
    EXPECT_EQ(GetReal(chute, "forSale"), 0);
    // The single entry is the eye's, with -1 where equipment passes the player's 1. The refused
    // parachute added none.
    EXPECT_EQ(Pickups(), (std::vector<std::vector<double>>{{209, -1}}));

    // Not owned yet: the flag of the player's stash, consumed.
    gm::SetGlobal("hasMitt", 0, 1);
    Goods(oMitt, "Mitt", 4000);
    Steal();
    EXPECT_EQ(gm::GlobalReal("hasMitt", 1), 1);
    EXPECT_EQ(Message(), "You got a pitcher's mitt!");
    EXPECT_EQ(Held(), 0);
}

TEST_F(ItemSteal, AJetpackTakesTheWornCapesPlace) {
    gm::SetGlobal("hasCape", 1, 1);
    CObjectInstance* worn = Create(oCape, 160, 200);
    Set(worn, "owner", gm::Id(p));
    const int32_t wornId = gm::Id(worn);
    // A second cape without an owner shows that the exchange removes worn capes by owner and does
    // not clear out every oCape in the room.
    CObjectInstance* ownerless = Create(oCape, 20, 20);
    Set(ownerless, "owner", -4);
    Goods(oJetpack, "Jetpack", 20000);
    Steal();
    EXPECT_EQ(gm::GlobalReal("hasJetpack", 1), 1);
    EXPECT_EQ(gm::GlobalReal("hasCape", 1), 0);
    EXPECT_EQ(Message(), "You got a jetpack!");
    ASSERT_EQ(InstanceCount(oCapePickup), 1);
    CObjectInstance* cape = First(oCapePickup);
    // The worn cape comes back as a pickup with a small upward speed and no price, so it can be
    // picked up again without being bought.
    EXPECT_EQ(GetReal(cape, "yVel"), -1);
    EXPECT_EQ(GetReal(cape, "cost"), 0);
    EXPECT_EQ(GetReal(cape, "forSale"), 0);
    EXPECT_EQ(GetReal(cape, "x"), 160);
    EXPECT_FALSE(Exists(wornId));
    EXPECT_EQ(InstanceCount(oCape), 1);  // one whose owner is gone stays
    // The bought jetpack is consumed too; what remains of it is the flag.
    EXPECT_EQ(InstanceCount(oJetpack), 0);

    // The cape back: the jetpack pops off; no worn thing is removed.
    Goods(oCapePickup, "Cape", 12000);
    Steal();
    EXPECT_EQ(gm::GlobalReal("hasCape", 1), 1);
    EXPECT_EQ(gm::GlobalReal("hasJetpack", 1), 0);
    // This jetpack is a new instance, made because the flag said one was worn.
    ASSERT_EQ(InstanceCount(oJetpack), 1);
    EXPECT_EQ(GetReal(First(oJetpack), "yVel"), -1);
    // The one cape counted is still the ownerless one from before: taking the pickup sets the flag
    // but leaves no further oCape here.
    EXPECT_EQ(InstanceCount(oCape), 1);
}

TEST_F(ItemSteal, WeaponsAndDamselsStayInTheHandsOnlyAPricedOneSaysSo) {
    CObjectInstance* damsel = Goods(oDamsel, "Damsel", 3000);
    Steal();
    EXPECT_EQ(GetGlobalReal("damselsBought"), 1);
    EXPECT_EQ(Message(), "You must be in love!");
    EXPECT_EQ(Held(), gm::Id(damsel));
    EXPECT_EQ(GetReal(damsel, "cost"), 0);
    EXPECT_EQ(GetReal(damsel, "forSale"), 0);
    // The collect effect belongs to consumed goods; a damsel kept in the hands shows none.
    EXPECT_EQ(InstanceCount(oItemsGet), 0);

    gm::SetGlobal("message", "");
    CObjectInstance* gun = Goods(oPistol, "Pistol", 0);
    Steal();
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Held(), gm::Id(gun));
    EXPECT_EQ(GetReal(gun, "forSale"), 0);

    CObjectInstance* mattock = Goods(oMattock, "Mattock", 8000);
    Steal();
    EXPECT_EQ(Message(), "You got a mattock!");
    EXPECT_EQ(Message2(), "It seems a bit rusty.");
    EXPECT_EQ(Held(), gm::Id(mattock));
    // Two sounds, for the damsel and the mattock. The pistol cost nothing, so it was as silent as
    // it was without a message.
    EXPECT_EQ(Pickups(), (std::vector<std::vector<double>>{{209, 1}, {209, 1}}));

    // An oRock named Gold Idol is treated as the idol, because the type string decides. It keeps
    // its place in the hands and loses its price, and the sound count stays at 2.
    CObjectInstance* idol = Goods(oRock, "Gold Idol", 5000);
    Steal();
    EXPECT_EQ(Held(), gm::Id(idol));
    EXPECT_EQ(GetReal(idol, "cost"), 0);
    EXPECT_EQ(Pickups().size(), 2u);
}

}  // namespace
}  // namespace game_test
