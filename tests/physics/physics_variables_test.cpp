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

}  // namespace
