// scrUseItem: the dispatch by sprite and kind, the weapons' put-down, the closing step, bombs
// and ropes, and the machete, mattock and bow answers to the attack key.
#include <utility>

#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ItemUse : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(); }
};

// The expected speeds fit 0.4 of a throw at 8, which is 3.2, halved to 1.6 for a heavy weapon.
// Running the way the player faces adds his speed first: (8 + 2) * 0.4 = 4 for the shotgun.
// Running the other way takes nothing off, as the last teleporter row shows, and the teleporter's
// weight makes no difference to its 3.2.
TEST_F(ItemUse, AWeaponPutDownWhileDuckingSlidesOffByItsWeight) {
    struct Case {
        int object;
        const char* type;
        double heavy, xVel;
        const char* facing;
        double expected;
    };
    const Case cases[] = {
        {oPistol, "Pistol", 1, 0, "LEFT", -1.6},
        {oPistol, "Pistol", 0, 0, "LEFT", -3.2},
        {oShotgun, "Shotgun", 0, 2, "RIGHT", 4},
        {oMachete, "Machete", 1, 0, "RIGHT", 1.6},
        {oTeleporter, "Teleporter", 1, 2, "LEFT", -3.2},
        {oTeleporter, "Teleporter", 0, -3, "RIGHT", 3.2},
        {oBow, "Bow", 0, 0, "LEFT", -3.2},
    };
    // The rounds can share one player because each put-down empties his hands, which the last two
    // checks confirm before the next item is handed over.
    for (const Case& c : cases) {
        CObjectInstance* item = InHands(c.object, c.type, c.heavy);
        Face(c.facing);
        Set(p, "xVel", c.xVel);
        Keys(true);
        // The down key alone does not put a weapon down; the script also looks for the ducking
        // sprite, so both are set before the use.
        Duck();
        Use();
        EXPECT_DOUBLE_EQ(GetReal(item, "xVel"), c.expected) << c.type << " heavy " << c.heavy;
        EXPECT_EQ(GetReal(item, "yVel"), 0.5) << c.type;
        EXPECT_EQ(GetReal(item, "held"), 0);
        EXPECT_EQ(GetReal(item, "safe"), 1);
        EXPECT_EQ(GetReal(item, "alarm", 2), 10);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(Carried(), "");
    }
}

// The kind is compared with its case, so "machete" misses the swing of "Machete" although the
// object is the same. It falls through to the plain throw, which leaves at 8 and -3 and empties
// the hands, while whipping stays 0.
TEST_F(ItemUse, AKindDifferingOnlyInCaseIsThrown) {
    CObjectInstance* item = InHands(oMachete, "machete");
    Use();
    EXPECT_EQ(GetReal(item, "xVel"), 8);
    EXPECT_EQ(GetReal(item, "yVel"), -3);
    EXPECT_EQ(GetReal(p, "whipping"), 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "");
}

TEST_F(ItemUse, WithTheDownKeyAndNoDuckOnlyTheClosingSnapHappens) {
    for (auto [object, type] :
         {std::pair<int, const char*>{oBow, "Bow"}, {oTeleporter, "Teleporter"}}) {
        CObjectInstance* item = InHands(object, type);
        // The item starts far from the player, so finding it at (160, 200) afterwards proves that
        // the closing step moved it back to him.
        Set(item, "x", 300);
        Set(item, "y", 20);
        // With arrows in stock, an undrawn bow can be put down to the down key and not to an empty
        // quiver.
        gm::SetGlobal("arrows", 5);
        Keys(true);
        Use();
        EXPECT_EQ(GetReal(item, "x"), 160) << type;
        EXPECT_EQ(GetReal(item, "y"), 200) << type;
        EXPECT_EQ(GetReal(item, "held"), 1);
        EXPECT_EQ(Held(), gm::Id(item));
        EXPECT_EQ(Carried(), type);
        EXPECT_EQ(GetReal(p, "bowArmed"), 0);
        // The player's own position is checked for the teleporter's sake: had it fired, he would
        // have left x 160.
        EXPECT_EQ(GetReal(p, "x"), 160);
    }
    // A machete held down while swinging is neither put down nor swung again.
    CObjectInstance* machete = InHands(oMachete, "Machete");
    // The down key is still set from the loop, so ducking completes the conditions for a put-down
    // and the running swing is what holds it back. A new swing would have hidden the machete,
    // hence the check on visible.
    Set(p, "whipping", 1);
    Duck();
    Use();
    EXPECT_EQ(Held(), gm::Id(machete));
    EXPECT_EQ(GetReal(machete, "visible"), 1);
}

