// The 3D group, the vertex builtins and the shader group keep their registration order and
// their places among the groups.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/code_function.h"
#include "engine/graphics/d3d/d3d_functions.h"
#include "engine/io/gamepad_slots.h"
#include "engine/run/builtin_registration.h"
#include "engine/run/module_wiring.h"

namespace {

int Id(const char* name) {
    return Code_Function_FindBuiltin(name);
}

class D3DGroupTest : public ::testing::Test {
protected:
    void TearDown() override {
        Code_Function_FreeAll();
        Gamepad_Shutdown();
    }
};

TEST_F(D3DGroupTest, TheGroupRegistersInItsOrder) {
    Code_Function_FreeAll();
    InitD3DFunctions();
    const std::vector<const char*> order = {"d3d_start",
                                            "d3d_end",
                                            "d3d_set_perspective",
                                            "d3d_set_hidden",
                                            "d3d_set_depth",
                                            "d3d_set_lighting",
                                            "d3d_set_shading",
                                            "d3d_set_fog",
                                            "d3d_set_culling",
                                            "d3d_set_zwriteenable",
                                            "d3d_primitive_begin",
                                            "d3d_primitive_begin_texture",
                                            "d3d_primitive_end",
                                            "d3d_vertex",
                                            "d3d_vertex_color",
                                            "d3d_vertex_colour",
                                            "d3d_vertex_texture",
                                            "d3d_vertex_texture_color",
                                            "d3d_vertex_texture_colour",
                                            "d3d_vertex_normal",
                                            "d3d_vertex_normal_color",
                                            "d3d_vertex_normal_colour",
                                            "d3d_vertex_normal_texture",
                                            "d3d_vertex_normal_texture_color",
                                            "d3d_vertex_normal_texture_colour",
                                            "d3d_draw_block",
                                            "d3d_draw_cylinder",
                                            "d3d_draw_cone",
                                            "d3d_draw_ellipsoid",
                                            "d3d_draw_wall",
                                            "d3d_draw_floor",
                                            "d3d_set_projection",
                                            "d3d_set_projection_ext",
                                            "d3d_set_projection_ortho",
                                            "d3d_set_projection_perspective",
                                            "d3d_transform_set_identity",
                                            "d3d_transform_set_translation",
                                            "d3d_transform_set_scaling",
                                            "d3d_transform_set_rotation_x",
                                            "d3d_transform_set_rotation_y",
                                            "d3d_transform_set_rotation_z",
                                            "d3d_transform_set_rotation_axis",
                                            "d3d_transform_add_translation",
                                            "d3d_transform_add_scaling",
                                            "d3d_transform_add_rotation_x",
                                            "d3d_transform_add_rotation_y",
                                            "d3d_transform_add_rotation_z",
                                            "d3d_transform_add_rotation_axis",
                                            "d3d_transform_stack_clear",
                                            "d3d_transform_stack_empty",
                                            "d3d_transform_stack_push",
                                            "d3d_transform_stack_pop",
                                            "d3d_transform_stack_top",
                                            "d3d_transform_stack_discard",
                                            "d3d_transform_vertex",
                                            "matrix_get",
                                            "matrix_set",
                                            "matrix_build",
                                            "matrix_multiply",
                                            "frustum_build",
                                            "frustum_test_sphere",
                                            "d3d_light_define_ambient",
                                            "d3d_light_define_direction",
                                            "d3d_light_define_point",
                                            "d3d_light_enable",
                                            "d3d_model_create",
                                            "d3d_model_destroy",
                                            "d3d_model_clear",
                                            "d3d_model_save",
                                            "d3d_model_load",
                                            "d3d_model_draw",
                                            "d3d_model_primitive_begin",
                                            "d3d_model_primitive_end",
                                            "d3d_model_vertex",
                                            "d3d_model_vertex_color",
                                            "d3d_model_vertex_colour",
                                            "d3d_model_vertex_texture",
                                            "d3d_model_vertex_texture_color",
                                            "d3d_model_vertex_texture_colour",
                                            "d3d_model_vertex_normal",
                                            "d3d_model_vertex_normal_color",
                                            "d3d_model_vertex_normal_colour",
                                            "d3d_model_vertex_normal_texture",
                                            "d3d_model_vertex_normal_texture_color",
                                            "d3d_model_vertex_normal_texture_colour",
                                            "d3d_model_block",
                                            "d3d_model_cylinder",
                                            "d3d_model_cone",
                                            "d3d_model_ellipsoid",
                                            "d3d_model_wall",
                                            "d3d_model_floor",
                                            "Ondo_EnableAlphaBlend",
                                            "draw_enable_alphablend",
                                            "draw_texture_flush"};
    ASSERT_EQ(BuiltinFunctionCount, static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_STREQ(BuiltinFunctions[i].name, order[i]) << i;
    EXPECT_EQ(BuiltinFunctions[Id("matrix_build")].argCount, 9);
    EXPECT_EQ(BuiltinFunctions[Id("d3d_set_projection_ext")].argCount, 13);
    EXPECT_EQ(BuiltinFunctions[Id("d3d_model_vertex_normal_texture_colour")].argCount, 11);
    EXPECT_EQ(BuiltinFunctions[Id("draw_enable_alphablend")].function,
              BuiltinFunctions[Id("Ondo_EnableAlphaBlend")].function);
}

TEST_F(D3DGroupTest, GroupsSitWhereTheDataExpectsThem) {
    Code_Function_FreeAll();
    InitQVSFunctions(Runner_RoomRegistrars());
    EXPECT_EQ(Id("d3d_start"), Id("get_directory_alt") + 1) << "3D right after interaction";
    EXPECT_EQ(Id("part_type_create") - 1, Id("draw_texture_flush")) << "then particles";
    EXPECT_EQ(Id("vertex_create_buffer_from_buffer_ext") - Id("vertex_create_buffer"), 21);
    EXPECT_EQ(Id("vertex_format_begin"), Id("shaders_are_supported") + 1);
    EXPECT_EQ(Id("vertex_format_add_custom"), Id("vertex_format_begin") + 7);
    EXPECT_LT(Id("buffer_copy_from_vertex_buffer"), Id("vertex_create_buffer"));
    EXPECT_LT(Id("vertex_create_buffer"), Id("shader_set"));
}

}  // namespace
