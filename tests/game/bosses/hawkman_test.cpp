// oHawkman: the grab and throw, the strike under a low ceiling, the push out of a wall, the
// idol's lift, and the carrier letting go of a hawkman that wakes.
#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Puts one hawkman beside a character, a carrier or a wall, and runs single collision or animation
// events to read what they leave behind. A touch has two outcomes here: a strike when a solid is
// over the hawkman, or a grab that places the character, throws it and makes it drop what it
// holds. State 3 is the throw, and the end of its animation leads back to 0. Most positions are
// measured from a hawkman at (96, 96), whose centre is at x 104.
class Hawkman : public BossesRoom {};

TEST_F(Hawkman, UnderASolidAtItsHeadItNeverThrowsAndEachTouchStrikesForOne) {
    Cells(96, 80, {"#"});  // covers (104, 92)
    CObjectInstance* hawk = Create(oHawkman, 96, 96);
    CObjectInstance* p = StandIn(100, 100);
    // Two touches in a row show that the strike has no pause of its own: each one calls the harm
    // script and leaves one oBlood.
    for (int k = 0; k < 2; ++k)
        Touch(hawk, p, oCharacter);
    EXPECT_EQ(Calls("scrPlayerHarm"), 2);
    const SStubCall* harm = LastCall("scrPlayerHarm");
    ASSERT_NE(harm, nullptr);
    EXPECT_EQ(harm->arguments[0], gm::Id(p));
    EXPECT_EQ(harm->arguments[1], 1);
    EXPECT_EQ(harm->texts[2], "Hawkman");
    EXPECT_EQ(GetReal(hawk, "status"), 0);
    // The strike judges the side from the hawkman's x of 96, so a character at 100 is pushed
    // right. The throw judges it from the centre at 104, where the same character would go left.
    EXPECT_EQ(GetReal(p, "xVel"), 6);  // right of the hawkman's left edge
    EXPECT_EQ(InstanceCount(oBlood), 2);
}

TEST_F(Hawkman, ACharacterStillFlyingFromAThrowIsNotGrabbedAgain) {
    // With throwTime at 1 the touch leaves the hawkman in state 0. With 0 it grabs, and the grab
    // itself sets throwTime to 3, which is what blocks the next one.
    for (const auto& [throwTime, grabbed] : {std::pair<double, bool>{1, false}, {0, true}}) {
        CObjectInstance* hawk = Create(oHawkman, 96, 96);
        CObjectInstance* p = StandIn(104, 100);
        Set(p, "throwTime", throwTime);
        Touch(hawk, p, oCharacter);
        EXPECT_EQ(GetReal(hawk, "status"), grabbed ? 3 : 0) << throwTime;
        if (grabbed) {
            EXPECT_EQ(GetReal(hawk, "sprite_index"), res::sprite::sHawkThrowL);
            EXPECT_EQ(GetReal(hawk, "facing"), 0);  // at the centre counts as the left
            // The grab moves the character to the hawkman's x plus 16 and to its y, wherever the
            // character stood before.
            EXPECT_EQ(GetReal(p, "x"), 112);
            EXPECT_EQ(GetReal(p, "y"), 96);
            EXPECT_EQ(GetReal(p, "xVel"), -6);
            EXPECT_EQ(GetReal(p, "yVel"), -6);
            EXPECT_EQ(GetReal(p, "stunned"), 1);
            EXPECT_EQ(GetReal(p, "throwTime"), 3);
            EXPECT_EQ(GetReal(hawk, "hitItem"), gm::Id(p));
        }
        Remove({hawk, p});
    }
}

TEST_F(Hawkman, AThrownCharacterInAWallIsPushedOutByAtMostEightPixels) {
    // The throw starts from x 112. A brick that begins at 112 is left after one pixel, at 111,
    // while bricks that begin at 96 still cover the character when the eight pixels run out at
    // 104. Neither row reaches up to (104, 92), so the hawkman still grabs instead of striking.
    for (const auto& [wall, x] : {std::pair<const char*, double>{"..#", 111}, {".##", 104}}) {
        Cells(80, 96, {wall});
        CObjectInstance* hawk = Create(oHawkman, 96, 96);
        CObjectInstance* p = StandIn(100, 100);
        Touch(hawk, p, oCharacter);
        EXPECT_EQ(GetReal(p, "x"), x) << wall;
        Remove({hawk, p});
        RemoveAll(oBrick);
    }
}

TEST_F(Hawkman, AHeldGoldIdolIsLiftedEightPixelsBeforeTheDropAndOtherItemsAreNot) {
    for (const auto& [type, lift] : {std::pair<const char*, double>{"Gold Idol", 8}, {"Rock", 0}}) {
        CObjectInstance* hawk = Create(oHawkman, 96, 96);
        CObjectInstance* p = StandIn(110, 100);
        CObjectInstance* item = Create(oItem, 110, 90);
        gm::Set(item, "type", type);
        Set(p, "holdItem", gm::Id(item));
        // Recorded calls add up over both passes, so each pass counts from here.
        const int drops = Calls("scrDropItem");
        Touch(hawk, p, oCharacter);
        // The drop script is a stub and moves nothing, so the item's y shows the lift alone: 90
        // becomes 82 for the idol.
        EXPECT_EQ(GetReal(item, "y"), 90 - lift) << type;
        ASSERT_EQ(Calls("scrDropItem") - drops, 1);
        EXPECT_EQ(LastCall("scrDropItem")->self, p);
        // The character at 110 is right of the centre at 104, so the item is sent the same way as
        // its holder, 6 right and 6 up.
        EXPECT_EQ(LastCall("scrDropItem")->arguments, (std::vector<double>{6, -6}));
        Remove({hawk, p, item});
    }
}

TEST_F(Hawkman, AHeldHawkmanThatWakesHasItsCarrierDropIt) {
    Cells(32, 112, {"####"});
    CObjectInstance* hawk = CreateIn(oHawkman, 48, 96, 98);
    Hold(Holder(48, 96), hawk);
    // State 98 with its counter run out and no sideways speed, on a floor, is what lets the next
    // step wake it.
    Set(hawk, "counter", 0);
    Set(hawk, "xVel", 0);
    Frames(1);
    EXPECT_EQ(GetReal(hawk, "status"), 0);
    const SStubCall* drop = LastCall("scrPlayerDropItem");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->arguments, std::vector<double>{double(gm::Id(hawk))});
}

TEST_F(Hawkman, OnlyTheEndOfTheThrowPutsItBackToIdle) {
    CObjectInstance* hawk = CreateIn(oHawkman, 96, 96, 3);
    Set(hawk, "sprite_index", res::sprite::sHawkRunLeft);
    // The event is run by itself, without a frame, so no Step can change the state between the two
    // checks. The first sprite is not a throw sprite and must leave state 3 alone.
    Perform(hawk, 7, 7);  // Animation End
    EXPECT_EQ(GetReal(hawk, "status"), 3);
    Set(hawk, "sprite_index", res::sprite::sHawkThrowL);
    Perform(hawk, 7, 7);
    EXPECT_EQ(GetReal(hawk, "status"), 0);
    EXPECT_EQ(GetReal(hawk, "sprite_index"), res::sprite::sHawkLeft);
}

}  // namespace
}  // namespace game_test
