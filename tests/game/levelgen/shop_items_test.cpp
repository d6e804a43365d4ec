// scrShopItemsGen, scrGetName and scrGenerateItem: prices and sale texts by level, the stocks'
// fallbacks when every unique article already stands, the names table, and the item tables.
#include <map>
#include <set>

#include "game/shared/runtime.h"
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Runs the shop stock, name and item scripts as the idle oGame and checks the articles they make.
// Stock writes the level, shop type and position, calls the script and follows the id left in
// oGame's obj. What already stands in the room narrows the choice, so the tests either destroy
// articles between seeds or lay them on purpose. Seeding before each call makes every case
// repeatable; the last test stubs rand instead.
class ShopItems : public LevelRoom {
protected:
    void SetUp() override { Empty(); }
    CObjectInstance* Stock(const char* shop, int level) {
        SetGlobal("currLevel", level);
        gm::Set(Game(), "shopType", shop);
        Set(Game(), "xpos", 160);
        Set(Game(), "ypos", 160);
        CallScript("scrShopItemsGen", Game());
        return gm::Instance(int32_t(GetReal(Game(), "obj")));
    }
    std::string Text(CObjectInstance* i, const char* name) { return gm::Get(i, name).Str(); }
    double Object(CObjectInstance* i) { return GetReal(i, "object_index"); }
};

TEST_F(ShopItems, PricesRiseTenPerCentALevelFromTheThird) {
    struct SCase {
        int object, level;
        double cost;
        const char* message;
    };
    // The rise is a tenth of the base price per level above 2 and does not compound: a bomb bag at
    // level 5 costs 2500 * 1.3 = 3250, a shotgun at level 8 costs 15000 * 1.6 = 24000.
    const SCase cases[] = {
        {oBombBag, 1, 2500, "A BAG OF 3 BOMBS FOR $2500."},
        {oBombBag, 2, 2500, "A BAG OF 3 BOMBS FOR $2500."},
        {oBombBag, 3, 2750, "A BAG OF 3 BOMBS FOR $2750."},
        {oBombBag, 5, 3250, "A BAG OF 3 BOMBS FOR $3250."},
        {oShotgun, 3, 16500, "A SHOTGUN FOR $16500."},
        {oShotgun, 8, 24000, "A SHOTGUN FOR $24000."},
        {oRopePile, 3, 2750, "A ROPE PILE FOR $2750."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + " level " + std::to_string(c.level));
        // The general stock's bomb bag and rope pile, the weapon stock's shotgun, seed by seed.
        const char* shop = c.object == oShotgun ? "Weapon" : "General";
        CObjectInstance* article = nullptr;
        // The stock is random, so seeds are tried until the wanted article turns up. Earlier ones
        // are destroyed first, as a unique article that still stands would not be stocked again.
        for (int seed = 0; seed < 400 && !article; ++seed) {
            for (CObjectInstance* old : All(c.object))
                gm::Call(old, old, "instance_destroy");
            Seed(seed);
            CObjectInstance* made = Stock(shop, c.level);
            if (made && Object(made) == c.object) article = made;
        }
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(GetReal(article, "cost"), c.cost);
        EXPECT_EQ(Text(article, "buyMessage"), c.message);
        EXPECT_EQ(GetReal(article, "forSale"), 1);
    }
}

TEST_F(ShopItems, FullShopsFallBackOnSupplies) {
    // With all five weapons standing, the weapon stock has only bombs left to offer. The supplies
    // made here are not destroyed between seeds, since they may repeat.
    for (int object : {oWebCannon, oShotgun, oPistol, oMachete, oBow})
        Lay(object, 400, 400);
    for (int seed = 0; seed < 30; ++seed) {
        Seed(seed);
        const double made = Object(Stock("Weapon", 1));
        EXPECT_TRUE(made == oBombBox || made == oBombBag) << made;
    }
    for (int object : {oSpringShoes, oSpectacles, oGloves, oMitt, oCapePickup, oSpikeShoes})
        Lay(object, 400, 400);
    for (int seed = 0; seed < 30; ++seed) {
        Seed(seed);
        EXPECT_EQ(Object(Stock("Clothing", 1)), oRopePile);
    }
}

