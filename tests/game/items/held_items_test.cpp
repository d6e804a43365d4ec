// The held-item protocol: a new item of a named kind in a holder's hands, the held item kept
// in the hands, and the holder made to forget an item.
#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Runs scrHoldItem, scrItemUpdateHeld and scrPlayerDropItem and checks both ends of the link
// between a holder and an item: holdItem and pickupItemType on the holder, held on the item. The
// first two tests make the item through HoldItem, so they go through the script's table of kinds;
// the later ones join the two with Hold and then run the script they are about. The holder stands
// at 100, 100 throughout, so expected item positions read as offsets from that point.
class HeldItems : public BasesRoom {
protected:
    void SetUp() override { StartRoom(); }
    // The id comes from the holder's holdItem after the run, not from the script's own result. It
    // is 0 when the hands end up empty, and a caller must narrow it to int32_t before looking the
    // instance up.
    double HoldItem(CObjectInstance* holder, const char* kind) {
        Run("scrHoldItem", holder, {kind});
        return GetReal(holder, "holdItem");
    }
};

TEST_F(HeldItems, AKindOfTheTableIsMadeInTheHands) {
    CObjectInstance* holder = Holder(100, 100);
    const double id = HoldItem(holder, "Skyhops");
    CObjectInstance* item = gm::Instance(int32_t(id));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(GetReal(item, "object_index"), oSkyhops);
    EXPECT_EQ(GetReal(item, "held"), 1);
    EXPECT_EQ(GetReal(item, "cost"), 0);
    EXPECT_EQ(GetReal(item, "new"), 0);
    // The new item is at the holder's own x, without the 4 px to the side that scrItemUpdateHeld
    // gives a held item.
    EXPECT_EQ(GetReal(item, "x"), 100);
    EXPECT_EQ(gm::Get(holder, "pickupItemType").Text(), std::string("Skyhops"));
    EXPECT_EQ(GetReal(holder, "whoaTimer"), 30);

    // The pickups, not the worn things; an old item in the hands is left as it is.
    for (const auto& [kind, object] : {std::pair<const char*, int>{"Cape", oCapePickup},
                                       {"Parachute", oParaPickup},
                                       {"Fish Bone", oFishBone},
                                       {"Mattock Head", oMattockHead}}) {
        const double made = HoldItem(holder, kind);
        EXPECT_EQ(gm::GetReal(gm::Instance(int32_t(made)), "object_index"), object) << kind;
    }
    // Four more kinds have been made by now and holdItem names the last of them, yet the first
    // item still has held at 1. The script does not let go of an earlier item, so a caller that
    // wants it free has to do that itself.
    EXPECT_EQ(GetReal(item, "held"), 1);
}

TEST_F(HeldItems, AKindOutsideTheTableEmptiesTheHands) {
    CObjectInstance* holder = Holder(100, 100);
    for (const char* kind : {"", "rock", "Gold Idol", "Damsel", "Bomb"}) {
        // All three fields start with telling values: holdItem 5 must turn to 0 and the type Rock
        // to an empty string, while whoaTimer must keep its 7. A kind that is made sets the timer
        // to 30, so a 7 proves the refusal left it alone.
        Set(holder, "holdItem", 5);
        gm::Set(holder, "pickupItemType", "Rock");
        Set(holder, "whoaTimer", 7);
        EXPECT_EQ(HoldItem(holder, kind), 0) << kind;
        EXPECT_EQ(gm::Get(holder, "pickupItemType").Text(), std::string()) << kind;
        EXPECT_EQ(GetReal(holder, "whoaTimer"), 7) << kind;
    }
    EXPECT_EQ(InstanceCount(oItem), 0);
}

