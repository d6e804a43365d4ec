// scrItemHit: what a thrown item does to each kind of creature it strikes.
#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Strikes one creature at a time with scrItemHit and reads what changed on it, in the room and in
// the global counters. The stubs for rand and isRealLevel read draw_ and realLevel_ at the moment
// of the call, so a test steers chance and level by assigning those fields before a hit. Creature
// sets up the fields a hit reads or changes, and Hit makes, uses and removes the thrown item.
class ItemHit : public BasesRoom {
protected:
    void SetUp() override {
        StubScript("rand", [this](const SStubCall&) { return draw_; });
        StubScript("isRealLevel", [this](const SStubCall&) { return realLevel_; });
        // The creatures struck stand as placed: their own events (a vampire drinks the blood a
        // hit spills) are not what is tested here.
        editGame = [](SPackGame& game) {
            // The edit is assigned before StartRoom so that the room starts with the emptied event
            // lists.
            for (SPackObject& object : game.objects)
                if (object.index == oVampire || object.index == oCaveman ||
                    object.index == oManTrap)
                    object.events.clear();
        };
        StartRoom();
        for (const char* name : {"ufos", "kills"})
            gm::SetGlobal(name, 0);
        gm::SetGlobal("enemyKills", 0, 16);
    }
    // STUNNED is 98 on each creature made here, so a status of 98 means stunned. The stunTime of
    // 200 is what should turn up in counter, which starts at 0 to make the copy visible.
    CObjectInstance* Creature(int object, const char* type, double status, double hp = 5) {
        CObjectInstance* creature = Thing(object, 100, 100, type);
        Set(creature, "status", status);
        Set(creature, "hp", hp);
        Set(creature, "STUNNED", 98);
        Set(creature, "stunTime", 200);
        Set(creature, "counter", 0);
        Set(creature, "yVel", 0);
        Set(creature, "whipped", 0);
        return creature;
    }
    // The thrown thing is an oRock whatever the name, so the type string alone makes it an arrow.
    // The creature is passed by id, and the item is destroyed afterwards so that repeated hits
    // leave none behind.
    void Hit(CObjectInstance* creature, const char* item = "Rock") {
        CObjectInstance* thrown = Thing(oRock, 90, 90, item);
        Run("scrItemHit", thrown, {gm::Id(creature)});
        gm::Call(thrown, thrown, "instance_destroy");
    }
    double draw_ = 2, realLevel_ = 0;
};

TEST_F(ItemHit, TheHumanoidsAreStunnedAndAnArrowPiercesAVampire) {
    CObjectInstance* vampire = Creature(oVampire, "Vampire", 0, 10);
    Hit(vampire, "Arrow");
    // An arrow costs a vampire 4: 10 becomes 6. The same hit stuns it and throws it upwards.
    EXPECT_EQ(GetReal(vampire, "hp"), 6);
    EXPECT_EQ(GetReal(vampire, "status"), 98);
    EXPECT_EQ(GetReal(vampire, "counter"), 200);
    EXPECT_EQ(GetReal(vampire, "yVel"), -6);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(Sounds("playSoundAt").size(), 1u);

    // Stunned, neither the arrow nor a rock does anything: no blood, no sound.
    Hit(vampire, "Arrow");
    CObjectInstance* caveman = Creature(oCaveman, "Caveman", 98);
    Hit(caveman);
    EXPECT_EQ(GetReal(vampire, "hp"), 6);
    EXPECT_EQ(GetReal(caveman, "hp"), 5);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(Sounds("playSoundAt").size(), 1u);

    // The man-trap sheds a leaf, not blood.
    CObjectInstance* trap = Creature(oManTrap, "ManTrap", 0);
    Hit(trap);
    EXPECT_EQ(InstanceCount(oLeaf), 1);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(GetReal(trap, "status"), 98);
}

TEST_F(ItemHit, ShopkeepersSpidersAndOthersTakeTheirOwnHits) {
    CObjectInstance* keeper = Creature(oShopkeeper, "Shopkeeper", 98);
    Hit(keeper);
    EXPECT_EQ(GetReal(keeper, "hp"), 5);
    // Stunned, the shopkeeper took no harm. From status 3 a hit costs 1 and leads to status 2, not
    // to the stunned 98 of the humanoids.
    Set(keeper, "status", 3);
    Hit(keeper);
    EXPECT_EQ(GetReal(keeper, "hp"), 4);
    EXPECT_EQ(GetReal(keeper, "status"), 2);
    EXPECT_EQ(GetReal(keeper, "yVel"), -6);

    CObjectInstance* spider = Creature(oGiantSpider, "Giant Spider", 0);
    Hit(spider);
    Hit(spider);
    // Two hits cost a single point, 5 to 4: the first leaves whipped at 10, and no frame passes
    // between them to run it down.
    EXPECT_EQ(GetReal(spider, "hp"), 4);
    EXPECT_EQ(GetReal(spider, "whipped"), 10);

    CObjectInstance* bat = Creature(oBat, "Bat", 0);
    // The bat is moved after it is made, so an origX of 130 has to come from where it is when
    // struck.
    Set(bat, "x", 130);
    Hit(bat);
    EXPECT_EQ(GetReal(bat, "hp"), 4);
    EXPECT_EQ(GetReal(bat, "origX"), 130);
    EXPECT_EQ(GetReal(bat, "origY"), 100);
}

TEST_F(ItemHit, AStruckUfoExplodesAndCountsAsAKillOfItsKindOnlyInARealLevel) {
    // The last two fields are running totals. Round one draws 1 outside a real level: one eject,
    // no kill of the kind. Round two draws 2 in a real level: ejects stay at 1 and the kind's
    // kills rise to 1. The ufos and kills counters rise in both rounds.
    struct Case {
        double draw, real, ejects, kinds;  // ejects and kinds counted so far
    };
    int round = 0;
    for (const Case& c : {Case{1, 0, 1, 0}, Case{2, 1, 1, 1}}) {
        ++round;
        draw_ = c.draw;
        realLevel_ = c.real;
        CObjectInstance* ufo = Creature(oUFO, "UFO", 0);
        Hit(ufo);
        EXPECT_EQ(InstanceCount(oUFO), 0);
        EXPECT_EQ(InstanceCount(oExplosion), round);
        EXPECT_EQ(InstanceCount(oAlienEject), c.ejects) << c.draw;  // one in three
        EXPECT_EQ(gm::GlobalReal("enemyKills", 16), c.kinds);
        EXPECT_EQ(gm::GlobalReal("ufos"), round);
        EXPECT_EQ(gm::GlobalReal("kills"), round);
    }
}

}  // namespace
}  // namespace game_test