TEST_F(ShopItems, StocksStayWithinTheirKind) {
    // The sets are upper limits: an article outside them fails, but one that never comes up does
    // not.
    const std::map<std::string, std::set<int>> kinds = {
        {"Bomb", {oPaste, oBombBox, oBombBag}},
        {"General", {oMattock, oGloves, oCompass, oBombBag, oRopePile, oParaPickup}},
        {"Anything", {oMattock, oGloves, oCompass, oBombBag, oRopePile, oParaPickup}},
        {"Rare",
         {oSpringShoes, oCompass, oMattock, oSpectacles, oJetpack, oGloves, oMitt, oWebCannon,
          oCapePickup, oTeleporter, oSpikeShoes, oBombBox}},
    };
    for (const auto& [shop, allowed] : kinds)
        for (int seed = 0; seed < 60; ++seed) {
            Seed(seed);
            CObjectInstance* article = Stock(shop.c_str(), 1);
            ASSERT_NE(article, nullptr);
            EXPECT_TRUE(allowed.count(int(Object(article)))) << shop << " " << Object(article);
            // Removed so that a unique article does not narrow the choice for the next seed.
            gm::Call(article, article, "instance_destroy");
        }
}

TEST_F(ShopItems, TheNamesTableHoldsTwentySevenNamesFiveOfThemTwice) {
    std::map<std::string, int> seen;
    for (int seed = 0; seed < 3000; ++seed) {
        Seed(seed);
        const std::string name = gm::Script(Game(), Game(), res::script::scrGetName).Str();
        ++seen[name];
        ASSERT_GE(name.size(), 4u);
        ASSERT_LE(name.size(), 6u);
        for (char ch : name)
            ASSERT_TRUE(ch >= 'A' && ch <= 'Z') << name;
    }
    EXPECT_EQ(seen.size(), 27u);
    int doubled = 0;
    // The 27 names fill 32 equally likely entries, five of them twice. A single name is due about
    // 94 times in 3000 and a doubled one about 188; in whole numbers the limit is 93 * 3 / 2 =
    // 139, between the two.
    for (const auto& [name, count] : seen)
        doubled += count > 3000 / 32 * 3 / 2;
    EXPECT_EQ(doubled, 5);
}

TEST_F(ShopItems, TableOneNeverGivesTheShopOnlyArticles) {
    std::set<int> made;
    for (int seed = 0; seed < 400; ++seed) {
        Seed(seed);
        CallScript("scrGenerateItem", Game(), {200, 200, 1});
        CObjectInstance* item = gm::Instance(int32_t(GetReal(Game(), "obj")));
        ASSERT_NE(item, nullptr);
        made.insert(int(Object(item)));
        EXPECT_EQ(GetReal(item, "forSale"), 0);
        gm::Call(item, item, "instance_destroy");
    }
    for (int never : {oSpectacles, oWebCannon, oMitt, oBow, oParaPickup, oRopePile, oBombBag})
        EXPECT_FALSE(made.count(never)) << never;
    // These two show that the seeds do vary the item, which gives the absences above their weight.
    EXPECT_TRUE(made.count(oBombBox));
    EXPECT_TRUE(made.count(oJetpack));
}

TEST_F(ShopItems, TableTwoDrawsOnceAndGivesAFreeArticle) {
    RandLow();
    // SetUp has already started a room, and a stub must come before the start, so the room is
    // stopped, rand fixed at 7 and the room started anew.
    Stop();
    StubScript("rand", [](const SStubCall&) { return 7; });
    Empty();
    CallScript("scrGenerateItem", Game(), {200, 200, 2});
    // No block was laid in this test, so the count covers all recorded calls: the table settles on
    // an article with a single draw.
    EXPECT_EQ(RandCalls(), 1);
    CObjectInstance* item = gm::Instance(int32_t(GetReal(Game(), "obj")));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Object(item), oWebCannon);
    // The web cannon is placed 2 to the left of the x asked for, 200.
    EXPECT_EQ(GetReal(item, "x"), 198);
    EXPECT_EQ(GetReal(item, "cost"), 0);
    EXPECT_EQ(GetReal(item, "forSale"), 0);
}

}  // namespace
}  // namespace game_test