TEST_F(HeldItems, AHeldItemSitsInItsHoldersHands) {
    // An item sits 4 px to the right at facing 19 and 4 px to the left at 18 or 7. State 12 lowers
    // it by 2 px while the holder's speed is under 2 either way: a Rock at xVel 1.9 ends at y 104,
    // at -2 it stays at 102. Heavy things ride higher, and a Chest 4 px higher still.
    struct Case {
        double facing, state, xVel, heavy;
        const char* type;
        double dx, dy;
    };
    const Case cases[] = {
        {19, 0, 0, 0, "Rock", 4, 2},      {18, 0, 0, 0, "Rock", -4, 2},
        {7, 0, 0, 0, "Rock", -4, 2},      {19, 12, 1.9, 0, "Rock", 4, 4},
        {19, 12, -2, 0, "Rock", 4, 2},    {19, 12, 2, 0, "Lamp", 4, 2},
        {19, 0, 0, 1, "Damsel", 4, 0},    {19, 12, 0, 1, "Damsel", 4, 2},
        {19, 0, 0, 1, "Gold Idol", 4, 0}, {19, 12, 0, 1, "Player", 4, 2},
        {19, 0, 0, 1, "Chest", 4, -4},    {19, 12, 1.9, 1, "Chest", 4, -2},
    };
    CObjectInstance* holder = Holder(100, 100);
    for (const Case& c : cases) {
        // Each item is an oRock made at 0, 0, so the type name and the heavy flag alone choose the
        // offset, and the final position can come from nothing but the script.
        CObjectInstance* item = Thing(oRock, 0, 0, c.type);
        Hold(holder, item);
        Set(item, "heavy", c.heavy);
        // The speeds start off zero so that the zeros checked below show the script stopping the
        // item.
        Set(item, "xVel", 3);
        Set(item, "yVel", -2);
        Set(holder, "facing", c.facing);
        Set(holder, "state", c.state);
        Set(holder, "xVel", c.xVel);
        Run("scrItemUpdateHeld", item);
        EXPECT_EQ(GetReal(item, "x"), 100 + c.dx) << c.type << " facing " << c.facing;
        EXPECT_EQ(GetReal(item, "y"), 100 + c.dy) << c.type << " xVel " << c.xVel;
        EXPECT_EQ(GetReal(item, "xVel"), 0);
        EXPECT_EQ(GetReal(item, "yVel"), 0);
        EXPECT_EQ(GetReal(item, "depth"), 1);
        EXPECT_EQ(GetReal(item, "held"), 1);
    }
}

TEST_F(HeldItems, EmptyHandsFreeTheItemAndAMissingHolderChangesNothing) {
    CObjectInstance* holder = Holder(100, 100);
    CObjectInstance* item = Thing(oRock, 50, 50, "Rock");
    CObjectInstance* other = Thing(oRock, 60, 50, "Rock");
    Hold(holder, other);
    Set(item, "held", 1);
    Run("scrItemUpdateHeld", item);
    EXPECT_EQ(GetReal(item, "held"), 1);  // the hands hold something else
    Set(holder, "holdItem", 0);
    Run("scrItemUpdateHeld", item);
    EXPECT_EQ(GetReal(item, "held"), 0);
    EXPECT_EQ(GetReal(item, "x"), 104);  // placed first, then let go

    // The item's held value says which player to look for. With 2 nobody is found, and the script
    // returns 0 before it places the item or stops it, so x stays 104 and xVel stays 3.
    Set(item, "held", 2);  // no player 2 in single play
    Set(item, "xVel", 3);
    EXPECT_EQ(Run("scrItemUpdateHeld", item).Real(), 0);
    EXPECT_EQ(GetReal(item, "held"), 2);
    EXPECT_EQ(GetReal(item, "x"), 104);
    EXPECT_EQ(GetReal(item, "xVel"), 3);
}

TEST_F(HeldItems, DroppingMakesOnlyTheRightHolderForgetTheItem) {
    CObjectInstance* holder = Holder(100, 100);
    CObjectInstance* item = Thing(oRock, 50, 50, "Rock");
    CObjectInstance* other = Thing(oRock, 60, 50, "Rock");
    Hold(holder, item);
    gm::Set(holder, "pickupItemType", "Rock");
    // The script runs from self_, not from the holder, so it has to reach the holder through the
    // item's id and its held value.
    Run("scrPlayerDropItem", self_, {gm::Id(item)});
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    EXPECT_EQ(gm::Get(holder, "pickupItemType").Text(), std::string());
    EXPECT_EQ(GetReal(item, "held"), 0);

    // Held by a player who now carries something else: only the item lets go.
    Hold(holder, other);
    gm::Set(holder, "pickupItemType", "Rock");
    // The first drop cleared this flag, so it is set again by hand to build the mismatch: the item
    // claims player 1, whose holdItem names the other rock.
    Set(item, "held", 1);
    Run("scrPlayerDropItem", self_, {gm::Id(item)});
    EXPECT_EQ(GetReal(holder, "holdItem"), gm::Id(other));
    EXPECT_EQ(gm::Get(holder, "pickupItemType").Text(), std::string("Rock"));
    EXPECT_EQ(GetReal(item, "held"), 0);

    // Not held: nothing happens.
    Run("scrPlayerDropItem", self_, {gm::Id(other)});  // other's held is 1: forgotten
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    Hold(holder, item);
    // The holder still names the item here, but held at 0 ends the script early, so holdItem is
    // left standing.
    Set(item, "held", 0);
    Run("scrPlayerDropItem", self_, {gm::Id(item)});
    EXPECT_EQ(GetReal(holder, "holdItem"), gm::Id(item));
}

}  // namespace
}  // namespace game_test
