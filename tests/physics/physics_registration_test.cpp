// The 98 physics builtins register in group order with their argument counts: scripts bind
// builtins by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/physics/physics.h"

namespace {

// The table is checked in two ways: the first 54 entries one by one against the list, and the 44
// after them at positions 54, 93, 94 and 97, which pin the start and the end of their group.
TEST(PhysicsRegistration, NinetyEightBuiltinsInGroupOrder) {
    // Entries left in the table by earlier code in this process would push the physics builtins up
    // from index 0, so it is emptied before they register.
    Code_Function_FreeAll();
    InitPhysicsFunctions();
    // The position in this list is the table index: physics_world_create is 0 and
    // physics_joint_delete is 53. An entry inserted or removed in the middle renumbers all those
    // after it.
    const std::vector<std::pair<std::string, int>> expected = {
        {"physics_world_create", 1},
        {"physics_world_gravity", 2},
        {"physics_world_update_speed", 1},
        {"physics_world_update_iterations", 1},
        {"physics_world_draw_debug", 1},
        {"physics_pause_enable", 1},
        {"physics_fixture_create", 0},
        {"physics_fixture_set_kinematic", 1},
        {"physics_fixture_set_awake", 2},
        {"physics_fixture_set_density", 2},
        {"physics_fixture_set_restitution", 2},
        {"physics_fixture_set_friction", 2},
        {"physics_fixture_set_collision_group", 2},
        {"physics_fixture_set_sensor", 2},
        {"physics_fixture_set_linear_damping", 2},
        {"physics_fixture_set_angular_damping", 2},
        {"physics_fixture_set_circle_shape", 2},
        {"physics_fixture_set_box_shape", 3},
        {"physics_fixture_set_edge_shape", 5},
        {"physics_fixture_set_polygon_shape", 1},
        {"physics_fixture_set_chain_shape", 2},
        {"physics_fixture_add_point", 3},
        {"physics_fixture_bind", 2},
        {"physics_fixture_bind_ext", 4},
        {"physics_fixture_delete", 1},
        {"physics_apply_force", 4},
        {"physics_apply_impulse", 4},
        {"physics_apply_local_force", 4},
        {"physics_apply_local_impulse", 4},
        {"physics_apply_torque", 1},
        {"physics_apply_angular_impulse", 1},
        {"physics_mass_properties", 4},
        {"physics_test_overlap", 4},
        {"physics_remove_fixture", 2},
        {"physics_get_friction", 1},
        {"physics_get_density", 1},
        {"physics_get_restitution", 1},
        {"physics_set_friction", 2},
        {"physics_set_density", 2},
        {"physics_set_restitution", 2},
        {"physics_draw_debug", 0},
        {"physics_joint_distance_create", 7},
        {"physics_joint_rope_create", 8},
        {"physics_joint_revolute_create", 11},
        {"physics_joint_prismatic_create", 13},
        {"physics_joint_pulley_create", 12},
        {"physics_joint_wheel_create", 12},
        {"physics_joint_gear_create", 5},
        {"physics_joint_weld_create", 8},
        {"physics_joint_friction_create", 7},
        {"physics_joint_enable_motor", 2},
        {"physics_joint_get_value", 2},
        {"physics_joint_set_value", 3},
        {"physics_joint_delete", 1},
    };
    // An assertion that ends the test, because the checks below read up to index 97 and must not
    // run on a shorter table. 98 is the 54 listed here plus 44.
    ASSERT_EQ(BuiltinFunctionCount, 98);
    for (size_t i = 0; i < expected.size(); ++i) {
        // The index is printed on failure because a shifted table shows the wrong name; the first
        // index reported is where the order broke.
        EXPECT_EQ(BuiltinFunctions[i].name, expected[i].first) << i;
        EXPECT_EQ(BuiltinFunctions[i].argCount, expected[i].second) << expected[i].first;
    }
    // The particle group: 44 builtins, the data and drawing ones last.
    EXPECT_EQ(std::string(BuiltinFunctions[54].name), "physics_particle_create");
    // Wrapping the name in std::string compares the text; EXPECT_EQ on two C strings would compare
    // their addresses.
    EXPECT_EQ(std::string(BuiltinFunctions[93].name), "physics_particle_get_data");
    EXPECT_EQ(BuiltinFunctions[94].argCount, 3);  // physics_particle_get_data_particle
    EXPECT_EQ(std::string(BuiltinFunctions[97].name), "physics_particle_draw_ext");
    // Empties the table again so that the next test to register builtins starts from index 0.
    Code_Function_FreeAll();
}

}  // namespace
