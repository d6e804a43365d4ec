// The part_* and effect_* builtins: the group's names, order, spellings and argument
// counts, and how arguments are rounded and read as flags.
#include <string>
#include <vector>

#include "engine/code/code_function.h"
#include "tests/graphics/builtin_call.h"
#include "tests/particle/particle_fixture.h"

namespace {

// Registers the particle builtins in an emptied function table and checks them from the script
// side. One test looks names up and compares the table entries; the other calls builtins with real
// arguments and then reads the engine's own type and system data to see what arrived. Since the
// table is empty before registration, a function's id is also its place within the group.
class ParticleFunctionsTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // Anything registered earlier would push the ids up, and the checks for 0 and 89 would
        // fail.
        Code_Function_FreeAll();
        InitParticleFunctions();
    }
    void TearDown() override {
        // The function table outlives the fixture, so it is emptied again for the tests that
        // follow.
        Code_Function_FreeAll();
        ParticleTest::TearDown();
    }
    static int Id(const char* name) {
        int id = -1;
        // An unknown name becomes -1, which the order test catches with an assertion before using
        // the id as an index.
        return Code_Function_Lookup(name, &id) ? id : -1;
    }
};

TEST_F(ParticleFunctionsTest, TheGroupRegistersNinetyNamesInItsOrder) {
    // A sample of the group in ascending order, with argument counts. Gaps between neighbours are
    // fine, so a name need not be listed here to be registered.
    const std::vector<std::pair<const char*, int>> order = {
        {"part_type_create", 0},
        {"part_type_gravity", 3},
        {"part_type_color_mix", 3},
        {"part_type_color_rgb", 7},
        {"part_type_color", 4},
        {"part_type_colour_mix", 3},
        {"part_type_colour", 4},
        {"part_type_alpha1", 2},
        {"part_type_alpha", 4},
        {"part_type_blend", 2},
        {"part_system_create", 0},
        {"part_system_drawit", 1},
        {"part_particles_create", 5},
        {"part_particles_create_color", 6},
        {"part_particles_create_colour", 6},
        {"part_particles_count", 1},
        {"part_emitter_create", 1},
        {"part_emitter_region", 8},
        {"part_emitter_stream", 4},
        {"part_attractor_create", 1},
        {"part_attractor_force", 6},
        {"part_destroyer_region", 7},
        {"part_deflector_friction", 3},
        {"part_changer_types", 4},
        {"effect_create_below", 5},
        {"effect_create_above", 5},
        {"effect_clear", 0},
    };
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].first);
        ASSERT_GE(Id(order[i].first), 0);
        EXPECT_EQ(BuiltinFunctions[Id(order[i].first)].argCount, order[i].second);
        if (i > 0) {
            // Strictly increasing ids prove the order of registration. With the first id 0 and the
            // last 89 below, the group has exactly ninety places.
            EXPECT_LT(Id(order[i - 1].first), Id(order[i].first));
        }
    }
    EXPECT_EQ(Id("part_type_create"), 0);
    EXPECT_EQ(Id("effect_clear"), 89);
    for (const char* name : {"part_type_color1", "part_type_color3", "part_type_color_hsv",
                             "part_particles_create_color"}) {
        std::string colour = name;
        // Builds the other spelling by swapping five letters for six: part_type_color1 becomes
        // part_type_colour1. Both names must lead to the same function, not merely to similar
        // ones.
        colour.replace(colour.find("color"), 5, "colour");
        EXPECT_EQ(BuiltinFunctions[Id(name)].function,
                  BuiltinFunctions[Id(colour.c_str())].function)
            << name;
    }
    EXPECT_EQ(BuiltinFunctions[Id("part_type_alpha")].function,
              BuiltinFunctions[Id("part_type_alpha3")].function);
}

TEST_F(ParticleFunctionsTest, ArgumentsRoundToEvenAndFlagsTurnOnAtOneHalf) {
    const double type = CallBuiltinReal("part_type_create", {});
    // Halves go to the even neighbour, so 9.5 and 10.5 both become 10. Rounding halves up would
    // give 10 and 11, and cutting off the fraction 9 and 10, so the pair rules out both.
    CallBuiltin("part_type_life", {type, 9.5, 10.5});
    EXPECT_EQ(ParticleType_Data(0)->lifeMin, 10);
    EXPECT_EQ(ParticleType_Data(0)->lifeMax, 10);
    CallBuiltin("part_type_blend", {type, 0.49});
    EXPECT_EQ(ParticleType_Data(0)->additive, 0);
    // Flags are compared with one half, not rounded like the other arguments: 0.5 rounded to even
    // would be 0 and leave blending off.
    CallBuiltin("part_type_blend", {type, 0.5});
    EXPECT_EQ(ParticleType_Data(0)->additive, 1);
    EXPECT_EQ(CallBuiltinReal("part_type_exists", {-1}), 0);
    // An index is rounded as well, so 0.4 names type 0, the first one created in this test.
    EXPECT_EQ(CallBuiltinReal("part_type_exists", {0.4}), 1);

    const double system = CallBuiltinReal("part_system_create", {});
    CallBuiltin("part_particles_create", {system, 1, 2, type, 3});
    EXPECT_EQ(CallBuiltinReal("part_particles_count", {system}), 3);
    CallBuiltin("part_system_destroy", {system});
    // A script may go on using the number of a destroyed system: creating an emitter returns -1
    // and counting returns 0.
    EXPECT_EQ(CallBuiltinReal("part_emitter_create", {system}), -1);
    EXPECT_EQ(CallBuiltinReal("part_particles_count", {system}), 0);

    CallBuiltin("effect_create_below", {1, 100, 100, 1, 0xff});
    // Kind 1 is a ring, which is a single particle, so one call leaves a count of exactly 1.
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_BelowSystem()), 1);
    CallBuiltin("effect_clear", {});
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_BelowSystem()), 0);
}

}  // namespace
