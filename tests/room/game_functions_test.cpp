// The game group through the dispatcher: its order and argument counts, the conversions
// its builtins make, their special targets, and the geometry tests.
#include "engine/run/game_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/form/chunk_records.h"
#include "engine/motion/motion_grid.h"
#include "engine/room/room_definitions.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"
#include "tests/object/object_fixture.h"
#include "tests/path/builtin_test_support.h"

namespace {

// These are object indices, not instance ids; the tests add fractions to them, as in kSolid + 0.4,
// to see how a builtin converts its argument.
constexpr int kMoving = 0;
constexpr int kSolid = 1;

// Runs builtins by name with the test's self and other. Call handles arguments of whatever kind
// and Real is the short form for numbers in and a number out, so a test usually sets self, lays
// out instances and compares results.
class GameFunctions : public ObjectTest {
protected:
    void SetUp() override {
        // The function table is emptied before the group registers, so its first builtin lands at
        // index 0; the indices and the total in the registration test depend on that.
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        InitGameFunctions();
        ObjectTest::SetUp();
        // The box runs 0..15 both ways from the instance's place, so an instance at 26, 36 covers
        // 26..41 x 36..51. Both objects use this sprite, and the distances in the tests follow
        // from it.
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        MakeObject(kMoving)->spriteIndex = 0;
        CObjectType* wall = MakeObject(kSolid);
        wall->spriteIndex = 0;
        wall->flags |= kObjectFlagSolid;
    }
    void TearDown() override {
        ObjectTest::TearDown();
        Code_Function_FreeAll();
    }
    // Takes the arguments over: each is freed once the builtin has returned, so a test may pass a
    // fresh Str and forget it. The pointers go into args itself, which must not grow after they
    // are gathered.
    VMValue Call(const char* name, std::vector<VMValue> args) {
        std::vector<VMValue*> pointers;
        for (VMValue& a : args)
            pointers.push_back(&a);
        VMValue result = CallBuiltin(name, pointers, self, other);
        for (VMValue& a : args)
            VMValue_Free(&a);
        return result;
    }
    // A result of another kind fails the test under the builtin's name but does not stop it.
    // Inside the class this name hides the helper that makes a VMValue, hence ::Real here and in
    // the tests.
    double Real(const char* name, std::initializer_list<double> args) {
        std::vector<VMValue> values;
        for (double a : args)
            values.push_back(::Real(a));
        VMValue result = Call(name, values);
        EXPECT_EQ(result.kind, KIND_REAL) << name;
        return result.real;
    }
    // An ASSERT cannot be used in a function that returns a value, so a failed lookup is reported
    // and entry 0 returned, which keeps the index within the table.
    static const SBuiltinFunction& Entry(const char* name) {
        int id = -1;
        EXPECT_TRUE(Code_Function_Lookup(name, &id)) << name;
        return BuiltinFunctions[id < 0 ? 0 : id];
    }

