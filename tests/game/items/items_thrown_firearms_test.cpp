// oShotgun, oPistol and oWebCannon: the price and offer text, and the sprite following the
// holder's facing while carried and staying once let go.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Creates the three guns, first lying free to read their price and offer text, then in the
// player's hands to follow the sprite. Face turns the player and Press runs a step, which must
// come before the sprite is read, since the gun takes its side during a step. Once dropped, a gun
// should ignore further turns.
class ThrownFirearms : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }
};

TEST_F(ThrownFirearms, EachOffersItselfAtItsPrice) {
    struct Case {
        int object;
        const char* type;
        double cost;
        const char* message;
    };
    const Case cases[] = {{oShotgun, "Shotgun", 15000, "A SHOTGUN FOR $15000."},
                          {oPistol, "Pistol", 5000, "A PISTOL FOR $5000."},
                          {oWebCannon, "Web Cannon", 2000, "A WEB CANNON FOR $2000."}};
    for (const Case& c : cases) {
        // No step runs between creation and the checks, so these are the values the gun is created
        // with.
        CObjectInstance* gun = Create(c.object, 240, 204);
        EXPECT_EQ(Text(gun, "type"), c.type);
        EXPECT_EQ(GetReal(gun, "cost"), c.cost);
        EXPECT_EQ(Text(gun, "buyMessage"), c.message);
        EXPECT_EQ(GetReal(gun, "heavy"), 0);
    }
}

TEST_F(ThrownFirearms, ACarriedOneTurnsWithItsHolderAndKeepsItsSideOnceLetGo) {
    CObjectInstance* pistol = InHands(oPistol, "Pistol");
    Face("LEFT");
    Press(0);
    EXPECT_EQ(GetReal(pistol, "sprite_index"), sPistolLeft);
    Face("RIGHT");
    Press(0);
    EXPECT_EQ(GetReal(pistol, "sprite_index"), sPistolRight);

    CObjectInstance* cannon = InHands(oWebCannon, "Web Cannon");
    Face("LEFT");
    Press(0);
    EXPECT_EQ(GetReal(cannon, "sprite_index"), sWebCannonL);
    // Dropped through the game's own script while facing left. The player then turns right for two
    // steps, so a gun that still followed him would show its other side.
    CallScript("scrPlayerDropItem", p, {double(gm::Id(cannon))});
    Face("RIGHT");
    Press(0);
    Press(0);
    EXPECT_EQ(GetReal(cannon, "held"), 0);
    EXPECT_EQ(GetReal(cannon, "sprite_index"), sWebCannonL);
}

}  // namespace
}  // namespace game_test