TEST_F(ItemUse, ABombInTheHandsIsArmedAndTheNextUseThrowsIt) {
    CObjectInstance* bomb = InHands(oBomb, "Bomb");
    // InHands writes the kind of whatever it hands over. Here it is overwritten, because while a
    // bomb or rope is in the hands pickupItemType names the weapon to bring back afterwards.
    gm::Set(p, "pickupItemType", "Machete");
    Use();
    EXPECT_EQ(GetReal(bomb, "sprite_index"), res::sprite::sBombArmed);
    EXPECT_EQ(GetReal(bomb, "armed"), 1);
    EXPECT_EQ(GetReal(bomb, "alarm", 0), 80);
    // The step is compared in single precision because 0.2 has no exact binary form and the stored
    // value need not equal the double 0.2.
    EXPECT_FLOAT_EQ(GetReal(bomb, "image_speed"), 0.2f);
    EXPECT_EQ(Held(), gm::Id(bomb));

    // Thrown armed, the carried machete comes back into the hands.
    Use();
    EXPECT_EQ(GetReal(bomb, "held"), 0);
    EXPECT_EQ(GetReal(bomb, "xVel"), 8);
    // The test never made a machete, so the instance is looked up through holdItem: the script
    // creates one from the remembered kind once the bomb has left.
    CObjectInstance* machete = gm::Instance(int32_t(Held()));
    ASSERT_NE(machete, nullptr);
    EXPECT_EQ(GetReal(machete, "object_index"), oMachete);
    EXPECT_EQ(Carried(), "Machete");
}

TEST_F(ItemUse, ARopeIsThrownUpUnlessACeilingIsInTheWay) {
    CObjectInstance* rope = InHands(oRopeThrow, "Rope");
    gm::Set(p, "pickupItemType", "");
    // With colTop set the use is refused: the rope stays held and motionless, and no sound is
    // recorded.
    Set(p, "colTop", 1);
    Use();
    EXPECT_EQ(GetReal(rope, "held"), 1);
    EXPECT_EQ(GetReal(rope, "yVel"), 0);
    EXPECT_EQ(Held(), gm::Id(rope));
    EXPECT_TRUE(Sounds("playSoundAt").empty());

    Set(p, "colTop", 0);
    // Four pixels off the player's column, so that the x of 160 expected below shows the throw
    // lining the rope up and not merely leaving it in place.
    Set(rope, "x", 164);
    Use();
    EXPECT_EQ(GetReal(rope, "held"), 0);
    EXPECT_EQ(GetReal(rope, "armed"), 1);
    EXPECT_EQ(GetReal(rope, "x"), 160);
    EXPECT_EQ(GetReal(rope, "xVel"), 0);
    EXPECT_EQ(GetReal(rope, "yVel"), -12);
    EXPECT_EQ(GetReal(rope, "throwY"), 200);
    EXPECT_EQ(GetReal(rope, "px"), 160);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "");
    // One sound for two uses confirms that the refused throw was silent; 201 is sndThrow.
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{201});

    // From the air no throwY is given; the carried machete comes back.
    CObjectInstance* second = InHands(oRopeThrow, "Rope");
    gm::Set(p, "pickupItemType", "Machete");
    // A marker value: if the script wrote throwY for a throw from the air, the 7 would be gone.
    Set(second, "throwY", 7);
    Set(p, "state", GetReal(p, "JUMPING"));
    Use();
    EXPECT_EQ(GetReal(second, "throwY"), 7);
    EXPECT_EQ(GetReal(gm::Instance(int32_t(Held())), "object_index"), oMachete);
}

