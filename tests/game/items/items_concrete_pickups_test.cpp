// The pickups: the shop line fixed at creation, the fixed lines, the rope bag's borrowed kind
// and the heavy box's flags.
#include <string>
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Creates pickups in the fixture's room and reads their variables back by name, numbers through
// GetReal and strings through Text. Nearly all the expectations concern the state a pickup has
// straight after Create, so a frame is run just where the shop line has to outlast a changed cost.
// The two loops destroy their instance at the end of a pass, so the next pickup starts without the
// previous one beside it.
class ConcretePickups : public EffectsRoom {
protected:
    static std::string Text(CObjectInstance* instance, const char* name) {
        return gm::Get(instance, name).Str();
    }
};

TEST_F(ConcretePickups, TheShopLineCarriesThePriceOfItsCreationEvenOutsideAShop) {
    CObjectInstance* bag = Create(oBombBag, 100, 60);
    EXPECT_EQ(Text(bag, "buyMessage"), "A BAG OF 3 BOMBS FOR $2500.");
    EXPECT_EQ(Text(bag, "shopDesc"), "A BAG OF 3 BOMBS");
    // The cost is changed after creation and a frame is run, yet the line still says $2500:
    // stepping does not rebuild the text from cost.
    Set(bag, "cost", 0);
    Frames(1);
    EXPECT_EQ(Text(bag, "buyMessage"), "A BAG OF 3 BOMBS FOR $2500.");
    struct Case {
        int object;
        const char* type;
        double cost;
        const char* line;
        const char* desc;
    };
    // Crown costs 999999 and Udjat Eye 0, yet both expect the same line without a price, so a line
    // cannot be assumed to contain the cost. Naming Case on the first entry lets the braced list
    // take its type from it.
    for (const Case& c : {Case{oSkyhops, "Skyhops", 50000, "SKYHOPS FOR $50000!", ""},
                          {oCrown, "Crown", 999999, "I SHOULDN'T BE SELLING THIS!", ""},
                          {oUdjatEye, "Udjat Eye", 0, "I SHOULDN'T BE SELLING THIS!", ""},
                          {oMitt, "Mitt", 4000, "PITCHER'S MITT FOR $4000.", "PITCHER'S MITT"},
                          {oAnkh, "Ankh", 50000, "AN ANKH FOR $50000.", ""},
                          {oRopePile, "Rope Pile", 2500, "EXTRA ROPE FOR $2500.", ""}}) {
        CObjectInstance* pickup = Create(c.object, 150, 60);
        EXPECT_EQ(Text(pickup, "type"), c.type);
        EXPECT_EQ(GetReal(pickup, "cost"), c.cost) << c.type;
        EXPECT_EQ(Text(pickup, "buyMessage"), c.line);
        EXPECT_EQ(Text(pickup, "shopDesc"), c.desc) << c.type;
        gm::Call(pickup, pickup, "instance_destroy");
    }
}

TEST_F(ConcretePickups, ARopeBagCountsAsABombBagWithoutPriceOrLine) {
    CObjectInstance* bag = Create(oRopeBag, 100, 60);
    EXPECT_EQ(Text(bag, "type"), "Bomb Bag");
    EXPECT_EQ(GetReal(bag, "cost"), 0);
    // Tests the kind of the value, not its text: even an empty string assigned as the line would
    // fail here.
    EXPECT_FALSE(gm::Get(bag, "buyMessage").IsString());  // never given a line
}

TEST_F(ConcretePickups, OnlyTheBombBoxIsHeavyTheBagsAndRopeSitBehind) {
    for (const auto& [object, heavy, layer] : {std::tuple<int, double, double>{oBombBox, 1, 1},
                                               {oBombBag, 0, 1},
                                               {oRopePile, 0, 1},
                                               {oJetpack, 0, 0}}) {
        CObjectInstance* pickup = Create(object, 100, 60);
        EXPECT_EQ(GetReal(pickup, "heavy"), heavy) << object;
        EXPECT_EQ(GetReal(pickup, "layer"), layer) << object;
        gm::Call(pickup, pickup, "instance_destroy");
    }
}

}  // namespace
}  // namespace game_test
