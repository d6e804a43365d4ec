// Motion actions: the nine-way move pattern, the relative flag across events, wrapping by
// the sprite's size, bouncing off a wall and giving up a random move.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/code/random.h"

#include "engine/object/event_dispatch.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "tests/action/action_fixture.h"

namespace {

class ActionMotion : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        MakeObject(0)->spriteIndex = 0;
        CObjectType* wall = MakeObject(1);
        wall->spriteIndex = 0;
        wall->flags |= kObjectFlagSolid;
        SetCurrentRoom(&roomData_);  // for its size; the instances stay in the fixture's lists
        Room_SetCurrentInstanceLists(&room);
    }
    void TearDown() override {
        SetCurrentRoom(nullptr);
        ActionTest::TearDown();
    }
    CRoomData roomData_;  // 640 x 480
};

TEST_F(ActionMotion, MovePatternPicksAMarkedCellOrStops) {
    const struct {
        const char* pattern;
        double speed;
        bool relative;
        float direction, resultSpeed;
        bool error;
    } cases[] = {
        {"000010000", 4, false, 0, 0, false},    // only the centre: stop
        {"000000000", 4, false, 90, 3, false},   // nothing marked: unchanged
        {"0000100000", 4, false, 90, 3, true},   // ten characters
        {"00001000", 4, false, 90, 3, true},     // eight
        {"100000000", 4, false, 225, 4, false},  // lower left
        {"100000000", 4, true, 225, 7, false},   // relative adds to speed 3
        {"000000001", 2, false, 45, 2, false},   // upper right
        {"010000000", 2, false, 270, 2, false},  // down
        {"000000010", 2, false, 90, 2, false},   // up
    };
    for (const auto& c : cases) {
        CObjectInstance* self = Make(0, 100, 100);
        self->SetDirection(90);
        self->SetSpeed(3);
        Argument_Relative = c.relative;
        std::vector<VMValue> args;
        args.push_back(Text(c.pattern));
        args.push_back(Real(c.speed));
        Act("action_move", std::move(args), self);
        Argument_Relative = false;
        EXPECT_FLOAT_EQ(self->direction, c.direction) << c.pattern;
        EXPECT_FLOAT_EQ(self->speed, c.resultSpeed) << c.pattern;
        EXPECT_EQ(Reported("Wrong argument to action_move()."), c.error) << c.pattern;
    }
}

TEST_F(ActionMotion, RelativeHoldsForTheRestOfTheEventOnly) {
    GiveHandler(Object_Lookup(0), kEventStep, 0, 0);
    GiveHandler(Object_Lookup(0), kEventOther, 10, 1);
    CObjectInstance* self = Make(0, 10, 0);
    int runs = 0;
    bool nestedRelative = true, outerRelativeAfter = false;
    onRun() = [&](CObjectInstance* me, CObjectInstance*) {
        if (Event_CurrentType == kEventOther) {
            nestedRelative = Argument_Relative;
            return;
        }
        if (runs++ == 0) {
            Act("action_set_relative", {1}, me);
            PerformInstanceEvent(me, me, kEventOther, 10);  // starts absolute
            outerRelativeAfter = Argument_Relative;
        }
        Act("action_move_to", {5, 0}, me);
    };
    PerformInstanceEvent(self, self, kEventStep, 0);
    EXPECT_FLOAT_EQ(self->x, 15);
    EXPECT_FALSE(nestedRelative);
    EXPECT_TRUE(outerRelativeAfter);
    EXPECT_FALSE(Argument_Relative);
    PerformInstanceEvent(self, self, kEventStep, 0);  // the next event is absolute again
    EXPECT_FLOAT_EQ(self->x, 5);
}

TEST_F(ActionMotion, RelativeSettersAddToTheCurrentValues) {
    CObjectInstance* self = Make(0, 0, 0);
    self->SetHspeed(2);
    self->SetAlarm(0, 10);
    self->SetAlarm(1, -1);
    self->SetAlarm(2, 10);
    Argument_Relative = true;
    Act("action_set_hspeed", {3}, self);
    Act("action_set_alarm", {5, 0}, self);             // running: 10 + 5
    Act("action_set_alarm", {5, 1}, self);             // stopped: just set
    Act("action_set_alarm", {2147483647.0, 2}, self);  // the sum keeps its low 32 bits
    Act("action_set_friction", {0.5}, self);
    Act("action_set_friction", {0.25}, self);
    Argument_Relative = false;
    EXPECT_FLOAT_EQ(self->hspeed, 5);
    EXPECT_EQ(self->GetAlarm(0), 15);
    EXPECT_EQ(self->GetAlarm(1), 5);
    EXPECT_EQ(self->GetAlarm(2), -2147483639);
    EXPECT_FLOAT_EQ(self->friction, 0.75f);
}