TEST_F(ItemUse, ARopeWithNowhereToHangFliesOffSideways) {
    // The floor runs on under both strips beside the rope's column.
    for (const char* facing : {"RIGHT", "LEFT"}) {
        CObjectInstance* rope = InHands(oRopeThrow, "Rope");
        gm::Set(p, "pickupItemType", "");
        Face(facing);
        // The down key asks for the rope to be hung over an edge. With floor on both sides no rope
        // top appears, and the rope leaves at the put-down speed of 3.2 toward the side he faces.
        Keys(true);
        Use();
        EXPECT_EQ(InstanceCount(oRopeTop), 0);
        ASSERT_EQ(InstanceCount(oRopeThrow), 1) << facing;
        // The rope from the hands does not fly itself; a new instance replaces it, so the test has
        // to fetch the one that is left.
        CObjectInstance* thrown = First(oRopeThrow);
        EXPECT_NE(thrown, rope);
        EXPECT_DOUBLE_EQ(GetReal(thrown, "xVel"), facing[0] == 'R' ? 3.2 : -3.2);
        EXPECT_EQ(GetReal(thrown, "yVel"), 0.5);
        EXPECT_EQ(GetReal(thrown, "x"), 160);
        EXPECT_EQ(Held(), 0);
        // Removed so that the second round again counts one rope and First cannot return the one
        // from the round before.
        gm::Call(thrown, thrown, "instance_destroy");
    }
}

TEST_F(ItemUse, TheMattockSwingsOnlyFromTheGroundAndTheMacheteAnywhere) {
    CObjectInstance* mattock = InHands(oMattock, "Mattock");
    // In the air the mattock's use changes nothing: no swing, no jump lock, and the tool stays
    // visible.
    Set(p, "state", GetReal(p, "JUMPING"));
    Use();
    EXPECT_EQ(GetReal(p, "whipping"), 0);
    EXPECT_EQ(GetReal(mattock, "visible"), 1);
    EXPECT_EQ(GetReal(p, "cantJump"), 0);

    Set(p, "state", GetReal(p, "STANDING"));
    Use();
    EXPECT_EQ(GetReal(p, "whipping"), 1);
    EXPECT_FLOAT_EQ(GetReal(p, "image_speed"), 0.2f);
    EXPECT_EQ(GetReal(p, "sprite_index"), GetReal(p, "sprAttack"));
    EXPECT_EQ(GetReal(p, "image_index"), 0);
    // The mattock's swing blocks jumping for 20, and nothing resets it before the machete's turn,
    // so the same 20 at the end shows that the machete does not touch it.
    EXPECT_EQ(GetReal(p, "cantJump"), 20);
    EXPECT_EQ(GetReal(mattock, "visible"), 0);

    CObjectInstance* machete = InHands(oMachete, "Machete");
    // The mattock's swing is still marked as running, and a running swing blocks a new one, so it
    // is cleared before the machete is tried.
    Set(p, "whipping", 0);
    Set(p, "state", GetReal(p, "JUMPING"));
    Use();
    EXPECT_EQ(GetReal(p, "whipping"), 1);
    EXPECT_EQ(GetReal(p, "image_speed"), 1);
    EXPECT_EQ(GetReal(machete, "visible"), 0);
    EXPECT_EQ(GetReal(p, "cantJump"), 20);  // the machete leaves it as it was
}

