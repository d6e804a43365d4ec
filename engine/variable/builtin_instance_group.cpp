// The instance group of the built-in variable table: its names in id order, with the four
// game-wide variables that sit among them.
#include "engine/variable/builtin_game_variables.h"

#include "engine/run/game_loop.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

// Until the instance module installs its own, an instance variable neither reads nor
// takes a value.
bool GetPending(CObjectInstance*, int32_t, VMValue*) {
    return false;
}
bool SetPending(CObjectInstance*, int32_t, VMValue*) {
    return false;
}

bool GetAsyncLoad(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().asyncLoad;
    return Number(out, hook ? hook() : -1);
}
bool GetDisplayAa(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().displayAa;
    return Number(out, hook ? hook() : 0);
}
bool GetDeltaTime(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, static_cast<double>(g_GameLoop.deltaTime));
}
bool GetWebglEnabled(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, 1);
}

struct SInstanceEntry {
    const char* name;
    bool readOnly;
    PFUNC_VARIABLE_GET getter = nullptr;  // a game-wide variable's own; else a placeholder
};

constexpr SInstanceEntry kInstanceGroup[] = {
    {"x", false},
    {"y", false},
    {"xprevious", false},
    {"yprevious", false},
    {"xstart", false},
    {"ystart", false},
    {"hspeed", false},
    {"vspeed", false},
    {"direction", false},
    {"speed", false},
    {"friction", false},
    {"gravity", false},
    {"gravity_direction", false},
    {"object_index", true},
    {"id", true},
    {"alarm", false},
    {"solid", false},
    {"visible", false},
    {"persistent", false},
    {"depth", false},
    {"bbox_left", true},
    {"bbox_right", true},
    {"bbox_top", true},
    {"bbox_bottom", true},
    {"sprite_index", false},
    {"image_index", false},
    {"image_single", false},
    {"image_number", true},
    {"sprite_width", true},
    {"sprite_height", true},
    {"sprite_xoffset", true},
    {"sprite_yoffset", true},
    {"image_xscale", false},
    {"image_yscale", false},
    {"image_angle", false},
    {"image_alpha", false},
    {"image_blend", false},
    {"image_speed", false},
    {"mask_index", false},
    {"path_index", true},
    {"path_position", false},
    {"path_positionprevious", false},
    {"path_speed", false},
    {"path_scale", false},
    {"path_orientation", false},
    {"path_endaction", false},
    {"timeline_index", false},
    {"timeline_position", false},
    {"timeline_speed", false},
    {"timeline_running", false},
    {"timeline_loop", false},
    {"async_load", true, GetAsyncLoad},
    {"phy_rotation", false},
    {"phy_position_x", false},
    {"phy_position_y", false},
    {"phy_angular_velocity", false},
    {"phy_linear_velocity_x", false},
    {"phy_linear_velocity_y", false},
    {"phy_speed_x", false},
    {"phy_speed_y", false},
    {"phy_angular_damping", false},
    {"phy_linear_damping", false},
    {"phy_bullet", false},
    {"phy_fixed_rotation", false},
    {"phy_active", false},
    {"phy_mass", true},
    {"phy_inertia", true},
    {"phy_com_x", true},
    {"phy_com_y", true},
    {"phy_speed", true},
    {"phy_dynamic", true},
    {"phy_kinematic", true},
    {"phy_sleeping", true},
    {"phy_position_xprevious", true},
    {"phy_position_yprevious", true},
    {"phy_collision_points", true},
    {"phy_collision_x", true},
    {"phy_collision_y", true},
    {"phy_col_normal_x", true},
    {"phy_col_normal_y", true},
    {"display_aa", true, GetDisplayAa},
    {"delta_time", true, GetDeltaTime},
    {"webgl_enabled", true, GetWebglEnabled},
};
static_assert(sizeof(kInstanceGroup) / sizeof(kInstanceGroup[0]) == kBuiltinInstanceGroupCount);

}  // namespace

void Variable_RegisterInstanceGroup() {
    for (const SInstanceEntry& entry : kInstanceGroup) {
        if (entry.getter)
            Variable_RegisterBuiltIn(entry.name, entry.getter, nullptr);
        else
            Variable_RegisterBuiltIn(entry.name, GetPending, entry.readOnly ? nullptr : SetPending);
    }
}