TEST_F(ActionMotion, WrapFollowsTheDirectionOfTravelAndTheSpriteSize) {
    const struct {
        double direction;
        float x, y, hspeed, vspeed, wantX, wantY;
    } cases[] = {
        {2, -1, -1, -1, -1, 655, 495},  // both, by room size plus sprite size 16
        {0, -1, -1, -1, -1, 655, -1},   // horizontal only
        {1, 650, 490, 1, 1, 650, -6},   // vertical only, leaving at the bottom
        {3, -1, -1, -1, -1, -1, -1},    // neither
        {2, -1, -1, 1, 1, -1, -1},      // moving away from the edge it is past
    };
    for (const auto& c : cases) {
        CObjectInstance* self = Make(0, c.x, c.y);
        self->hspeed = c.hspeed;
        self->vspeed = c.vspeed;
        Act("action_wrap", {c.direction}, self);
        EXPECT_FLOAT_EQ(self->x, c.wantX) << c.direction;
        EXPECT_FLOAT_EQ(self->y, c.wantY) << c.direction;
    }
}

TEST_F(ActionMotion, BounceNegatesTheBlockedAxesOnly) {
    Make(1, 40, 0);  // a wall to the right: box 40..55, rows 0..15
    CObjectInstance* self = Make(0, 20, 0);
    self->SetHspeed(4);
    self->SetVspeed(0);
    Act("action_bounce", {0, 0}, self);
    EXPECT_FLOAT_EQ(self->hspeed, 4);  // not yet touching
    self->SetPosition(22, 0);          // one more step would overlap
    self->xprevious = 22;
    Act("action_bounce", {0, 0}, self);
    EXPECT_FLOAT_EQ(self->hspeed, -4);
    EXPECT_FLOAT_EQ(self->vspeed, 0);
}

// Where move_random makes 100 tries, the action makes 99: two draws each, then it gives up.
TEST_F(ActionMotion, MoveRandomGivesUpUnmovedAfterNinetyNineTries) {
    sprites.sprites[1] = SSpriteFacts{0, 0, 639, 479, 0, 0, 640, 480, 1, false};
    CObjectType* floor = MakeObject(2);
    floor->spriteIndex = 1;
    floor->flags |= kObjectFlagSolid;
    Make(2, 0, 0);  // covers the whole room: no place is free
    CObjectInstance* self = Make(0, 5, 5);
    Random_SetSeed(3);
    for (int draw = 0; draw < 2 * 99; ++draw)
        Random_Next();
    const SRandomState expected = Random_State();
    Random_SetSeed(3);
    Act("action_move_random", {0, 0}, self);
    EXPECT_FLOAT_EQ(self->x, 5);
    EXPECT_FLOAT_EQ(self->y, 5);
    const SRandomState& drawn = Random_State();
    EXPECT_EQ(drawn.index, expected.index);
    EXPECT_TRUE(std::equal(std::begin(drawn.state), std::end(drawn.state), expected.state));
}

TEST_F(ActionMotion, SpriteTransformMirrorsOnlyForExactCodes) {
    const struct {
        double mirror;
        float xscale, yscale;
    } cases[] = {{0, 2, 2}, {1, -2, 2}, {2, 2, -2}, {3, -2, -2}, {2.5, 2, 2}};
    for (const auto& c : cases) {
        CObjectInstance* self = Make(0);
        Act("action_sprite_transform", {2, 2, 30, c.mirror}, self);
        EXPECT_FLOAT_EQ(self->imageXScale, c.xscale) << c.mirror;
        EXPECT_FLOAT_EQ(self->imageYScale, c.yscale) << c.mirror;
        EXPECT_FLOAT_EQ(self->imageAngle, 30);
    }
}

}  // namespace
