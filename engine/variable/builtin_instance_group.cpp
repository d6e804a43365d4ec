// The instance group of the built-in variable table in id order: the instance and physics
// sections, with the four game-wide variables that sit among them.
#include "engine/variable/builtin_game_variables.h"

#include "engine/base/game_loop_state.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/builtin_instance_sections.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

// Reads -1 without a hook, where display_aa below reads 0.
bool GetAsyncLoad(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().asyncLoad;
    return Number(out, hook ? hook() : -1);
}
bool GetDisplayAa(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().displayAa;
    return Number(out, hook ? hook() : 0);
}
bool GetDeltaTime(CObjectInstance*, int32_t, VMValue* out) {
    // Taken from the shared loop state at each read, so it is whatever the loop last stored there.
    return Number(out, static_cast<double>(g_GameLoop.deltaTime));
}
bool GetWebglEnabled(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, 1);
}

}  // namespace

void Variable_RegisterInstanceGroup(void (*registerInstanceVariables)()) {
    // Called with no null check, so a function must be given. It has to add exactly 51 entries
    // (ids 0 .. 50): async_load then gets 51, the 28 physics variables 52 .. 79, and the last
    // three 80, 81 and 82, which makes the group's 83. One entry more or fewer shifts every id
    // after it.
    registerInstanceVariables();
    Variable_RegisterBuiltIn("async_load", GetAsyncLoad, nullptr);
    Variable_RegisterPhysicsVariables();
    Variable_RegisterBuiltIn("display_aa", GetDisplayAa, nullptr);
    Variable_RegisterBuiltIn("delta_time", GetDeltaTime, nullptr);
    Variable_RegisterBuiltIn("webgl_enabled", GetWebglEnabled, nullptr);
}