    // Both stay null unless a test sets them, and Call reads them anew each time, so self must be
    // set before the first builtin that needs an instance.
    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;

private:
    CQuietErrors quiet_;
};

TEST_F(GameFunctions, RegistersTheWholeGroupInItsOrder) {
    // An ASSERT, because the table below indexes up to 90, the last entry of 91; with fewer
    // registered the reads would go past them.
    ASSERT_EQ(BuiltinFunctionCount, 91);
    const struct {
        int index;
        const char* name;
        int argCount;
    } expected[] = {
        {0, "move_random", 2},
        {12, "move_bounce", 1},
        {13, "move_bounce_solid", 1},
        {21, "path_end", 0},
        {22, "mp_linear_step", 4},
        {42, "mp_grid_to_ds_grid", 2},
        {43, "collision_point", 5},
        {55, "instance_create", 3},
        {60, "position_empty", 2},
        {70, "room_goto", 1},
        {78, "game_load", 1},
        {82, "transition_define", 2},
        {84, "sleep", 1},
        {85, "point_in_rectangle", 6},
        {89, "rectangle_in_triangle", 10},
        {90, "rectangle_in_circle", 7},
    };
    for (const auto& e : expected) {
        EXPECT_STREQ(BuiltinFunctions[e.index].name, e.name);
        EXPECT_EQ(BuiltinFunctions[e.index].argCount, e.argCount) << e.name;
    }
    // The two names share one function, so the name called by makes no difference to which code
    // runs.
    EXPECT_EQ(Entry("move_bounce").function, Entry("move_bounce_solid").function);
}

TEST_F(GameFunctions, PlacesAndTargetsConvertAsTheirBuiltinsSay) {
    self = Make(kMoving, 0, 0);
    CObjectInstance* wall = Make(kSolid, 26, 36);  // box 26..41 x 36..51
    // place_meeting floors the place: 10.7, 20.2 tests at 10, 20 (box 10..25 x 20..35).
    EXPECT_EQ(Real("place_meeting", {10.7, 20.2, kSolid}), 0.0);
    // At 11, 21 the box is 11..26 x 21..36, sharing just column 26 and row 36 with the wall: the
    // last pixels of a box count as part of it.
    EXPECT_EQ(Real("place_meeting", {11, 21, kSolid}), 1.0);
    // place_free tests the unrounded place, whose box rounds to 11..26 x 21..36.
    EXPECT_EQ(Real("place_free", {10.7, 20.7}), 0.0);
    // The same place that place_free just found blocked is clear here: floored to 10, 20, the box
    // ends at 25 and 35, one pixel short of the wall both ways.
    EXPECT_EQ(Real("place_meeting", {10.7, 20.7, kSolid}), 0.0);
    EXPECT_EQ(Real("place_meeting", {11, 21, kTargetSelf}), 0.0);  // never meets itself
    EXPECT_EQ(Real("instance_place", {11.9, 21.9, kTargetAll}), wall->id);
    // The object argument is rounded: 1.4 becomes 1 and finds the wall, while 1.6 on the next line
    // becomes 2, an object with no instances. Truncation would find the wall both times.
    EXPECT_EQ(Real("collision_point", {26.4, 36, kSolid + 0.4, 0, 0}), wall->id);
    EXPECT_EQ(Real("collision_point", {26.4, 36, kSolid + 0.6, 0, 0}), kTargetNoone);
    // An instance id is not taken as a target here, even though the wall it names exists.
    EXPECT_EQ(Real("instance_nearest", {0, 0, static_cast<double>(wall->id)}), kTargetNoone);
    EXPECT_EQ(Real("instance_find", {kSolid, -1}), kTargetNoone);
    // The self target finds nothing through instance_find, yet instance_number counts it as one.
    EXPECT_EQ(Real("instance_find", {kTargetSelf, 0}), kTargetNoone);
    EXPECT_EQ(Real("instance_number", {kTargetSelf}), 1.0);
    EXPECT_EQ(Real("instance_exists", {kSolid + 0.9}), 1.0);  // truncated
    // With nothing to measure to, the distance is this large number rather than a negative or an
    // error value.
    EXPECT_EQ(Real("distance_to_object", {kTargetNoone}), 1000000.0);
    // The point lies in self's own box, 0..15, and self counts, unlike in place_meeting.
    EXPECT_EQ(Real("position_meeting", {5, 5, kTargetSelf}), 1.0);
    // Column 20 falls between self's box, which ends at 15, and the wall's, which starts at 26.
    EXPECT_EQ(Real("position_empty", {20, 5}), 1.0);
}

// The motion builtins take their arguments as reals: a direction or amount rounded to a float
// first lands on another value.
TEST_F(GameFunctions, MotionSetAndAddTakeTheirArgumentsWhole) {
    self = Make(kMoving, 0, 0);
    // The nearest float to 359.99999999 is 360. Reduced as a double it is still below 360 and only
    // then rounds up to 360; made a float first, it would be reduced to 0.
    Call("motion_set", {::Real(359.99999999), ::Real(0)});
    EXPECT_EQ(self->direction, 360.0f) << "reduced before it becomes a float";
    self->SetDirection(0);
    self->SetHspeed(1);
    Call("motion_add", {::Real(0), ::Real(0.18)});
    EXPECT_EQ(self->hspeed, static_cast<float>(1.0 + 0.18));
    // Shows that the numbers can tell the two ways apart: if both sums gave the same float, the
    // check above would prove nothing.
    EXPECT_NE(self->hspeed, 1.0f + 0.18f);
}

TEST_F(GameFunctions, InstanceCreateRefusesTextAndMissingObjects) {
    // Text is refused even where it reads as a number, and the count below shows that no instance
    // was left behind.
    VMValue made = Call("instance_create", {::Real(1), Str("2"), ::Real(kSolid)});
    EXPECT_EQ(made.real, -1.0);
    EXPECT_TRUE(LastErrorHas("instance_create( ) error: Illegal type"));
    EXPECT_EQ(room.active.count, 0);
    EXPECT_EQ(Real("instance_create", {1, 2, 57}), -1.0);
    // The object is truncated, 1.7 to 1; rounded it would be 2, which was never made. The position
    // keeps its fraction.
    const double id = Real("instance_create", {1.5, 2.5, kSolid + 0.7});
    CObjectInstance* wall = Instance_Lookup(static_cast<int32_t>(id));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->objectIndex, kSolid);
    EXPECT_EQ(wall->x, 1.5f);
}