TEST_F(ItemUse, TheBowIsDrawnWhileArrowsLastAndSaysWhenTheyAreGone) {
    InHands(oBow, "Bow");
    gm::SetGlobal("arrows", 0);
    Use();
    EXPECT_EQ(GetReal(p, "bowArmed"), 0);
    EXPECT_EQ(gm::Global("message").Str(), "I'M OUT OF ARROWS!");
    EXPECT_EQ(gm::Global("message2").Str(), "");
    // An empty quiver still answers the key, with a message and its timer, but leaves the bow
    // undrawn.
    EXPECT_EQ(GetGlobalReal("messageTimer"), 80);

    // The text is cleared so that the final check can tell that none of the later uses wrote it
    // again.
    gm::SetGlobal("message", "");
    gm::SetGlobal("arrows", 2);
    Set(p, "firing", 3);
    Use();  // cooling down: nothing
    EXPECT_EQ(GetReal(p, "bowArmed"), 0);
    Set(p, "firing", 0);
    Use();
    EXPECT_EQ(GetReal(p, "bowArmed"), 1);
    // Drawing the bow does not spend an arrow; the count is still 2.
    EXPECT_EQ(GetGlobalReal("arrows"), 2);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{205});
    Use();  // already drawn
    EXPECT_EQ(Sounds("playSoundAt").size(), 1u);
    EXPECT_EQ(gm::Global("message").Str(), "");
}

// Here the keys go through whole steps of the player instead of a direct call of scrUseItem, which
// covers the way from the button to the script.
TEST_F(ItemUse, ThePlayersOwnStepUsesAndSwitchesThroughTheButtons) {
    InHands(oPistol, "Pistol");
    Press(kAttackButton);
    EXPECT_EQ(InstanceCount(oBullet), 1);
    EXPECT_EQ(GetReal(p, "firing"), 20);
    // A step without buttons releases the key, so the next press is a fresh one and the cool-down
    // alone can refuse it.
    Press(0);
    Press(kAttackButton);  // still cooling down
    EXPECT_EQ(InstanceCount(oBullet), 1);

    // Called with a player and a count the script sets his bombs, and with the player alone it
    // returns them. Two are given and one goes into the hands, so the last check reads 1.
    CallScript("scrPlayerBombs", p, {1, 2});
    Press(0);
    Press(kItemButton);
    // Switching to a bomb keeps the pistol's kind, from which the weapon can be restored later.
    EXPECT_EQ(Carried(), "Pistol");
    EXPECT_EQ(GetReal(gm::Instance(int32_t(Held())), "object_index"), oBomb);
    EXPECT_EQ(CallScript("scrPlayerBombs", p, {1}), 1);
}

class ItemUseOnALedge : public ItemUseRoom {
protected:
    // The floor ends at x 176, 16 pixels to the right of the player, which gives the rope an edge
    // to hang from.
    void SetUp() override { StartItems(160, 200, 176); }
};

TEST_F(ItemUseOnALedge, ARopeHungDownTheLedgeUnrollsFromItsTop) {
    CObjectInstance* rope = InHands(oRopeThrow, "Rope");
    // The id is taken before the use, because the instance is destroyed by it and may not be read
    // afterwards.
    const int32_t held = gm::Id(rope);
    gm::Set(p, "pickupItemType", "Machete");
    Keys(true);
    Use();
    EXPECT_FALSE(Exists(held));
    ASSERT_EQ(InstanceCount(oRopeTop), 1);
    EXPECT_EQ(GetReal(First(oRopeTop), "x"), 184);  // snapped to 176, half a cell over the edge
    EXPECT_EQ(GetReal(First(oRopeTop), "y"), 200);
    ASSERT_EQ(InstanceCount(oRopeThrow), 1);
    // The rope in the hands is gone; a new one starts in the top's column, falling with no speed
    // of its own yet, and the player's obj is left holding its id.
    CObjectInstance* hung = First(oRopeThrow);
    EXPECT_EQ(GetReal(hung, "x"), 184);
    EXPECT_EQ(GetReal(hung, "armed"), 0);
    EXPECT_EQ(GetReal(hung, "falling"), 1);
    EXPECT_EQ(GetReal(hung, "yVel"), 0);
    EXPECT_EQ(GetReal(p, "obj"), gm::Id(hung));
    EXPECT_EQ(GetReal(gm::Instance(int32_t(Held())), "object_index"), oMachete);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{201});
}

}  // namespace
}  // namespace game_test
