// Setting up a platform character, its state groups and the motion reset.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

// Runs the create event script on a freshly placed player, then reads back the instance variables
// it leaves and asks a second script which group a state belongs to. Each test starts the room,
// creates the character and calls the event before checking anything, because the later
// expectations build on the values that event sets.
class CharacterCreate : public CharacterRoom {};

TEST_F(CharacterCreate, ANewCharacterStartsFallingFacingRightAndAtRest) {
    StartRoom();
    CObjectInstance* c = Create(res::object::oPlayer1, 100, 50);
    // Nonzero speed and acceleration go in first, so the zero checks below show that the event
    // clears them.
    Set(c, "xVel", 3);
    Set(c, "yAcc", 1);
    CallScript("characterCreateEvent", c);
    for (const char* name : {"state", "statePrev", "statePrevPrev"})
        EXPECT_EQ(GetReal(c, name), 16) << name;
    EXPECT_EQ(GetReal(c, "facing"), 19);
    EXPECT_EQ(GetReal(c, "gravityIntensity"), 1);
    EXPECT_EQ(GetReal(c, "jumpTime"), 10);
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc"})
        EXPECT_EQ(GetReal(c, name), 0) << name;
    EXPECT_EQ(GetReal(c, "runAcc"), 3);
    EXPECT_EQ(GetReal(c, "blinkToggle"), -1);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetLeftX"), -5);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetBottomY"), 8);
    // The constants were copied as values.
    Set(c, "FALLING", 99);
    EXPECT_EQ(GetReal(c, "state"), 16);
}

TEST_F(CharacterCreate, StateGroupsFollowTheTable) {
    StartRoom();
    CObjectInstance* c = Create(res::object::oPlayer1, 100, 50);
    CallScript("characterCreateEvent", c);
    const double onGround = 20, inAir = 21, onLadder = 22;
    struct {
        // Each row gives a state and the expected answer for the three groups: 14 counts only as
        // on a ladder, while 17, 23 and 24 belong to none.
        double state, ground, air, ladder;
    } table[] = {{10, 1, 0, 0}, {11, 1, 0, 0}, {12, 1, 0, 0}, {13, 1, 0, 0}, {14, 0, 0, 1},
                 {15, 0, 1, 0}, {16, 0, 1, 0}, {17, 0, 0, 0}, {23, 0, 0, 0}, {24, 0, 0, 0}};
    for (const auto& row : table) {
        EXPECT_EQ(CallScript("platformCharacterIs", c, {onGround, row.state}), row.ground)
            << row.state;
        EXPECT_EQ(CallScript("platformCharacterIs", c, {inAir, row.state}), row.air) << row.state;
        EXPECT_EQ(CallScript("platformCharacterIs", c, {onLadder, row.state}), row.ladder)
            << row.state;
    }
    // A state given as the group is no group; one argument tests the caller's state.
    EXPECT_EQ(CallScript("platformCharacterIs", c, {10, 10}), 0);
    // The loop passed its states as arguments, so the character still has 16 from the event, an
    // air state.
    EXPECT_EQ(CallScript("platformCharacterIs", c, {inAir}), 1);
    Set(c, "state", 23);
    EXPECT_EQ(CallScript("platformCharacterIs", c, {inAir}), 0);
}

}  // namespace
}  // namespace game_test
