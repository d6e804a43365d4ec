// The phy_ built-in variables on a body of a room's world, set and read through the
// built-in variable table as script code reaches them.
#include "engine/code/vm_array.h"
#include "engine/object/instance_variables.h"
#include "engine/variable/builtin_game_variables.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_builtin_table.h"
#include "tests/physics/physics_fixture.h"

namespace {

class PhysicsVariablesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The fixture empties the table; its teardown frees it again.
        Variable_InitBuiltIns(Instance_RegisterVariables);
    }
};

TEST_F(PhysicsVariablesTest, WholeDegreesSetOnABodyReadBackWhole) {
    MakePhysicsObject(0, 1.0f, 8);
    StartRoom();
    CObjectInstance* ball = Place(0, 100, 50);
    ASSERT_NE(PhysicsBody_Of(ball), nullptr);
    // Stored in radians, read as radians times 180 divided by pi: a factor 180 / pi rounded
    // to a float first gave 0.99999994 for 1 degree.
    for (const char* name : {"phy_rotation", "phy_angular_velocity"}) {
        for (double degrees : {1.0, 2.0, 8.0, 90.0}) {
            VMValue in{};
            VMValue_SetReal(&in, degrees);
            const int id = Variable_FindBuiltIn(name);
            ASSERT_GE(id, 0) << name;
            ASSERT_TRUE(Variable_SetInstanceVar(ball, id, ARRAY_NO_INDEX, &in)) << name;
            VMValue out{};
            ASSERT_TRUE(Variable_GetInstanceVar(ball, id, ARRAY_NO_INDEX, &out)) << name;
            EXPECT_EQ(out.real, degrees) << name;
        }
    }
}

// The variables that convert units, angles among them, fail on a body while the current room
// has no world; the others read and write the body as before.
TEST_F(PhysicsVariablesTest, UnitConvertingVariablesNeedTheCurrentRoomsWorld) {
    MakePhysicsObject(0, 1.0f, 8);
    StartRoom();
    CObjectInstance* ball = Place(0, 100, 50);
    ASSERT_NE(PhysicsBody_Of(ball), nullptr);
    CRoomData roomWithoutWorld;
    SetCurrentRoom(&roomWithoutWorld);
    ASSERT_EQ(World(), nullptr);
    struct SCase {
        const char* name;
        bool works;
    };
    for (const SCase& c : {SCase{"phy_rotation", false}, SCase{"phy_angular_velocity", false},
                           SCase{"phy_position_x", false}, SCase{"phy_speed_x", false},
                           SCase{"phy_angular_damping", true}, SCase{"phy_bullet", true}}) {
        const int id = Variable_FindBuiltIn(c.name);
        ASSERT_GE(id, 0) << c.name;
        VMValue in{};
        VMValue_SetReal(&in, 1.0);
        EXPECT_EQ(Variable_SetInstanceVar(ball, id, ARRAY_NO_INDEX, &in), c.works) << c.name;
        VMValue out{};
        out.kind = KIND_UNDEFINED;  // as the callers pass it
        EXPECT_EQ(Variable_GetInstanceVar(ball, id, ARRAY_NO_INDEX, &out), c.works) << c.name;
        if (!c.works) EXPECT_EQ(out.Kind(), KIND_UNDEFINED) << c.name;
    }
    SetCurrentRoom(running_.get());
}

}  // namespace