TEST_F(GameFunctions, PlannersAndGridsSeeTheRoomsInstances) {
    self = Make(kMoving, 0, 0);
    Make(kSolid, 40, 0);  // box 40..55
    Make(kMoving, 60, 0);
    // Self is 16 pixels wide: at 20 its box ends at 35, but at 30 it would end at 45 and reach the
    // wall at 40, so it stays at 20. The result is 0 as long as the goal is not reached.
    for (float x : {10.0f, 20.0f, 20.0f}) {  // the third step would touch the wall
        EXPECT_EQ(Real("mp_linear_step", {100, 0, 10, 0}), 0.0);
        EXPECT_EQ(self->x, x);
    }
    // With the movers as the only obstacles the wall no longer stops the step: the box 30..45
    // overlaps it but is short of the other mover at 60.
    EXPECT_EQ(Real("mp_linear_step_object", {100, 0, 10, kMoving}), 0.0);  // only movers count
    EXPECT_EQ(self->x, 30.0f);
    const double grid = Real("mp_grid_create", {0, 0, 6, 1, 16, 16});
    Call("mp_grid_add_instances", {::Real(grid), ::Real(kSolid), ::Real(0)});
    // Cells are 16 pixels wide, so the wall's 40..55 touches columns 2 (32..47) and 3 (48..63).
    // The mover at 60..75 reaches into column 4, which stays 0 because only kSolid was added.
    const struct { double column, value; } cells[] = {{1, 0}, {2, -1}, {3, -1}, {4, 0}};
    for (const auto& c : cells)
        EXPECT_EQ(Real("mp_grid_get_cell", {grid, c.column, 0}), c.value) << c.column;
    // Grids are not owned by the fixture, so the test frees them itself.
    MPGrid_FreeAll();
}

TEST_F(GameFunctions, RoomNeighboursFollowTheRoomOrder) {
    SRoomRecord a, b, c;
    // Room 2 has no record and is not in the order 1, 0, 3. It gives -1, as do room 9, past the
    // end, and a room with no neighbour on the side asked for.
    SRoomDefinitions definitions{{&a, &b, nullptr, &c}, {1, 0, 3}};
    Room_SetDefinitions(&definitions);
    const struct {
        const char* name;
        double room, expected;
    } cases[] = {
        {"room_previous", 0, 1},  {"room_previous", 1, -1}, {"room_previous", 2, -1},
        {"room_previous", 9, -1}, {"room_next", 0, 3},      {"room_next", 3, -1},
        {"room_next", 0.4, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Real(c.name, {c.room}), c.expected) << c.name << " " << c.room;
    // A room twice in the order: its previous room is before its first place, its next after
    // its last.
    definitions.order = {1, 0, 3, 0};
    // The order is now 1, 0, 3, 0. Room 0 is first at the second place, after room 1, and last at
    // the end, with nothing after it.
    const struct {
        const char* name;
        double room, expected;
    } repeated[] = {{"room_previous", 0, 1},
                    {"room_next", 0, -1},
                    {"room_next", 1, 0},
                    {"room_previous", 3, 0}};
    for (const auto& c : repeated)
        EXPECT_EQ(Real(c.name, {c.room}), c.expected) << c.name << " " << c.room;
    // The definitions live on this test's stack, so the pointer to them must be dropped before the
    // test returns.
    Room_SetDefinitions(nullptr);
}

TEST_F(GameFunctions, GeometryTestsTakeTheirCornersAsGiven) {
    // Rectangle tests give 1 for wholly inside, 2 for partly and 0 otherwise, and a rectangle that
    // covers the other entirely also gives 0. Bounds count as inside for rectangles and circles:
    // 3, 4 is exactly 5 from the centre. The last circle, at 14, 5 with radius 5, reaches x = 9
    // through the rectangle's side, though the nearest corners are about 6.4 away, and still gives
    // 2.
    const struct {
        const char* name;
        std::initializer_list<double> args;
        double expected;
    } cases[] = {
        {"point_in_rectangle", {5, 5, 10, 10, 0, 0}, 0},
        {"point_in_rectangle", {10, 10, 0, 0, 10, 10}, 1},
        {"point_in_circle", {3, 4, 0, 0, 5}, 1},
        {"point_in_circle", {3, 4.01, 0, 0, 5}, 0},
        {"point_in_triangle", {1, 1, 0, 0, 10, 0, 0, 10}, 1},
        {"point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},
        {"point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},  // on the far edge
        {"point_in_triangle", {1, 1, 0, 0, 5, 5, 10, 10}, 0},  // flat
        {"rectangle_in_rectangle", {1, 1, 2, 2, 0, 0, 10, 10}, 1},
        {"rectangle_in_rectangle", {5, 5, 15, 15, 0, 0, 10, 10}, 2},
        {"rectangle_in_rectangle", {-5, -5, 20, 20, 0, 0, 10, 10}, 0},
        {"rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
        {"rectangle_in_triangle", {1, 1, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
        {"rectangle_in_circle", {0, 0, 10, 10, 5, 5, 100}, 1},
        {"rectangle_in_circle", {0, 0, 10, 10, 5, 5, 6}, 2},
        {"rectangle_in_circle", {0, 0, 10, 10, 50, 50, 6}, 0},
        {"rectangle_in_circle", {0, 0, 10, 10, 14, 5, 5}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Real(c.name, c.args), c.expected) << c.name;
}

}  // namespace
