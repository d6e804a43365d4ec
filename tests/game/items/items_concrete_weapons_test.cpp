// The shop weapons: their shop lines and boxes, the sprite turning with the holder, the bow's
// frame by the draw, and a dropped machete shown again.
#include <string>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;
namespace spr = res::sprite;

// Checks the weapons first as created, then in the hands of a holder. Hold ties a weapon to the
// holder, the test changes the holder's facing or bowStrength, and one frame lets the weapon pick
// the change up before its sprite or frame is read. Drop undoes the tie, after which the same
// weapon is checked as a free item. Text and GetReal read the variables by name.
class ConcreteWeapons : public EffectsRoom {
protected:
    static std::string Text(CObjectInstance* instance, const char* name) {
        return gm::Get(instance, name).Str();
    }
    // Let go of: the hands empty, the item free.
    void Drop(CObjectInstance* holder, CObjectInstance* item) {
        // Both ends of the tie are cleared, since holder and item each keep their own record of
        // it. Nothing else changes, so the item keeps its place, speed and sprite until the next
        // frame.
        Set(holder, "holdItem", 0);
        Set(item, "held", 0);
    }
};

TEST_F(ConcreteWeapons, EachWeaponNamesItselfWithItsPriceLineAndBox) {
    struct Case {
        int object;
        const char* type;
        double cost;
        const char* line;
        const char* desc;
        // Half the height of a box centred on the origin: 6 for the mattock means a top of -6 and
        // a bottom of 6. The width is the same for all five, -4 to 4.
        double halfHeight;
    };
    for (const Case& c : {Case{oTeleporter, "Teleporter", 10000, "A TELEPORTER FOR $10000.", "", 4},
                          {oBow, "Bow", 1000, "BOW AND ARROWS FOR $1000.", "BOW AND ARROWS", 4},
                          {oMachete, "Machete", 7000, "A MACHETE FOR $7000.", "", 4},
                          {oSceptre, "Sceptre", 0, "I SHOULDN'T BE SELLING THIS!", "", 4},
                          {oMattock, "Mattock", 8000, "A MATTOCK FOR $8000.", "", 6}}) {
        CObjectInstance* weapon = Create(c.object, 100, 60);
        EXPECT_EQ(Text(weapon, "type"), c.type);
        EXPECT_EQ(GetReal(weapon, "cost"), c.cost) << c.type;
        EXPECT_EQ(Text(weapon, "buyMessage"), c.line);
        EXPECT_EQ(Text(weapon, "shopDesc"), c.desc) << c.type;
        EXPECT_EQ(GetReal(weapon, "collisionBoundsOffsetLeftX"), -4) << c.type;
        EXPECT_EQ(GetReal(weapon, "collisionBoundsOffsetRightX"), 4) << c.type;
        EXPECT_EQ(GetReal(weapon, "collisionBoundsOffsetTopY"), -c.halfHeight) << c.type;
        EXPECT_EQ(GetReal(weapon, "collisionBoundsOffsetBottomY"), c.halfHeight) << c.type;
        gm::Call(weapon, weapon, "instance_destroy");
    }
    // A later price of 1500 must not reach the line, which keeps the $1000 it was created with.
    CObjectInstance* bow = Create(oBow, 100, 60);
    Set(bow, "cost", 1500);
    Frames(1);
    EXPECT_EQ(Text(bow, "buyMessage"), "BOW AND ARROWS FOR $1000.");
}

TEST_F(ConcreteWeapons, AHeldWeaponTurnsWithItsHolderTheTeleporterKeepsItsOneSprite) {
    struct Case {
        int object, left, right;
    };
    CObjectInstance* holder = Holder(100, 60);
    // The teleporter lists one sprite for both sides, so turning the holder must leave it
    // unchanged.
    for (const Case& c : {Case{oTeleporter, spr::sTeleporter, spr::sTeleporter},
                          {oMachete, spr::sMacheteLeft, spr::sMacheteRight},
                          {oSceptre, spr::sSceptreLeft, spr::sSceptreRight},
                          {oMattock, spr::sMattockLeft, spr::sMattockRight},
                          {oBow, spr::sBowLeft, spr::sBowRight}}) {
        CObjectInstance* weapon = Create(c.object, 100, 60);
        Hold(holder, weapon);
        // By the expectations below, 18 goes with the left sprite and 19 with the right one.
        Set(holder, "facing", 18);
        Frames(1);
        EXPECT_EQ(GetReal(weapon, "sprite_index"), c.left) << c.object;
        Set(holder, "facing", 19);
        Frames(1);
        EXPECT_EQ(GetReal(weapon, "sprite_index"), c.right) << c.object;
        // Let go before it is destroyed, so the holder does not keep the id of a vanished item
        // when the next weapon is put in its hands.
        Drop(holder, weapon);
        gm::Call(weapon, weapon, "instance_destroy");
    }
}

TEST_F(ConcreteWeapons, TheHeldBowShowsHowFarItIsDrawnAndFallsBackToItsFirstFrameWhenFree) {
    CObjectInstance* holder = Holder(100, 60);
    CObjectInstance* bow = Create(oBow, 100, 60);
    Hold(holder, bow);
    struct Case {
        double strength, frame;
    };
    // The values sit around the changes of frame: 2 still shows frame 0 and 2.5 already frame 1, 6
    // stays at 1 and 7 gives 2. From 10 to 12 the frame holds at 3.
    for (const Case& c : {Case{0, 0}, {2, 0}, {2.5, 1}, {6, 1}, {7, 2}, {10, 3}, {12, 3}}) {
        Set(holder, "bowStrength", c.strength);
        Frames(1);
        EXPECT_EQ(GetReal(bow, "image_index"), c.frame) << c.strength;
    }
    Set(holder, "facing", 18);
    Frames(1);
    // The holder's bowStrength is still 12 from the last case. Without frame 3 here, the 0
    // expected after the drop would prove nothing.
    ASSERT_EQ(GetReal(bow, "image_index"), 3);
    Drop(holder, bow);
    Frames(1);
    EXPECT_EQ(GetReal(bow, "image_index"), 0);
    // Letting go resets the frame but not the side: the holder faced left, and the left sprite
    // stays.
    EXPECT_EQ(GetReal(bow, "sprite_index"), spr::sBowLeft);
}

TEST_F(ConcreteWeapons, AMacheteHiddenInTheHandsIsShownOnceLetGo) {
    CObjectInstance* holder = Holder(100, 60);
    CObjectInstance* machete = Create(oMachete, 100, 60);
    Hold(holder, machete);
    Set(machete, "visible", 0);
    Frames(1);
    // A frame in the hands must leave the machete hidden, so it is the letting go that shows it
    // again.
    EXPECT_EQ(GetReal(machete, "visible"), 0);
    Drop(holder, machete);
    Frames(1);
    EXPECT_EQ(GetReal(machete, "visible"), 1);
}

}  // namespace
}  // namespace game_test
