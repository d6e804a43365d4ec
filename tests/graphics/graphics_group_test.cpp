// The graphics builtin group: registration order, shared spellings and the group's place
// among the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"

namespace {

// Returns the function's index in the builtin table, or -1 for an unknown name. The tests read
// these indexes as the order of registration.
int GroupId(const char* name) {
    int id = -1;
    return Code_Function_Lookup(name, &id) ? id : -1;
}

// Each test starts with a table that holds the graphics group alone, so the absolute indexes
// checked below are positions within the group.
class GraphicsGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing first makes the group start at index 0; entries left from elsewhere would shift
        // every index.
        Code_Function_FreeAll();
        // The tile functions come from the room registrars and are handed in as a callback. The
        // group calls it partway through, which puts the tile names after the shader ones and
        // before the surface ones.
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
    }
    // The table is global, so it is emptied again for whatever runs next.
    void TearDown() override { Code_Function_FreeAll(); }
};

TEST_F(GraphicsGroupTest, NamesFollowTheGroupOrder) {
    // Landmarks of each family present, in the order they must be registered.
    const std::vector<const char*> order = {"display_get_width",
                                            "display_mouse_set",
                                            "draw_enable_drawevent",
                                            "window_set_visible",
                                            "window_get_fullscreen",
                                            "window_get_colour",
                                            "window_set_position",
                                            "window_views_mouse_set",
                                            "screen_save",
                                            "draw_getpixel_ext",
                                            "draw_set_color",
                                            "draw_set_colour",
                                            "draw_set_alpha",
                                            "make_color",
                                            "color_get_red",
                                            "colour_get_value",
                                            "merge_colour",
                                            "draw_set_blend_mode",
                                            "draw_get_alpha_test_ref_value",
                                            "draw_clear_alpha",
                                            "draw_point",
                                            "draw_healthbar",
                                            "draw_path",
                                            "draw_point_color",
                                            "draw_ellipse_colour",
                                            "draw_set_circle_precision",
                                            "draw_primitive_begin",
                                            "draw_vertex_texture_colour",
                                            "texture_exists",
                                            "texture_set_interpolation",
                                            "texture_set_repeat_ext",
                                            "texture_get_width",
                                            "texture_get_height",
                                            "texture_preload",
                                            "texture_set_priority",
                                            "shader_enable_corner_id",
                                            "tile_get_x",
                                            "tile_layer_depth",
                                            "surface_copy_part",
                                            "skeleton_animation_set",
                                            "skeleton_animation_get",
                                            "skeleton_animation_mix",
                                            "skeleton_animation_set_ext",
                                            "skeleton_animation_get_ext",
                                            "skeleton_animation_get_duration",
                                            "skeleton_animation_clear",
                                            "skeleton_skin_set",
                                            "skeleton_skin_get",
                                            "skeleton_attachment_set",
                                            "skeleton_attachment_get",
                                            "skeleton_attachment_create",
                                            "skeleton_collision_draw_set",
                                            "skeleton_bone_data_get",
                                            "skeleton_bone_data_set",
                                            "skeleton_bone_state_get",
                                            "skeleton_bone_state_set",
                                            "draw_skeleton",
                                            "draw_skeleton_time",
                                            "draw_skeleton_collision",
                                            "skeleton_animation_list",
                                            "skeleton_skin_list",
                                            "skeleton_slot_data",
                                            "draw_enable_swf_aa",
                                            "draw_set_swf_aa_level",
                                            "draw_get_swf_aa_level"};
    // Comparing neighbours is enough to prove the whole order. A missing name has index -1 and
    // fails against the one before it; the first name has none before it, but the check for index
    // 0 below covers that.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(GroupId(order[i - 1]), GroupId(order[i]))
            << order[i - 1] << " before " << order[i];
    EXPECT_EQ(GroupId("display_get_width"), 0);
    // Indexes start at 0, so 62 means that exactly 62 names are registered before this one. Adding
    // or dropping a name in the earlier families fails here, even when the order above still
    // holds.
    EXPECT_EQ(GroupId("draw_set_color"), 62) << "after the display, window and capture names";
    // The name must be absent from this group, and the lookup reports that as -1.
    EXPECT_EQ(GroupId("draw_texture_flush"), -1) << "belongs to the 3D group";
    for (const char* name : {"draw_set_color", "make_color_rgb", "draw_vertex_texture_color"}) {
        // Replaces the five letters of "color" where they stand, so "make_color_rgb" becomes
        // "make_colour_rgb".
        const std::string colour =
            std::string(name).replace(std::string(name).find("color"), 5, "colour");
        // The two spellings are separate entries that must lead to the same function pointer. Both
        // indexes go straight into the table, so each spelling has to be registered.
        EXPECT_EQ(BuiltinFunctions[GroupId(name)].function,
                  BuiltinFunctions[GroupId(colour.c_str())].function)
            << name;
    }
    // The argument counts are spot checks on the registered entries; order and names alone would
    // not show a wrong count.
    EXPECT_EQ(BuiltinFunctions[GroupId("draw_path")].argCount, 4);
    EXPECT_EQ(BuiltinFunctions[GroupId("texture_set_priority")].argCount, 2);
    // The 23 skeleton names sit between the surfaces and the vector switches, none missing.
    EXPECT_EQ(GroupId("skeleton_animation_set"), GroupId("surface_copy_part") + 1);
    // The skeleton names take indexes s to s + 22, so the next name is at s + 23. All 23 appear in
    // the list above in rising order, so this distance leaves no room for an extra name between
    // them.
    EXPECT_EQ(GroupId("draw_enable_swf_aa"), GroupId("skeleton_animation_set") + 23);
    // The skeleton entries checked here differ widely in argument count, 11, 8 and 2, so a count
    // copied from a neighbouring entry would be noticed.
    EXPECT_EQ(BuiltinFunctions[GroupId("draw_skeleton")].argCount, 11);
    EXPECT_EQ(BuiltinFunctions[GroupId("skeleton_attachment_create")].argCount, 8);
    EXPECT_EQ(BuiltinFunctions[GroupId("skeleton_skin_get")].argCount, 2);
}

}  // namespace
